/* The public header compiled as C, without the Windows names; the layouts C sees are compared with
 * C++'s in header_test.cpp. */
#define TVX_NO_WIN_NAMES
#include "tvxdlg32.h"
#include "tvx/host.h"

#include "frame/record_layout.h"

typedef int HWND; /* the name stays free for the host */

const size_t tvx_test_c_layout[] = {TVX_RECORD_LAYOUT(TVX_LAYOUT_ITEM)};
const size_t tvx_test_c_layout_size = sizeof tvx_test_c_layout / sizeof tvx_test_c_layout[0];

/* The record goes to the export without a cast, as a C host passes it. */
int16_t tvx_test_c_version_info(VersionInfoRecord* record) { return tvx_host_get_version_info(record); }
