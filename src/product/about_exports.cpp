// The about box and the cost basis dialog.
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "product/about_box.h"
#include "product/about_texts.h"
#include "product/help_about_more_dlg.h"
#include "product/visible_program_name.h"
#include "tvx/aboutbox.h"
#include "tvxdlg32.h"

using namespace tvx;

namespace {

// The product's own box is the about-box component's default from the library's load on.
[[maybe_unused]] const bool about_box_is_default = (aboutbox::set_default_factory(aboutbox::MakeProductAboutBox), true);

}  // namespace

extern "C" {

TVX_API int16_t tvx_dlgs_about(tvx_hwnd parent) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    static_cast<void>(CWnd::FromHandle(parent));  // the host window is not handed to the box
    std::unique_ptr<aboutbox::IAboutBox> box = aboutbox::CreateAboutBox();
    if (!box) return int16_t{1};  // no component: nothing is shown
    // Each text is built just before it is handed over, in this order.
    box->SetTitle(VisibleProgramName());
    box->SetFirstYear(AboutFirstYear());
    box->SetLastYear(kAboutLastYear);
    box->SetRelease(AboutReleaseText());
    box->SetVersion(AboutVersionText());
    box->Show();
    box.reset();  // let go of the component as soon as the box is closed
    return int16_t{1};
  });
}

TVX_API int16_t tvx_dlgs_costbasis(tvx_hwnd parent) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    CHelpAboutMoreDlg dialog(CWnd::FromHandle(parent));
    // Shown and closed, whichever way, gives 1; a dialog that could not be made was not shown.
    return int16_t{dialog.DoModal() == -1 ? int16_t{0} : int16_t{1}};
  });
}

}  // extern "C"
