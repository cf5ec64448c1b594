/*
 * Computes a result arithmetically where keysyms run consecutively, and searches two small
 * constant tables for the rest. A key press takes two routes through here: X11Input::key gets the
 * key from VirtualKeyForKeysym, and passes the typed text, which may itself come from
 * TextForKeysym, to CharacterForText. Either number may be 0, and a press where both are 0 posts
 * no key. No state is kept between calls.
 */
#include "platform/present/x11/x11_keys.h"

#include "platform/user/messages.h"

// Last: keysym names are macros.
#include <X11/keysym.h>

namespace tvx::x11 {
namespace {

// Several keysyms may share a virtual key, but a second row for the same keysym would have no
// effect, since the search stops at the first match.
struct KeyRow {
  KeySym keysym;
  UINT vk;
};

// Keys outside the letters, digits and the keypad's digits.
constexpr KeyRow kKeys[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Clear, VK_CLEAR},        {XK_Return, VK_RETURN},     {XK_Pause, VK_PAUSE},
    {XK_Scroll_Lock, VK_SCROLL}, {XK_Escape, VK_ESCAPE},     {XK_Delete, VK_DELETE},
    {XK_Home, VK_HOME},          {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},        {XK_Down, VK_DOWN},         {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},          {XK_End, VK_END},           {XK_Print, VK_SNAPSHOT},
    {XK_Insert, VK_INSERT},      {XK_Menu, VK_APPS},         {XK_Help, VK_HELP},
    {XK_Num_Lock, VK_NUMLOCK},   {XK_Shift_L, VK_SHIFT},     {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},  {XK_Control_R, VK_CONTROL}, {XK_Caps_Lock, VK_CAPITAL},
    {XK_Meta_L, VK_MENU},        {XK_Meta_R, VK_MENU},       {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},         {XK_Super_L, VK_LWIN},      {XK_Super_R, VK_RWIN},
    {XK_space, VK_SPACE},        {XK_semicolon, VK_OEM_1},   {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},    {XK_minus, VK_OEM_MINUS},   {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},        {XK_grave, VK_OEM_3},       {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},    {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},
    // The keypad: with Num Lock off its keys are the navigation keys.
    {XK_KP_Space, VK_SPACE},     {XK_KP_Tab, VK_TAB},        {XK_KP_Enter, VK_RETURN},
    {XK_KP_Home, VK_HOME},       {XK_KP_Left, VK_LEFT},      {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},     {XK_KP_Down, VK_DOWN},      {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},       {XK_KP_End, VK_END},        {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT},   {XK_KP_Delete, VK_DELETE},  {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},         {XK_KP_Separator, VK_SEPARATOR}, {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
};

// What the keypad's keys and the keys of control characters type.
constexpr struct {
  // These keysyms lie outside the ranges TextForKeysym computes: XK_Return is 0xFF0D, so its '\r'
  // has to be listed.
  KeySym keysym;
  char text;
} kTyped[] = {
    {XK_Return, '\r'},    {XK_KP_Enter, '\r'},   {XK_Tab, '\t'},       {XK_ISO_Left_Tab, '\t'},
    {XK_KP_Tab, '\t'},    {XK_BackSpace, '\b'},  {XK_Escape, '\x1b'},  {XK_KP_Space, ' '},
    {XK_KP_Multiply, '*'}, {XK_KP_Add, '+'},     {XK_KP_Separator, ','}, {XK_KP_Subtract, '-'},
    {XK_KP_Decimal, '.'}, {XK_KP_Divide, '/'},   {XK_KP_Equal, '='},
};

bool is_keypad_digit(KeySym k) { return k >= XK_KP_0 && k <= XK_KP_9; }

}  // namespace

UINT VirtualKeyForKeysym(KeySym k) {
  // Letter virtual keys are the uppercase ASCII codes: XK_c (0x63) gives 0x63 - 0x61 + 0x41 =
  // 0x43, 'C'.
  if (k >= XK_a && k <= XK_z) return static_cast<UINT>(k - XK_a + 'A');
  if (k >= XK_A && k <= XK_Z) return static_cast<UINT>(k);
  if (k >= XK_0 && k <= XK_9) return static_cast<UINT>(k);
  if (is_keypad_digit(k)) return static_cast<UINT>(VK_NUMPAD0 + (k - XK_KP_0));
  if (k >= XK_F1 && k <= XK_F24) return static_cast<UINT>(VK_F1 + (k - XK_F1));
  for (const KeyRow& row : kKeys)
    if (row.keysym == k) return row.vk;
  // X11Input::key sends such a key as VK_PROCESSKEY if it typed a character.
  return 0;
}

// Lists the same eight keysyms as modifier_of in x11_input.cpp; Caps Lock, Num Lock and Super do
// not count.
bool IsModifierKeysym(KeySym k) {
  switch (k) {
    case XK_Shift_L: case XK_Shift_R: case XK_Control_L: case XK_Control_R:
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R:
      return true;
    default:
      return false;
  }
}

// Finds one code point, with 0 standing for none. Keysyms of the older non-Latin sets, such as
// XK_Greek_alpha (0x7E1), match no branch and yield empty text, while the Unicode form 0x10003B1
// yields U+03B1.
std::string TextForKeysym(KeySym k) {
  char32_t c = 0;
  // Latin-1 keysyms equal their code points; the gap from 0x7F to 0x9F leaves out control codes.
  if ((k >= 0x20 && k <= 0x7E) || (k >= 0xA0 && k <= 0xFF)) c = static_cast<char32_t>(k);
  else if (k >= 0x1000100 && k <= 0x110FFFF) c = static_cast<char32_t>(k - 0x1000000);  // Unicode keysyms
  else if (k == XK_EuroSign) c = 0x20AC;
  else if (is_keypad_digit(k)) c = static_cast<char32_t>('0' + (k - XK_KP_0));
  for (const auto& row : kTyped)
    if (row.keysym == k) c = static_cast<unsigned char>(row.text);
  return c ? chars::encode_char(c, chars::CodePage::Utf8) : std::string();
}

DWORD CharacterForText(std::string_view utf8, chars::CodePage page) {
  if (utf8.empty()) return 0;
  std::size_t end = 0;
  const char32_t c = chars::decode_char(utf8, end, chars::CodePage::Utf8);
  std::string bytes = chars::encode_char(c, page);
  if (bytes.empty()) bytes = "?";
  DWORD packed = 0;
  // Bytes 0x82 0xA0 pack to 0xA082. The cast through unsigned char keeps a byte above 0x7F from
  // sign-extending over the higher ones, and the limit of 4 keeps the shift within a DWORD.
  for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
    packed |= static_cast<DWORD>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return packed;
}

}  // namespace tvx::x11
