// Templates of the area and component dialogs: area information, a new area's name, the
// selection lists, component naming and the quoted equipment category.
#include "resources/dialog_templates.h"

namespace tvx {
namespace {

using K = ControlKind;
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD TAB = WS_TABSTOP;
constexpr DWORD GROUP = WS_GROUP;
constexpr DWORD kEdit = WS_BORDER | ES_AUTOHSCROLL | TAB;

DialogItemTemplate label(int id, const char* text, int x, int y, int cx, int cy) {
  return MakeControl(K::left_text, id, text, x, y, cx, cy, GROUP);
}

// A label on one line: the text is never wrapped.
DialogItemTemplate one_line_label(int id, const char* text, int x, int y, int cx, int cy) {
  DialogItemTemplate item = label(id, text, x, y, cx, cy);
  item.style = (item.style & ~SS_TYPEMASK) | SS_LEFTNOWORDWRAP;
  return item;
}

}  // namespace

void AddAreaTemplates(std::vector<DialogTemplate>& out) {
  // Area information: name, type and dimensions.
  out.push_back(MakeDialog(137, "Area Information", 0, 0, 176, 159, "MS Sans Serif", 8,
                            kModal | WS_VISIBLE, {
      MakeControl(K::edit, 1102, "", 66, 10, 93, 12, kEdit),
      MakeControl(K::combo_box, 1098, "", 66, 30, 93, 49, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | TAB),
      MakeControl(K::edit, 1060, "", 66, 65, 35, 13, kEdit),
      MakeControl(K::edit, 1099, "", 66, 85, 36, 13, kEdit),
      MakeControl(K::edit, 1100, "", 66, 104, 36, 13, kEdit),
      MakeControl(K::default_push_button, 1044, "OK", 15, 139, 39, 14, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 68, 139, 39, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 121, 139, 39, 14, TAB),
      // A little wider than on Windows, whose font was narrower: the colon after the last word
      // must not wrap out of sight.
      label(IDC_STATIC, "Area Name :", 22, 12, 42, 8),
      label(IDC_STATIC, "Area Type :", 22, 32, 40, 8),
      label(IDC_STATIC, "Length :", 23, 68, 27, 8),
      label(IDC_STATIC, "Width  :", 24, 87, 24, 8),
      label(IDC_STATIC, "Height :", 23, 106, 25, 8),
      label(1097, "Units", 108, 68, 29, 8),
      label(1096, "Units", 108, 87, 29, 8),
      label(1101, "Units", 108, 106, 29, 8),
      MakeControl(K::group_box, IDC_STATIC, " Area Dimensions ", 14, 51, 145, 76),
  }));
  // A new unit area's name.
  out.push_back(MakeDialog(110, "Add new unit area", 10, 10, 186, 82, "MS Sans Serif", 8,
                            kModal | WS_VISIBLE, {
      MakeControl(K::edit, 1006, "", 8, 32, 168, 16, kEdit),
      MakeControl(K::default_push_button, IDOK, "OK", 8, 57, 50, 14, TAB),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 67, 57, 50, 14, TAB),
      MakeControl(K::push_button, 9, "Help", 126, 57, 50, 14, TAB),
      one_line_label(IDC_STATIC, "Enter the unit area name:", 8, 16, 143, 11),
  }));
  // Areas to merge, or specifications to select or drop: a check list. The list takes the
  // keyboard focus from Tab as well as from a click, so that Space reaches its marks.
  out.push_back(MakeDialog(3013, "Area List for Merge Project", 0, 0, 228, 154, "MS Sans Serif", 8,
                            kModal | WS_VISIBLE, {
      MakeControl(K::list_box, 1190, "", 13, 25, 202, 95,
                  LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL |
                      WS_HSCROLL | TAB),
      MakeControl(K::default_push_button, IDOK, "OK", 23, 133, 50, 14, TAB),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 89, 133, 50, 14, TAB),
      // As wide as the list: the longest prompts ("...Specification:Maximum of 10") need it.
      label(1191, "Select Areas:", 13, 15, 202, 8),
      MakeControl(K::push_button, 1002, "Help", 165, 133, 50, 14, TAB),
  }));
  // An existing component's description and user tag; code and internal name stay hidden.
  out.push_back(MakeDialog(148, "Component Name", 0, 0, 294, 122, "MS Sans Serif", 8,
                            kModal | WS_VISIBLE, {
      MakeControl(K::edit, 1113, "", 100, 22, 114, 12, kEdit),
      MakeControl(K::edit, 1158, "", 100, 44, 114, 12, kEdit),
      MakeControl(K::default_push_button, 1044, "OK", 239, 20, 50, 14, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 239, 40, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 239, 60, 50, 14, TAB),
      label(1114, "CODE", 100, 64, 114, 8).without_style(WS_VISIBLE),
      label(1115, "INTERNAL", 100, 78, 114, 8).without_style(WS_VISIBLE),
      label(1159, "Item Description:", 28, 22, 62, 8),
      label(1157, "User Tag Number:", 28, 44, 63, 11),
      label(IDC_STATIC, "Item Code:", 28, 64, 51, 8).without_style(WS_VISIBLE),
      label(IDC_STATIC, "Internal Name:", 28, 78, 55, 8).without_style(WS_VISIBLE),
  }, WS_EX_CONTEXTHELP));
  // A new component: its type (read only), description, user tag and unit area.
  out.push_back(MakeDialog(154, "New Component Information", 0, 0, 294, 122, "MS Sans Serif", 8,
                            kModal, {
      label(1153, "Component Type:", 25, 22, 65, 11),
      MakeControl(K::edit, 1142, "", 100, 22, 114, 12, kEdit),
      label(1161, "Item Description:", 28, 44, 65, 11),
      MakeControl(K::edit, 1143, "", 100, 44, 114, 12, kEdit),
      label(1162, "User Tag Number:", 28, 64, 65, 11),
      MakeControl(K::edit, 1160, "", 100, 64, 114, 12, kEdit),
      label(1156, "Area Name:", 28, 85, 65, 11),
      MakeControl(K::combo_box, 1145, "", 100, 85, 114, 50, CBS_DROPDOWNLIST | WS_VSCROLL | TAB),
      MakeControl(K::default_push_button, IDOK, "OK", 240, 20, 50, 14, TAB),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 240, 40, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 240, 60, 50, 14, TAB),
  }, WS_EX_CONTEXTHELP));
  // The quoted equipment category; the caption names the item at run time.
  out.push_back(MakeDialog(133, " Select the Quoted Equipment Category", 0, 0, 220, 237, "MS Sans Serif", 8,
                            kModal | WS_VISIBLE, {
      MakeControl(K::list_box, 1085, "", 21, 30, 177, 175,
                  LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | TAB),
      MakeControl(K::default_push_button, 1044, "OK", 19, 217, 50, 14, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 85, 217, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 151, 217, 50, 14, TAB),
      label(IDC_STATIC, "Select an equipment category from the following list:", 21, 13, 193, 11),
  }));
}

}  // namespace tvx
