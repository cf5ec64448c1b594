/* The public header compiled as C, without the Windows names; the layouts C sees are compared with
 * C++'s in header_test.cpp. */
#define TVX_NO_WIN_NAMES
#include "tvxdlg32.h"

#include "frame/record_layout.h"

typedef int HWND; /* the name stays free for the host */

const size_t tvx_test_c_layout[] = {TVX_RECORD_LAYOUT(TVX_LAYOUT_ITEM)};
const size_t tvx_test_c_layout_size = sizeof tvx_test_c_layout / sizeof tvx_test_c_layout[0];

/* A C host's call of the version record, through the header's helper. */
int16_t tvx_test_c_get_version(VersionInfoRecord* record) { return tvx_dlgs_GetVersionInfoRecord(record); }
