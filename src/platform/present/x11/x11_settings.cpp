/*
 * Reads the desktop's theme name from a property on the settings daemon's window and turns a theme
 * name into dark and high-contrast flags. The first theme_name call finds that window and keeps it
 * in owner_; while it is known, each call fetches the property afresh and parses it with
 * FindXSettingsString. handle compares events with owner_, so it reports nothing until theme_name
 * has run.
 */
#include "platform/present/x11/x11_settings.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <string>

#include "common/ascii_case.h"

namespace tvx::x11 {
namespace {

// Reads the property's numbers in the byte order its first byte names.
class XSettingsReader {
 public:
  XSettingsReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  bool skip(std::size_t n) {
    // at_ never passes size_, so the subtraction cannot wrap, whereas at_ + n could for a huge n.
    if (n > size_ - at_) return false;
    at_ += n;
    return true;
  }
  bool card8(unsigned& v) {
    if (at_ >= size_) return false;
    v = data_[at_++];
    return true;
  }
  bool card16(unsigned& v) { return number(2, v); }
  bool card32(unsigned& v) { return number(4, v); }
  bool bytes(std::size_t n, std::string_view& v) {
    if (n > size_ - at_) return false;
    v = std::string_view(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return true;
  }
  static std::size_t padded(std::size_t n) { return (n + 3) & ~std::size_t{3}; }
  void set_big_endian(bool big) { big_ = big; }

 private:
  bool number(int width, unsigned& v) {
    if (static_cast<std::size_t>(width) > size_ - at_) return false;
    v = 0;
    for (int i = 0; i < width; ++i) {
      // Takes the most significant byte first in either order: little-endian bytes 01 02 are read
      // as 02, then 01, giving 0x0201.
      const unsigned byte = data_[at_ + (big_ ? i : width - 1 - i)];
      v = (v << 8) | byte;
    }
    at_ += width;
    return true;
  }

  const unsigned char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool big_ = false;
};

}  // namespace

std::optional<std::string> FindXSettingsString(const unsigned char* data, std::size_t size, std::string_view name) {
  XSettingsReader r(data, size);
  unsigned order = 0, serial = 0, count = 0;
  // The serial is read before the byte order is set because only its four bytes need passing;
  // count must come after.
  if (!r.card8(order) || order > 1 || !r.skip(3) || !r.card32(serial)) return std::nullopt;
  r.set_big_endian(order == 1);
  if (!r.card32(count)) return std::nullopt;
  for (unsigned i = 0; i < count; ++i) {
    unsigned type = 0, name_length = 0, changed = 0;
    std::string_view setting;
    // Names are padded to a multiple of four: the 13 bytes of "Net/ThemeName" are followed by 3
    // more.
    if (!r.card8(type) || !r.skip(1) || !r.card16(name_length) || !r.bytes(name_length, setting) ||
        !r.skip(XSettingsReader::padded(name_length) - name_length) || !r.card32(changed))
      return std::nullopt;
    switch (type) {
      case 0:  // an integer
        if (!r.skip(4)) return std::nullopt;
        break;
      case 1: {  // a string
        unsigned length = 0;
        std::string_view value;
        if (!r.card32(length) || !r.bytes(length, value) || !r.skip(XSettingsReader::padded(length) - length))
          return std::nullopt;
        if (setting == name) return std::string(value);
        break;
      }
      case 2:  // a colour: four 16-bit channels
        if (!r.skip(8)) return std::nullopt;
        break;
      // An unknown type has an unknown length, so the next setting cannot be found.
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

// An empty name leaves the defaults. Case is ignored: "HighContrastInverse" sets both flags,
// "Adwaita-dark" only prefer_dark.
DesktopAppearance AppearanceFromThemeName(std::string_view theme) {
  DesktopAppearance a;
  if (theme.empty()) return a;
  std::string lower(theme);
  for (char& c : lower) c = AsciiLower(c);
  a.high_contrast = lower.starts_with("highcontrast");
  a.prefer_dark = lower.ends_with("-dark") || lower == "highcontrastinverse";
  return a;
}

void X11Settings::find_owner() {
  Display* d = connection_.display();
  owner_ = XGetSelectionOwner(d, selection_);
  // The daemon's window tells of changes to its property and of its going away.
  if (owner_) XSelectInput(d, owner_, PropertyChangeMask | StructureNotifyMask);
}

std::optional<std::string> X11Settings::theme_name() {
  if (connection_.lost()) return std::nullopt;
  Display* d = connection_.display();
  if (!asked_) {
    asked_ = true;
    const std::string selection = "_XSETTINGS_S" + std::to_string(connection_.screen());
    char* names[] = {const_cast<char*>(selection.c_str()), const_cast<char*>("_XSETTINGS_SETTINGS")};
    XAtom atoms[2] = {};
    XInternAtoms(d, names, 2, False, atoms);
    selection_ = atoms[0];
    property_ = atoms[1];
    find_owner();
  }
  if (!owner_) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> theme;
  // The length counts 32-bit units, so at most 262144 bytes are read. Format 8 makes count a
  // number of bytes, as the parser expects.
  if (XGetWindowProperty(d, owner_, property_, 0, 1 << 16, False, property_, &type, &format, &count, &after, &data) ==
          Success &&
      data && format == 8)
    theme = FindXSettingsString(data, count, "Net/ThemeName");
  // theme holds its own copy of the text, so Xlib's buffer can go.
  if (data) XFree(data);
  return theme;
}

bool X11Settings::handle(XEvent& e) {
  if (!owner_ || e.xany.window != owner_) return false;
  if (e.type == PropertyNotify) return e.xproperty.atom == property_;
  if (e.type == DestroyNotify) {
    // Keeps theme_name from asking a destroyed window; it returns nullopt instead.
    owner_ = 0;
    return true;
  }
  return false;
}

}  // namespace tvx::x11
