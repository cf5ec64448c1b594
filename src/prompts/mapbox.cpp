#include "prompts/mapbox.h"

namespace tvx {

Cmapbox::Cmapbox(CWnd* parent) : CDialog(IDD, parent) {}

void Cmapbox::OnMapAndSizeAll() { EndDialog(4); }
void Cmapbox::OnMapAndSizeOne() { EndDialog(3); }
void Cmapbox::OnMapAll() { EndDialog(2); }
void Cmapbox::OnMapOne() { EndDialog(1); }
void Cmapbox::OnCancelButton() { EndDialog(0); }

// Esc is the base class's Cancel command: it ends the box with IDCANCEL, which is 2, the code of
// "Map All Items".
const MessageMap* Cmapbox::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&Cmapbox::OnMapAndSizeAll>(1005),
      Command<&Cmapbox::OnMapAndSizeOne>(1006),
      Command<&Cmapbox::OnMapAll>(1002),
      Command<&Cmapbox::OnMapOne>(1003),
      Command<&Cmapbox::OnCancelButton>(1004),
  });
  return &map;
}

}  // namespace tvx
