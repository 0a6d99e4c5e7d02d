# vgakit.pc (the library with the desktop host) and vgakit-headless.pc, for clients built with
# pkg-config. Their prefix is found from their own folder, so that a copy moved or unpacked
# elsewhere still points at its own files.
file(RELATIVE_PATH VGAKIT_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VGAKIT_PC_TO_PREFIX ${VGAKIT_PC_TO_PREFIX})
foreach(pc vgakit vgakit-headless)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
