#include "services/datafile_sessions.h"

#include "common/file_io.h"
#include "common/hook_slot.h"

namespace tvx::datafile {

write_hook set_write_hook(write_hook h) { return services::slot<write_hook>().replace(std::move(h)); }

std::optional<document> load(const std::string& path) {
  auto text = files::read_for_update(path);
  if (!text) return std::nullopt;
  return parse_document(std::move(*text));
}

session_table& session_table::instance() {
  static session_table table;
  return table;
}

void session_table::open(const std::string& path) { ++open_[path].depth; }

bool session_table::close(const std::string& path) {
  auto it = open_.find(path);
  if (it == open_.end()) return false;
  if (--it->second.depth > 0) return true;
  std::vector<change> changes = std::move(it->second.changes);
  open_.erase(it);
  return changes.empty() || commit(path, changes);
}

bool session_table::submit(const std::string& path, change c) {
  auto it = open_.find(path);
  if (it == open_.end()) return commit(path, {std::move(c)});
  merge(it->second.changes, std::move(c));
  return true;
}

bool session_table::has_section(const std::string& path, const std::string& name) {
  if (auto it = open_.find(path); it != open_.end())
    for (const auto& c : it->second.changes)
      if (c.name == name) return true;
  const auto doc = load(path);
  return doc && doc->find(name) != nullptr;
}

void session_table::merge(std::vector<change>& changes, change c) {
  for (auto& held : changes) {
    if (held.name != c.name) continue;
    if (!c.create_only) held = std::move(c);  // a creation after a write changes nothing
    return;
  }
  changes.push_back(std::move(c));
}

bool session_table::commit(const std::string& path, const std::vector<change>& changes) {
  write_record record{path, {}, false};
  for (const auto& c : changes) record.sections.push_back(c.name);
  // The file is read again now, under its lock, so that sections written by others since the open
  // (or while this commit runs) are kept.
  record.written = files::update_file(
      path,
      [&](const std::string& text) -> std::optional<std::string> {
        return apply_changes(parse_document(text), changes);
      },
      files::tracing::untraced).written;
  services::slot<write_hook>()(record);
  return record.written;
}

}  // namespace tvx::datafile
