// Templates of the prompt dialogs: confirmation, choices, value and drive entry, passwords,
// remarks and the popup menu's invisible owner.
#include "resources/dialog_templates.h"

namespace tvx {
namespace {

using K = ControlKind;
// The common frame without WS_VISIBLE. Templates 119, 120, 107, 142 and 1300 add that bit, while
// 153, 157, 3012 and 3001 use the frame as it is. 132, 159, 111 and 147 spell out their own styles
// because they lack some of these bits, so a change here doesn't reach them.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Every edit and push button below gets this bit; radio buttons and labels don't. The item order
// sets the Tab order, so value, drive and password dialogs list their edits first, ahead of OK. In
// 3001 the buttons come first and the remarks edit is the last stop.
constexpr DWORD TAB = WS_TABSTOP;
// Opens a new group at the control that carries it. In 157 the bit on 1146 opens the group of five
// radio buttons and the bit on OK closes it after 1150, so choosing one of the five clears the
// other four and the arrow keys stay among them. A radio button added to that choice must go
// between those two marks.
constexpr DWORD GROUP = WS_GROUP;

// Makes a static control that shows a bitmap instead of an icon. The image is given by resource
// name, such as "IMC_TVX", in the form find_library_image accepts; position and size are in dialog
// units.
DialogItemTemplate picture(int id, const char* image, int x, int y, int cx, int cy) {
  // The image name travels in the text argument, where a label would have its words.
  DialogItemTemplate item = MakeControl(K::icon, id, image, x, y, cx, cy);
  // Only the type bits are replaced. The control keeps its other style bits as MakeControl set
  // them; without the mask, the icon and bitmap types would merge into a different type number.
  item.style = (item.style & ~SS_TYPEMASK) | SS_BITMAP;
  return item;
}

}  // namespace

// Appends the prompt templates in no numeric order, as the full set is sorted later. Many share
// 1044 for OK, 1045 for Cancel and 1040 for Help, but 157, 3012 and 3001 use IDOK and IDCANCEL, so
// a handler must match its own template. 132 repeats the radio numbers 1083 and 1084 of 153 and
// has no 1085. In 111 the buttons fill the window: they are 81 wide like it, 13 high, with gaps of
// 2 inside a pair and 5 between groups, and the last ends at 66 + 13 = 79, the window's height.
void AddPromptTemplates(std::vector<DialogTemplate>& out) {
  // Confirmation: the caption and the text come from the call.
  out.push_back(MakeDialog(119, "", 0, 0, 185, 68, "System", 10, kModal | WS_VISIBLE, {
      MakeControl(K::default_push_button, 1044, "OK", 18, 50, 39, 12, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 73, 50, 39, 12, TAB),
      MakeControl(K::push_button, 1040, "Help", 128, 50, 39, 12, TAB),
      MakeControl(K::left_text, 1058, "", 10, 12, 165, 34, GROUP),
  }));
  // Choice among three.
  out.push_back(MakeDialog(153, "Select One", 0, 0, 209, 75, "System", 10, kModal, {
      MakeControl(K::default_push_button, 1044, "OK", 20, 58, 44, 11, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 80, 58, 44, 11, TAB),
      MakeControl(K::push_button, 1040, "Help", 140, 58, 44, 11, TAB),
      MakeControl(K::auto_radio_button, 1083, " Choice One", 11, 11, 189, 10),
      MakeControl(K::auto_radio_button, 1084, " Choice Two", 11, 24, 189, 10),
      MakeControl(K::auto_radio_button, 1085, " Choice Three", 11, 37, 189, 10),
  }));
  // Choice between two (no popup bit).
  out.push_back(MakeDialog(132, "Select Choice", 0, 0, 209, 74, "System", 10,
                       WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {
      MakeControl(K::default_push_button, 1044, "OK", 22, 57, 44, 11, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 82, 57, 44, 11, TAB),
      MakeControl(K::push_button, 1040, "Help", 142, 57, 44, 11, TAB),
      MakeControl(K::auto_radio_button, 1083, " Choice One", 6, 15, 198, 10),
      MakeControl(K::auto_radio_button, 1084, " Choice Two", 6, 32, 189, 10),
  }));
  // Additional components file: edit or create.
  out.push_back(MakeDialog(159, "Develop Additional Components File", 0, 0, 184, 74, "System", 10,
                       WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {
      MakeControl(K::default_push_button, 1044, "OK", 16, 57, 44, 11, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 75, 57, 44, 11, TAB),
      MakeControl(K::push_button, 1040, "Help", 134, 57, 44, 11, TAB),
      MakeControl(K::auto_radio_button, 1081, " Edit an existing file", 42, 14, 111, 10),
      MakeControl(K::auto_radio_button, 1082, " Create a new file", 42, 31, 111, 10),
  }));
  // Standard basis table to develop.
  out.push_back(MakeDialog(157, "Develop Standard Basis", 0, 0, 278, 141, "MS Sans Serif", 8, kModal, {
      MakeControl(K::auto_radio_button, 1146, "General Standard Basis Specifications", 24, 20, 170, 10, GROUP),
      MakeControl(K::auto_radio_button, 1147, "General Wage Rate", 24, 40, 170, 10),
      MakeControl(K::auto_radio_button, 1148, "Craft Wage Rate", 24, 60, 170, 10),
      MakeControl(K::auto_radio_button, 1149, "Code of Accounts", 24, 80, 170, 10),
      MakeControl(K::auto_radio_button, 1150, "Reporting Units of Measure", 24, 100, 170, 10),
      MakeControl(K::default_push_button, IDOK, "OK", 221, 7, 50, 14, GROUP | TAB),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 221, 25, 50, 14, TAB),
      MakeControl(K::push_button, 1151, "Help", 221, 44, 50, 14, TAB),
  }, WS_EX_CONTEXTHELP));
  // ISBL/OSBL setting.
  out.push_back(MakeDialog(3012, "Edit ISBL/OSBL Setting", 0, 0, 118, 54, "MS Sans Serif", 8, kModal, {
      MakeControl(K::default_push_button, IDOK, "OK", 61, 6, 50, 14, TAB),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 61, 24, 50, 14, TAB),
      MakeControl(K::auto_radio_button, 1185, "ISBL", 19, 21, 31, 10, GROUP),
      MakeControl(K::auto_radio_button, 1186, "OSBL", 19, 34, 35, 10, GROUP),
      MakeControl(K::group_box, 1187, "ISBL/OSBL", 7, 6, 50, 41),
  }));
  // Mapping commands: no caption, no system menu, system modal.
  out.push_back(MakeDialog(111, "", 240, 35, 81, 79, "MS Sans Serif", 8, WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_SYSMODAL, {
      MakeControl(K::push_button, 1005, "Map and Size All Items", 0, 0, 81, 13, TAB),
      MakeControl(K::push_button, 1006, "Map and Size One Item", 0, 15, 81, 13, TAB),
      MakeControl(K::push_button, 1002, "Map All Items", 0, 33, 81, 13, TAB),
      MakeControl(K::push_button, 1003, "Map One Item", 0, 48, 81, 13, TAB),
      MakeControl(K::push_button, 1004, "Cancel", 0, 66, 81, 13, TAB),
  }));
  // Value entry.
  out.push_back(MakeDialog(120, "Enter Value", 0, 0, 206, 68, "MS Sans Serif", 8, kModal | WS_VISIBLE, {
      MakeControl(K::edit, 1059, "", 15, 25, 177, 17, WS_BORDER | ES_AUTOHSCROLL | TAB),
      MakeControl(K::default_push_button, 1044, "OK", 14, 48, 50, 14, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 78, 48, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 142, 48, 50, 14, TAB),
      MakeControl(K::left_text, 1060, "Enter the value:", 15, 10, 119, 8, GROUP),
  }));
  // The product CD's drive.
  out.push_back(MakeDialog(107, "TARVEL CD-ROM PATH", 0, 0, 192, 100, "MS Sans Serif", 8, kModal | WS_VISIBLE, {
      MakeControl(K::edit, 1009, "", 7, 50, 40, 13, WS_BORDER | ES_UPPERCASE | ES_AUTOHSCROLL | TAB),
      MakeControl(K::default_push_button, 1044, "OK", 38, 80, 50, 14, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 104, 80, 50, 14, TAB),
      MakeControl(K::left_text, IDC_STATIC,
                  "Enter the drive letter for the CD-ROM containg the TARVEL Products CD (eg. R:) :", 7, 16, 148, 26,
                  GROUP),
      picture(IDC_STATIC, "IMC_TVX", 163, 16, 18, 20),
  }));
  // Password entry.
  out.push_back(MakeDialog(142, "Enter Password", 0, 0, 120, 61, "MS Sans Serif", 8, kModal | WS_VISIBLE, {
      MakeControl(K::edit, 1107, "", 19, 21, 82, 13, ES_PASSWORD | WS_BORDER | ES_AUTOHSCROLL | TAB),
      MakeControl(K::default_push_button, 1044, "OK", 19, 41, 33, 14, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 68, 41, 33, 14, TAB),
      MakeControl(K::left_text, IDC_STATIC, "Password :", 19, 6, 82, 13, GROUP),
  }));
  // Password change.
  constexpr DWORD kPassword = ES_PASSWORD | WS_BORDER | ES_AUTOHSCROLL | TAB;
  // The edits are told apart by number: 1301 takes the old password, 1303 the new one and 1304 its
  // confirmation. The labels all have IDC_STATIC and are tied to the edits only by position, one
  // unit lower in rows 16 apart (edits at 10, 26 and 42, labels at 11, 27 and 43), so a moved edit
  // needs its label moved too. Sharing kPassword keeps all three masked. Control 1301 has nothing
  // to do with dialog template 1301; the two kinds of number are separate.
  out.push_back(MakeDialog(1300, "Change Password", 56, 14, 174, 82, "MS Sans Serif", 8, kModal | WS_VISIBLE, {
      MakeControl(K::edit, 1301, "", 93, 10, 66, 12, kPassword),
      MakeControl(K::edit, 1303, "", 93, 26, 66, 12, kPassword),
      MakeControl(K::edit, 1304, "", 93, 42, 66, 12, kPassword),
      MakeControl(K::default_push_button, 1044, "OK", 15, 62, 38, 14, TAB),
      MakeControl(K::push_button, 1045, "Cancel", 68, 62, 38, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 121, 62, 38, 14, TAB),
      MakeControl(K::left_text, IDC_STATIC, "Old Password:", 15, 11, 64, 10, GROUP),
      MakeControl(K::left_text, IDC_STATIC, "New Password:", 15, 27, 64, 10, GROUP),
      MakeControl(K::left_text, IDC_STATIC, "Confirm Password:", 15, 43, 64, 10, GROUP),
  }));
  // Remarks: the 80-digit column ruler is never shown.
  out.push_back(MakeDialog(3001, "Remarks", 0, 0, 400, 140, "MS Sans Serif", 8, kModal, {
      MakeControl(K::default_push_button, IDOK, "OK", 344, 8, 50, 14, TAB),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 344, 24, 50, 14, TAB),
      MakeControl(K::push_button, 1040, "Help", 344, 42, 50, 14, TAB),
      MakeControl(K::edit, 1165, "", 8, 18, 321, 116,
                  ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | TAB),
      MakeControl(K::left_text, IDC_STATIC,
                  "12345678901234567890123456789012345678901234567890123456789012345678901234567890", 8, 8, 322, 8,
                  GROUP)
          .without_style(WS_VISIBLE),
  }));
  // The popup menu's owner: never shown.
  out.push_back(MakeDialog(147, "", 0, 0, 35, 7, "MS Sans Serif", 8, WS_POPUP | DS_MODALFRAME, {}));
}

}  // namespace tvx
