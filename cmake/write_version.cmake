# Writes the version header and the package version file, run at every build so
# that a new commit shows in `--version` without configuring again. The files are
# rewritten only when their content changes, so an unchanged version rebuilds nothing.
#
# Inputs: SOURCE_DIR, OUTPUT_DIR, PROJECT_VERSION, GIT_EXECUTABLE (may be empty).
#
# A release is a build of the commit tagged v<PROJECT_VERSION> with no local
# changes, or a build from a source tree without git (a release tarball): its
# version is PROJECT_VERSION alone. Every other build is a development build and
# carries `git describe` after the version, so that a bug report names the commit.

set(description "")
if(GIT_EXECUTABLE)
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" describe --tags --always --dirty --match "v[0-9]*"
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE description
    ERROR_QUIET
    RESULT_VARIABLE git_status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT git_status EQUAL 0)
    set(description "")
  endif()
endif()

if(description STREQUAL "" OR description STREQUAL "v${PROJECT_VERSION}")
  set(KAWAX_VERSION "${PROJECT_VERSION}")
  set(KAWAX_PACKAGE_VERSION "${PROJECT_VERSION}")
else()
  set(KAWAX_VERSION "${PROJECT_VERSION} (${description})")
  # A Debian upstream version allows letters, digits and . + ~ only (a hyphen
  # would start the Debian revision): v5.0-3-gabc1234-dirty becomes 5.0.3.gabc1234.dirty.
  string(REGEX REPLACE "^v" "" debian_suffix "${description}")
  string(REPLACE "-" "." debian_suffix "${debian_suffix}")
  set(KAWAX_PACKAGE_VERSION "${PROJECT_VERSION}+git.${debian_suffix}")
endif()

file(CONFIGURE OUTPUT "${OUTPUT_DIR}/kawax_version.h" CONTENT [[
#pragma once
// Generated at build time from the project version and `git describe`.
namespace kawax {
inline constexpr char kVersion[] = "@KAWAX_VERSION@";
}  // namespace kawax
]] @ONLY)

file(CONFIGURE OUTPUT "${OUTPUT_DIR}/kawax_version.cmake" CONTENT [[
set(KAWAX_VERSION "@KAWAX_VERSION@")
set(KAWAX_PACKAGE_VERSION "@KAWAX_PACKAGE_VERSION@")
]] @ONLY)
