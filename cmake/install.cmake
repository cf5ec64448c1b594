# What `cmake --install` puts where (GNUInstallDirs): the library with its SONAME and development
# link, the public headers, the two programs, a pkg-config file and a CMake package (both
# relocatable), the man pages, the docs and the example installation.
include(CMakePackageConfigHelpers)

# The programs find the library beside them in the build tree and in ../lib after a relocatable
# install; a distribution package turns this off (CMAKE_SKIP_INSTALL_RPATH).
file(RELATIVE_PATH tvx_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
foreach(program tvxdlg demo-host)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${tvx_bin_to_lib}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  endif()
endforeach()

install(TARGETS tvxdlg32 EXPORT tvxdlg32Targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development)
# Only the headers of the interface the library exports; the others describe internal components.
install(FILES ${CMAKE_SOURCE_DIR}/include/tvxdlg32.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(FILES ${CMAKE_SOURCE_DIR}/include/tvx/api.h ${CMAKE_SOURCE_DIR}/include/tvx/lists.h
  ${CMAKE_SOURCE_DIR}/include/tvx/host.h ${CMAKE_SOURCE_DIR}/include/tvx/automation.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tvx COMPONENT development)

# pkg-config: the prefix is found from the .pc file's own place, so the tree can be moved. The
# paths are joined without "//" or "/./" (pkg-config hands them to the compiler as written).
function(tvx_pc_path out base from to)
  cmake_path(SET from NORMALIZE "${from}")
  cmake_path(SET to NORMALIZE "${to}")
  file(RELATIVE_PATH relative "${from}" "${to}")
  string(REGEX REPLACE "/+$" "" relative "${relative}")
  if(relative STREQUAL "" OR relative STREQUAL ".")
    set(${out} "${base}" PARENT_SCOPE)
  else()
    set(${out} "${base}/${relative}" PARENT_SCOPE)
  endif()
endfunction()
tvx_pc_path(tvx_pc_prefix "\${pcfiledir}" ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
tvx_pc_path(tvx_pc_libdir "\${prefix}" ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
tvx_pc_path(tvx_pc_includedir "\${prefix}" ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/tvxdlg32.pc.in ${CMAKE_BINARY_DIR}/tvxdlg32.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tvxdlg32.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

# CMake: find_package(tvxdlg32 CONFIG) gives tvxdlg32::tvxdlg32.
set(tvx_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tvxdlg32)
install(EXPORT tvxdlg32Targets NAMESPACE tvxdlg32:: DESTINATION ${tvx_cmake_dir} COMPONENT development)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/tvxdlg32Config.cmake.in
  ${CMAKE_BINARY_DIR}/tvxdlg32Config.cmake INSTALL_DESTINATION ${tvx_cmake_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/tvxdlg32ConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/tvxdlg32Config.cmake ${CMAKE_BINARY_DIR}/tvxdlg32ConfigVersion.cmake
  DESTINATION ${tvx_cmake_dir} COMPONENT development)

# Man pages, from their scdoc sources when scdoc is there.
find_program(SCDOC scdoc)
if(SCDOC)
  foreach(page tvxdlg.1 demo-host.1 tvxdlg32.3)
    string(REGEX REPLACE ".*\\." "" section ${page})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${SCDOC} < ${CMAKE_SOURCE_DIR}/docs/man/${page}.scd > ${CMAKE_BINARY_DIR}/man/${page}
      DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${page}.scd VERBATIM)
    list(APPEND tvx_man_pages ${CMAKE_BINARY_DIR}/man/${page})
    install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT programs)
  endforeach()
  add_custom_target(man ALL DEPENDS ${tvx_man_pages})
else()
  message(STATUS "scdoc not found: the man pages are not built")
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT development
  PATTERN "man" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tvxdlg32/examples
  COMPONENT programs)
