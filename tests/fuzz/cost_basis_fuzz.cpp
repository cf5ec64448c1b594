// Reads fuzzer input as a cost basis file: the texts must be what a simple model of the lines
// gives, the cost basis one line that starts "Cost Basis: ", the data list whole lines.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/ascii_case.h"
#include "common/text_line_reader.h"
#include "fuzz_input_file.h"
#include "product/cost_basis_file.h"

namespace {

// The model: each piece as a C string, split at its first colon.
void Model(std::string piece, tvx::CostBasisTexts& texts) {
  piece = std::string(tvx::TextLineReader::c_text(piece));
  if (!piece.empty() && piece.back() == '\n') piece.pop_back();
  const auto colon = piece.find(':');
  if (colon == std::string::npos) return;
  const std::string name = piece.substr(0, colon), value = piece.substr(colon + 1);
  if (tvx::EqualsIgnoringCase(name, "COSTBASE")) texts.cost_basis = "Cost Basis: " + value;
  for (const char* listed : {"HEADING", "USA", "UK", "EU", "ME", "JAPAN"})
    if (tvx::EqualsIgnoringCase(name, listed)) texts.data_list += value + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& file = tvx::fuzz::WriteInputFile(data, size);
  tvx::CostBasisTexts read;
  if (!tvx::ReadCostBasisFile(file, read)) std::abort();

  tvx::CostBasisTexts model;
  tvx::TextLineReader reader(file, tvx::kCostBasisPieceBuffer);
  std::string piece;
  while (reader.next_piece(piece)) {
    if (piece.size() > tvx::kCostBasisPieceBuffer - 1) std::abort();
    Model(piece, model);
  }
  if (read.cost_basis != model.cost_basis || read.data_list != model.data_list) std::abort();

  if (!read.cost_basis.empty() && read.cost_basis.rfind("Cost Basis: ", 0) != 0) std::abort();
  if (read.cost_basis.find('\n') != std::string::npos) std::abort();
  if (!read.data_list.empty() && read.data_list.back() != '\n') std::abort();
  if (read.data_list.find('\0') != std::string::npos || read.cost_basis.find('\0') != std::string::npos) std::abort();
  return 0;
}
