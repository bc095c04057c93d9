# ruduvive_version: an interface target whose include folder holds ruduvive_version.h,
# the project's version for the programs' --version and their Windows resources.
if(PROJECT_VERSION_PATCH STREQUAL "")
  set(RUDUVIVE_VERSION_PATCH 0)
else()
  set(RUDUVIVE_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/ruduvive_version.h.in
               ${PROJECT_BINARY_DIR}/generated/ruduvive_version.h @ONLY)
add_library(ruduvive_version INTERFACE)
target_include_directories(ruduvive_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
