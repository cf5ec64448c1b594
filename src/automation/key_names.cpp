#include "automation/key_names.h"

#include <cctype>
#include <string>

#include "platform/user/messages.h"

namespace tvx {
namespace {

struct NamedKey {
  const char* name;
  UINT vk;
  DWORD character;  // typed without modifiers
};

// Keys with names of their own; letters, digits and F1 to F24 are handled apart.
constexpr NamedKey kNamedKeys[] = {
    {"enter", VK_RETURN, '\r'},   {"return", VK_RETURN, '\r'}, {"esc", VK_ESCAPE, 0x1B},
    {"escape", VK_ESCAPE, 0x1B},  {"tab", VK_TAB, '\t'},       {"space", VK_SPACE, ' '},
    {"backspace", VK_BACK, 0x08}, {"delete", VK_DELETE, 0},    {"del", VK_DELETE, 0},
    {"insert", VK_INSERT, 0},     {"home", VK_HOME, 0},        {"end", VK_END, 0},
    {"pageup", VK_PRIOR, 0},      {"pagedown", VK_NEXT, 0},    {"up", VK_UP, 0},
    {"down", VK_DOWN, 0},         {"left", VK_LEFT, 0},        {"right", VK_RIGHT, 0},
    {"pgup", VK_PRIOR, 0},        {"pgdn", VK_NEXT, 0},
};

// What Shift turns the digits into on a US keyboard.
constexpr const char* kShiftedDigits = ")!@#$%^&*(";

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Takes a leading "shift+", "ctrl+" or "alt+" off name; false when there is none.
bool take_modifier(std::string& name, KeyStroke& k) {
  for (auto [prefix, flag] : {std::pair{"shift+", &k.shift}, std::pair{"ctrl+", &k.ctrl},
                              std::pair{"control+", &k.ctrl}, std::pair{"alt+", &k.alt}}) {
    std::string_view p(prefix);
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
      *flag = true;
      name.erase(0, p.size());
      return true;
    }
  }
  return false;
}

std::optional<KeyStroke> base_key(const std::string& name, KeyStroke k) {
  for (const NamedKey& n : kNamedKeys)
    if (name == n.name) {
      k.vk = n.vk;
      k.character = n.character;
      return k;
    }
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    char c = name[0];
    k.vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(c)));
    k.character = k.shift ? static_cast<DWORD>(k.vk) : static_cast<DWORD>(c);
    return k;
  }
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) {
    k.vk = static_cast<UINT>(name[0]);
    k.character = k.shift ? static_cast<DWORD>(kShiftedDigits[name[0] - '0']) : static_cast<DWORD>(name[0]);
    return k;
  }
  if (name.size() >= 2 && name[0] == 'f') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 24) return std::nullopt;
      n = n * 10 + (name[i] - '0');
    }
    if (n < 1 || n > 24) return std::nullopt;
    k.vk = VK_F1 + static_cast<UINT>(n - 1);
    k.character = 0;
    return k;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> ParseKeyStroke(std::string_view text) {
  std::string name = lower(text);
  KeyStroke k;
  while (take_modifier(name, k)) {
  }
  std::optional<KeyStroke> got = base_key(name, k);
  if (!got) return std::nullopt;
  // Control and Alt change what a key types, as the keyboard driver does on Windows.
  if (got->alt && got->ctrl) {
    got->character = 0;
  } else if (got->ctrl) {
    bool letter = got->vk >= 'A' && got->vk <= 'Z';
    if (letter) got->character = got->vk & 0x1F;
    else if (got->vk == VK_RETURN) got->character = '\n';
    else if (got->vk == VK_BACK) got->character = 0x7F;
    else if (got->vk != VK_ESCAPE) got->character = 0;
  }
  // Alt with a letter or digit delivers it as a system character (mnemonics), lower case.
  if (got->alt && !got->ctrl && got->vk >= 'A' && got->vk <= 'Z' && !got->shift)
    got->character = static_cast<DWORD>(std::tolower(static_cast<int>(got->vk)));
  return got;
}

}  // namespace tvx
