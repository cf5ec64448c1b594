// The painting pass: each window's WM_PAINT runs with a context prepared for it (origin at its
// client area, clipped to it). A window procedure that leaves WM_PAINT to the default processing
// never calls BeginPaint; the pass then draws the window with its class's painter, so that the
// controls carry no drawing code of their own.
#include "platform/user/paint.h"

#include "platform/user/class_painters.h"
#include "platform/user/dialog_painter.h"
#include "platform/user/nonclient_painter.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

// The window whose WM_PAINT runs now, and what its handler did with the context.
struct PaintingWindow {
  HWND hwnd = nullptr;
  gdi::DeviceContext* dc = nullptr;
  RECT client{};
  const ClassPainter* painter = nullptr;
  bool begun = false;
  int saved_level = 0;
};

PaintingWindow*& painting() {
  static PaintingWindow* current = nullptr;
  return current;
}

bool& caret_phase() {
  static bool visible = true;
  return visible;
}

RECT client_rect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

const ClassPainter* painter_of(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return w ? FindClassPainter(w->class_name) : nullptr;
}

// The client area: WM_PAINT to the window, or its class's painter when the handler did not paint.
void paint_client(HWND hwnd, gdi::DeviceContext& dc) {
  PaintingWindow pass{.hwnd = hwnd, .dc = &dc, .client = client_rect(hwnd), .painter = painter_of(hwnd)};
  const int saved = dc.save_dc();
  dc.intersect_clip_rect(pass.client.left, pass.client.top, pass.client.right, pass.client.bottom);
  PaintingWindow* outer = painting();
  painting() = &pass;
  SendMessage(hwnd, WM_PAINT, 0, 0);
  painting() = outer;
  if (!pass.begun && pass.painter && pass.painter->paint && IsWindow(hwnd)) pass.painter->paint(hwnd, dc);
  dc.restore_dc(saved);
}

void paint_window(HWND hwnd, gdi::DeviceContext& dc);

// A child drawn where it lies in its parent's client area (dc's origin), clipped to its rectangle.
void paint_child(HWND child, gdi::DeviceContext& dc) {
  WindowRecord* w = FindWindowRecord(child);
  if (!w || !(w->style & WS_VISIBLE)) return;
  const RECT client = ClientAreaInWindow(*w);
  const int saved = dc.save_dc();
  dc.intersect_clip_rect(w->rect.left, w->rect.top, w->rect.right, w->rect.bottom);
  dc.offset_viewport_org(w->rect.left + client.left, w->rect.top + client.top);
  paint_window(child, dc);
  dc.restore_dc(saved);
}

// dc: the origin at the window's client area; the clip holds its rectangle (or the device).
void paint_window(HWND hwnd, gdi::DeviceContext& dc) {
  paint_client(hwnd, dc);
  if (!IsWindow(hwnd)) return;
  const ClassPainter* painter = painter_of(hwnd);
  PaintNonClient(hwnd, dc, painter);
  for (HWND child : GetChildren(hwnd)) paint_child(child, dc);
  if (painter && painter->after_children && IsWindow(hwnd)) painter->after_children(hwnd, dc);
}

}  // namespace

gdi::HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  PaintingWindow* pass = painting();
  if (!pass || pass->hwnd != hwnd || pass->begun) {
    if (ps) *ps = PAINTSTRUCT{.hdc = nullptr, .fErase = FALSE, .rcPaint = RECT{}};
    return nullptr;
  }
  pass->begun = true;
  pass->saved_level = pass->dc->save_dc();
  // The background goes first, as WM_ERASEBKGND would give it.
  if (pass->painter && pass->painter->background) pass->dc->fill_rect(pass->client, pass->painter->background());
  if (ps) *ps = PAINTSTRUCT{.hdc = pass->dc, .fErase = FALSE, .rcPaint = pass->client};
  return pass->dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  PaintingWindow* pass = painting();
  if (!pass || pass->hwnd != hwnd || !pass->begun || !ps || ps->hdc != pass->dc || pass->saved_level == 0) return;
  pass->dc->restore_dc(pass->saved_level);
  pass->saved_level = 0;
}

void PaintWindowTree(HWND top, gdi::DeviceContext& dc) {
  WindowRecord* w = FindWindowRecord(top);
  if (!w) return;
  const int saved = dc.save_dc();
  paint_window(top, dc);
  dc.restore_dc(saved);
}

void PaintWholeWindow(HWND top, gdi::DeviceContext& dc) {
  WindowRecord* w = FindWindowRecord(top);
  if (!w) return;
  const int saved = dc.save_dc();
  dc.intersect_clip_rect(0, 0, w->rect.width(), w->rect.height());
  PaintTopLevelFrame(top, dc);
  const RECT client = ClientAreaInWindow(*w);
  dc.offset_viewport_org(client.left, client.top);
  paint_window(top, dc);
  dc.restore_dc(saved);
}

void SetCaretBlinkPhase(bool visible) { caret_phase() = visible; }
bool CaretBlinkPhase() { return caret_phase(); }

}  // namespace tvx
