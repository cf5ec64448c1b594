// The window classes the window system provides: each unit registers its class on first use.
#pragma once

namespace tvx {

// Class names, as dialog templates name them.
inline constexpr const char* kButtonClass = "Button";
inline constexpr const char* kEditClass = "Edit";
inline constexpr const char* kStaticClass = "Static";
inline constexpr const char* kListBoxClass = "ListBox";
inline constexpr const char* kComboBoxClass = "ComboBox";
inline constexpr const char* kComboLBoxClass = "ComboLBox";
inline constexpr const char* kUpDownClass = "msctls_updown32";
inline constexpr const char* kTabControlClass = "SysTabControl32";
inline constexpr const char* kDialogClass = "#32770";
inline constexpr const char* kMenuClass = "#32768";
inline constexpr const char* kHostClass = "TvxHostWindow";

// Registers every built-in class once; CreateWindowEx calls it.
void RegisterBuiltInClasses();

}  // namespace tvx
