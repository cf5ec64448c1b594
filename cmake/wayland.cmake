# The Wayland presenter (src/platform/present/wayland): built when libwayland-client, xkbcommon and
# Debian's wayland-protocols are installed. Its protocol code is generated here by wayland-scanner
# from the protocols' XML as installed, never copied into the tree. Without them the library is the
# same, with the headless and X11 presenters only.
pkg_check_modules(WAYLAND IMPORTED_TARGET wayland-client wayland-cursor xkbcommon)
pkg_check_modules(WAYLAND_PROTOCOLS wayland-protocols)
pkg_check_modules(WAYLAND_SCANNER wayland-scanner)
if(NOT WAYLAND_FOUND OR NOT WAYLAND_PROTOCOLS_FOUND OR NOT WAYLAND_SCANNER_FOUND)
  message(STATUS "wayland-client, xkbcommon or wayland-protocols not found: the library is built without its Wayland presenter")
  set(TVX_WAYLAND OFF)
  return()
endif()
set(TVX_WAYLAND ON)
pkg_get_variable(TVX_WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(TVX_WAYLAND_SCANNER wayland-scanner wayland_scanner)

set(TVX_PROTOCOL_DIR ${CMAKE_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${TVX_PROTOCOL_DIR})
set(TVX_PROTOCOL_SOURCES "")
set(TVX_PROTOCOL_HEADERS "")
# Protocols the presenter needs (REQUIRED) or uses where the compositor offers them; an optional one
# that this wayland-protocols does not have yet is left out, and the presenter is told by a definition.
function(tvx_wayland_protocol xml macro)
  set(path ${TVX_WAYLAND_PROTOCOLS_DIR}/${xml})
  get_filename_component(name ${xml} NAME_WE)
  if(NOT EXISTS ${path})
    if(macro STREQUAL "REQUIRED")
      message(FATAL_ERROR "wayland-protocols lacks ${xml}")
    endif()
    message(STATUS "wayland-protocols lacks ${xml}: the Wayland presenter goes without it")
    return()
  endif()
  add_custom_command(OUTPUT ${TVX_PROTOCOL_DIR}/${name}-client-protocol.h
    COMMAND ${TVX_WAYLAND_SCANNER} client-header ${path} ${TVX_PROTOCOL_DIR}/${name}-client-protocol.h
    DEPENDS ${path} VERBATIM)
  add_custom_command(OUTPUT ${TVX_PROTOCOL_DIR}/${name}-protocol.c
    COMMAND ${TVX_WAYLAND_SCANNER} private-code ${path} ${TVX_PROTOCOL_DIR}/${name}-protocol.c
    DEPENDS ${path} VERBATIM)
  set(TVX_PROTOCOL_SOURCES ${TVX_PROTOCOL_SOURCES} ${TVX_PROTOCOL_DIR}/${name}-protocol.c PARENT_SCOPE)
  set(TVX_PROTOCOL_HEADERS ${TVX_PROTOCOL_HEADERS} ${TVX_PROTOCOL_DIR}/${name}-client-protocol.h PARENT_SCOPE)
  if(NOT macro STREQUAL "REQUIRED")
    set(TVX_PROTOCOL_DEFINITIONS ${TVX_PROTOCOL_DEFINITIONS} ${macro} PARENT_SCOPE)
  endif()
endfunction()

tvx_wayland_protocol(stable/xdg-shell/xdg-shell.xml REQUIRED)
tvx_wayland_protocol(unstable/xdg-decoration/xdg-decoration-unstable-v1.xml REQUIRED)
tvx_wayland_protocol(unstable/xdg-foreign/xdg-foreign-unstable-v2.xml REQUIRED)
tvx_wayland_protocol(staging/xdg-activation/xdg-activation-v1.xml REQUIRED)
tvx_wayland_protocol(stable/viewporter/viewporter.xml REQUIRED)
tvx_wayland_protocol(staging/fractional-scale/fractional-scale-v1.xml REQUIRED)
tvx_wayland_protocol(unstable/primary-selection/primary-selection-unstable-v1.xml REQUIRED)
tvx_wayland_protocol(unstable/text-input/text-input-unstable-v3.xml REQUIRED)
# Newer than Debian 12's wayland-protocols: used when the installed one has them.
tvx_wayland_protocol(staging/cursor-shape/cursor-shape-v1.xml TVX_HAVE_CURSOR_SHAPE)
tvx_wayland_protocol(staging/xdg-dialog/xdg-dialog-v1.xml TVX_HAVE_XDG_DIALOG)

file(GLOB TVX_WAYLAND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/present/wayland/*.cpp)
# The generated code is the scanner's: its warnings are not ours to fix.
set_source_files_properties(${TVX_PROTOCOL_SOURCES} PROPERTIES COMPILE_OPTIONS "-w")
target_sources(tvx_objects PRIVATE ${TVX_WAYLAND_SOURCES} ${TVX_PROTOCOL_SOURCES} ${TVX_PROTOCOL_HEADERS})
target_include_directories(tvx_objects PUBLIC ${TVX_PROTOCOL_DIR})
target_compile_definitions(tvx_objects PRIVATE TVX_HAVE_WAYLAND ${TVX_PROTOCOL_DEFINITIONS})
target_link_libraries(tvx_objects PUBLIC PkgConfig::WAYLAND)
