// An installation for the project dialogs: the working directory, the reference directories and
// the project archive in a scratch directory (relative settings are taken from the settings
// file's directory), with the directories made and catalogues read and written by name.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "support/script_session.h"

namespace tvx::testing {

inline constexpr const char* kProjectKeys =
    "WorkingDir = current\n"
    "ProjectArchiveDir = archive\n"
    "MapRefDir = refs/map\n"
    "UnitsRefDir = refs/units\n"
    "StandardBasisRefDir = refs/stdbasis\n"
    "DesignRefDir = refs/design\n"
    "CustomExternalInsulDir = custom/insulation\n";

class ProjectInstallation {
 public:
  explicit ProjectInstallation(std::string_view extra_keys = "") : inst_(std::string(kProjectKeys) + std::string(extra_keys)) {
    for (const char* sub : {"current", "archive", "refs/map", "refs/units", "refs/stdbasis", "refs/design",
                            "custom/insulation"})
      std::filesystem::create_directories(dir(sub));
  }

  // A directory of the installation, by its path under the scratch directory.
  std::string dir(std::string_view sub) const { return inst_.dir().file(sub); }
  std::string file(std::string_view sub, std::string_view name) const {
    return dir(sub) + "/" + std::string(name);
  }
  std::string read(std::string_view sub, std::string_view name) const { return ScratchDir::read(file(sub, name)); }
  void write(std::string_view sub, std::string_view name, std::string_view text) const {
    inst_.dir().write(std::string(sub) + "/" + std::string(name), text);
  }
  bool exists(std::string_view sub, std::string_view name) const { return std::filesystem::exists(file(sub, name)); }
  const TestInstallation& installation() const { return inst_; }

 private:
  TestInstallation inst_;
};

}  // namespace tvx::testing
