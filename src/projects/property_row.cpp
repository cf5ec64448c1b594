#include "projects/property_row.h"

#include <algorithm>
#include <cstdio>

#include "platform/afx/cstring_util.h"
#include "common/code_page.h"

namespace tvx {
namespace {

struct PropertyCode {
  const char* label;
  const char* catalogueFile;  // nullptr: no description is looked up
  const char* kindTitle;
};

// Codes 1 to 13; 0 and 14 have rows of their own.
constexpr PropertyCode kCodes[] = {
    {"Project Description", "PROJECTS.OBI", "Projects"},
    {"Units of Measure", nullptr, nullptr},
    {"Standard Basis Specs", "STDBASIS.OBI", "Standard Basis Files"},
    {"Simulator Type", nullptr, nullptr},
    {"Simulator Report File", nullptr, nullptr},
    {"Units of Measure Specs", "UNITS.OBI", "Unit Files"},
    {"Component Map Specs", "MAP.OBI", "Map Files"},
    {"Design Criteria", "DESIGN.OBI", "Design Criteria"},
    {"Investment Analysis Parameters", nullptr, nullptr},
    {"Raw Material Specs", nullptr, nullptr},
    {"Product Specs", nullptr, nullptr},
    {"Utility Specs", nullptr, nullptr},
    {"Operating Unit Costs", "OP.OBI", "Operating Unit Costs"},
};

constexpr std::size_t kShownDescription = 42;

// ASCII letters only: the bytes of other characters (UTF-8 or the 1252 code page) stay as they are.
std::string upper(std::string_view text) {
  CString out(text);
  MakeUpper(out);
  return out;
}

std::string import_count_text(int count) {
  if (count == 0) return "No Imports";
  char text[32];
  std::snprintf(text, sizeof text, count == 1 ? "%d Import" : "%d Imports", count);
  return text;
}

}  // namespace

std::string ShortDescription(std::string_view description) {
  std::string_view line = description.substr(0, description.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // the line break's own CR
  // Counted in characters of the code page, so that a cut never splits one.
  std::size_t at = 0;
  for (std::size_t n = 0; at < line.size() && n < kShownDescription; ++n) at += chars::char_length(line, at);
  if (at >= line.size()) return std::string(line);
  return std::string(line.substr(0, at)) + "...";
}

std::string PropertyRow(const ProjectPropertyItem& item, int importCount) {
  PropertyCatalogues catalogues;
  return PropertyRow(item, importCount, catalogues);
}

std::string PropertyRow(const ProjectPropertyItem& item, int importCount, PropertyCatalogues& catalogues) {
  const char* text = item.text ? item.text : "";
  std::string row = " ";
  if (item.code == 0) {
    row += text;
  } else if (item.code == 14) {
    row += "Project Import list\t" + import_count_text(importCount) + "\t-";
  } else if (item.code >= 1 && item.code <= 13) {
    const PropertyCode& code = kCodes[item.code - 1];
    const std::string description = ShortDescription(catalogues.Description(code.catalogueFile, code.kindTitle, item.text));
    row += code.label;
    row += '\t';
    row += *text ? upper(text) : std::string("-");
    row += '\t';
    row += description.empty() ? std::string("-") : description;
  }
  // Codes outside the table keep the lone blank: a row all the same, which can be chosen.
  return row;
}

const std::vector<std::string_view>& PropertyLabels() {
  static const std::vector<std::string_view> labels = [] {
    std::vector<std::string_view> out;
    for (const PropertyCode& c : kCodes) out.push_back(c.label);
    out.push_back("Project Import list");
    return out;
  }();
  return labels;
}

PropertyTabStops PropertyTabStopsFor(int listWidthPixels, DWORD systemBaseUnits) {
  // A dialog unit is a quarter of the base width; a base below 4 pixels still counts one pixel.
  const int unit = std::max(1, static_cast<int>(LOWORD(systemBaseUnits)) / 4);
  const int width = listWidthPixels / unit;
  return {{width * 3 / 10, width * 5 / 10}};
}

}  // namespace tvx
