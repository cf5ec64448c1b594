/*
 * Running the dialogs against a scripted user, and recording what a person would have seen.
 *
 * A host test suite calls tvx_auto_begin with a script (docs/script.md), then the exports whose
 * dialogs the script answers, then tvx_auto_end. While a script runs, the headless presenter is in
 * force: nothing is drawn, every window is answered by the script, and a window the script does
 * not answer is closed through its close box, so no call ever waits. The trace (docs/trace.md) is
 * one JSON object a line.
 *
 * Every function runs on the thread that calls the exports.
 */
#ifndef TVX_AUTOMATION_H
#define TVX_AUTOMATION_H

#include <stddef.h>

#include "tvx/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Receives each trace line (without its line end) as it is written; line is not kept after the call. */
typedef void (*tvx_auto_trace_callback)(const char* line, size_t length, void* user);

/*
 * Starts a script: length bytes of text (the bytes may hold anything; a NUL ends nothing). Ends a
 * script still running first, as tvx_auto_end would. Returns 0 when the script was read, else the
 * number of lines that could not be read: such a script performs no action (its windows are
 * closed) and each bad line counts as an error of tvx_auto_end.
 */
TVX_API int tvx_auto_begin(const char* script, size_t length);
/* As tvx_auto_begin, with the script read from a file, a pipe or a terminal (read to its end);
 * -1 when it cannot be read. */
TVX_API int tvx_auto_begin_file(const char* path);

/*
 * Writes the trace into a file from now on, each line as it happens (a crash keeps what came
 * before it): a regular file is started empty; a pipe or a terminal (/dev/stdout) is written as it
 * is. NULL or "" stops writing to a file. Returns 0, or -1 when the file cannot be opened for
 * writing (there is then no trace file). A line that cannot be written (a full disk) counts as an
 * error of tvx_auto_end, and the lines after it are not written.
 */
TVX_API int tvx_auto_set_trace_file(const char* path);
/* Sends each trace line to the callback as well; NULL stops. */
TVX_API void tvx_auto_set_trace_callback(tvx_auto_trace_callback callback, void* user);

/*
 * Ends the script: 0 when it ran to its end without an error, else the number of errors (bad
 * lines, failed actions, a script that ended while a window waited, actions never reached).
 * 0 when no script runs.
 */
TVX_API int tvx_auto_end(void);

/*
 * The first error of the last script ("line 7: control 1059 is disabled"), NUL-terminated and cut
 * to size - 1 bytes; "" when there was none. Returns the full length of the message.
 */
TVX_API size_t tvx_auto_last_error(char* buffer, size_t size);

/* Told of each picture of the gallery: the file drawn, and NULL or why it could not be drawn. */
typedef void (*tvx_auto_gallery_callback)(const char* file, const char* error, void* user);

/*
 * The gallery: draws every dialog of the library, shown headless with sample data, into a PNG file
 * of dir (made when missing) named after its template number and the dialog ("119-confirm.png";
 * windows without a template: "msgbox-error.png", "menu-dropdown-select.png"). Each dialog is
 * closed without a lasting effect. Returns the number of pictures that failed, or -1 when dir is
 * NULL or cannot be made. Ends a script still running first, as tvx_auto_end would.
 */
TVX_API int tvx_auto_gallery(const char* dir, tvx_auto_gallery_callback callback, void* user);

#ifdef __cplusplus
}
#endif

#endif /* TVX_AUTOMATION_H */
