// The remarks editor: the host's text in, the edited text back word-wrapped.
#include <cstring>
#include <string>

#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "common/code_page.h"
#include "prompts/remarks.h"
#include "tvxdlg32.h"

using namespace tvx;

namespace {

// The most bytes of text that fit in limit bytes without cutting a character in two.
std::size_t whole_characters(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t end = 0;
  while (end < limit) {
    const std::size_t next = end + chars::char_length(text, end);
    if (next > limit) break;
    end = next;
  }
  return end;
}

}  // namespace

extern "C" {

// No C++ exception may reach the host, which is C: one that escapes gives 0 like a Cancel, with
// the buffer unchanged.
TVX_API int16_t tvx_dlgs_Remarks_Edit(tvx_hwnd owner, char* remarks, int32_t size) {
  if (!remarks || size < 1) return 0;
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    // The text ends at its NUL, and never past the buffer's size when the NUL is missing.
    CRemarks dialog(std::string_view(remarks, strnlen(remarks, static_cast<std::size_t>(size))), CWnd::FromHandle(owner));
    if (dialog.DoModal() != IDOK) return 0;
    const std::string& text = dialog.RemarksText();
    const std::size_t n = whole_characters(text, static_cast<std::size_t>(size) - 1);
    std::memset(remarks, 0, static_cast<std::size_t>(size));
    std::memcpy(remarks, text.data(), n);
    return 1;
  });
}

}  // extern "C"
