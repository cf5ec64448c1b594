// The lines of "Tarvel.ver": a name, a colon, a value to the line end. The names that count are
// compared ignoring case: COSTBASE sets the cost basis, HEADING and the regions add to the data list.
#pragma once
#include <string>
#include <string_view>

namespace tvx {

// The file is read with a 512-byte buffer: a longer line comes in several pieces, each applied as
// a line of its own.
inline constexpr int kCostBasisPieceBuffer = 512;
// Longest name kept: what stands before the first colon is cut to this many bytes.
inline constexpr std::size_t kCostBasisNameMax = 49;

// What the cost basis dialog shows.
struct CostBasisTexts {
  std::string cost_basis;  // "Cost Basis: " and the last COSTBASE value; empty without one
  std::string data_list;   // the HEADING and regional values in file order, each with a line feed
};

// Applies one piece of the file. The name is everything before the first colon (no blanks
// trimmed); the value everything after it up to the line feed. A piece without a colon, or with a
// name that is not in the table, changes nothing. The piece is seen as a C string: it ends at a NUL.
void ApplyCostBasisLine(std::string_view line, CostBasisTexts& texts);

// Reads the file at path piece by piece into texts. False, with texts unchanged, when the file
// cannot be opened.
bool ReadCostBasisFile(const std::string& path, CostBasisTexts& texts);

}  // namespace tvx
