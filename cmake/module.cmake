# A library of this project: installed as libvgakit_<name>.a, its headers under
# include/vgakit/<folder>/, so that clients write <folder>/<header>.h as the build tree does and
# no name clashes with another package's.
set(VGAKIT_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vgakit)
function(vgakit_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  add_library(vgakit::${name} ALIAS ${name})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME vgakit_${name})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${VGAKIT_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  if(CMAKE_INTERPROCEDURAL_OPTIMIZATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Machine code beside gcc's own, so that clients link the installed archives without
    # link-time optimization or with another compiler.
    target_compile_options(${name} PRIVATE -ffat-lto-objects)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  install(TARGETS ${name} EXPORT vgakitTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${ARG_HEADERS} DESTINATION ${VGAKIT_INSTALL_INCLUDEDIR}/${folder})
endfunction()

# A manual page of the current folder, with the project's version, installed to share/man/man1.
function(vgakit_manual_page page)
  configure_file(${page} ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
