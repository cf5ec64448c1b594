// Open data files: the writes held for each path until its outermost close.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "services/datafile_document.h"

namespace tvx::datafile {

class session_table {
 public:
  static session_table& instance();

  void open(const std::string& path);
  // False when the path is not open, or the commit failed (the file is then unchanged).
  bool close(const std::string& path);
  // Holds the change for the path's session, or commits it at once when the path is not open.
  bool submit(const std::string& path, change c);
  // The section exists on disk or is created by a held change.
  bool has_section(const std::string& path, const std::string& name);

 private:
  struct session {
    int depth = 0;
    std::vector<change> changes;  // one per section name, in the order first written
  };
  static void merge(std::vector<change>& changes, change c);
  static bool commit(const std::string& path, const std::vector<change>& changes);

  std::map<std::string, session> open_;
};

// The data file as on disk ("" text for a missing file); nothing when it exists but cannot be read.
std::optional<document> load(const std::string& path);

}  // namespace tvx::datafile
