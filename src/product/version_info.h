// The installed version, read from "Version.txt" in the installation's source directory.
#pragma once
#include "tvxdlg32.h"

namespace tvx {

// Fills the record from the version file: every field is cleared first, then each line of the file
// (read in pieces of at most 99 characters) is applied in order, so the last line that matches a key
// wins. False when the file cannot be opened or reading it fails; all fields are then empty.
bool ReadVersionInfo(VersionInfoRecord& record);

}  // namespace tvx
