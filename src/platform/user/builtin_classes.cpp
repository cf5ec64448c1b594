// Registers the window classes of the window system's own windows and controls.
#include "platform/user/builtin_classes.h"

namespace tvx {

// Each defined by its class's unit.
void RegisterButtonClass();
void RegisterEditClass();
void RegisterStaticClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterUpDownClass();
void RegisterTabControlClass();
void RegisterDialogClass();
void RegisterMenuClass();
void RegisterHostClass();

void RegisterBuiltInClasses() {
  static const bool done = [] {
    RegisterButtonClass();
    RegisterEditClass();
    RegisterStaticClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterUpDownClass();
    RegisterTabControlClass();
    RegisterDialogClass();
    RegisterMenuClass();
    RegisterHostClass();
    return true;
  }();
  (void)done;
}

}  // namespace tvx
