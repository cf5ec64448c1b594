// The pictures an image static can name by resource ("#130", "130", "IMC_TVX"): the library's
// resources register theirs when the library is loaded, as they register their templates.
#pragma once
#include <string_view>

#include "platform/gdi/image.h"

namespace tvx {

// Registers (or replaces) the picture of a resource name; the image must outlive its use.
// Names are compared without case, and "#130" and "130" are the same resource.
void RegisterPicture(std::string_view resource, const gdi::Image& image);
// The picture of a resource name, nullptr when none is registered.
const gdi::Image* FindPicture(std::string_view resource);

}  // namespace tvx
