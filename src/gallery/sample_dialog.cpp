/*
 * Builds two windows from templates made in code and fills them with sample data. The dialog runs
 * through sample_proc, which calls fill on WM_INITDIALOG to put the controls into their states and
 * ends the dialog on OK or Cancel. The property sheet takes its pages from registered templates,
 * so ShowPropertySheetSample registers them, runs the sheet and unregisters them, in that order.
 * Controls are tied to the code by their numeric ids alone, so an id changed in a template must
 * change in the code that fills it.
 */
#include "gallery/sample_dialog.h"

#include <string>
#include <vector>

#include "platform/afx/dialog_templates.h"
#include "platform/afx/property_sheet.h"
#include "platform/user/dialog_manager.h"

namespace tvx::gallery {
namespace {

using K = ControlKind;
constexpr DWORD TAB = WS_TABSTOP, GROUP = WS_GROUP, BORDER = WS_BORDER;

DialogTemplate sample_template() {
  DialogTemplate t;
  t.caption = "Control Gallery";
  t.cx = 303, t.cy = 205;
  t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.ex_style = WS_EX_CONTEXTHELP;
  // The order of the items is the tab order, and a label's access key moves to the next control
  // that can take the focus: Alt+N on "&Name:" goes to edit 1011. GROUP on 1004 starts the radio
  // group, which runs on until the next item with GROUP, edit 1011, so the arrow keys stay among
  // 1004 to 1006.
  t.items = {
      MakeControl(K::group_box, 1000, "Check boxes", 7, 4, 140, 56),
      MakeControl(K::auto_check_box, 1001, "&Checked", 14, 16, 125, 10, TAB | GROUP),
      MakeControl(K::check_box, 1002, "Indeterminate", 14, 29, 125, 10, TAB),
      MakeControl(K::auto_check_box, 1003, "Disabled and checked", 14, 42, 125, 10, TAB | WS_DISABLED),
      MakeControl(K::group_box, 1007, "Radio buttons", 7, 63, 140, 56),
      MakeControl(K::auto_radio_button, 1004, "&First choice", 14, 75, 125, 10, TAB | GROUP),
      MakeControl(K::auto_radio_button, 1005, "Second choice", 14, 88, 125, 10),
      MakeControl(K::auto_radio_button, 1006, "Unavailable choice", 14, 101, 125, 10, WS_DISABLED),

      MakeControl(K::left_text, 1010, "&Name:", 154, 9, 40, 8),
      MakeControl(K::edit, 1011, "", 196, 7, 100, 13, TAB | BORDER | ES_AUTOHSCROLL | GROUP),
      MakeControl(K::left_text, 1012, "Password:", 154, 25, 40, 8),
      MakeControl(K::edit, 1013, "", 196, 23, 100, 13, TAB | BORDER | ES_AUTOHSCROLL | ES_PASSWORD),
      MakeControl(K::left_text, 1014, "Material:", 154, 41, 40, 8),
      MakeControl(K::edit, 1015, "Carbon steel", 196, 39, 100, 13, TAB | BORDER | ES_AUTOHSCROLL | ES_READONLY),
      MakeControl(K::left_text, 1016, "Disabled:", 154, 57, 40, 8),
      MakeControl(K::edit, 1017, "Not used", 196, 55, 100, 13, TAB | BORDER | WS_DISABLED),
      MakeControl(K::left_text, 1018, "&Units:", 154, 73, 40, 8),
      MakeControl(K::combo_box, kSampleComboId, "", 196, 71, 100, 60, TAB | CBS_DROPDOWNLIST | WS_VSCROLL),
      MakeControl(K::left_text, 1023, "Copies:", 154, 89, 40, 8),
      MakeControl(K::edit, 1020, "2", 196, 87, 40, 13, TAB | BORDER | ES_NUMBER),
      MakeControl(K::up_down, 1021, "", 236, 87, 11, 13, UDS_ALIGNRIGHT | UDS_ARROWKEYS),
      MakeControl(K::edit, 1022, "", 154, 105, 142, 42,
                  TAB | BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL),

      MakeControl(K::left_text, 1032, "Ta&b stops:", 7, 123, 68, 8),
      MakeControl(K::list_box, 1030, "", 7, 132, 68, 46, TAB | BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS),
      MakeControl(K::left_text, 1033, "O&wner-drawn:", 79, 123, 68, 8),
      MakeControl(K::list_box, 1031, "", 79, 132, 68, 46,
                  TAB | BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS),
      MakeControl(K::left_text, 1040, "A sunken static: the cost basis of the installed data.", 154, 152, 142, 20,
                  SS_SUNKEN),
      MakeControl(K::icon, 1041, "#32516", 7, 182, 16, 16),
      MakeControl(K::default_push_button, IDOK, "OK", 134, 184, 50, 14, TAB | GROUP),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 190, 184, 50, 14, TAB),
      MakeControl(K::push_button, 1042, "&Help", 246, 184, 50, 14, TAB | WS_DISABLED),
  };
  return t;
}

LRESULT send(HWND dialog, int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  return SendDlgItemMessage(dialog, id, msg, wp, lp);
}

LPARAM text(const char* s) { return reinterpret_cast<LPARAM>(s); }

void fill(HWND d) {
  send(d, 1001, BM_SETCHECK, BST_CHECKED);
  // The box was made as a plain check box; it needs the three-state style before BM_SETCHECK can
  // give it the indeterminate state.
  send(d, 1002, BM_SETSTYLE, BS_AUTO3STATE, FALSE);
  send(d, 1002, BM_SETCHECK, BST_INDETERMINATE);
  send(d, 1003, BM_SETCHECK, BST_CHECKED);
  CheckRadioButton(d, 1004, 1006, 1004);
  SetDlgItemText(d, 1011, "Shell and tube heat exchanger E-101");
  SetDlgItemText(d, 1013, "secret");
  SetDlgItemText(d, 1022,
                 "Remarks wrap at the edge of a multi-line edit that scrolls only up and down.\r\n"
                 "Second line.\r\nThird line.\r\nFourth line.\r\nFifth line.");
  for (const char* u : {"Metric", "Imperial", "Mixed units", "Plant default"}) send(d, kSampleComboId, CB_ADDSTRING, 0, text(u));
  send(d, kSampleComboId, CB_SETCURSEL, 0);
  // MAKELONG takes the low word first and UDM_SETRANGE reads the maximum from it, so the range is
  // 1 to 99.
  send(d, 1021, UDM_SETRANGE, 0, MAKELONG(99, 1));
  // Position 2 agrees with the text "2" that the template gives edit 1020.
  send(d, 1021, UDM_SETPOS, 0, MAKELONG(2, 0));
  const int stops[] = {24};
  // Tab stops count in quarters of an average character width, so 24 is six characters, enough for
  // tags such as "P-101"; a single stop repeats at every multiple of it.
  send(d, 1030, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
  for (const char* s : {"P-101\tPump", "E-101\tExchanger", "T-201\tTower", "V-301\tVessel", "C-401\tCompressor",
                        "K-501\tKettle"})
    send(d, 1030, LB_ADDSTRING, 0, text(s));
  send(d, 1030, LB_SETCURSEL, 1);
  send(d, 1031, LB_TVX_SETCHECKSTYLE, BS_AUTOCHECKBOX);
  for (const char* s : {"Area 100", "Area 200", "Area 300", "Area 400"}) send(d, 1031, LB_ADDSTRING, 0, text(s));
  // Rows count from 0: Area 100 and Area 300 get a tick, Area 400 is disabled and Area 300 is also
  // the selected row.
  send(d, 1031, LB_TVX_SETCHECK, 0, 1);
  send(d, 1031, LB_TVX_SETCHECK, 2, 1);
  send(d, 1031, LB_TVX_ENABLEITEM, 3, FALSE);
  send(d, 1031, LB_SETCURSEL, 2);
  // The caret at the end of the name, scrolled into view.
  HWND name = GetDlgItem(d, 1011);
  SetFocus(name);
  // Equal start and end select nothing and only place the caret; 1000 lies beyond the 35
  // characters of the name and is cut to its end.
  SendMessage(name, EM_SETSEL, 1000, 1000);
  SendMessage(name, EM_SCROLLCARET, 0, 0);
}

INT_PTR sample_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    // FALSE keeps the focus that fill has set; TRUE would let the dialog manager move it to the
    // first tab stop.
    case WM_INITDIALOG: fill(hwnd); return FALSE;
    case WM_COMMAND:
      // The button's id becomes the dialog's result; other commands are ignored.
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(hwnd, LOWORD(wp));
      return TRUE;
    default: return FALSE;
  }
}

// The sheet's pages, by template numbers that no dialog of the library uses.
constexpr int kFilePageId = 9901, kTemplatesPageId = 9902;

DialogTemplate page_template(const char* caption, std::vector<DialogItemTemplate> items) {
  DialogTemplate t;
  t.caption = caption;
  t.cx = 230, t.cy = 112;
  t.style = WS_CHILD | WS_CAPTION;
  t.items = std::move(items);
  return t;
}

// The sheet's pages refer to their templates by number only, so this must run before the sheet is
// shown.
void register_pages() {
  RegisterDialogTemplate(kFilePageId, page_template("Report File", {
      MakeControl(K::left_text, 2001, "Report &file:", 7, 9, 60, 8),
      MakeControl(K::edit, 2002, "", 70, 7, 153, 13, TAB | BORDER | ES_AUTOHSCROLL),
      MakeControl(K::left_text, 2003, "&Template:", 7, 27, 60, 8),
      MakeControl(K::combo_box, 2004, "", 70, 25, 153, 60, TAB | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
      MakeControl(K::list_box, 2005, "", 7, 44, 216, 46, TAB | BORDER | WS_VSCROLL | LBS_USETABSTOPS),
      MakeControl(K::auto_check_box, 2006, "Start from the &blank report", 7, 96, 160, 10, TAB),
  }));
  RegisterDialogTemplate(kTemplatesPageId, page_template("Templates", {
      MakeControl(K::list_box, 2101, "", 7, 7, 216, 98, TAB | BORDER | WS_VSCROLL),
  }));
}

class FilePage : public CPropertyPage {
 public:
  FilePage() : CPropertyPage(kFilePageId) {}
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    SetDlgItemText(2002, "Plant 2020 estimate.ics");
    for (const char* t : {"Standard.tra", "Equipment list.tra"})
      SendDlgItemMessage(2004, CB_ADDSTRING, 0, text(t));
    SendDlgItemMessage(2004, CB_SETCURSEL, 0);
    const int stops[] = {80};
    SendDlgItemMessage(2005, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    for (const char* f : {"Plant 2019.ics\tlast year", "Plant 2020 estimate.ics\tthis estimate", "Utilities.ics\tshared"})
      SendDlgItemMessage(2005, LB_ADDSTRING, 0, text(f));
    // Selects the second row, the same file that edit 2002 names.
    SendDlgItemMessage(2005, LB_SETCURSEL, 1);
    return TRUE;
  }
};

}  // namespace

void ShowControlsSample() { DialogBoxIndirectParam(sample_template(), nullptr, sample_proc, 0); }

void ShowPropertySheetSample() {
  register_pages();
  // The pages outlive the sheet that refers to them.
  FilePage file;
  // A plain page is enough here: nothing fills its list box, which stays empty.
  CPropertyPage templates(kTemplatesPageId);
  CPropertySheet sheet("Reporting Assistant");
  sheet.AddPage(&file);
  sheet.AddPage(&templates);
  sheet.DoModal();
  // Only after DoModal has returned are the templates no longer needed; removing them lets a later
  // run register them afresh.
  UnregisterDialogTemplate(kFilePageId);
  UnregisterDialogTemplate(kTemplatesPageId);
}

}  // namespace tvx::gallery
