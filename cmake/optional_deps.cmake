# Text in every script: HarfBuzz shapes, FriBidi orders right-to-left runs. Both are loaded when
# text first needs them (src/platform/gdi/shaping_library.h): only their headers here.
pkg_check_modules(HARFBUZZ REQUIRED harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED fribidi)
target_include_directories(tvx_objects SYSTEM PUBLIC ${HARFBUZZ_INCLUDE_DIRS} ${FRIBIDI_INCLUDE_DIRS})
