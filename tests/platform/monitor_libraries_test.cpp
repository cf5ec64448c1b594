// RandR and Xinerama are loaded only when placing a window on a display asks for the monitors:
// a process that shows its dialogs headless (or none) never maps them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "support/script_session.h"
#include "tvxdlg32.h"

namespace tvx {
namespace {

bool loaded(const char* soname) {
  void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(MonitorLibraries, AHeadlessDialogLoadsNeitherRandrNorXinerama) {
  testing::TestInstallation inst;
  testing::ScriptSession s("key Enter\n");
  EXPECT_EQ(tvx_dlgs_confirm(nullptr, "Delete", "Delete the unit?"), 1);
  EXPECT_EQ(s.end(), 0) << testing::ScriptSession::last_error();
  EXPECT_FALSE(loaded("libXrandr.so.2"));
  EXPECT_FALSE(loaded("libXinerama.so.1"));
}

}  // namespace
}  // namespace tvx
