// The "Static" window class: text labels, icons, bitmaps, frames and rectangles.
//
// A static never asks for keys (DLGC_STATIC) and takes no focus on a click; its mnemonic (&x)
// is for the dialog manager, which moves the focus to the next control that takes it. SS_ICON
// and SS_BITMAP statics name their image in the text: "#130" for a resource number or a resource
// name such as "IMC_TVX"; STM_SETICON / STM_SETIMAGE give a handle instead.
#pragma once
#include <cstdint>
#include <string>

#include "platform/user/controls/mnemonic.h"
#include "platform/user/window_record.h"

namespace tvx {

class StaticControl : public WindowExtra {
 public:
  struct ImageResource {
    int id = 0;        // the resource number, 0 when the image has a name
    std::string name;  // the resource name, empty when it has a number
    friend bool operator==(const ImageResource&, const ImageResource&) = default;
  };

  explicit StaticControl(HWND hwnd) : hwnd_(hwnd) {}

  // Messages.
  LRESULT on_create();
  LRESULT set_text(LPARAM text);
  LRESULT set_image(WPARAM type, LPARAM handle);
  LRESULT get_image(WPARAM type) const;
  LRESULT dialog_code() const { return DLGC_STATIC; }
  LRESULT on_click(UINT notification);
  LRESULT on_enable();

  // What a painter (and a trace) reads.
  DWORD kind() const { return style() & SS_TYPEMASK; }
  bool shows_text() const;
  bool shows_image() const { return kind() == SS_ICON || kind() == SS_BITMAP; }
  // SS_LEFT, SS_CENTER or SS_RIGHT for text kinds.
  DWORD alignment() const;
  // SS_LEFT, SS_CENTER and SS_RIGHT wrap words; SS_LEFTNOWORDWRAP and SS_SIMPLE do not.
  bool word_wrap() const;
  bool no_prefix() const { return (style() & SS_NOPREFIX) != 0; }
  bool sunken() const { return (style() & SS_SUNKEN) != 0; }
  std::string text() const;
  // The text as drawn: ampersands resolved unless SS_NOPREFIX.
  MnemonicText shown_text() const;
  // The access key of a text static, empty for none.
  std::string mnemonic() const;
  const ImageResource& image_resource() const { return resource_; }
  std::intptr_t image_handle() const { return handle_; }

 private:
  DWORD style() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_STYLE)); }
  WPARAM image_type() const { return kind() == SS_BITMAP ? IMAGE_BITMAP : IMAGE_ICON; }
  void read_resource();

  HWND hwnd_ = nullptr;
  ImageResource resource_;     // from the text of an image static
  std::intptr_t handle_ = 0;   // set by STM_SETICON / STM_SETIMAGE, 0 for none
};

}  // namespace tvx
