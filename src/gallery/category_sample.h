// The quoted equipment category dialog over a sample category file of its own, so that the
// gallery shows it the same whatever the installation holds.
#pragma once

namespace tvx::gallery {

// Writes the sample file, shows the dialog over it and removes the file again.
void ShowCategorySample();

}  // namespace tvx::gallery
