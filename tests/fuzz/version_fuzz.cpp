// Reads fuzzer input as a version file: the pieces must be what a 100-byte fgets buffer gives, and
// the record must stay seven NUL-terminated fields.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text_line_reader.h"
#include "fuzz_input_file.h"
#include "product/version_file.h"

namespace {

// What text-mode reading makes of the bytes: CR LF becomes LF.
std::string Translated(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out.push_back(bytes[i]);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string& file = tvx::fuzz::WriteInputFile(data, size);

  tvx::TextLineReader reader(file, tvx::kVersionPieceBuffer);
  VersionInfoRecord record{};
  std::string piece, joined;
  const std::size_t limit = tvx::kVersionPieceBuffer - 1;
  bool last_was_short = false;
  while (reader.next_piece(piece)) {
    if (last_was_short) std::abort();  // only the final piece may end without room or a line feed
    if (piece.empty() || piece.size() > limit) std::abort();
    if (piece.find('\n') != std::string::npos && piece.find('\n') != piece.size() - 1) std::abort();
    last_was_short = piece.size() < limit && piece.back() != '\n';
    joined += piece;
    tvx::ApplyVersionLine(piece, record);
  }
  if (joined != Translated(bytes)) std::abort();

  const char* fields[] = {record.version, record.costBasis, record.buildNumber, record.date,
                          record.suite,   record.release,   record.updateNumber};
  const std::size_t widths[] = {20, 50, 20, 20, 50, 20, 20};
  for (int i = 0; i < 7; ++i)
    if (std::memchr(fields[i], '\0', widths[i]) == nullptr) std::abort();
  return 0;
}
