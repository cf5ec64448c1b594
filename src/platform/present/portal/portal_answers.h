// What the portals' answers mean to the window system: the appearance keys, and the file
// chooser's request and Response, translated both ways.
#pragma once
#include <string>
#include <string_view>

#include "platform/present/portal/portal_module.h"
#include "platform/user/appearance.h"
#include "platform/user/desktop_chooser.h"

namespace tvx::portal {

DesktopAppearance AppearanceOf(const AppearanceReply& reply);

// The portal's call for the request; parent_window names the owner as the portals do ("x11:1a").
FileChooserCall CallFor(const DesktopFileRequest& request, std::string parent_window);

// The answer the dialog can use: a local path from a file:// URI; a URI of another scheme, or a
// path of the document portal (a copy the host cannot treat as a folder of its installation),
// is refused with a message.
DesktopFileAnswer AnswerOf(const FileChooserReply& reply);

// The print dialog's answer: the paper as the page stands (turned for landscape).
DesktopPrintSetup SetupOf(const PrintSetupReply& reply);

// The path a file:// URI names (percent escapes decoded); empty for another scheme or a host
// other than this one.
std::string PathOfFileUri(std::string_view uri);

}  // namespace tvx::portal
