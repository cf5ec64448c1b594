// The library's own pictures: the application icons, the CD picture of the drive prompt, the
// cost-basis bitmap and the about box's emblem. They are vector drawings in a flat style, drawn
// sharp at any size on screen, in snapshots and on paper. (The message-box symbols are the
// window system's: platform/user/stock_images.h.)
#pragma once
#include "platform/gdi/image.h"

namespace tvx {

enum class ImageId {
  Icon130,          // icon 130: the evaluation options' icon, 32 x 32
  Icon3014,         // group icon 3014: the error list window's big icon, 32 x 32
  PictureImcTvx,    // picture "IMC_TVX": the product CD
  Bitmap3011,       // bitmap 3011: the cost basis picture, 32 x 32, 24 bits (opaque)
  PictureAboutBox,  // picture "ABOUTBOX": the about box's emblem, 48 x 48
};

const gdi::Image& library_image(ImageId id);
// Registers every picture under the resource name the templates write ("#130", "IMC_TVX").
void RegisterLibraryPictures();

}  // namespace tvx
