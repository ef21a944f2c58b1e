# How qv1 and qv2 reach their users: side by side in one folder, in the build tree as after
# `cmake --install`, so that leaving either finds a `qv` placed beside them; their manual pages;
# and a Debian package made by `cpack -G DEB` in the build folder.
include(GNUInstallDirs)

set_target_properties(qv1 qv2 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

install(TARGETS qv1 qv2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/man/qv1.1 ${CMAKE_SOURCE_DIR}/man/qv2.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME qv-companions)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "qv1 and qv2 maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "utilities and print programs of a flat-file database manager")
set(CPACK_PACKAGE_DESCRIPTION
    "qv1 designs and maintains databases (file setup, import, export, defaults); qv2 prints \
reports from them. Both run full-screen in an 80 x 25 text screen and share their files with \
the data-entry program qv.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs without their debugging information, as a package ships them.
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/compress_manual_pages.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (dpkg-dev) names the libraries the programs were linked with, at the versions
# they need; without it, the libraries they link on Debian 12: the C and C++ run-times and
# libtinfo (the terminal's key strings and colours).
find_program(QV_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QV_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1, libstdc++6 (>= 12), libtinfo6")
endif()
include(CPack)
