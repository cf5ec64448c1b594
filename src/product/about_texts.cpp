/*
 * Gathers the about box's texts from two sources: the first year comes from the product name
 * setting through a fixed table, the release and version from a record that each function reads
 * afresh through the export, so neither relies on the other.
 */
#include "product/about_texts.h"

#include "common/ascii_case.h"
#include "tvx/settings.h"
#include "tvxdlg32.h"

namespace tvx {
namespace {

constexpr const char* kVersionNotFound = "Version Not Found";

struct ProductYear {
  std::string_view product;
  const char* first_year;
};

// Tried in this order; the first name that matches gives the year.
constexpr ProductYear kFirstYears[] = {
    {"TVX", "1995"}, {"TVR", "1995"}, {"Costara", "1985"}, {"Evalux", "1999"}, {"Ledra", "2001"}, {"TVN", "2004"},
};

// The version record as the host reads it, through the export.
bool read_version(VersionInfoRecord& record) { return tvx_dlgs_GetVersionInfo(reinterpret_cast<char*>(&record)) != 0; }

}  // namespace

std::string FirstYearOfProduct(std::string_view product_name) {
  // The whole name has to match: "tvr" gives "1995", but "TVR 2" gives "1969".
  for (const ProductYear& p : kFirstYears)
    if (EqualsIgnoringCase(product_name, p.product)) return p.first_year;
  return "1969";
}

std::string AboutFirstYear() {
  char product[256] = {};
  TvRegGetProductName(product, sizeof product);
  // The conversion to string_view below runs to the first NUL, so the last byte is made one
  // whatever the call wrote.
  product[sizeof product - 1] = '\0';
  return FirstYearOfProduct(product);
}

std::string AboutReleaseText() {
  VersionInfoRecord record{};
  if (!read_version(record)) return kVersionNotFound;
  std::string text = record.release;
  if (record.updateNumber[0] != '\0') text += std::string(".") + record.updateNumber;
  return text;
}

std::string AboutVersionText() {
  VersionInfoRecord record{};
  if (!read_version(record)) return kVersionNotFound;
  return std::string(record.version) + "." + record.buildNumber;
}

}  // namespace tvx
