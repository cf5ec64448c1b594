#include "product/version_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/text_line_reader.h"
#include "common/code_page.h"

namespace tvx {

namespace {

struct VersionKey {
  std::string_view key;
  std::size_t offset;
  std::size_t width;
};

// The order in which the keys are tried on a line; the first that matches wins.
constexpr VersionKey kKeys[] = {
    {"Version", offsetof(VersionInfoRecord, version), sizeof(VersionInfoRecord::version)},
    {"Update Number", offsetof(VersionInfoRecord, updateNumber), sizeof(VersionInfoRecord::updateNumber)},
    {"Cost Basis", offsetof(VersionInfoRecord, costBasis), sizeof(VersionInfoRecord::costBasis)},
    {"Build Number", offsetof(VersionInfoRecord, buildNumber), sizeof(VersionInfoRecord::buildNumber)},
    {"Date", offsetof(VersionInfoRecord, date), sizeof(VersionInfoRecord::date)},
    {"Suite", offsetof(VersionInfoRecord, suite), sizeof(VersionInfoRecord::suite)},
    {"Release", offsetof(VersionInfoRecord, release), sizeof(VersionInfoRecord::release)},
};

}  // namespace

void ApplyVersionLine(std::string_view line, VersionInfoRecord& record) {
  line = TextLineReader::c_text(line);
  for (const VersionKey& k : kKeys) {
    std::size_t at = line.find(k.key);
    if (at == std::string_view::npos) continue;
    std::size_t after = at + k.key.size();
    if (line.size() - after < 2) continue;
    std::string_view value = line.substr(after + 1);
    const std::size_t lf = value.find('\n');
    // A piece without its line feed was cut by the reader: never keep half a character of it.
    value = lf != std::string_view::npos ? value.substr(0, lf) : value.substr(0, chars::complete_chars_length(value));
    value = value.substr(0, chars::whole_chars_length(value, k.width - 1));
    char* field = reinterpret_cast<char*>(&record) + k.offset;
    std::memset(field, 0, k.width);
    std::memcpy(field, value.data(), value.size());
    return;
  }
}

}  // namespace tvx
