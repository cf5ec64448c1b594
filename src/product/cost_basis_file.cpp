/*
 * Turns the file's lines into two texts: ReadCostBasisFile feeds each piece to ApplyCostBasisLine,
 * which replaces the cost basis or appends to the data list, so the order of the pieces matters.
 */
#include "product/cost_basis_file.h"

#include <algorithm>

#include "common/ascii_case.h"
#include "common/text_line_reader.h"

namespace tvx {
namespace {

// The names whose value goes into the data list, one line each.
constexpr std::string_view kListNames[] = {"HEADING", "USA", "UK", "EU", "ME", "JAPAN"};

}  // namespace

void ApplyCostBasisLine(std::string_view line, CostBasisTexts& texts) {
  line = TextLineReader::c_text(line);
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view name = line.substr(0, std::min(colon, kCostBasisNameMax));
  std::string_view value = line.substr(colon + 1);
  // Without a line feed find gives npos, and substr then keeps the whole rest.
  value = value.substr(0, value.find('\n'));

  if (EqualsIgnoringCase(name, "COSTBASE")) {
    texts.cost_basis = "Cost Basis: ";
    texts.cost_basis += value;
    return;
  }
  for (std::string_view listed : kListNames) {
    if (!EqualsIgnoringCase(name, listed)) continue;
    // The value was cut before its line feed, so one is put back: "USA: 5" adds " 5" and a line
    // feed.
    texts.data_list += value;
    texts.data_list += '\n';
    return;
  }
}

bool ReadCostBasisFile(const std::string& path, CostBasisTexts& texts) {
  TextLineReader reader(path, kCostBasisPieceBuffer);
  if (!reader.is_open()) return false;
  std::string piece;
  while (reader.next_piece(piece)) ApplyCostBasisLine(piece, texts);
  return true;
}

}  // namespace tvx
