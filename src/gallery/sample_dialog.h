// Windows of the gallery's own: a dialog that holds every kind of control in its various states
// (checked, indeterminate, disabled, read-only, password, selected, scrolled) and a property sheet
// with two pages, so that a few pictures show the whole look. Not dialogs of the product: nothing
// calls them but the gallery.
#pragma once

namespace tvx::gallery {

// Control ids of the sample, for the gallery's scripts.
inline constexpr int kSampleComboId = 1019;

// Each runs its sample modally and returns when the script has closed it.
void ShowControlsSample();
void ShowPropertySheetSample();

}  // namespace tvx::gallery
