// The product's visible name: the maker's brand word and the user's title text for the product.
#pragma once
#include <string>

namespace tvx {

// Longest visible program name, without its terminator.
inline constexpr std::size_t kVisibleProgramNameMax = 127;

// "Zemral " followed by the per-user text stored under "TitleBar - <product name>", cut to at most
// 127 characters. With no title stored it is "Zemral " alone.
std::string VisibleProgramName();

}  // namespace tvx
