// The folder last chosen in the file chooser for each kind of file (its extension: "ics", "tra"),
// so that the next chooser for that kind starts there rather than in the process's working
// folder: kept for the process, and in a store the library gives it (the profile) for the next.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// The kind of file a chooser asks for: its default extension ("*.ics", ".ics", "ics"), else the
// extension of its first filter's first pattern; empty when neither names one.
std::string FileKindOf(std::string_view default_extension, std::string_view first_pattern);

// Where the folders outlive the process. write answers false when it could not keep the folder,
// where names the place for the person.
struct ChosenFolderStore {
  std::function<std::optional<std::string>(std::string_view kind)> find;
  std::function<bool(std::string_view kind, const std::string& folder)> write;
  std::function<std::string()> where;
};
void SetChosenFolderStore(ChosenFolderStore store);

// The folder last chosen for the kind, when it still is a folder.
std::optional<std::string> LastChosenFolder(std::string_view kind);
// Remembers it; a store that cannot keep it is told once on the standard error (the process
// keeps the folder all the same).
void RememberChosenFolder(std::string_view kind, const std::string& folder);

}  // namespace tvx
