// The lines of "Version.txt": a key, one separator character of any kind, the value to the line end.
#pragma once
#include <string_view>

#include "tvxdlg32.h"

namespace tvx {

// Longest piece of the version file handled as one line: it is read with a 100-byte buffer.
inline constexpr int kVersionPieceBuffer = 100;

// Applies one piece of the file to the record. The keys are tried in a fixed order ("Version",
// "Update Number", "Cost Basis", "Build Number", "Date", "Suite", "Release"), each found by its first
// case-sensitive occurrence anywhere in the line. A key matches when at least two characters follow
// it, its line feed counted; the first is the separator and the value starts at the second. The
// first key that matches takes the value, up to the line feed or the field's width less its NUL;
// the rest of the field is cleared. The line is seen as a C string: it ends at a NUL byte.
void ApplyVersionLine(std::string_view line, VersionInfoRecord& record);

}  // namespace tvx
