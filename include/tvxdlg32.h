/*
 * libtvxdlg32: the dialogs module of the cost-estimation suite.
 *
 * A host loads the library, calls InitTracerDLL once with its product identifier, passes every
 * message of its loop through FilterDllMsg, calls ProcessDllIdle when idle, and calls the exports
 * below by their plain C names. Every export runs on the host's user-interface thread. Results are
 * 16-bit signed integers; texts are NUL-terminated byte strings; output buffers are the caller's,
 * and each declaration says how large they must be.
 *
 * The header compiles as C and as C++. The one export that takes list-library objects by value
 * (tvx_dlgs_show_list_merge) is declared for C++ only; in C the list classes are opaque types.
 *
 * Define TVX_NO_WIN_NAMES before including to leave out the name HWND.
 */
#ifndef TVXDLG32_H
#define TVXDLG32_H

#include <stddef.h>
#include <stdint.h>

#include "tvx/api.h"
#include "tvx/lists.h" /* list handles for C and C++; the list classes for C++ */

/* ---- Handles and host records ----------------------------------------------------------------- */

/* A window handle: a host window wrapped through tvx/host.h, or a window of the library. */
typedef struct tvx_window* tvx_hwnd;
#ifndef TVX_NO_WIN_NAMES
typedef tvx_hwnd HWND;
#endif

#ifndef __cplusplus
/* List-library classes, opaque to C callers. */
typedef struct CStrList CStrList;
#endif

/* A point in screen coordinates. */
typedef struct tvx_point {
  int32_t x;
  int32_t y;
} tvx_point;

/* The message record that the host's loop retrieved; FilterDllMsg reads it. */
typedef struct tvx_msg {
  tvx_hwnd hwnd;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  uint32_t time;
  tvx_point pt;
} tvx_msg;

/*
 * Sent to the host window when the user double-clicks a message that names a component:
 * wParam 1, lParam the component's reference number (0 to 65535). The result is ignored.
 */
#ifndef WM_EDIT_COMPONENT
enum { WM_EDIT_COMPONENT = 0x04CD };
#endif

/*
 * Installed version, filled by tvx_dlgs_GetVersionInfo from "Version.txt": seven NUL-terminated
 * fields laid end to end, 200 bytes in all.
 */
typedef struct VersionInfoRecord {
  char version[20];      /* "Version" */
  char costBasis[50];    /* "Cost Basis" */
  char buildNumber[20];  /* "Build Number" */
  char date[20];         /* "Date" */
  char suite[50];        /* "Suite" */
  char release[20];      /* "Release" */
  char updateNumber[20]; /* "Update Number" */
} VersionInfoRecord;

/* One property of a project for tvx_dlgs_edit_project. */
typedef struct ProjectPropertyItem {
  int32_t code;     /* 0 plain text, 1 to 14 a property (see docs/exports.md) */
  const char* text; /* the property's value, usually a file name; may be null */
} ProjectPropertyItem;

/* One import of a project for tvx_dlgs_edit_imports. */
typedef struct ImportItem {
  const char* name;
  const char* description; /* may hold line feeds; may be null */
} ImportItem;

/* What tvx_dlgs_eval_process asks about; the last three fields are set to 1 on OK. */
typedef struct EvalScopeRecord {
  int32_t input1;             /* read, no effect on the dialog shown */
  int32_t input2;             /* read, no effect on the dialog shown */
  int32_t capitalCosts;       /* out: evaluate capital costs and schedule */
  int32_t operatingCosts;     /* out: evaluate operating costs */
  int32_t investmentAnalysis; /* out: evaluate investment analysis */
} EvalScopeRecord;

/* The layouts checked when the compiler can (C11 or C++). */
#if defined(__cplusplus)
#define TVX_STATIC_ASSERT static_assert
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define TVX_STATIC_ASSERT _Static_assert
#endif
#ifdef TVX_STATIC_ASSERT
TVX_STATIC_ASSERT(sizeof(VersionInfoRecord) == 200, "VersionInfoRecord is 200 bytes");
TVX_STATIC_ASSERT(offsetof(VersionInfoRecord, version) == 0, "version at 0");
TVX_STATIC_ASSERT(offsetof(VersionInfoRecord, costBasis) == 20, "cost basis at 20");
TVX_STATIC_ASSERT(offsetof(VersionInfoRecord, buildNumber) == 70, "build number at 70");
TVX_STATIC_ASSERT(offsetof(VersionInfoRecord, date) == 90, "date at 90");
TVX_STATIC_ASSERT(offsetof(VersionInfoRecord, suite) == 110, "suite at 110");
TVX_STATIC_ASSERT(offsetof(VersionInfoRecord, release) == 160, "release at 160");
TVX_STATIC_ASSERT(offsetof(VersionInfoRecord, updateNumber) == 180, "update number at 180");
TVX_STATIC_ASSERT(sizeof(EvalScopeRecord) == 20, "EvalScopeRecord is five 32-bit fields");
#undef TVX_STATIC_ASSERT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Frame and host services ------------------------------------------------------------------ */

/* Once after loading: initialises the settings for the product and sets the help file. */
TVX_API void InitTracerDLL(intptr_t product);
/* Nonzero when the library handled the message; the host then neither translates nor dispatches it. */
TVX_API int32_t FilterDllMsg(tvx_msg* msg);
/* The host's idle processing: runs the library's idle work until there is none. */
TVX_API void ProcessDllIdle(void);

/* ---- Context help ----------------------------------------------------------------------------- */

/* Opens the help contents; both arguments are not used. Returns 1. */
TVX_API int16_t tvx_dlgs_help_context(uintptr_t unused1, uintptr_t unused2);
/* Opens the help contents; the argument (a dialog caption) is not used. Returns 1. */
TVX_API int16_t tvx_dlgs_help_context_app(const char* caption);
/* Sets *command to 11 when both pointers are given and *context is 0; otherwise changes nothing. */
TVX_API void tvx_dlgs_help_context_get_data(uintptr_t* context, uint32_t* command);

/* ---- Prompts ---------------------------------------------------------------------------------- */

/* 1 OK, 0 Cancel, -1 when the dialog cannot be created. */
TVX_API int16_t tvx_dlgs_confirm(tvx_hwnd owner, const char* caption, const char* message);
/* 1 Yes, 0 No, -1 when the box cannot be created; the owner is not used. */
TVX_API int16_t tvx_dlgs_yes_or_no(tvx_hwnd owner, const char* caption, const char* message);
/* 1 or 2 for the option checked on OK, 0 otherwise. */
TVX_API int16_t tvx_dlgs_choose_one(tvx_hwnd owner, const char* caption, const char* first, const char* second,
                                    int32_t initial);
/* 1, 2 or 3 for the option checked on OK, 0 otherwise. */
TVX_API int16_t tvx_dlgs_choose_from_three(tvx_hwnd owner, const char* caption, const char* first,
                                           const char* second, const char* third, int32_t initial);
/* 1 edit an existing file, 2 create a new one, 0 otherwise. */
TVX_API int16_t tvx_dlgs_develop_new_exist(tvx_hwnd owner, const char* caption);
/* 1 to 5 for the option chosen, 0 when cancelled or when the dialog cannot be made. */
TVX_API int16_t tvx_dlgs_develop_std_basis(void);
/* setting: at least 2 bytes, in and out ("I" or "O"); 1 on OK, 0 otherwise (buffer unchanged). */
TVX_API int16_t tvx_dlgs_ReportGroupBatLocEdit(tvx_hwnd owner, char* setting);
/* The code of the button pressed (4 to 0); -1 when the dialog cannot be created. */
TVX_API int16_t tvx_dlgs_mapbox(tvx_hwnd owner);
/* value: at least limit + 1 bytes (1 byte when limit is 0 or less); the copy never writes more. 1 on OK
 * with the text, 0 when cancelled, when the dialog cannot be made or for a null buffer (buffer unchanged). */
TVX_API int16_t tvx_dlgs_get_value(tvx_hwnd owner, int32_t limit, const char* caption, const char* prompt,
                                   char* value);
/* drive: at least 255 bytes; 1 with the drive text, 0 when cancelled, when the dialog cannot be made,
 * when the drive cannot be stored (said in a message box) or for a null buffer (buffer and stored
 * drive unchanged). */
TVX_API int16_t tvx_dlgs_get_cd_drive(tvx_hwnd owner, char* drive, int32_t ask);
/* The size of a password buffer: each password entry takes at most TVX_PASSWORD_SIZE - 1 bytes. */
enum { TVX_PASSWORD_SIZE = 256 };
/* password: at least TVX_PASSWORD_SIZE bytes; the copy never writes more. 1 on OK with the
 * password (possibly empty), 0 when cancelled, on failure or for a null buffer (buffer unchanged). */
TVX_API int16_t tvx_dlgs_get_password(tvx_hwnd owner, char* password);
/* current: the password the old-password entry must match exactly (a null text is the empty
 * one; one longer than TVX_PASSWORD_SIZE - 1 bytes can never be matched). password: at least
 * TVX_PASSWORD_SIZE bytes; the copy never writes more. 1 with the new password when the change
 * was completed, 0 when cancelled, on failure or for a null buffer (buffer unchanged). */
TVX_API int16_t tvx_dlgs_change_password(tvx_hwnd owner, const char* current, char* password);
/* remarks: in and out, size bytes, lines separated by LF. 1 on OK: the buffer is cleared, then
 * holds the text wrapped to lines of at most 79 characters, cut to at most size - 1 bytes (never
 * inside a character). 0 when cancelled, for a null buffer or a size below 1 (buffer unchanged). */
TVX_API int16_t tvx_dlgs_Remarks_Edit(tvx_hwnd owner, char* remarks, int32_t size);
/* A popup menu from a marked-up item list (docs/exports.md) at screen point (x, y). chosenText:
 * at least strlen(items) + 1 bytes. 1 with the chosen item's text, 0 when none was chosen or the
 * item's text is empty (chosenText then empty); 0 for a null chosenText or a menu that cannot be
 * shown, more than 65436 items among them (one line on the standard error): chosenText unchanged. */
TVX_API int16_t tvx_dlgs_dropdown_select(tvx_hwnd hwndOwner, uintptr_t reserved, const char* items,
                                         char* chosenText, int32_t x, int32_t y);

/* ---- Message lists ---------------------------------------------------------------------------- */

/*
 * The message lists show a text file that the host wrote (complete and closed), read once as the
 * window opens, byte for byte: lines end with CR LF. A double click on a line sends the parent
 * WM_EDIT_COMPONENT for the component block the line belongs to (label lines, then
 * "*Component Ref #: N", then messages, then an empty line), or beeps. A file that cannot be shown
 * does not fail the call: the list shows one line instead of the text that says why ("The message
 * file PATH does not exist.", "... is empty.", "... is a folder.", "... is not a regular file.",
 * "... cannot be read (REASON).", "... is too large to show (N bytes)." above 1 GiB; "No message
 * file was given." for a null or empty path) and works as usual. A zero byte in the file shows as
 * the replacement character; other bytes are shown as they are.
 */
/* Opens the modeless error list of the file beside the host's windows and returns at once: 1 when
 * it opened, 0 when one is open already (visible or hidden; nothing changes) or it cannot be made.
 * It lives on the host's loop (FilterDllMsg, ProcessDllIdle) until tvx_dlgs_close_errors; its
 * Close button, Esc and close box only hide it. */
TVX_API int16_t tvx_dlgs_show_errors(tvx_hwnd parent, const char* path);
/* Closes the error list, visible or hidden: 1 when one was open, else 0. The argument is not used.
 * It may be called from the parent's WM_EDIT_COMPONENT handler: the list is hidden at once and
 * freed on the host's loop once that message is over. */
TVX_API int16_t tvx_dlgs_close_errors(uintptr_t unused);
/* Enables (enable nonzero) or disables the open error list's Continue button, which the list keeps
 * hidden: 1 when a list is open, else 0. The first argument is not used. */
TVX_API int16_t tvx_dlgs_errors_enable_edit(uintptr_t unused, int32_t enable);
/* Scan messages, modal: 1 Continue, 0 Stop, Esc or the close box. noContinue nonzero disables
 * Continue. */
TVX_API int16_t tvx_dlgs_show_scan_errors(tvx_hwnd parent, const char* path, int32_t noContinue);
/* Scaling messages, modal: 1 Continue, 0 Stop, Esc or the close box. */
TVX_API int16_t tvx_dlgs_show_scale_errors(tvx_hwnd parent, const char* path);

/* ---- Projects and files ----------------------------------------------------------------------- */

/*
 * Reference file kinds (the kind argument below): 1 maps, 2 units, 3 standard bases, 4 additional
 * components (catalogue in the working directory), 5 design criteria, 6 operating unit costs,
 * 7 investment analysis parameters, 8 raw material, 9 product and 10 utility specifications,
 * 17 to 23 the custom external libraries. Each kind's catalogue lies in the directory its settings
 * key names (docs/settings.md); a kind without an entry, a directory that is not set, or a
 * catalogue path of more than 255 bytes gives no catalogue, and the dialog keeps its own caption
 * ("New File") when the kind has no entry.
 */

/* The file chooser: open nonzero for Open, 0 for Save As; defaultExtension is added to a name
 * typed without one, initialName is shown in the name field (null: none; with a folder, the
 * chooser opens there, else in the settings' working directory). A folder that does not exist
 * opens its nearest existing parent (the home directory rather than the root) and the chooser
 * says so. A name typed with a trailing "/" names a folder: opened when there is one, else refused
 * ("Path does not exist."). Save As does not ask before replacing a file; Open takes a file that
 * does not exist.
 * path: at least 260 bytes; 1 with the chosen file's full path (a path that would not fit is
 * refused in the chooser), 0 when cancelled, when the chooser cannot be shown, or for a null path
 * (no chooser). On 0 path is unchanged. The process's current directory is never changed. */
TVX_API int16_t tvx_dlgs_filedlg(tvx_hwnd parent, int32_t open, const char* defaultExtension,
                                 const char* initialName, char* path);
/* A new file's name and description, with the names in use (currentFiles, one a line, LF between
 * lines) in a list. Kinds 1 to 10; a caption that is not empty replaces the kind's. The name is
 * refused when it is empty ("Please specify a file name."), in use (case ignored), contains "/"
 * or is "." or ".."; blanks become underscores.
 * name: at least 9 bytes. 1 on OK with the name (at most 8 bytes); the name and the description
 * are then recorded in the kind's catalogue, when the kind has one (a catalogue that cannot be
 * written is said in a message box and the dialog stays open). 0 when cancelled, on failure or
 * for a null name (no dialog; nothing recorded). */
TVX_API int16_t tvx_dlgs_saveas_descr(tvx_hwnd parent, const char* currentFiles, char* name, const char* caption,
                                      int32_t kind);
/* As tvx_dlgs_saveas_descr without the list and without recording anything: kinds 1 to 10 and 17
 * to 23. name: at least 101 bytes, description: at least 201 bytes.
 * 1 on OK with the name (at most 100 bytes, never empty) and the description (at most 200 bytes,
 * lines separated by CR LF); 0 when cancelled, on failure or for a null buffer (no dialog). */
TVX_API int16_t tvx_dlgs_DevOptions_Duplicate(tvx_hwnd parent, const char* currentFiles, char* name,
                                              char* description, const char* caption, int32_t kind);
/* The project's properties (count items; a null array or a count below 1 is none), with the
 * descriptions looked up in the catalogues of the settings' "ProjectArchiveDir". The low 16 bits
 * of the code of the property to edit; 0 for Close, Esc and the close box (nothing to edit), and
 * on failure. */
TVX_API int16_t tvx_dlgs_edit_project(tvx_hwnd parent, const char* projectName, const ProjectPropertyItem* items,
                                      int32_t count, int32_t importCount);
/* The project's imports (count items; a null array or a count below 1 is none). 0 Close, 1 Add,
 * 2 Delete, -1 Esc or the close box; 0 also on failure and when the dialog cannot be made
 * (selectedName not written). Whenever the dialog has run, selectedName receives the name of the
 * import selected at the end ("" when none): it must hold the longest name in items and its NUL;
 * a null selectedName is not written. */
TVX_API int16_t tvx_dlgs_edit_imports(tvx_hwnd parent, const char* projectName, const ImportItem* items,
                                      int32_t count, char* selectedName);
/* One item (itemName, when not empty) or all, and the report file's name (in and out: the field
 * shows and returns upper case; blank ends are trimmed, blanks, periods and "/" become
 * underscores; an empty name is refused in the dialog). 1 on OK with itemName ("" for all items),
 * reportName and fields 3 to 5 of scope (all 1) set; 0 when cancelled or on failure (nothing
 * written). The buffers must hold the longer of what was passed in and 9 bytes; null buffers and
 * a null scope are taken as empty and not written. */
TVX_API int16_t tvx_dlgs_eval_process(tvx_hwnd parent, char* itemName, char* reportName, EvalScopeRecord* scope);
/* As tvx_dlgs_eval_process for an item report: the report name comes back as the field holds it
 * (upper case; the empty name too), with "/" as an underscore. */
TVX_API int16_t tvx_dlgs_item_report(tvx_hwnd parent, char* itemName, char* reportName);

/* ---- Areas and components --------------------------------------------------------------------- */

/* name and type: at least 26 bytes; length, width, height: at least 128 bytes. 1 on OK with the
 * values, 0 when cancelled or the dialog cannot be made (buffers unchanged). */
TVX_API int16_t tvx_dlgs_area_info(tvx_hwnd owner, char* name, const char* types, char* type, char* length,
                                   char* width, char* height, const char* units, int32_t nameEditable);
/* name: at least 26 bytes; 1 with the name, 0 when cancelled or the dialog cannot be made
 * (buffer unchanged). */
TVX_API int16_t tvx_dlgs_areaname(tvx_hwnd owner, char* name);
#ifdef __cplusplus
/* Marks items of a list within the mode's limit; 1 on OK with the marked items in selected. */
TVX_API int16_t tvx_dlgs_show_list_merge(tvx_hwnd owner, CtvString caption1, CtvString caption2, CStrList* items,
                                         CStrList* selected, int32_t mode);
#endif
/* description: at least 26 bytes, userTag: at least 13 bytes; 1 on OK, 0 when cancelled or the
 * dialog cannot be made (buffers unchanged). */
TVX_API int16_t tvx_dlgs_comp_name(tvx_hwnd owner, char* description, const char* itemCode,
                                   const char* internalName, char* userTag);
/* A new component placed in one of the areas; 1 on OK. */
TVX_API int16_t tvx_dlgs_drop_comp(tvx_hwnd owner, const char* componentType, char* description, char* userTag,
                                   CStrList* areas, char* areaName);
/* The chosen category's code (0 to 299), -1 when cancelled or the dialog cannot be made. */
TVX_API int16_t tvx_dlgs_select_coa(tvx_hwnd owner, const char* subject);

/* ---- Reporting assistant ---------------------------------------------------------------------- */

/* The two-page reporting assistant; 1 on OK, 0 otherwise. templateFileList may be null. A data
 * file that cannot be written on Apply or OK is said in a message box and the sheet stays open. */
TVX_API int16_t tvx_dlgs_edit_repasst(tvx_hwnd hwndParent, tvx_list2_handle reportFileList,
                                      tvx_list2_handle reportTemplateList, tvx_list2_handle templateFileList,
                                      const char* dataFile);

/* ---- Product information ---------------------------------------------------------------------- */

/* record: a VersionInfoRecord (200 bytes); 1 when "Version.txt" was read, 0 otherwise (fields empty). */
TVX_API int16_t tvx_dlgs_GetVersionInfo(char* record);
/*
 * The same call for a host that holds the record, with no cast of its own:
 *     VersionInfoRecord record;
 *     if (tvx_dlgs_GetVersionInfoRecord(&record)) puts(record.version);
 * Defined here and not exported: the library's entry stays tvx_dlgs_GetVersionInfo(char*), so a
 * host that looks exports up by name looks up that one.
 */
static inline int16_t tvx_dlgs_GetVersionInfoRecord(VersionInfoRecord* record) {
#ifdef __cplusplus
  return tvx_dlgs_GetVersionInfo(reinterpret_cast<char*>(record));
#else
  return tvx_dlgs_GetVersionInfo((char*)record);
#endif
}
/* name: at least 128 bytes; 1 when the visible program name is not empty. */
TVX_API int16_t tvx_dlgs_GetVisibleProgramName(char* name);
/* Shows the about box (title, year span, release, version); 1, also when it cannot be shown. */
TVX_API int16_t tvx_dlgs_about(tvx_hwnd parent);
/* Shows the cost basis of the installed data ("Tarvel.ver"); 1 once closed, 0 when it cannot be shown. */
TVX_API int16_t tvx_dlgs_costbasis(tvx_hwnd parent);

#ifdef __cplusplus
}
#endif

#endif /* TVXDLG32_H */
