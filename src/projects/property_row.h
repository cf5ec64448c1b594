// The rows of the project properties list: one row per property the host passes, in three
// columns separated by tabs (property, file, description), each row starting with a blank.
//
// The description of a property whose code has a catalogue is looked up by the property's text
// (as the host gave it) under the code's kind title in the catalogue of that name in the
// installation directory "ProjectArchiveDir"; only its first line is shown, cut to 42 characters
// and "..." when it is longer.
#pragma once
#include <string>

#include "platform/types.h"
#include "tvxdlg32.h"

namespace tvx {

// The row of one property; importCount fills the import list's row (code 14).
std::string PropertyRow(const ProjectPropertyItem& item, int importCount);

// The description column's text: the first line of a description, cut as the list shows it.
std::string ShortDescription(std::string_view description);

// The two tab stops of the list, in dialog units: at three and five tenths of the list's width
// counted in the system's dialog units.
struct PropertyTabStops {
  int stops[2];
};
PropertyTabStops PropertyTabStopsFor(int listWidthPixels, DWORD dialogBaseUnits);

}  // namespace tvx
