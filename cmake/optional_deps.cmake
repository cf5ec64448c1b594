# Libraries found here beside the required ones of CMakeLists.txt: some are loaded only when first
# needed, some parts are built only when what they need is installed.

# Text in every script: HarfBuzz shapes, FriBidi orders right-to-left runs. Both are loaded when
# text first needs them (src/platform/gdi/shaping_library.h): only their headers here.
pkg_check_modules(HARFBUZZ REQUIRED harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED fribidi)
target_include_directories(tvx_objects SYSTEM PUBLIC ${HARFBUZZ_INCLUDE_DIRS} ${FRIBIDI_INCLUDE_DIRS})

# The accessibility bridge (src/platform/accessibility/atk): a module the library loads when an
# accessibility bus runs, so that the library itself links and loads nothing of ATK or GLib.
# Without libatk-bridge2.0-dev the library works the same, unseen by assistive tools.
pkg_check_modules(ATK_BRIDGE IMPORTED_TARGET atk-bridge-2.0 atk gobject-2.0 glib-2.0)
if(ATK_BRIDGE_FOUND)
  file(GLOB TVX_ATK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/accessibility/atk/*.cpp)
  add_library(tvxdlg32-atk-bridge MODULE ${TVX_ATK_SOURCES})
  target_include_directories(tvxdlg32-atk-bridge PRIVATE ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tvxdlg32-atk-bridge PRIVATE PkgConfig::ATK_BRIDGE)
  # Its own C++ runtime too: a bus running must not bring libstdc++ into a C host.
  tvx_own_runtime(tvxdlg32-atk-bridge)
  # Beside the library, in the folder the library looks in: <libdir>/tvxdlg32/.
  set_target_properties(tvxdlg32-atk-bridge PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tvxdlg32)
  install(TARGETS tvxdlg32-atk-bridge LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tvxdlg32 COMPONENT runtime)
  # Whatever builds the library builds the module too.
  add_dependencies(tvx_objects tvxdlg32-atk-bridge)
else()
  message(STATUS "atk-bridge-2.0 not found: the library is built without its accessibility bridge")
endif()

# The desktop portals' client (src/platform/present/portal/sdbus): a module on sd-bus that the
# library loads when a session bus exists and a dialog asks the desktop for its file chooser or its
# appearance. Without libsystemd-dev the library uses its own chooser and the X settings alone.
pkg_check_modules(SDBUS IMPORTED_TARGET libsystemd)
if(SDBUS_FOUND)
  file(GLOB TVX_PORTAL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/present/portal/sdbus/*.cpp)
  add_library(tvxdlg32-portal MODULE ${TVX_PORTAL_SOURCES})
  target_include_directories(tvxdlg32-portal PRIVATE ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tvxdlg32-portal PRIVATE PkgConfig::SDBUS)
  tvx_own_runtime(tvxdlg32-portal)
  set_target_properties(tvxdlg32-portal PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tvxdlg32)
  install(TARGETS tvxdlg32-portal LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tvxdlg32 COMPONENT runtime)
  add_dependencies(tvx_objects tvxdlg32-portal)
else()
  message(STATUS "libsystemd not found: the library is built without the desktop portals' client")
endif()
