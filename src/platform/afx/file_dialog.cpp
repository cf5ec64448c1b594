/*
 * Lets the user pick a file to open or save: DoModal works out the starting folder, offers the
 * choice to ChooseOnDesktop, and runs a dialog built in code when that gives no answer. In that
 * dialog, folder changes go through OpenFolder, which sets folder_ and refills both lists from
 * disk. The name box is what counts: list selections are copied into it, and OnOK reads it back,
 * treats it as a pattern, a folder or a file, and checks a file before storing it in path_. The
 * getters take their parts from path_. The functions at the end drive an open dialog through
 * simulated input.
 */
#include "platform/afx/file_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/afx/list_box_ctrl.h"
#include "platform/afx/replace_prompt.h"
#include "platform/afx/typed_text.h"
#include "platform/user/message_box.h"
#include "platform/user/input.h"

namespace fs = std::filesystem;

namespace tvx {
namespace {

bool has_wildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Purely lexical: "/a/b/../c/" becomes "/a/c" without touching the disk, so links are not
// resolved. Trailing slashes go because parent_of and name_of split at the last one; an empty path
// becomes the root.
std::string normal(const std::string& path) {
  std::string out = fs::path(path).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out.empty() ? "/" : out;
}

// The parent of "/a" and of "/" itself is "/", so a walk upwards from an absolute path stops at
// the root.
std::string parent_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The error_code overload keeps an unreadable path from throwing; it simply counts as no folder.
bool is_dir(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Compares as unsigned char, since tolower is undefined for the negative values that bytes above
// 0x7F can have as char.
bool less_no_case(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

std::string working_directory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? std::string("/") : p.string();
}

// "~" and "~/..." name the user's home directory, as in a shell.
std::string ExpandHome(const std::string& path) {
  // Only "~" alone or "~/" is expanded, and only when HOME is absolute: with HOME=/home/u, "~/x"
  // gives "/home/u/x", while "~x" stays as typed.
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/' || path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) return path;
  return std::string(home) + path.substr(1);
}

// Null for a window whose attached object is of another class, or that has none.
CFileDialog* chooser_of(HWND hwnd) { return dynamic_cast<CFileDialog*>(CWnd::FromHandlePermanent(hwnd)); }

// The platform's refusal of a path whose folder is not there.
void TellPathDoesNotExist(HWND owner, const std::string& caption, const std::string& path) {
  ::tvx::MessageBox(owner, Format("%s\nPath does not exist.\nCheck the path and try again.", path.c_str()).c_str(),
                    caption.c_str(), MB_ICONWARNING | MB_OK);
}

}  // namespace

// Template id 0 means no resource template: the dialog depends on DoModal handing one over through
// InitModalIndirect. The last two parameters are ignored.
CFileDialog::CFileDialog(BOOL open_file_dialog, const char* default_ext, const char* file_name, DWORD flags,
                         const char* filter, CWnd* parent, DWORD, BOOL)
    : CDialog(0, parent), open_(open_file_dialog), initial_name_(file_name ? file_name : ""),
      filters_(ParseFileFilter(filter ? filter : "")), has_filter_(filter && *filter) {
  m_ofn.Flags = flags;
  m_ofn.lpstrDefExt = default_ext ? default_ext : "";
}

CString CFileDialog::GetFileName() const { return name_of(path_); }

// The last dot decides, and a leading dot starts no extension: "a.tar.gz" gives "gz", ".profile"
// gives nothing. GetFileTitle splits by the same rule, giving "a.tar" and ".profile".
CString CFileDialog::GetFileExt() const {
  std::string name = name_of(path_);
  std::size_t dot = name.rfind('.');
  return (dot == std::string::npos || dot == 0) ? std::string() : name.substr(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  std::string name = name_of(path_);
  std::size_t dot = name.rfind('.');
  return (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
}

CString CFileDialog::GetFolderPath() const { return path_.empty() ? std::string() : parent_of(path_); }

DialogTemplate CFileDialog::BuildTemplate() const {
  DialogTemplate t;
  t.caption = !m_ofn.lpstrTitle.empty() ? m_ofn.lpstrTitle : open_ ? "Open" : "Save As";
  t.cx = 280;
  t.cy = 192;
  t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  // LBS_NOTIFY is needed for the selection and double-click notifications that the message map
  // binds.
  const DWORD list = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  t.items = {
      MakeControl(ControlKind::left_text, -1, open_ ? "Look &in:" : "Save &in:", 7, 9, 40, 10),
      MakeControl(ControlKind::edit, kFolderPathId, "", 50, 7, 193, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
      MakeControl(ControlKind::push_button, kParentFolderId, "&Up", 247, 6, 26, 14, WS_TABSTOP),
      MakeControl(ControlKind::left_text, -1, "Folders:", 7, 24, 100, 10),
      MakeControl(ControlKind::list_box, kFolderListId, "", 7, 34, 100, 96, list),
      MakeControl(ControlKind::left_text, -1, "Files:", 114, 24, 159, 10),
      MakeControl(ControlKind::list_box, kFileListId, "", 114, 34, 159, 96, list),
      MakeControl(ControlKind::left_text, -1, "File &name:", 7, 139, 50, 10),
      MakeControl(ControlKind::edit, kFileNameEditId, "", 60, 137, 150, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
      MakeControl(ControlKind::default_push_button, IDOK, open_ ? "&Open" : "&Save", 218, 136, 55, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, IDCANCEL, "Cancel", 218, 153, 55, 14, WS_TABSTOP),
      MakeControl(ControlKind::left_text, kFolderNoteId, "", 7, 171, 266, 18),
  };
  // Without a filter no list of types is offered.
  if (has_filter_) {
    t.items.push_back(MakeControl(ControlKind::left_text, -1, "Files of &type:", 7, 156, 50, 10));
    t.items.push_back(MakeControl(ControlKind::combo_box, kFileTypeComboId, "", 60, 154, 150, 60,
                                  WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST));
  }
  return t;
}

// The old result is cleared first, so after a cancel the getters don't return the previous choice.
INT_PTR CFileDialog::DoModal() {
  path_.clear();
  typed_patterns_.clear();
  std::string start = m_ofn.lpstrInitialDir;
  std::string name = initial_name_;
  // A folder in the initial name wins over lpstrInitialDir. With working directory "/w", the name
  // "docs/a.txt" starts in "/w/docs" with "a.txt" in the name box.
  if (name.find('/') != std::string::npos) {
    std::string full = name.front() == '/' ? name : working_directory() + "/" + name;
    start = parent_of(normal(full));
    name = name_of(name);
  }
  folder_ = normal(start.empty() ? working_directory() : start);
  initial_name_ = name;
  // An empty optional means the desktop gave no answer, and the built-in dialog runs; any value, a
  // cancel included, is final.
  if (std::optional<INT_PTR> chosen = ChooseOnDesktop()) return *chosen;
  InitModalIndirect(BuildTemplate());
  return CDialog::DoModal();
}

BOOL CFileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const FileFilter& f : filters_) SendDlgItemMessage(kFileTypeComboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
  // nFilterIndex counts from 1 and the combo box from 0. With three filters, 0 and 1 both select
  // the first entry and 9 the last. The selection has to be made before the folder is opened,
  // because FillLists reads it.
  const DWORD first = std::clamp<DWORD>(m_ofn.nFilterIndex, 1, static_cast<DWORD>(filters_.size()));
  SendDlgItemMessage(kFileTypeComboId, CB_SETCURSEL, first - 1);
  SetDlgItemText(kFileNameEditId, initial_name_);
  OpenFolderOrParent(folder_);
  GotoDlgCtrl(GetDlgItem(kFileNameEditId));
  // FALSE tells the dialog manager to leave the focus where GotoDlgCtrl put it, in the name box.
  return FALSE;
}

void CFileDialog::ShowNote(const std::string& note) {
  note_ = note;
  SetDlgItemText(kFolderNoteId, note_);
}

void CFileDialog::OpenFolder(const std::string& folder) {
  folder_ = normal(folder);
  SetDlgItemText(kFolderPathId, folder_);
  if (CWnd* up = GetDlgItem(kParentFolderId)) up->EnableWindow(folder_ != "/");
  FillLists();
}

// Opens the folder, or the nearest existing one above it together with a note, so a stale or
// mistyped path still leaves the user somewhere useful.
void CFileDialog::OpenFolderOrParent(const std::string& folder) {
  const std::string wanted = normal(folder);
  // If "/a/b/c" is wanted and only "/a" exists, the walk stops at "/a" and the note names "b/c":
  // the substring starts one past the slash, except at the root, whose own slash is the separator.
  std::string at = wanted;
  while (at != "/" && !is_dir(at)) at = parent_of(at);
  if (at == wanted) return OpenFolder(at);
  // The note names what is missing below the folder shown, so that it stays short.
  std::string note = Format("\"%s\" does not exist in this folder.", wanted.substr(at == "/" ? 1 : at.size() + 1).c_str());
  // The root holds no one's files: the home directory is a better place to start looking.
  if (at == "/") {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/' && is_dir(home)) at = normal(home);
    else if (working_directory() != "/") at = working_directory();
    if (at != "/") note = Format("%s does not exist; this is the home folder.", wanted.c_str());
  }
  // The note has to come after OpenFolder, because FillLists replaces it with an empty one or a
  // read error.
  OpenFolder(at);
  ShowNote(note);
}

void CFileDialog::FillLists() {
  typed_prefix_.clear();  // what was typed named entries of the lists as they were
  std::vector<std::string> folders, files;
  // Typed patterns take precedence over the selected type. With neither a typed pattern nor a
  // valid selection (CB_GETCURSEL gives -1 for none), "*" shows everything.
  const LRESULT type = has_filter_ ? SendDlgItemMessage(kFileTypeComboId, CB_GETCURSEL) : 0;
  FileFilter shown = typed_patterns_.empty() && type >= 0 && static_cast<std::size_t>(type) < filters_.size()
                         ? filters_[static_cast<std::size_t>(type)]
                         : FileFilter{"", typed_patterns_.empty() ? std::vector<std::string>{"*"} : typed_patterns_};
  std::error_code ec;
  fs::directory_iterator it(folder_, ec);
  ShowNote(ec ? Format("The folder %s cannot be read.", folder_.c_str()) : std::string());
  // Errors go to ec rather than being thrown; one in the middle of the listing ends the loop and
  // keeps the entries read so far.
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;  // hidden, as file choosers here show them
    // A separate error code, so that an entry that can't be examined, such as a dangling link, is
    // skipped without ending the loop. Links are followed: a link to a folder is listed as a
    // folder.
    std::error_code kind;
    if (it->is_directory(kind)) folders.push_back(name);
    else if (it->is_regular_file(kind) && MatchesFileFilter(name, shown)) files.push_back(name);
  }
  std::sort(folders.begin(), folders.end(), less_no_case);
  std::sort(files.begin(), files.end(), less_no_case);
  // Added after sorting so that ".." stays on top; the root has no parent to offer.
  if (folder_ != "/") folders.insert(folders.begin(), "..");
  CListBox folder_list(::tvx::GetDlgItem(m_hWnd, kFolderListId));
  CListBox file_list(::tvx::GetDlgItem(m_hWnd, kFileListId));
  folder_list.ResetContent();
  file_list.ResetContent();
  for (const std::string& f : folders) folder_list.AddString(f);
  for (const std::string& f : files) file_list.AddString(f);
}

void CFileDialog::OnFileSelChange() {
  CListBox file_list(::tvx::GetDlgItem(m_hWnd, kFileListId));
  const int selected = file_list.GetCurSel();
  // No selection leaves the name box alone, so a name typed there is kept.
  if (selected < 0) return;
  CString name;
  file_list.GetText(selected, name);
  SetDlgItemText(kFileNameEditId, name);
}

// The name has to be copied first, because OnOK reads the name box and not the list.
void CFileDialog::OnFileDblClk() {
  OnFileSelChange();
  OnOK();
}

void CFileDialog::OnFolderDblClk() {
  CListBox folder_list(::tvx::GetDlgItem(m_hWnd, kFolderListId));
  const int selected = folder_list.GetCurSel();
  if (selected < 0) return;
  CString name;
  folder_list.GetText(selected, name);
  // At the root this joins to a doubled slash, as in "//etc", which OpenFolder's normalizing
  // reduces to "/etc".
  OpenFolder(name == ".." ? parent_of(folder_) : folder_ + "/" + name);
}

void CFileDialog::OnParentFolder() {
  if (folder_ == "/") return;
  // Taken before OpenFolder overwrites folder_. If the folder isn't in the new list (a hidden one,
  // for instance), the search gives -1 and nothing is selected.
  const std::string from = name_of(folder_);
  OpenFolder(parent_of(folder_));
  // The folder just left stays selected, so that Enter goes back into it.
  CListBox folder_list(::tvx::GetDlgItem(m_hWnd, kFolderListId));
  folder_list.SetCurSel(folder_list.FindStringExact(-1, from));
}

// Sees keys before the dialog manager does. Backspace in either list goes up a folder, and
// printable characters go to TypeAhead; whatever that declines continues along the normal path.
BOOL CFileDialog::PreTranslateMessage(MSG* msg) {
  const bool in_list = msg && (msg->hwnd == ::tvx::GetDlgItem(m_hWnd, kFolderListId) ||
                               msg->hwnd == ::tvx::GetDlgItem(m_hWnd, kFileListId));
  if (in_list && msg->message == WM_KEYDOWN && msg->wParam == VK_BACK) {
    OnParentFolder();
    return TRUE;
  }
  if (in_list && msg->message == WM_CHAR && TypeAhead(msg->hwnd, static_cast<char>(msg->wParam), msg->time)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

// Returns true when the character has been dealt with and must not reach the list, false to let
// the list handle it. Typing "r", "e", "p" quickly leaves the first letter to the list, then
// searches for "re" and "rep".
bool CFileDialog::TypeAhead(HWND list, char typed, DWORD time) {
  // Control characters such as Enter, Esc and Tab are no part of a name and keep their usual
  // meaning.
  if (static_cast<unsigned char>(typed) < 0x20) return false;
  // Letters typed within a second of each other make one prefix; a pause starts a new one.
  if (list != typed_list_ || time - typed_time_ > 1000) typed_prefix_.clear();
  typed_list_ = list;
  typed_time_ = time;
  typed_prefix_ += typed;
  // One letter, or the same letter again: the list's own search, which steps through the entries
  // that start with it.
  if (typed_prefix_.find_first_not_of(typed_prefix_[0]) == std::string::npos) return false;
  CListBox box(list);
  const int found = box.FindString(-1, typed_prefix_);
  // A miss is still consumed, or the list would jump to an entry starting with the last letter
  // alone. The prefix is kept, so only a pause, another list or a refill starts afresh.
  if (found < 0) return true;
  box.SetCurSel(found);
  // Selecting from code sends no LBN_SELCHANGE, so the name box has to be updated here.
  if (list == ::tvx::GetDlgItem(m_hWnd, kFileListId)) OnFileSelChange();
  return true;
}

void CFileDialog::OnTypeChange() {
  // A typed pattern would otherwise still override the newly chosen type in FillLists.
  typed_patterns_.clear();
  FillLists();
}

// Needs a non-empty name, since it looks at the first character. Absolute names ignore folder_.
std::string CFileDialog::Resolve(const std::string& name) const {
  return normal(name.front() == '/' ? name : folder_ + "/" + name);
}

std::string CFileDialog::WithDefaultExtension(const std::string& path) const {
  std::string ext = m_ofn.lpstrDefExt;
  // Accepts "txt", ".txt" and "*.txt" alike. A list such as "*.txt;*.log" still holds a wildcard
  // afterwards and adds nothing.
  ext.erase(0, ext.find_first_not_of("*."));
  if (ext.empty() || has_wildcard(ext)) return path;
  const std::string name = name_of(path);
  // The search starts at the second character, so a leading dot is no extension: with "txt",
  // "notes" becomes "notes.txt" and ".notes" becomes ".notes.txt", while "a.b" stays.
  if (name.find('.', 1) != std::string::npos) return path;
  // When opening, an existing file without an extension is taken exactly as named.
  if (open_ && exists(path)) return path;
  return path + "." + ext;
}

// Applies the OFN_ flags to a full path and tells the user why one is refused. Owner and caption
// are parameters, so it doesn't depend on the built-in dialog's window; replace_asked skips the
// overwrite question when it has already been answered.
bool CFileDialog::Accepts(const std::string& path, HWND owner, const std::string& caption, bool replace_asked) {
  const std::string name = name_of(path);
  if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !is_dir(parent_of(path))) {
    TellPathDoesNotExist(owner, caption, path);
    return false;
  }
  const bool there = exists(path);
  if (open_ && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !there) {
    ::tvx::MessageBox(owner, Format("%s\nFile not found.\nCheck the file name and try again.", name.c_str()).c_str(),
                      caption.c_str(), MB_ICONWARNING | MB_OK);
    return false;
  }
  if (!open_ && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && there && !replace_asked) {
    return ConfirmReplace(owner, name);
  }
  return true;
}

void CFileDialog::TellPathTooLong(const std::string& path, HWND owner, const std::string& caption) {
  ::tvx::MessageBox(owner,
                    Format("%s\nThe path is too long.\nChoose a shorter name or a folder nearer the top.",
                           name_of(path).c_str())
                        .c_str(),
                    caption.c_str(), MB_ICONWARNING | MB_OK);
}

// Returning without EndDialog keeps the dialog open. The order matters: focus decides first, then
// pattern, folder and trailing slash are ruled out, and only what remains is treated as a file
// name.
void CFileDialog::OnOK() {
  HWND folder_list = ::tvx::GetDlgItem(m_hWnd, kFolderListId);
  // Enter arrives here as IDOK, so with the focus in the folder list it opens the selected folder
  // instead of accepting the name box.
  if (::tvx::GetFocus() == folder_list && ::tvx::SendMessage(folder_list, LB_GETCURSEL) >= 0) {
    OnFolderDblClk();
    return;
  }
  CWnd* edit = GetDlgItem(kFileNameEditId);
  HWND path_field = ::tvx::GetDlgItem(m_hWnd, kFolderPathId);
  if (::tvx::GetFocus() == path_field) {
    // Enter in the path field opens the folder typed there; a file's path goes to the name box.
    CString typed;
    GetDlgItemText(kFolderPathId, typed);
    Trim(typed);
    // An emptied field stands for the current folder, which is then reopened and its path shown
    // again.
    const std::string path = typed.empty() ? folder_ : Resolve(ExpandHome(typed));
    if (is_dir(path) || !exists(path)) {
      OpenFolderOrParent(path);
      return;
    }
    // The existing file's absolute path now goes through the same checks below as a typed name;
    // Resolve ignores folder_ for it.
    SetDlgItemText(kFileNameEditId, path);
  }
  CString name;
  GetDlgItemText(kFileNameEditId, name);
  Trim(name);
  if (name.empty()) return;
  name = ExpandHome(name);
  if (has_wildcard(name)) {
    // A pattern filters the files (of the folder it names, if any).
    std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) folder_ = Resolve(slash == 0 ? "/" : name.substr(0, slash));
    typed_patterns_ = {name.substr(slash == std::string::npos ? 0 : slash + 1)};
    OpenFolder(folder_);
    GotoDlgCtrl(edit);
    return;
  }
  std::string path = Resolve(name);
  if (is_dir(path)) {
    OpenFolder(path);
    SetDlgItemText(kFileNameEditId, "");
    GotoDlgCtrl(edit);
    return;
  }
  // A name that ends in "/" names a folder, and there is none: never a file of that name.
  if (name.back() == '/') {
    // Tested on the typed name, because Resolve has already stripped the slash from path; it is
    // added back for the message.
    TellPathDoesNotExist(m_hWnd, GetWindowText(), path + "/");
    GotoDlgCtrl(edit);
    return;
  }
  path = WithDefaultExtension(path);
  // The limit leaves room for a terminator: with nMaxFile 260, the longest path accepted is 259
  // bytes, and 0 means no limit. Checked after the default extension is added, so that it counts
  // too.
  if (m_ofn.nMaxFile && path.size() >= m_ofn.nMaxFile) {
    TellPathTooLong(path, m_hWnd, GetWindowText());
    GotoDlgCtrl(edit);
    return;
  }
  if (!Accepts(path, m_hWnd, GetWindowText(), false)) {
    GotoDlgCtrl(edit);
    return;
  }
  // Stored only once every check has passed, so a refused name never shows up in the getters.
  path_ = path;
  EndDialog(IDOK);
}

const MessageMap* CFileDialog::GetMessageMap() const {
  // OK and Cancel need no entry: the base map binds them to virtual methods, so IDOK reaches this
  // class's OnOK.
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CFileDialog::OnFileSelChange>(kFileListId, LBN_SELCHANGE),
      Command<&CFileDialog::OnFileDblClk>(kFileListId, LBN_DBLCLK),
      Command<&CFileDialog::OnFolderDblClk>(kFolderListId, LBN_DBLCLK),
      Command<&CFileDialog::OnTypeChange>(kFileTypeComboId, CBN_SELCHANGE),
      Command<&CFileDialog::OnParentFolder>(kParentFolderId),
  });
  return &map;
}

bool IsFileChooserWindow(HWND hwnd) { return chooser_of(hwnd) != nullptr; }

// Gives the steps for the caller to run in order: the click puts the focus in the name box, the
// keys go to whatever has the focus, and the last click leads to OnOK. Controls are looked up when
// a step runs, so a missing one makes that click do nothing. A window that is no file chooser
// gives no steps.
ChooserSteps AnswerFileChooser(HWND chooser, std::string path) {
  if (!IsFileChooserWindow(chooser)) return {};
  return {
      [chooser] {
        if (HWND edit = GetDlgItem(chooser, kFileNameEditId)) input::click(input::center_of(edit));
      },
      [path] {
        // The name box's text selected and replaced by the path.
        input::press_key(VK_HOME);
        input::press_key(VK_END, 0, true);
        TypeText(path);
      },
      [chooser] {
        if (HWND ok = GetDlgItem(chooser, IDOK)) input::click(input::center_of(ok));
      },
  };
}

ChooserSteps CancelFileChooser(HWND chooser) {
  if (!IsFileChooserWindow(chooser)) return {};
  return {[chooser] {
    if (HWND cancel = GetDlgItem(chooser, IDCANCEL)) input::click(input::center_of(cancel));
  }};
}

}  // namespace tvx
