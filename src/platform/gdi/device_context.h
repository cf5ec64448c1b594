// The device context: the one drawing and measuring interface that controls, dialogs and the
// printing code use, whatever the surface (screen window, image, PDF page, fixed-metric recorder).
// Methods are named after the GDI calls they stand for and answer with GDI's conventions.
// Coordinates are logical: the viewport origin is added to reach the device.
// Text is bytes in the installation code page (see code_page.h).
#pragma once
#include <string_view>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/image.h"

namespace tvx::gdi {

class DeviceContext {
 public:
  virtual ~DeviceContext() = default;

  // Fonts and measuring. select_font(nullptr) selects the context's default font; the answer is
  // the font selected before (nullptr for the default font).
  virtual HFONT select_font(HFONT font) = 0;
  virtual BOOL get_text_metrics(TextMetrics* metrics) = 0;
  // Widths of the bytes first..last (0..255) taken one by one; a UTF-8 byte >= 0x80 is no
  // character of its own and answers the average character width.
  virtual BOOL get_char_width(UINT first, UINT last, int* widths) = 0;
  virtual SIZE get_text_extent(std::string_view text) = 0;
  // Low 16 bits: width, high 16 bits: height. No positions: stops every 8 average character
  // widths; one position: stops at its multiples; more: the stops themselves.
  virtual DWORD get_tabbed_text_extent(std::string_view text, int n_tabs, const int* tabs) = 0;

  // Text output (top-left of the text cell at x, y).
  virtual BOOL text_out(int x, int y, std::string_view text) = 0;
  virtual LONG tabbed_text_out(int x, int y, std::string_view text, int n_tabs, const int* tabs,
                               int tab_origin) = 0;
  // DT_* formats; '&' marks the mnemonic unless DT_NOPREFIX. Answers the height of the text.
  virtual int draw_text(std::string_view text, RECT* rect, UINT format) = 0;
  virtual COLORREF set_text_color(COLORREF color) = 0;
  virtual COLORREF set_bk_color(COLORREF color) = 0;
  virtual int set_bk_mode(int mode) = 0;

  // Shapes.
  virtual BOOL fill_rect(const RECT& rect, COLORREF color) = 0;
  virtual BOOL frame_rect(const RECT& rect, COLORREF color) = 0;
  virtual BOOL line(POINT from, POINT to, COLORREF color, int width) = 0;
  // Antialiased shapes for the flat look: radius is the corner radius.
  virtual BOOL round_rect(const RECT& rect, int radius, const Paint& paint) = 0;
  virtual BOOL ellipse(const RECT& rect, const Paint& paint) = 0;
  BOOL circle(POINT center, int radius, const Paint& paint) {
    return ellipse({center.x - radius, center.y - radius, center.x + radius, center.y + radius}, paint);
  }
  virtual BOOL draw_image(const Image& image, const RECT& rect) = 0;

  // Clipping, in logical coordinates; answers the region type (NULLREGION...).
  virtual int intersect_clip_rect(int left, int top, int right, int bottom) = 0;
  virtual int exclude_clip_rect(int left, int top, int right, int bottom) = 0;
  virtual int get_clip_box(RECT* rect) = 0;
  virtual BOOL rect_visible(const RECT& rect) = 0;

  // State: save_dc answers the new level (> 0); restore_dc takes an absolute level or a negative
  // one counted back from the current (-1: the latest save).
  virtual int save_dc() = 0;
  virtual BOOL restore_dc(int level) = 0;
  virtual int get_device_caps(int index) = 0;

  // Viewport origin: where logical (0, 0) lies on the device. Answers the previous origin.
  virtual POINT set_viewport_org(int x, int y) = 0;
  virtual POINT offset_viewport_org(int dx, int dy) = 0;
  virtual POINT get_viewport_org() = 0;

  // Printing. start_doc answers a job id > 0; the others > 0 on success; <= 0 on failure or
  // when called out of order.
  virtual int start_doc(std::string_view document_name) = 0;
  virtual int start_page() = 0;
  virtual int end_page() = 0;
  virtual int end_doc() = 0;
  virtual int abort_doc() = 0;
};

using HDC = DeviceContext*;

}  // namespace tvx::gdi
