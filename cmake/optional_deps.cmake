# Text in every script: HarfBuzz shapes, FriBidi orders right-to-left runs (src/platform/gdi/text_shaper.h).
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
target_link_libraries(tvx_objects PUBLIC PkgConfig::HARFBUZZ PkgConfig::FRIBIDI)
