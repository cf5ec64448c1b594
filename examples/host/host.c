/* The smallest host: one confirm dialog, answered by a scripted Enter (docs/man/tvxdlg32.3.scd). */
#include <stdio.h>
#include <string.h>
#include <tvx/automation.h>
#include <tvx/host.h>
#include <tvxdlg32.h>

int main(void) {
  const char* script = "dialog \"Delete\"\nkey Enter\n";
  InitTracerDLL(0);
  tvx_host_set_presenter("headless");
  tvx_auto_begin(script, strlen(script));
  int answer = tvx_dlgs_confirm(NULL, "Delete", "Delete the unit P-101?");
  printf("confirm answered %d\n", answer);
  return tvx_auto_end() == 0 && answer == 1 ? 0 : 1;
}
