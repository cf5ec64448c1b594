// The product's own about box: the about-box component's default (include/tvx/aboutbox.h),
// which keeps the texts it is handed and shows them in CAboutBoxDialog.
#pragma once
#include <memory>

#include "tvx/aboutbox.h"

namespace tvx::aboutbox {

std::unique_ptr<IAboutBox> MakeProductAboutBox();

}  // namespace tvx::aboutbox
