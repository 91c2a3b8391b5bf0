# Packages made by CPack from the install rules: a Debian package on Linux,
# a ZIP for Windows from the MinGW build.
#
#   cpack --config build/CPackConfig.cmake        -> kalendro_1.0.0_amd64.deb
#   cpack --config build-win/CPackConfig.cmake    -> kalendro-1.0.0-win32.zip
#
# Binaries are stripped on the way in.

# The keyword reference beside the DLL in the ZIP (on Linux the host's
# install rules place it and the manual page).
if(WIN32 AND EXISTS ${PROJECT_SOURCE_DIR}/docs/keywords.md)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/keywords.md DESTINATION .)
endif()

set(CPACK_PACKAGE_NAME kalendro)
set(CPACK_PACKAGE_VENDOR "The Kalendro authors")
set(CPACK_PACKAGE_CONTACT "The Kalendro authors <kalendro@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  # Below the summary line, which CPack writes first.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The library, its C header, CMake package and pkg-config file, and the
kalendro command-line host with its manual page, the keyword reference and
the bash completion.")
  # The shared library needs the C and C++ runtimes; the program carries
  # the C++ runtime in itself.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1 (>= 3.0)")
endif()
include(CPack)
