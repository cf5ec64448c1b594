// HarfBuzz and FriBidi, loaded on the first text that needs shaping or bidirectional ordering:
// linking them would load them and what they pull in (GLib among others) into every process at
// start, while most dialogs show text that needs neither. Without them, text is drawn
// character by character, left to right, as plain text always is.
#pragma once
#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

namespace tvx::gdi {

#define TVX_SHAPING_FUNCTIONS(X)                                                                          \
  X(hb_buffer_add_utf8) X(hb_buffer_clear_contents) X(hb_buffer_create) X(hb_buffer_get_glyph_infos)       \
  X(hb_buffer_get_glyph_positions) X(hb_buffer_set_direction) X(hb_buffer_set_language)                   \
  X(hb_buffer_set_script) X(hb_face_destroy) X(hb_font_create) X(hb_font_set_scale)                       \
  X(hb_ft_face_create_referenced) X(hb_language_get_default) X(hb_shape) X(hb_unicode_funcs_get_default)  \
  X(hb_unicode_general_category) X(hb_unicode_script) X(fribidi_get_bidi_type) X(fribidi_get_bracket_types) \
  X(fribidi_get_par_embedding_levels_ex)

struct ShapingLibrary {
#define TVX_SHAPING_MEMBER(name) decltype(&::name) name = nullptr;
  TVX_SHAPING_FUNCTIONS(TVX_SHAPING_MEMBER)
#undef TVX_SHAPING_MEMBER

  // Both libraries with every function found, loaded on the first call; nullptr when they cannot be.
  static const ShapingLibrary* get();
};

}  // namespace tvx::gdi
