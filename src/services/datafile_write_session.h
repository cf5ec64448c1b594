// The data file's numbered calls under their names, for C++ callers: a session opens the file for
// writes (_tv_ld_32), which are held and committed in one replace of the file when it closes
// (_tv_ld_34); a session not closed by then closes when it goes.
#pragma once
#include <string>

#include "tvx/lists.h"

namespace tvx::datafile {

class write_session {
 public:
  explicit write_session(std::string path);
  ~write_session();
  write_session(const write_session&) = delete;
  write_session& operator=(const write_session&) = delete;

  // The file, with the writes held for it, has the section (_tv_ld_27).
  bool has_section(const char* section) const;
  // Creates the section, empty, unless it exists (_tv_ld_20).
  bool add_section(const char* section);
  // The section's content becomes the list (lo_unload_list2), or the slot and value lists
  // (lo_unload_list2_all); nothing changes for a null list.
  bool store_list(const char* section, tvx_list2_handle list);
  bool store_lists(const char* section, tvx_list2_handle slots, tvx_list2_handle values);
  // Commits what was held (the outermost session of the path writes the file); false when the
  // file could not be written, which is then as it was.
  bool close();

 private:
  std::string path_;
  bool open_ = false;
};

}  // namespace tvx::datafile
