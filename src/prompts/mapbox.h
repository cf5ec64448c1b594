// Cmapbox: a box of mapping commands; each button ends the box with its own code.
#pragma once
#include "platform/afx/dialog.h"

namespace tvx {

class Cmapbox : public CDialog {
 public:
  enum { IDD = 111 };
  explicit Cmapbox(CWnd* parent);

  const MessageMap* GetMessageMap() const override;

 private:
  void OnMapAndSizeAll();
  void OnMapAndSizeOne();
  void OnMapAll();
  void OnMapOne();
  void OnCancelButton();
};

}  // namespace tvx
