# What an installed tree holds beside the programs, the desktop file, the metainfo and the
# icons (which install from their own folders): on Linux the manuals and the bash
# completion, which the Debian package of debian/ takes from `cmake --install`; on Windows
# the texts of the zip that CPack makes (`cmake --build BUILD --target package`).

if(NOT WIN32)
  # Every manual in docs/man/ as it is; the package's dh_compress compresses them.
  file(GLOB manuals CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.1)
  install(FILES ${manuals} DESTINATION share/man/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/src/ui/cli/completion/ruduvive-cli
          DESTINATION share/bash-completion/completions)
  return()
endif()

set(CPACK_PACKAGE_NAME ruduvive)
set(CPACK_PACKAGE_VENDOR "The ruduvive developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check-out and check-in desk for files in shared folders")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ruduvive-${PROJECT_VERSION}-windows-x64)

# Windows readers want CR LF; the texts are copied as they are otherwise.
set(packaging_staging ${PROJECT_BINARY_DIR}/packaging)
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

include(CPack)
