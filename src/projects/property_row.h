// The rows of the project properties list: one row per property the host passes, in three
// columns separated by tabs (property, file, description), each row starting with a blank.
//
// The description of a property whose code has a catalogue is looked up by the property's text
// (as the host gave it) under the code's kind title in the catalogue of that name in the
// installation directory "ProjectArchiveDir"; only its first line is shown, cut to 42 characters
// and "..." when it is longer.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "projects/property_catalogues.h"
#include "tvxdlg32.h"

namespace tvx {

// The row of one property; importCount fills the import list's row (code 14). A list's rows share
// one PropertyCatalogues, so that each catalogue is read once for all of them.
std::string PropertyRow(const ProjectPropertyItem& item, int importCount, PropertyCatalogues& catalogues);
std::string PropertyRow(const ProjectPropertyItem& item, int importCount);

// The description column's text: the first line of a description, cut as the list shows it.
std::string ShortDescription(std::string_view description);

// The two tab stops of the list, in the system's dialog units (a quarter of the low word of
// GetDialogBaseUnits): at three and five tenths of the list's width counted in those units.
struct PropertyTabStops {
  int stops[2];
};
PropertyTabStops PropertyTabStopsFor(int listWidthPixels, DWORD systemBaseUnits);

// The labels of the property codes, for measuring the first column.
const std::vector<std::string_view>& PropertyLabels();

}  // namespace tvx
