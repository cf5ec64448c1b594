// A settings file and an installation directory in a scratch directory, made the settings in force
// through TVX_SETTINGS for the life of the object, as a host's environment would.
#pragma once
#include <stdlib.h>

#include <optional>
#include <string>

#include "support/scratch_dir.h"
#include "tvx/settings.h"

namespace tvx::testing {

class Installation {
 public:
  // An empty optional leaves the value out of the settings file.
  struct Settings {
    std::optional<std::string> product_name = "TVX";
    std::optional<std::string> title;      // [user] "TitleBar - <product>"
    std::optional<std::string> title_for;  // the product in the title's key, when not the installed one
    bool source_dir = true;            // [install] SourceDir = the installation directory
    std::string source_subdir;         // ... or this directory below it
  };

  explicit Installation(const Settings& s) {
    const char* old = ::getenv("TVX_SETTINGS");
    if (old) old_env_ = old;
    std::string ini = "[product]\n";
    if (s.product_name) ini += "name = " + *s.product_name + "\n";
    ini += "[install]\n";
    if (s.source_dir) ini += "SourceDir = " + dir_.path() + s.source_subdir + "\n";
    ini += "[user]\n";
    if (s.title) ini += "TitleBar - " + s.title_for.value_or(s.product_name.value_or("")) + " = " + *s.title + "\n";
    ::setenv("TVX_SETTINGS", dir_.write("settings.ini", ini).c_str(), 1);
    settings::reload();
  }
  Installation() : Installation(Settings{}) {}
  ~Installation() {
    if (old_env_) {
      ::setenv("TVX_SETTINGS", old_env_->c_str(), 1);
    } else {
      ::unsetenv("TVX_SETTINGS");
    }
    settings::reload();
  }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  const ScratchDir& dir() const { return dir_; }

 private:
  ScratchDir dir_;
  std::optional<std::string> old_env_;
};

}  // namespace tvx::testing
