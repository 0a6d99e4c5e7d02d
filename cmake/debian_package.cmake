# The Debian package vgakit-dev, made from a build folder with `cpack -G DEB`: everything that
# `cmake --install` puts under /usr. Its Depends name what a client needs to build against it
# (the system libraries' headers, the compilers vgakit-cc calls, Python for vgakit-cc), and
# dpkg-shlibdeps adds the libraries that the installed programs load.
set(CPACK_PACKAGE_NAME vgakit-dev)
set(CPACK_PACKAGE_VENDOR "The vgakit developers")
set(CPACK_PACKAGE_CONTACT "The vgakit developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "256-colour VGA toolkit for mode 13h on an emulated PC (static libraries and tools)")
set(CPACK_PACKAGE_DESCRIPTION
    "The toolkit's C headers and static libraries with the desktop and headless hosts, their\
 CMake and pkg-config packages, vgakit-cc, which builds DOS C programs of the period\
 unchanged, and the picture tool vgapic.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-dev, libpng-dev, libgif-dev, libx11-dev, libxext-dev, libadplug-dev, gcc, g++, python3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cmake, pkg-config")
# vgakit-cc builds inline assembly with clang.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "clang")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
