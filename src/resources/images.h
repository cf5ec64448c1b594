// The library's own pictures: the application icons, the CD picture of the drive prompt, the
// cost-basis bitmap, the about box's emblem and the message-box symbols. They are vector drawings in a flat style, drawn
// sharp at any size on screen, in snapshots and on paper.
#pragma once
#include <optional>
#include <string_view>

#include "platform/gdi/device_context.h"
#include "platform/gdi/image.h"

namespace tvx {

enum class ImageId {
  Icon130,        // icon 130: the evaluation options' icon, 32 x 32
  Icon3014,       // group icon 3014: the error list window's big icon, 32 x 32
  PictureImcTvx,  // picture "IMC_TVX": the product CD
  Bitmap3011,     // bitmap 3011: the cost basis picture, 32 x 32, 24 bits (opaque)
  PictureAboutBox,  // picture "ABOUTBOX": the about box's emblem, 48 x 48
  IconError,
  IconWarning,
  IconInformation,
  IconQuestion,
};
inline constexpr ImageId IconExclamation = ImageId::IconWarning;

const gdi::Image& library_image(ImageId id);
// A resource name as the templates write it: "#130", "130", "IMC_TVX" (case ignored).
std::optional<ImageId> find_library_image(std::string_view resource);
// The symbol of a message box style (MB_ICONERROR...), none when it asks for none.
std::optional<ImageId> message_box_image(UINT mb_style);

// Draws the picture scaled into rect (keeping its proportions, centred).
void draw_image(cairo_t* cr, ImageId id, const RECT& rect);
BOOL draw_image(gdi::DeviceContext& dc, ImageId id, const RECT& rect);

}  // namespace tvx
