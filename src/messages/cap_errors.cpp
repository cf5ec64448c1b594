/*
 * Runs one dialog in two modes fixed at construction: OnInitDialog loads the text and arranges the
 * buttons by mode, and OnContinue branches on the same flag. A double click, or Continue outside
 * message-list mode, leads to EditSelectedComponent, which turns the caret's line into a reference
 * number and sends it to the host window. Messages pass through WindowProc, whose depth count
 * tells the exports whether the object may be deleted at once.
 */
#include "messages/cap_errors.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "messages/component_lookup.h"
#include "messages/message_file.h"
#include "platform/afx/data_exchange.h"
#include "tvxdlg32.h"

namespace tvx {

// The parent's handle is kept beside its pointer: OnInitDialog drops the pointer, but later edit
// requests still need a target.
CCapErrors::CCapErrors(CWnd* parent, const char* file, int messageList, const char* caption, const char* heading,
                       int noContinue)
    : CDialog(IDD, parent),
      m_strCaption(caption ? caption : ""),
      m_strHeading(heading ? heading : ""),
      m_bMessageList(messageList),
      m_bNoContinue(noContinue),
      m_strFile(file ? file : ""),
      m_hParent(SafeHwnd(parent)),
      m_pParent(parent) {}

void CCapErrors::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1109, m_hint);
  DDX_Control(dx, 1103, m_heading);
  DDX_Control(dx, 1003, m_stop);
  DDX_Control(dx, 1002, m_continue);
  DDX_Control(dx, 1004, m_print);
  DDX_Control(dx, 1091, m_edit);
}

BOOL CCapErrors::Create(UINT template_id, CWnd* parent) { return CDialog::Create(template_id, parent); }

BOOL CCapErrors::OnInitDialog() {
  // Must come first: it runs DoDataExchange, which attaches the control members used below.
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  // The buffer read is the edit's text: a large file is held once.
  m_edit.TakeText(MessageFile::TextToShow(m_strFile.c_str()));
  SendMessage(WM_SETICON, ICON_BIG, static_cast<LPARAM>(kIcon));

  if (m_bMessageList) {
    SetWindowText(m_strCaption);
    m_heading.SetWindowText(m_strHeading);
    m_stop.ShowWindow(SW_SHOW);
    m_hint.ShowWindow(SW_HIDE);
    if (m_bNoContinue) m_continue.EnableWindow(FALSE);
  } else {
    m_continue.ShowWindow(SW_HIDE);
    // Starts disabled; tvx_dlgs_errors_enable_edit switches this button's enabled state later, in
    // this mode only.
    m_continue.EnableWindow(FALSE);
    m_hint.ShowWindow(SW_HIDE);
    m_stop.ShowWindow(SW_SHOW);
    m_stop.SetWindowText("Close");
    m_print.ShowWindow(SW_SHOW);
    m_print.SetWindowText("Print");
    CentreButtonPair();
  }
  // The window made, the parent object is no longer needed (nor safe to keep).
  m_pParent = nullptr;
  return TRUE;
}

void CCapErrors::CentreButtonPair() {
  RECT close{};
  m_stop.GetWindowRect(&close);
  // MoveWindow places a child in client coordinates, so the screen rectangle is converted first.
  // With a client width of 400 and a button width of 80, Print starts at 112 and Close at 208, 16
  // apart.
  ScreenToClient(&close);
  RECT client{};
  GetClientRect(&client);
  const int w = close.right - close.left;
  const int h = close.bottom - close.top;
  const int half = (client.right - client.left) / 2;
  m_print.MoveWindow(half - w - 8, close.top, w, h, TRUE);
  m_stop.MoveWindow(half + 8, close.top, w, h, TRUE);
}

LRESULT CCapErrors::WindowProc(UINT message, WPARAM wp, LPARAM lp) {
  // A count, not a flag, because messages nest; the destructor of leave lowers it on exceptions
  // too.
  ++handling_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{handling_};
  return CDialog::WindowProc(message, wp, lp);
}

void CCapErrors::OnPrint() { m_edit.PrintContents(); }

void CCapErrors::OnContinue() {
  if (m_bMessageList) EndDialog(IDOK);
  else EditSelectedComponent();
}

// Stop, and Close in the error list: 0; the error list is only hidden.
void CCapErrors::OnStop() { EndDialog(0); }

void CCapErrors::OnEditDblClk(NMHDR*, LRESULT* result) {
  EditSelectedComponent();
  *result = 0;
}

LRESULT CCapErrors::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(kHelpContext); }

void CCapErrors::EditSelectedComponent() {
  // -1 asks for the line holding the caret.
  const int line = m_edit.LineFromChar(-1);
  const int reference = ComponentLookup::FindReference(line, [this](int n, char* buffer) {
    return n >= m_edit.GetLineCount() ? 0 : m_edit.GetLine(n, buffer, ComponentLookup::kMaxLineBytes);
  });
  if (reference < 1) {
    MessageBeep(0xFFFFFFFF);
    return;
  }
  // The host may close this list while handling the message, so no member is touched afterwards.
  // Reference 65578 would arrive as 42.
  if (m_hParent) ::tvx::SendMessage(m_hParent, WM_EDIT_COMPONENT, 1, static_cast<LPARAM>(reference & 0xFFFF));
}

const MessageMap* CCapErrors::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CCapErrors::OnPrint>(1004),
      Command<&CCapErrors::OnContinue>(1002),
      Command<&CCapErrors::OnStop>(1003),
      Notify<&CCapErrors::OnEditDblClk>(1091, NM_DBLCLK),
      Message<&CCapErrors::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx
