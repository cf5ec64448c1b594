// Templates of the project and file dialogs: new file naming (141, 1301), project properties
// (116), imports (136), evaluation options (161) and item report options (134).
#include "resources/dialog_templates.h"

namespace tvx {
namespace {

using K = ControlKind;
// The frame shared by the six dialogs of this group. It has no sizing border, so the fixed control
// positions below never have to adapt to a new window size. WS_VISIBLE is absent too: the style
// alone doesn't show the window.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Passed to the edits, lists and push buttons; labels and radio buttons go without it here. Tab
// follows the order of the items, not their positions, so moving a line in a list below changes
// the keyboard order. The same bit means a maximize box on a top-level window, so it belongs in a
// control's style and not in the dialog's.
constexpr DWORD TAB = WS_TABSTOP;
// Starts a group that runs, in item order, up to the next control with this bit. An auto radio
// button clears the others in its group, so in 161 the bit sits on box 1078, just before 1071 and
// 1072, which keeps that pair together. In 134 nothing stands between 1087 and 1088, and neither
// is given the bit, so they exclude each other as well.
constexpr DWORD GROUP = WS_GROUP;
// Dialog units derive from the font: four across make an average character width, eight down a
// character height. A 50 x 14 button is thus 12.5 characters wide and 1.75 high, and another face
// or size rescales every layout here.
constexpr const char* kFace = "MS Sans Serif";

}  // namespace

// Control numbers hold only within one template: 1044 is a label in 141 and 1301 but the OK button
// in 161 and 134. The two New File dialogs share their numbers for name (1106), description (1105)
// and buttons, while list 1104 exists only in 141, so code serving both must allow for its
// absence. 161 and 134 share their buttons but number the radio buttons and file name differently.
// In 116 the headings stand at 17, 139 and 217, or 0, 122 and 200 units from the list's left edge,
// to match its tabbed columns.
void AddProjectTemplates(std::vector<DialogTemplate>& out) {
  // New file with the list of current files.
  out.push_back(MakeDialog(141, "New File", 0, 0, 314, 119, kFace, 8, kModal, {
      MakeControl(K::edit, 1106, "", 14, 25, 83, 12, ES_AUTOHSCROLL | WS_BORDER | TAB),
      MakeControl(K::default_push_button, IDOK, "OK", 66, 98, 50, 14, TAB),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 132, 98, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 198, 98, 50, 14, TAB),
      MakeControl(K::combo_box, 1104, "", 14, 59, 83, 38, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | TAB),
      MakeControl(K::edit, 1105, "", 123, 25, 178, 46, ES_MULTILINE | ES_WANTRETURN | WS_BORDER | TAB),
      MakeControl(K::left_text, 1043, "File Name :", 14, 11, 72, 8),
      MakeControl(K::left_text, 1044, "File Description", 123, 9, 159, 11),
      MakeControl(K::left_text, 1064, "Current Files :", 14, 45, 65, 8),
      MakeControl(K::left_text, 1065,
                  "Enter the name you wish to save this File under. It should not be in use by a currrent file.", 14,
                  78, 290, 8, SS_LEFTNOWORDWRAP),
  }));
  // New file without the list, with a help line for the focused field.
  out.push_back(MakeDialog(1301, "New File", 0, 0, 263, 155, kFace, 8, kModal, {
      MakeControl(K::edit, 1106, "", 14, 25, 147, 12, ES_AUTOHSCROLL | WS_BORDER | TAB),
      MakeControl(K::edit, 1105, "", 14, 64, 148, 46, ES_MULTILINE | ES_WANTRETURN | WS_BORDER | TAB),
      MakeControl(K::default_push_button, IDOK, "OK", 188, 23, 50, 14, TAB),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 189, 45, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 189, 67, 50, 14, TAB),
      MakeControl(K::left_text, 1043, "File Name :", 14, 11, 72, 8),
      MakeControl(K::left_text, 1044, "File Description:", 14, 50, 127, 8),
      MakeControl(K::left_text, 1065,
                  "Enter the name you wish to save this file under. It should not be in use by a currrent file.", 14,
                  116, 148, 36),
  }));
  // Project properties: property, file and description in tabbed columns.
  out.push_back(MakeDialog(116, "Edit Project", 0, 0, 395, 233, kFace, 8, kModal, {
      MakeControl(K::list_box, 1051, "", 17, 39, 359, 159,
                  LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | TAB),
      MakeControl(K::default_push_button, 1048, "Edit", 106, 213, 50, 14, TAB),
      MakeControl(K::push_button, 1049, "Close", 172, 213, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 238, 213, 50, 14, TAB),
      MakeControl(K::left_text, IDC_STATIC, "Project Properties", 17, 23, 74, 8),
      MakeControl(K::left_text, IDC_STATIC, "File", 139, 23, 35, 8),
      MakeControl(K::left_text, IDC_STATIC, "Description", 217, 23, 50, 8),
  }));
  // The project's imports and the description of the selected one.
  out.push_back(MakeDialog(136, "IMPORT LIST", 0, 0, 324, 108, kFace, 8, kModal, {
      MakeControl(K::list_box, 1094, "", 7, 30, 101, 38,
                  LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | TAB),
      MakeControl(K::edit, 1095, "", 115, 30, 202, 38,
                  ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_BORDER | TAB),
      MakeControl(K::push_button, 1010, "Close", 39, 88, 50, 14, TAB),
      MakeControl(K::push_button, 1009, "Add", 104, 88, 50, 14, TAB),
      MakeControl(K::push_button, 1011, "Delete", 170, 88, 50, 14, TAB),
      MakeControl(K::push_button, 1012, "Help", 236, 88, 50, 14, TAB),
      MakeControl(K::left_text, IDC_STATIC, "Import Item", 7, 9, 98, 11),
      MakeControl(K::left_text, 1043, "Import Description", 116, 9, 178, 11),
  }));
  // Evaluation: one item or all, and the report file's name.
  out.push_back(MakeDialog(161, "Evaluate Project:", 0, 0, 226, 138, kFace, 8, kModal, {
      MakeControl(K::default_push_button, 1044, "OK", 23, 114, 50, 14, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 89, 114, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 155, 114, 50, 14, TAB),
      MakeControl(K::group_box, 1078, "", 23, 35, 177, 60, GROUP),
      MakeControl(K::auto_radio_button, 1071, " Evaluate One Item", 28, 43, 106, 12),
      MakeControl(K::auto_radio_button, 1072, " Evaluate All Items", 28, 58, 106, 12),
      MakeControl(K::left_text, 1079, "Report File:", 28, 75, 41, 8),
      MakeControl(K::edit, 1073, "", 72, 73, 54, 12, ES_UPPERCASE | ES_AUTOHSCROLL | WS_BORDER | TAB),
      MakeControl(K::left_text, 1086, ".TVO", 129, 75, 28, 8),
      MakeControl(K::icon, IDC_STATIC, "#130", 15, 9, 20, 20),
  }));
  // Item report: one item or all, and the report file's name.
  out.push_back(MakeDialog(134, "Item Report", 0, 0, 220, 111, kFace, 8, kModal, {
      MakeControl(K::default_push_button, 1044, "OK", 19, 91, 50, 14, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 85, 91, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 151, 91, 50, 14, TAB),
      MakeControl(K::auto_radio_button, 1087, " Report One Item", 19, 22, 161, 10),
      MakeControl(K::auto_radio_button, 1088, " Report All Items", 19, 40, 161, 10),
      MakeControl(K::edit, 1089, "", 61, 59, 54, 12, ES_UPPERCASE | ES_AUTOHSCROLL | WS_BORDER | TAB),
      MakeControl(K::left_text, 1079, "Report File:", 19, 61, 41, 8),
      MakeControl(K::left_text, 1086, ".IRP", 117, 61, 28, 8),
  }));
}

}  // namespace tvx
