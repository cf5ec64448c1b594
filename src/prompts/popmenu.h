// Popmenu: a popup menu built from the host's marked-up item list, shown at a screen point, and
// the text of the item the user chose.
//
// One line of the list (lines end at LF; a CR before it stays in the line) makes one element,
// the first rule that fits deciding:
//   "*..."          a separator
//   "#Caption"      a submenu, made of the lines that follow up to and including the next "@"
//                   line (submenus nest)
//   "@Text"         the last item of the current menu or submenu
//   "Text[CHECK:YES]", "Text[CHECK:NO]"    an item with or without a check mark
//   "Text[ENABLE:YES]", "Text[ENABLE:NO]"  an item enabled, or disabled and greyed
//   anything else   an item with the line as its text
// Markup is found in the line's capitals, after its first byte; the item's text keeps its case.
//
// Command numbers: the top level numbers its items from 100 up; a submenu numbers its items from
// the number its parent had reached at the "#" line, and the parent goes on at that number plus
// 1000. Two levels down, that rule can give a number its parent level gives again (the submenu's
// own continuation meets its parent's), and numbers past 65535 do not survive WM_COMMAND's 16
// bits. The choice must name the item the user chose, so every item gets a number of its own: an
// item whose number is taken already, or too large, gets the lowest number from 100 up that no
// item has. A menu whose submenus hold no submenus (nor 1000 items or more) keeps the numbers of
// the rule exactly, as long as they stay below 65536. A menu of more items than the 65436 numbers
// from 100 to 65535 is not shown: TrackAndChoose chooses nothing and says so on the standard error.
#pragma once
#include <optional>
#include <string_view>
#include <unordered_set>

#include "platform/afx/menu.h"
#include "platform/afx/string_list.h"

namespace tvx {

class Popmenu : public CMenu {
 public:
  // items: the item list (null: empty); (x, y): the menu's top-left corner on the screen.
  Popmenu(HWND owner, UINT_PTR reserved, const char* items, int x, int y);

  // Builds the menu, tracks it over an invisible owner dialog whose parent is the owner window,
  // and returns the chosen item's text: empty when the menu was dismissed (or the item's text is
  // empty), or not shown because it has more items than numbers.
  const CString& TrackAndChoose();
  // Whether the last TrackAndChoose showed the menu: false when its owner dialog could not be
  // made (no display), which is no answer at all.
  bool WasShown() const { return m_bShown; }

  // A popup menu of the lines not yet taken, numbered from first_number; the caller owns it.
  HMENU BuildMenu(int first_number);

  const CMenu& Menu() const { return m_menu; }
  UINT_PTR Reserved() const { return reserved; }  // the host's value, kept and not used
  int ChosenId() const { return m_nChosenId; }
  const CString& ChosenText() const { return m_strChosen; }
  // The text recorded for a command number, empty when none is.
  CString TextOf(int number) const;

 private:
  // The next line of m_strItems, or nothing when every line has been taken.
  std::optional<std::string_view> TakeNextLine();
  // Appends a string item asked to be numbered wanted and records it.
  void AppendItem(CMenu& menu, int wanted, std::string_view text, UINT state);
  // wanted, or a spare number when wanted is taken or does not fit 16 bits; 0 when none is left.
  int TakeNumber(int wanted);

  UINT_PTR reserved;
  HWND m_hwndOwner;
  CMenu m_menu;
  int m_x;
  int m_y;
  int m_nChosenId = 0;
  bool m_bShown = false;
  CString m_strItems;
  std::size_t m_nNextLine = 0;  // where the next line of m_strItems starts
  CStringList m_itemTexts{10};  // every command item's text, all levels, in the order made
  CStringList m_itemIds{10};    // the decimal text of each one's command number
  CString m_strChosen;
  std::unordered_set<int> m_usedIds;
  int m_nSpareId = 100;  // every number from 100 below this one is taken
  int m_nUnnumbered = 0;  // items left without a number: the menu cannot be shown
};

}  // namespace tvx
