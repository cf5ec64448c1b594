// CFileDialog: the library's own file chooser, a dialog of the dialog manager.
//
// The window: caption "Open" or "Save As" (or the title given in m_ofn), the current folder's
// path (the path field kFolderPathId: a folder typed there and Enter opens it), the parent-folder
// button (kParentFolderId), the folder's folders (kFolderListId: ".." first) and its files that
// match the chosen type (kFileListId), both sorted without regard to case and without hidden
// entries (names starting with "."), the name box (kFileNameEditId), the type list
// (kFileTypeComboId, left out when no filter is given), OK / Cancel (IDOK, IDCANCEL) and a note
// line (kFolderNoteId) that says when the chooser could not open the folder it was asked for
// ("\"gone/deeper\" does not exist in this folder.") or cannot read the one it shows.
//
// Keyboard: typing in a list selects the entry that starts with what was typed (letters typed
// within a second make one prefix; one letter again steps through its entries); Enter on a
// folder opens it, on a file takes it; Backspace in a list goes up to the parent folder. A click
// on a file puts its name into the name box, a double click takes it; a double click on a folder
// opens it.
//
// The first folder: lpstrInitialDir, unless the initial name has a folder of its own; with
// neither, the process's current directory. A folder that does not exist opens its nearest
// existing parent instead, and the note line says so; when that would be the filesystem's root,
// the user's home directory opens instead. The process's current directory is never changed.
//
// OK takes the name box: a folder opens it; a name with "*" or "?" filters the files; any other
// name is taken relative to the current folder. A name without an extension gets the default
// extension (a save always, an open when no file has the name as typed). A path that does not fit
// nMaxFile is refused with a message box. Then the flags: OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST
// (open) and OFN_OVERWRITEPROMPT (save) ask or refuse with a message box and keep the chooser
// open; otherwise it ends with IDOK. Cancel ends with IDCANCEL.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/chooser_steps.h"
#include "platform/afx/dialog.h"
#include "platform/afx/file_filter.h"
#include "platform/user/desktop_chooser.h"

namespace tvx {

constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                OFN_SHOWHELP = 0x10, OFN_NOVALIDATE = 0x100, OFN_ALLOWMULTISELECT = 0x200,
                OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000, OFN_CREATEPROMPT = 0x2000,
                OFN_NOREADONLYRETURN = 0x8000, OFN_EXPLORER = 0x80000;

// Control ids of the chooser's window.
inline constexpr int kFolderPathId = 1088;
inline constexpr int kFileListId = 1120;
inline constexpr int kFolderListId = 1121;
inline constexpr int kFileTypeComboId = 1136;
inline constexpr int kFileNameEditId = 1152;
inline constexpr int kParentFolderId = 1153;
inline constexpr int kFolderNoteId = 1154;

// The chooser's settings, as the platform's record names them.
struct OPENFILENAME {
  DWORD Flags = 0;
  std::string lpstrDefExt;      // "ics", ".ics" or "*.ics": the extension added to a bare name
  std::string lpstrInitialDir;  // empty: the initial name's folder, else the working directory
  std::string lpstrTitle;       // empty: "Open" / "Save As"
  DWORD nFilterIndex = 1;       // the type shown first, from 1
  DWORD nMaxFile = 0;           // the caller's path buffer in bytes, terminator included; 0: no limit
};

class CFileDialog : public CDialog {
 public:
  CFileDialog(BOOL open_file_dialog, const char* default_ext = nullptr, const char* file_name = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
              CWnd* parent = nullptr, DWORD size = 0, BOOL vista_style = TRUE);

  INT_PTR DoModal() override;

  // The chosen file, after IDOK.
  CString GetPathName() const { return path_; }
  CString GetFileName() const;   // the name with its extension
  CString GetFileExt() const;    // the extension without its dot
  CString GetFileTitle() const;  // the name without its extension
  CString GetFolderPath() const;

  OPENFILENAME m_ofn;

  // What the chooser shows now, for painters and traces.
  const std::string& current_folder() const { return folder_; }
  const std::vector<FileFilter>& filters() const { return filters_; }
  const std::string& folder_note() const { return note_; }

  const MessageMap* GetMessageMap() const override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void OnFileSelChange();
  void OnFileDblClk();
  void OnFolderDblClk();
  void OnTypeChange();
  void OnParentFolder();
  // A character typed into a list: the entry that starts with what was typed just before is
  // selected. False leaves the character to the list.
  bool TypeAhead(HWND list, char typed, DWORD time);

  DialogTemplate BuildTemplate() const;
  void OpenFolder(const std::string& folder);
  // Opens the folder, or its nearest existing parent with a note that says so.
  void OpenFolderOrParent(const std::string& folder);
  void ShowNote(const std::string& note);
  void FillLists();
  // The name box's text as a path: absolute, or relative to the current folder.
  std::string Resolve(const std::string& name) const;
  std::string WithDefaultExtension(const std::string& path) const;
  // The flags' questions and refusals, in message boxes owned by owner; true when the chooser may
  // end with the path. replace_asked: the desktop's chooser already asked about replacing it.
  bool Accepts(const std::string& path, HWND owner, const std::string& caption, bool replace_asked);
  void TellPathTooLong(const std::string& path, HWND owner, const std::string& caption);

  // The desktop's own chooser in place of ours (file_dialog_desktop.cpp): IDOK or IDCANCEL, or
  // nullopt when the desktop offers none (or it went away) and ours is shown.
  std::optional<INT_PTR> ChooseOnDesktop();
  DesktopFileRequest DesktopRequest() const;
  // The desktop's answer, the queue running until it comes; nullopt when none is offered.
  std::optional<DesktopFileAnswer> WaitForDesktopAnswer(const DesktopFileRequest& request);

  BOOL open_;
  std::string initial_name_;
  std::vector<FileFilter> filters_;
  bool has_filter_ = false;  // a filter text was given: the type list is offered
  std::vector<std::string> typed_patterns_;  // a name with wildcards typed into the name box
  std::string folder_;
  std::string path_;
  std::string note_;
  std::string typed_prefix_;
  HWND typed_list_ = nullptr;
  DWORD typed_time_ = 0;
};

// For scripts and traces: whether a window is the library's file chooser, and the person's
// answers to it: the path typed into the name box and OK, or Cancel. Empty steps for a window
// that is no file chooser.
bool IsFileChooserWindow(HWND hwnd);
ChooserSteps AnswerFileChooser(HWND chooser, std::string path);
ChooserSteps CancelFileChooser(HWND chooser);

}  // namespace tvx
