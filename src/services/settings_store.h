// The settings file as read: its values by section and key, read again when the file changes.
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/file_io.h"

namespace tvx::settings {

// Values of an INI text by folded "section\nkey"; a later duplicate key wins.
std::unordered_map<std::string, std::string> parse_values(std::string_view text);

// The key of parse_values' map for a section and key.
std::string value_key(std::string_view section, std::string_view key);

// Where the settings file is: TVX_SETTINGS, else $XDG_CONFIG_HOME/tarvel/settings.ini (an
// absolute XDG_CONFIG_HOME only), else $HOME/.config/tarvel/settings.ini; empty when none applies.
std::string locate_file();

class settings_store {
 public:
  static settings_store& instance();

  // The value, after reading the file again if it changed or moved since the last lookup.
  std::optional<std::string> find(std::string_view section, std::string_view key);
  // The absolute path of the file the values come from ("" when no location could be formed).
  std::string path();
  void invalidate();

 private:
  void refresh();  // with mutex_ held

  std::mutex mutex_;
  bool loaded_ = false;
  std::string path_;
  files::stamp stamp_;
  std::unordered_map<std::string, std::string> values_;
};

}  // namespace tvx::settings
