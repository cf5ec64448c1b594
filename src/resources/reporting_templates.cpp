// Templates of the reporting assistant's two property pages: the report file page and the
// template editor page.
#include "resources/dialog_templates.h"

namespace tvx {
namespace {

using K = ControlKind;
// WS_CHILD lets a property sheet hold the page inside its own window. WS_CAPTION goes with the
// caption, which a Win32 property sheet shows as the text of the page's tab.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | WS_SYSMENU;
// Tab stops only at controls that carry this style, in the order in which the items are listed.
// The labels, group boxes and spins here are given none, so Tab passes them by.
constexpr DWORD TAB = WS_TABSTOP;
// Without ES_AUTOHSCROLL a single-line edit takes no more typing once its width is full, and a
// path is easily longer than these 222 units.
constexpr DWORD kPathBox = WS_BORDER | ES_AUTOHSCROLL | TAB;
// The bits equal those of kPathBox, but these boxes belong to the entry editor. The display column
// and source row add ES_NUMBER, while the source column does not and so takes letters too.
constexpr DWORD kEntryBox = WS_BORDER | ES_AUTOHSCROLL | TAB;
// The spins write no buddy: the page fills the boxes beside them itself.
constexpr DWORD kSpin = UDS_ARROWKEYS;
// The horizontal bar appears when a row is wider than the box (the page sets the extent).
constexpr DWORD kTemplateList = LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | TAB;

// The position is 0, 0 because the sheet places its pages. The sizes are dialog units, which are
// measured from the font, so another face or point size rescales the whole page.
DialogTemplate page(int id, const char* caption, int cx, int cy, std::vector<DialogItemTemplate> items) {
  return MakeDialog(id, caption, 0, 0, cx, cy, "MS Sans Serif", 8, kPage, std::move(items));
}

}  // namespace

// Appends pages 151 and 152 and leaves what the vector already holds. A control id has meaning
// only together with its page: 1008 is Browse on the first and New on the second, and 1011 is
// Browse and then Delete Entry. On page 152 a spin starts where its box ends, 257 + 84 = 341 and
// 266 + 67 = 333, so a box and its spin must be moved together. The combo box's height of 52
// includes its dropped list. The entry list drops LBS_SORT and so keeps the order in which its
// rows are added.
void AddReportingTemplates(std::vector<DialogTemplate>& out) {
  // The report file and the template associated with it.
  out.push_back(page(151, "Report File", 399, 170, {
      MakeControl(K::edit, 1062, "", 63, 31, 222, 14, kPathBox),
      MakeControl(K::push_button, 1008, "Browse...", 292, 31, 38, 14, TAB),
      MakeControl(K::push_button, 1002, "New...", 335, 31, 38, 14, TAB),
      MakeControl(K::edit, 1119, "", 63, 59, 222, 14, kPathBox),
      MakeControl(K::push_button, 1011, "Browse...", 292, 59, 38, 14, TAB),
      MakeControl(K::left_text, IDC_STATIC, "For report file select the associated template file.", 12, 113, 261, 12),
      MakeControl(K::group_box, IDC_STATIC, "Instructions", 8, 103, 369, 43),
      MakeControl(K::left_text, IDC_STATIC,
                  "To Create or Edit templates files tab over to the Report template editor sheet.", 12, 129, 260, 12),
      MakeControl(K::group_box, IDC_STATIC, "Report File && Associated Template File", 8, 13, 369, 76),
      MakeControl(K::left_text, IDC_STATIC, "Report File:", 12, 33, 41, 10),
      MakeControl(K::left_text, IDC_STATIC, "Template File:", 12, 62, 48, 10),
  }));
  // The template files on the left, the entries of the selected one and their editor on the right.
  out.push_back(page(152, "Report Templates", 386, 210, {
      MakeControl(K::list_box, 1138, "", 25, 17, 150, 86, kTemplateList),
      MakeControl(K::push_button, 1008, "New...", 25, 109, 40, 14, TAB),
      MakeControl(K::push_button, 1010, "Add...", 80, 109, 40, 14, TAB),
      MakeControl(K::push_button, 1009, "Remove", 135, 109, 40, 14, TAB),
      MakeControl(K::list_box, 1139, "", 204, 28, 147, 43, kTemplateList & ~LBS_SORT),
      MakeControl(K::push_button, 1013, "New Entry", 204, 75, 50, 14, TAB),
      MakeControl(K::push_button, 1011, "Delete Entry", 301, 75, 50, 14, TAB),
      MakeControl(K::edit, 1140, "", 257, 97, 94, 12, kEntryBox),
      MakeControl(K::edit, 1135, "", 257, 113, 84, 12, kEntryBox | ES_NUMBER),
      MakeControl(K::up_down, 1136, "Spin1", 341, 113, 11, 12, kSpin),
      MakeControl(K::combo_box, 1124, "", 266, 143, 78, 52, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | TAB),
      MakeControl(K::edit, 1123, "", 266, 157, 67, 12, kEntryBox),
      MakeControl(K::up_down, 1128, "Spin1", 333, 157, 11, 12, kSpin),
      MakeControl(K::edit, 1125, "", 266, 171, 67, 12, kEntryBox | ES_NUMBER),
      MakeControl(K::up_down, 1129, "Spin2", 333, 171, 11, 12, kSpin),
      MakeControl(K::auto_check_box, 1134, "Use End Period Column", 211, 187, 110, 10, TAB),
      MakeControl(K::group_box, IDC_STATIC, "Template Files", 17, 5, 165, 123),
      MakeControl(K::left_text, IDC_STATIC, "Display Column", 204, 114, 53, 8),
      MakeControl(K::left_text, IDC_STATIC, "Source", 211, 145, 42, 8),
      MakeControl(K::left_text, IDC_STATIC, "Source Row", 211, 173, 50, 8),
      MakeControl(K::group_box, IDC_STATIC, "Template Entries", 196, 5, 166, 200),
      MakeControl(K::left_text, IDC_STATIC, "List of Entries", 204, 16, 58, 8),
      MakeControl(K::left_text, IDC_STATIC, "Source Column", 211, 159, 50, 8),
      MakeControl(K::group_box, IDC_STATIC, "Entry Definition", 204, 132, 147, 67),
      MakeControl(K::left_text, IDC_STATIC, "Column Label", 204, 100, 49, 8),
      MakeControl(K::group_box, IDC_STATIC, "Instructions", 17, 134, 165, 71),
      MakeControl(K::left_text, IDC_STATIC,
                  "Select a template file for editing. Press button \"New\" to create a new template file or button "
                  "\"Add\" to add any existing template file.",
                  23, 146, 154, 30),
      MakeControl(K::left_text, IDC_STATIC,
                  "Edit the Entries for the selected File. Press \"Apply\" to save your changes.", 23, 178, 154, 17),
  }));
}

}  // namespace tvx
