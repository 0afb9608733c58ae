# The program's version: PROJECT_VERSION, with `git describe` appended in
# development builds (cmake/write_version.cmake says which builds are releases).
# Targets that show the version link kawax_version and include "kawax_version.h".
find_package(Git QUIET)
set(KAWAX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(KAWAX_VERSION_ARGS
  -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
  -DOUTPUT_DIR=${KAWAX_GENERATED_DIR}
  -DPROJECT_VERSION=${PROJECT_VERSION}
  -DGIT_EXECUTABLE=${GIT_EXECUTABLE}
  -P ${CMAKE_CURRENT_LIST_DIR}/write_version.cmake)

# Once now, so that the files exist for the first build and for CPack...
execute_process(COMMAND ${CMAKE_COMMAND} ${KAWAX_VERSION_ARGS})
# ...and again at every build, because a commit changes the description without
# touching any CMake file.
add_custom_target(kawax_version_files
  COMMAND ${CMAKE_COMMAND} ${KAWAX_VERSION_ARGS}
  BYPRODUCTS ${KAWAX_GENERATED_DIR}/kawax_version.h ${KAWAX_GENERATED_DIR}/kawax_version.cmake
  VERBATIM)

add_library(kawax_version INTERFACE)
target_include_directories(kawax_version INTERFACE ${KAWAX_GENERATED_DIR})
add_dependencies(kawax_version kawax_version_files)
