#include "services/datafile_write_session.h"

#include <utility>

#include "tvx/datafile.h"

namespace tvx::datafile {

write_session::write_session(std::string path) : path_(std::move(path)) { open_ = _tv_ld_32(path_.c_str()) != 0; }

write_session::~write_session() {
  if (open_) close();
}

bool write_session::has_section(const char* section) const { return _tv_ld_27(path_.c_str(), section) != 0; }

bool write_session::add_section(const char* section) { return _tv_ld_20(path_.c_str(), section, "") != 0; }

bool write_session::store_list(const char* section, tvx_list2_handle list) {
  return lo_unload_list2(path_.c_str(), section, list) != 0;
}

bool write_session::store_lists(const char* section, tvx_list2_handle slots, tvx_list2_handle values) {
  return lo_unload_list2_all(path_.c_str(), section, slots, values) != 0;
}

bool write_session::close() {
  open_ = false;
  return _tv_ld_34(path_.c_str()) != 0;
}

}  // namespace tvx::datafile
