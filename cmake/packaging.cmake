# Packages made by `cmake --build BUILD --target package`: a Debian package on Linux, a
# zip on Windows. The programs, the desktop file and the icons install from their own
# folders; what only a package carries is installed here.

set(CPACK_PACKAGE_NAME ruduvive)
set(CPACK_PACKAGE_VENDOR "The ruduvive developers")
set(CPACK_PACKAGE_CONTACT "The ruduvive developers <ruduvive@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check-out and check-in desk for files in shared folders")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Files dropped on the desk's list are copied into a local work folder\n"
    "and marked read-only where they came from, so that colleagues see\n"
    "they are taken. A returned file goes back over its source after safety\n"
    "checks and a time-stamped backup. A discarded one is backed up and\n"
    "released. ruduvive is the desktop window, ruduvive-cli the same\n"
    "commands from a terminal or a script.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(packaging_staging ${PROJECT_BINARY_DIR}/packaging)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ruduvive-${PROJECT_VERSION}-windows-x64)
  # Windows readers want CR LF; the texts are copied as they are otherwise.
  foreach(text README.md:README.txt LICENSE:LICENSE.txt)
    string(REPLACE ":" ";" text ${text})
    list(GET text 0 source)
    list(GET text 1 target)
    file(READ ${PROJECT_SOURCE_DIR}/${source} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${packaging_staging}/${target} "${content}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
  endforeach()
  install(FILES ${packaging_staging}/README.txt ${packaging_staging}/LICENSE.txt DESTINATION .)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The libraries come from dpkg-shlibdeps; the programs the desk starts, from here.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xdg-desktop-portal")
  # gvfs-fuse gives smb:// locations of GTK file managers the local path a drop needs.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-desktop-portal-gtk, gvfs-fuse, gvfs-backends")

  # Debian wants manuals and changelogs compressed, reproducibly (no name, no time).
  set(compressed)
  foreach(source docs/man/ruduvive-cli.1 docs/man/ruduvive.1 packaging/debian/changelog)
    get_filename_component(name ${source} NAME)
    if(name STREQUAL "changelog")
      set(name changelog.Debian)
    endif()
    add_custom_command(OUTPUT ${packaging_staging}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_staging}
      COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${source} > ${packaging_staging}/${name}.gz
      DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND compressed ${packaging_staging}/${name}.gz)
  endforeach()
  add_custom_target(ruduvive_packaging_files ALL DEPENDS ${compressed})

  install(FILES ${packaging_staging}/ruduvive-cli.1.gz ${packaging_staging}/ruduvive.1.gz
          DESTINATION share/man/man1)
  install(FILES ${packaging_staging}/changelog.Debian.gz
                ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
          DESTINATION share/doc/ruduvive)
  install(FILES ${PROJECT_SOURCE_DIR}/src/ui/cli/completion/ruduvive-cli
          DESTINATION share/bash-completion/completions)
endif()

include(CPack)
