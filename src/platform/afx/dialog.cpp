#include "platform/afx/dialog.h"

#include "platform/afx/app.h"
#include "platform/afx/dialog_templates.h"
#include "platform/user/dialog_manager.h"

namespace tvx {
namespace {

constexpr UINT kFirstKeyMessage = 0x0100, kLastKeyMessage = 0x0109;
constexpr UINT kFirstMouseMessage = 0x0200, kLastMouseMessage = 0x020E;

bool is_input(UINT message) {
  return (message >= kFirstKeyMessage && message <= kLastKeyMessage) ||
         (message >= kFirstMouseMessage && message <= kLastMouseMessage);
}

// Commands of menus and buttons with command ids (not control ids, not system commands) go on
// from a dialog to the application object.
bool routes_to_application(UINT id, UINT code) { return code == 0 && (id & 0x8000) && id < 0xF000; }

}  // namespace

CDialog::CDialog(UINT template_id, CWnd* parent)
    : m_nIDHelp(template_id), m_nIDTemplate(template_id), m_pParentWnd(parent) {}

CDialog::~CDialog() {
  // Destroyed while still a CDialog, so that the window's last messages find the dialog's map.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

const DialogTemplate* CDialog::FindTemplate() const {
  if (indirect_) return &*indirect_;
  return m_nIDTemplate ? FindDialogTemplate(static_cast<int>(m_nIDTemplate)) : nullptr;
}

void CDialog::InitModalIndirect(const DialogTemplate& tmpl) { indirect_ = tmpl; }

INT_PTR CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lp) {
  if (message != WM_INITDIALOG || !lp) return FALSE;
  auto* dialog = reinterpret_cast<CDialog*>(lp);
  if (FromHandlePermanent(hwnd) != dialog && !dialog->SubclassWindow(hwnd)) return FALSE;
  return dialog->OnInitDialog();
}

HWND CDialog::CreateFromTemplate(const DialogTemplate& tmpl, HWND owner) {
  if (m_hWnd) return nullptr;
  HWND hwnd = nullptr;
  try {
    hwnd = CreateDialogIndirectParam(tmpl, owner, &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  } catch (...) {
    // An exception from OnInitDialog: the half-made dialog goes with it.
    if (m_hWnd) DestroyWindow();
    throw;
  }
  if (hwnd && m_hWnd != hwnd) {
    // The dialog never reached this object (no WM_INITDIALOG): nothing could drive it.
    ::tvx::DestroyWindow(hwnd);
    return nullptr;
  }
  return hwnd;
}

INT_PTR CDialog::DoModal() {
  const DialogTemplate* found = FindTemplate();
  if (!found) return -1;
  const DialogTemplate tmpl = *found;
  HWND owner = GetSafeOwner(m_pParentWnd);
  {
    // The class library disables the owner before it makes the dialog.
    ModalOwnerScope owner_scope((tmpl.style & WS_CHILD) ? nullptr : owner);
    if (!CreateFromTemplate(tmpl, owner)) return -1;
    owner_scope.hand_to(m_hWnd);
  }
  return RunModal();
}

INT_PTR CDialog::RunModal() {
  HWND hwnd = m_hWnd;
  ModalLoopHooks hooks;
  hooks.pre_translate = [](MSG& msg) {
    CWinApp* app = AfxGetApp();
    return (app ? app->PreTranslateMessage(&msg) : WalkPreTranslateTree(nullptr, &msg)) != FALSE;
  };
  hooks.on_idle = [hwnd](long count) {
    return IsWindow(hwnd) && ::tvx::SendMessage(hwnd, WM_KICKIDLE, MSGF_DIALOGBOX, count) != 0;
  };
  // The loop enables the owner again and destroys the dialog on every way out, a handler's
  // exception on its way to the export's guard included.
  INT_PTR result = RunModalLoop(hwnd, hooks);
  if (m_hWnd) DestroyWindow();
  return result;
}

BOOL CDialog::Create(UINT template_id, CWnd* parent) {
  m_nIDTemplate = template_id;
  m_nIDHelp = template_id;
  m_pParentWnd = parent;
  const DialogTemplate* found = FindDialogTemplate(static_cast<int>(template_id));
  return found ? CreateIndirect(*found, parent) : FALSE;
}

BOOL CDialog::CreateIndirect(const DialogTemplate& tmpl, CWnd* parent) {
  if (parent) m_pParentWnd = parent;
  HWND owner = SafeHwnd(m_pParentWnd);
  if (!owner && !(tmpl.style & WS_CHILD)) owner = SafeHwnd(AfxGetMainWnd());
  const DialogTemplate copy = tmpl;
  return CreateFromTemplate(copy, owner) ? TRUE : FALSE;
}

void CDialog::EndDialog(int result) { ::tvx::EndDialog(m_hWnd, result); }

BOOL CDialog::OnInitDialog() {
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (HWND target = SafeHwnd(control)) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), 1);
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
void CDialog::MapDialogRect(RECT* rect) const { ::tvx::MapDialogRect(m_hWnd, rect); }
BOOL CDialog::IsDialogMessage(MSG* msg) { return ::tvx::IsDialogMessage(m_hWnd, msg); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (!msg || !m_hWnd || !is_input(msg->message)) return FALSE;
  // A dialog inside another (a property page) leaves the keyboard to the one that holds it.
  if (GetStyle() & WS_CHILD) return FALSE;
  // A multi-line edit wants every key, Esc included; the class library still lets Esc cancel
  // the dialog unless its Cancel button is there and disabled.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && GetClassName(msg->hwnd) == "Edit" &&
      (GetWindowLongPtr(msg->hwnd, GWL_STYLE) & ES_MULTILINE) && IsChild(m_hWnd, msg->hwnd)) {
    HWND cancel = ::tvx::GetDlgItem(m_hWnd, IDCANCEL);
    if (!cancel || ::tvx::IsWindowEnabled(cancel)) {
      SendMessage(WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    }
  }
  return ::tvx::IsDialogMessage(m_hWnd, msg);
}

BOOL CDialog::OnCmdMsg(UINT id, UINT code) {
  if (CWnd::OnCmdMsg(id, code)) return TRUE;
  if (!routes_to_application(id, code)) return FALSE;
  CWinApp* app = AfxGetApp();
  return app ? app->OnCmdMsg(id, code) : FALSE;
}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lp) {
  if (lp == 0 && m_nIDHelp != 0) lp = static_cast<LPARAM>(HID_BASE_RESOURCE + m_nIDHelp);
  if (lp == 0) return FALSE;
  if (CWinApp* app = AfxGetApp()) app->WinHelp(static_cast<DWORD_PTR>(lp), HELP_CONTEXT);
  return TRUE;
}

const MessageMap* CDialog::GetMessageMap() const {
  static const MessageMap map(CWnd::GetMessageMap(), {
      Command<&CDialog::OnOK>(IDOK),
      Command<&CDialog::OnCancel>(IDCANCEL),
      Message<&CDialog::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx
