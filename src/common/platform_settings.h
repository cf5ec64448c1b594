// The few settings the window system and its drawing read ([display] scale, [display] desktop,
// [text] codepage). The settings service answers them through this slot, so that the platform
// reads no service; with no service in place every value is empty (the defaults apply).
#pragma once
#include <string>
#include <string_view>

namespace tvx::platform_settings {

using reader = std::string (*)(std::string_view section, std::string_view key);

// Puts the reader in place (nullptr removes it); gives back the previous one.
reader set_reader(reader r);
// The value of the key in the section, empty when it has none or no reader is in place.
std::string value(std::string_view section, std::string_view key);

}  // namespace tvx::platform_settings
