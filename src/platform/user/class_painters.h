// Which painter draws each window class: what WM_PAINT shows when a window procedure leaves the
// message to the default processing, what the background is, and how a control's border and
// scroll bars look. The painting pass (paint.cpp) reads this table; the controls know nothing of it.
#pragma once
#include <optional>
#include <string_view>

#include "platform/gdi/theme.h"
#include "platform/types.h"

namespace tvx {

struct ClassPainter {
  std::string_view class_name;
  // The client area (dc at the client's top-left corner, clipped to it).
  void (*paint)(HWND hwnd, gdi::DeviceContext& dc) = nullptr;
  // Drawn after the window's children, over them (clipped to the window rectangle).
  void (*after_children)(HWND hwnd, gdi::DeviceContext& dc) = nullptr;
  // The look of the border that a border style gives the window.
  gdi::theme::FieldLook (*field_look)(HWND hwnd) = nullptr;
  // Where the window's scroll bars stand; nothing for a bar without a position.
  std::optional<gdi::theme::ScrollBarLook> (*scroll_bar)(HWND hwnd, bool vertical) = nullptr;
  // What BeginPaint erases the client area with, for a window procedure that paints itself.
  COLORREF (*background)() = nullptr;  // read at each paint: the scheme may change
};

// The class's painter, or nullptr for a class the library does not draw (a host's window).
const ClassPainter* FindClassPainter(std::string_view class_name);

}  // namespace tvx
