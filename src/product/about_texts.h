// The texts the about box is given: built afresh for each box from the settings and "Version.txt".
#pragma once
#include <string>
#include <string_view>

namespace tvx {

// The year the product's span starts, chosen by the product name (ignoring case); "1969" for a
// name that is not one of the suite's products.
std::string FirstYearOfProduct(std::string_view product_name);
// The first year for the installed product.
std::string AboutFirstYear();
// The span's last year.
inline constexpr const char* kAboutLastYear = "2020";
// The release, and "." and the update number when there is one; "Version Not Found" when
// "Version.txt" cannot be read.
std::string AboutReleaseText();
// The version and the build number joined by "."; "Version Not Found" when "Version.txt" cannot
// be read.
std::string AboutVersionText();

}  // namespace tvx
