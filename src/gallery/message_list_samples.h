// The message lists as the gallery shows them: a sample message file in the host's layout, the
// modal lists run on it, and the modeless error list kept alive by a host's loop until the
// gallery's script closes it.
#pragma once

namespace tvx::gallery {

void ShowErrorListSample();
void ShowScanMessagesSample();
void ShowScaleErrorsSample();

}  // namespace tvx::gallery
