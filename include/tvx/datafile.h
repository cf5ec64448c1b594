/* The host's data file: named sections of lists of texts with item values, in a text file of our
 * own format (docs/datafile-format.md).
 *
 * Writes between _tv_ld_32 (open) and _tv_ld_34 (close) of a path are held and committed at the
 * close in one atomic replace of the file; every section not written is kept byte for byte.
 * A write outside an open/close pair is committed at once. Results: 1 for success, 0 otherwise.
 */
#ifndef TVX_DATAFILE_H
#define TVX_DATAFILE_H

#include "tvx/api.h"
#include "tvx/lists.h"

#ifdef __cplusplus
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
extern "C" {
#endif

/* Opens the file for the writes that follow (pairs may nest; the outermost close commits). */
int _tv_ld_32(const char* path);
/* Nonzero when the file, with the writes held for it, has the section. */
int _tv_ld_27(const char* path, const char* section);
/* Creates the section, empty, unless it exists; the third argument is not used. */
int _tv_ld_20(const char* path, const char* section, const char* unused);
/* The section's content becomes the one list. Nothing changes for a null list. */
int lo_unload_list2(const char* path, const char* section, tvx_list2_handle list);
/* The section's content becomes the two lists, in this order (slot list, value list). Nothing
 * changes when either list is null. */
int lo_unload_list2_all(const char* path, const char* section, tvx_list2_handle slots, tvx_list2_handle values);
/* Closes; the outermost close writes what was held. 0 when the path was not open or the file
 * could not be written (it is then unchanged). */
int _tv_ld_34(const char* path);

/* Appends the items of list number index (from 0) of the file's section to out. 1 when the file
 * has that section and list, else 0 (out unchanged). Reads the file as it is on disk. */
TVX_API int tvx_datafile_read_section(const char* path, const char* section, int index, tvx_list2_handle out);

#ifdef __cplusplus
} /* extern "C" */

namespace tvx::datafile {

struct entry {
  std::string text;
  long long value = 0;
  friend bool operator==(const entry&, const entry&) = default;
};
using list = std::vector<entry>;

/* The lists of the section as the file on disk holds them, or nothing when the file cannot be read
 * or has no such section (an existing empty section gives no lists). */
std::optional<std::vector<list>> read_section(const std::string& path, std::string_view section);

/* The names of the file's sections, in file order. */
std::vector<std::string> section_names(const std::string& path);

/* A commit of the data file, for tracing. */
struct write_record {
  std::string path;
  std::vector<std::string> sections;  // the sections written or created, in the order of the writes
  bool written = false;               // the file now holds them
};
using write_hook = std::function<void(const write_record&)>;

/* Called after every commit attempt; returns the previous hook. */
write_hook set_write_hook(write_hook hook);

}  // namespace tvx::datafile

#endif /* __cplusplus */

#endif /* TVX_DATAFILE_H */
