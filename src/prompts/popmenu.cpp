#include "prompts/popmenu.h"

#include <memory>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "platform/afx/wnd.h"
#include "prompts/menu_dlg.h"
#include "tvx/util.h"

namespace tvx {
namespace {

constexpr int kFirstNumber = 100;
constexpr int kSubmenuStep = 1000;
constexpr int kLargestNumber = 0xFFFF;  // WM_COMMAND carries the id in its low word

// The line in capitals (ASCII letters only, so that offsets stay those of the line).
std::string capitals(std::string_view line) {
  std::string out(line);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool has_after_first(const std::string& upper, std::string_view word) {
  return upper.find(word, 1) != std::string::npos;
}

// The line up to the first occurrence of the markup's opening.
std::string_view text_before(std::string_view line, const std::string& upper, std::string_view opening) {
  return line.substr(0, upper.find(opening));
}

}  // namespace

Popmenu::Popmenu(HWND owner, UINT_PTR reserved_value, const char* items, int x, int y)
    : reserved(reserved_value), m_hwndOwner(owner), m_x(x), m_y(y), m_strItems(items ? items : "") {}

std::optional<std::string_view> Popmenu::TakeNextLine() {
  if (m_nNextLine >= m_strItems.size()) return std::nullopt;
  const std::string_view rest = std::string_view(m_strItems).substr(m_nNextLine);
  const std::size_t lf = rest.find('\n');
  if (lf == std::string_view::npos) {
    m_nNextLine = m_strItems.size();
    return rest;
  }
  m_nNextLine += lf + 1;
  return rest.substr(0, lf);
}

int Popmenu::TakeNumber(int wanted) {
  if (wanted <= kLargestNumber && m_usedIds.insert(wanted).second) return wanted;
  while (m_nSpareId <= kLargestNumber) {
    const int spare = m_nSpareId++;
    if (m_usedIds.insert(spare).second) return spare;
  }
  ++m_nUnnumbered;  // every number is taken: the item could not be named by a choice
  return 0;
}

void Popmenu::AppendItem(CMenu& menu, int wanted, std::string_view text, UINT state) {
  const int number = TakeNumber(wanted);
  const std::string item(text);
  // Appending with the state is checking or disabling the item by command afterwards: its
  // number is its own.
  menu.AppendMenu(MF_STRING | state, static_cast<UINT_PTR>(number), item.c_str());
  m_itemIds.AddTail(std::to_string(number));
  m_itemTexts.AddTail(item);
}

// The open levels are kept on a list rather than the call stack, so that a list of thousands of
// nested "#" lines cannot exhaust the stack. A submenu joins its parent when its "@" line (or the
// end of the list) closes it; one nested deeper than the window system holds is left out.
HMENU Popmenu::BuildMenu(int first_number) {
  struct Level {
    CMenu menu;
    int number = 0;       // the number its next item asks for
    std::string caption;  // the submenu's caption in its parent
  };
  std::vector<std::unique_ptr<Level>> levels;
  auto open_level = [&](int number, std::string_view caption) {
    levels.push_back(std::make_unique<Level>());
    levels.back()->menu.CreatePopupMenu();
    levels.back()->number = number;
    levels.back()->caption = caption;
  };
  // Closes the innermost submenu: it becomes a popup item of its parent, whose numbers go on
  // 1000 higher.
  auto close_level = [&] {
    std::unique_ptr<Level> done = std::move(levels.back());
    levels.pop_back();
    Level& parent = *levels.back();
    HMENU submenu = done->menu.Detach();
    if (!parent.menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), done->caption.c_str()))
      ::tvx::DestroyMenu(submenu);
    parent.number += kSubmenuStep;
  };

  open_level(first_number, {});
  while (const std::optional<std::string_view> next = TakeNextLine()) {
    const std::string_view line = *next;
    Level& level = *levels.back();
    const char first = line.empty() ? '\0' : line[0];
    if (first == '*') {
      level.menu.AppendMenu(MF_SEPARATOR);
    } else if (first == '#') {
      open_level(level.number, line.substr(1));
    } else if (first == '@') {
      AppendItem(level.menu, level.number++, line.substr(1), MF_ENABLED);
      if (levels.size() == 1) break;
      close_level();
    } else {
      const std::string upper = capitals(line);
      if (has_after_first(upper, "[CHECK:YES]") || has_after_first(upper, "[CHECK:NO]")) {
        const UINT state = has_after_first(upper, "[CHECK:YES]") ? MF_CHECKED : MF_UNCHECKED;
        AppendItem(level.menu, level.number++, text_before(line, upper, "[CHECK:"), state);
      } else if (has_after_first(upper, "[ENABLE:YES]") || has_after_first(upper, "[ENABLE:NO]")) {
        const UINT state = has_after_first(upper, "[ENABLE:NO]") ? (MF_DISABLED | MF_GRAYED) : MF_ENABLED;
        AppendItem(level.menu, level.number++, text_before(line, upper, "[ENABLE:"), state);
      } else {
        AppendItem(level.menu, level.number++, line, MF_ENABLED);
      }
    }
  }
  while (levels.size() > 1) close_level();
  return levels.back()->menu.Detach();
}

CString Popmenu::TextOf(int number) const {
  const std::string wanted = std::to_string(number);
  POSITION id = m_itemIds.GetHeadPosition();
  POSITION text = m_itemTexts.GetHeadPosition();
  while (id && text) {
    const std::string& item_text = m_itemTexts.GetNext(text);
    if (m_itemIds.GetNext(id) == wanted) return item_text;
  }
  return {};
}

const CString& Popmenu::TrackAndChoose() {
  m_strChosen.clear();
  m_nChosenId = 0;
  m_bShown = false;
  m_menu.DestroyMenu();
  m_menu.Attach(BuildMenu(kFirstNumber));
  if (m_nUnnumbered > 0) {
    // A choice of an item without a number of its own would name another item (or none): the
    // menu is not shown rather than answer with the wrong text.
    diagnostics::report("tvx_dlgs_dropdown_select: the menu has " + std::to_string(m_itemTexts.GetCount()) +
                        " items, more than the " + std::to_string(kLargestNumber - kFirstNumber + 1) +
                        " a choice can tell apart; it is not shown");
    return m_strChosen;
  }

  CMenuDlg owner;
  if (!owner.Create(CMenuDlg::IDD, CWnd::FromHandle(m_hwndOwner))) return m_strChosen;
  m_bShown = true;
  // Returns once the user has chosen or dismissed; a choice's WM_COMMAND then waits for the
  // owner dialog in the queue.
  m_menu.TrackPopupMenu(TPM_RIGHTBUTTON, m_x, m_y, &owner);
  // The waiting command is asked for at least once.
  do {
    owner.SendMessage(WM_USER);
    process_events();
  } while (!owner.Done() && IsWindow(owner.m_hWnd));
  const WPARAM command = owner.CommandWParam();
  owner.DestroyWindow();
  m_nChosenId = static_cast<int>(static_cast<std::uint32_t>(command));
  if (m_nChosenId != 0) m_strChosen = TextOf(m_nChosenId);
  return m_strChosen;
}

}  // namespace tvx
