// ReferenceFileKind: the kinds of the suite's reference files (component maps, units, standard
// bases, ... and the custom external libraries), each with the settings key of the directory
// that holds its catalogue, the catalogue's file name, the kind title the catalogue files its
// entries under, and the caption of a dialog about a file of that kind.
//
// Resolving a kind gives what a new-file dialog keeps of it: the catalogue path and the kind
// title. The directory is the one the settings name for the kind ("WorkingDir" for kind 4, the
// additional components). Where the table or the settings give nothing usable, the dialog has no
// catalogue (empty path) and keeps its template's caption:
//   - a kind without an entry (0, 11 to 16, negatives, above 23): empty path and title;
//   - a directory key that is not set: empty path (a catalogue at the filesystem's root is no
//     installation's catalogue), the title and caption still those of the kind;
//   - a catalogue path longer than kMaxCataloguePath bytes: empty path, refused rather than cut,
//     since a cut path would name some other file.
// A catalogue already there under a name in another case ("map.obi") is the kind's catalogue.
#pragma once
#include <string>
#include <string_view>

#include "platform/afx/wnd.h"

namespace tvx {

struct ReferenceFileKind {
  int number;
  const char* directoryKey;
  const char* catalogueFile;
  const char* title;
  const char* caption;

  // The kind's entry, or nullptr for a number without one.
  static const ReferenceFileKind* Find(int number);
};

// What a dialog keeps of its kind: the catalogue path and the kind title (256-byte fields each).
struct ResolvedReferenceKind {
  std::string cataloguePath;  // empty: no catalogue
  std::string title;          // empty for a kind without an entry
};

inline constexpr std::size_t kMaxCataloguePath = 255;

// Resolves the kind and, when it has an entry, sets the dialog's caption to the kind's caption.
ResolvedReferenceKind ResolveReferenceFileKind(int number, CWnd& dialog);

// A catalogue in a directory: the file there whose name equals this one ignoring case, as an
// installation copied from Windows may spell it ("map.obi"); else the name as given, to be made.
std::string CataloguePath(const std::string& directory, std::string_view file);

}  // namespace tvx
