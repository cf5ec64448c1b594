// The data-file functions the reporting assistant calls, and the readers for hosts and tests.
#include "services/datafile_document.h"
#include "services/datafile_sessions.h"
#include "services/item_list.h"
#include "tvx/datafile.h"

using tvx::datafile::change;
using tvx::datafile::session_table;

namespace {

// No C++ exception leaves the C functions; a failure (memory) is a 0 result.
template <typename F>
int guarded(F&& f) noexcept {
  try {
    return f() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

tvx::datafile::list copy_list(tvx_list2_handle l) {
  tvx::datafile::list out;
  out.reserve(l->items.size());
  for (std::size_t i = 0; i < l->items.size(); ++i) {
    const auto* it = l->items.at(static_cast<std::int64_t>(i));
    out.push_back({it->text.get(), static_cast<long long>(it->value)});
  }
  return out;
}

}  // namespace

namespace tvx::datafile {

std::optional<std::vector<list>> read_section(const std::string& path, std::string_view section) {
  const auto doc = load(path);
  if (!doc) return std::nullopt;
  const block* b = doc->find(section);
  if (!b) return std::nullopt;
  return parse_lists(std::string_view(doc->text).substr(b->body, b->end - b->body));
}

std::vector<std::string> section_names(const std::string& path) {
  std::vector<std::string> names;
  if (const auto doc = load(path))
    for (const auto& b : doc->blocks) names.push_back(b.name);
  return names;
}

}  // namespace tvx::datafile

extern "C" {

int _tv_ld_32(const char* path) {
  if (!path) return 0;
  return guarded([&] {
    session_table::instance().open(path);
    return true;
  });
}

int _tv_ld_27(const char* path, const char* section) {
  if (!path || !section) return 0;
  return guarded([&] { return session_table::instance().has_section(path, section); });
}

int _tv_ld_20(const char* path, const char* section, const char*) {
  if (!path || !section) return 0;
  return guarded([&] { return session_table::instance().submit(path, change{section, true, {}}); });
}

int lo_unload_list2(const char* path, const char* section, tvx_list2_handle list) {
  if (!path || !section || !list) return 0;
  return guarded([&] { return session_table::instance().submit(path, change{section, false, {copy_list(list)}}); });
}

int lo_unload_list2_all(const char* path, const char* section, tvx_list2_handle slots, tvx_list2_handle values) {
  if (!path || !section || !slots || !values) return 0;
  return guarded([&] {
    return session_table::instance().submit(path, change{section, false, {copy_list(slots), copy_list(values)}});
  });
}

int _tv_ld_34(const char* path) {
  if (!path) return 0;
  return guarded([&] { return session_table::instance().close(path); });
}

int tvx_datafile_read_section(const char* path, const char* section, int index, tvx_list2_handle out) {
  if (!path || !section || !out || index < 0) return 0;
  return guarded([&] {
    const auto lists = tvx::datafile::read_section(path, section);
    if (!lists || static_cast<std::size_t>(index) >= lists->size()) return false;
    const auto& l = (*lists)[static_cast<std::size_t>(index)];
    const std::size_t before = out->items.size();
    try {
      for (const auto& e : l) out->items.append(e.text, static_cast<std::uint64_t>(e.value));
    } catch (...) {
      out->items.truncate(before);  // a failure leaves out as it was
      throw;
    }
    return true;
  });
}

}  // extern "C"
