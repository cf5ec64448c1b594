/* The utility library: file copy, field splitting, message dispatch and the reference-file
 * catalogues (".OBI" files, format in docs/catalogue-format.md). Files are replaced atomically
 * (temporary file and rename). */
#ifndef TVX_UTIL_H
#define TVX_UTIL_H

#ifdef __cplusplus
#include <functional>
#include <optional>
#include <string>
#include <string_view>
extern "C" {
#endif

/* Size of the buffer that ascob_get_slot_value_l fills. */
#define TVX_ASCOB_VALUE_SIZE 6144

/* Makes the destination a copy of the source, replacing a file already there. 1 on success; 0 when
 * either path is null, the source is not a readable regular file, or the destination cannot be
 * written (it is then unchanged). */
int dir_copy_file(const char* source, const char* destination);

/* Splits off the next field of a writable text. With *cursor null (or a null argument) *token
 * becomes null and the result is 0. Otherwise *token points at the text up to the next separator,
 * which is overwritten with a NUL, and *cursor moves past it; when no separator is left the token
 * is the whole remainder and *cursor becomes null. Result 1 when a token was given. */
int str_pointers_pop_first(char** cursor, char** token, char separator);

/* Looks up the description of a name under a kind title in a catalogue (titles and names compared
 * without regard to ASCII case). 0 when found, with the description in value (TVX_ASCOB_VALUE_SIZE
 * bytes: at most TVX_ASCOB_VALUE_SIZE - 1 characters and a NUL); -1 when not found or on a null
 * argument, with value set to the empty string when it is not null. */
int ascob_get_slot_value_l(const char* catalogue, const char* kind, const char* name, char* value);

/* Records the name with its description under the kind title, replacing the entry of that name if
 * there is one; every other line of the catalogue is kept. A missing catalogue is created. 0 on
 * success, -1 when an argument is null, the kind or name is empty, or the file cannot be written. */
int ascob_update_slot_value(const char* catalogue, const char* kind, const char* name, const char* description);

/* Dispatches the window messages waiting in the calling thread's queue, then returns. */
void process_events(void);

#ifdef __cplusplus
} /* extern "C" */

namespace tvx::catalogue {

/* The description of the name under the kind, or nothing. */
std::optional<std::string> lookup(const std::string& path, std::string_view kind, std::string_view name);

/* As ascob_update_slot_value; true on success. */
bool update(const std::string& path, std::string_view kind, std::string_view name, std::string_view description);

}  // namespace tvx::catalogue

namespace tvx::util {

/* A file written by the utility library, for tracing. */
struct write_record {
  std::string path;
  std::string operation;  // "copy" or "catalogue"
  bool written = false;   // the file now holds the new content
};
using write_hook = std::function<void(const write_record&)>;

/* Called after every write attempt; returns the previous hook. */
write_hook set_write_hook(write_hook hook);

}  // namespace tvx::util

#endif /* __cplusplus */

#endif /* TVX_UTIL_H */
