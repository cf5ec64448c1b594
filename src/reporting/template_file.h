// Report template files (".tra"): the header line, then one line per entry, "label|definition".
#pragma once
#include <string>

#include "reporting/template_entries.h"

namespace tvx {

inline constexpr const char kTemplateHeader[] = "Reporting Assistant Template";

// Writes the entries after the header, each entry line preceded by CR LF, with no line break after
// the last one. Entries whose label or definition is empty are left out. The file is replaced as a
// whole (a temporary file beside it, renamed over it). 1 when written; 0 when the file cannot be
// written, and the file is then as it was.
int WriteTemplateFile(const std::string& path, const TemplateEntries& entries);

// Appends the entries of the file. The first line is skipped whatever it holds, and so is every
// line whose label is the header text in any case. A line is split at its first "|": the label before it, the
// definition after it up to the line break (CR LF or LF), which is all that is dropped, so a
// definition reads back exactly as it was written, the last line's included.
// A line adds one entry or nothing. Lines of any length are taken whole, never split into several
// entries:
//   - a line without "|" (an empty line among them) adds nothing;
//   - a line with nothing after its "|" adds its label with an empty definition;
//   - labels, definitions and fields are kept as long as they are;
//   - a NUL byte ends the line's text, as a C string would see it.
// False when the file cannot be opened; the entries are then unchanged.
// *understood (when given) tells whether the entries read are all the file holds, so that writing
// them back loses nothing but line-end style: false when the first line is not the header, or a
// line holds no "|" (an empty line aside), a NUL byte, the header again, or an entry without a
// label or a definition (which the writer leaves out), or the file could not be read to its end.
bool ReadTemplateFile(const std::string& path, TemplateEntries& entries, bool* understood = nullptr);

}  // namespace tvx
