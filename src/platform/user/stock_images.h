// The window system's own pictures: the symbols a message box shows (error, warning, information,
// question), drawn as vectors so that they stay sharp at any scale and on paper.
#pragma once
#include <optional>

#include "platform/gdi/image.h"
#include "platform/types.h"

namespace tvx {

enum class StockImage { error, warning, information, question };

const gdi::Image& stock_image(StockImage id);
// The symbol of a system icon id (IDI_HAND...), none for another id.
std::optional<StockImage> stock_image_of_icon(int icon_id);
// The symbol of a message box style (MB_ICONERROR...), none when it asks for none.
std::optional<StockImage> message_box_image(UINT mb_style);

}  // namespace tvx
