# The Debian package built by `make package` (cpack -G DEB in the build folder).
# Its contents are the install rules of src/ and packaging/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kawax)
set(CPACK_PACKAGE_VENDOR "Kawax developers")
set(CPACK_PACKAGE_CONTACT "Kawax developers")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/kawax/kawax")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "river cross-section surveys: view, check, outputs and flow")
set(CPACK_PACKAGE_DESCRIPTION
"Kawax is a desktop program and batch tool for river engineers who process
periodic river cross-section surveys: open a survey, see one section at a time
as a scaled plot with its fields, edit points, check and correct legend codes
and header heights, produce longitudinal tables and reports, and compute
uniform, non-uniform and quasi-two-dimensional flow.

Every text it shows is Japanese, and its files are code page 932 (Shift-JIS),
as the surveys exchanged between offices are. The package holds the desktop
program kawax, the batch tool kawax-cli, a sample survey and the user guide.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binaries (dpkg-shlibdeps: Qt, and GDAL with its PROJ for
# the batch tool's map files); what the program loads only at run time is named
# here: the IPA fonts of the form and the printouts, Qt's own Japanese texts
# (standard buttons, the file dialog) and the SVG icon engine; for the Python
# module (kawax in Debian's Python 3), Python and numpy, pandas and matplotlib
# only suggested.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n, libqt6svg6")
if(KAWAX_PYTHON)
  # The extension is built for one minor version of Python's ABI.
  string(REGEX REPLACE "^([0-9]+)\\.([0-9]+)$" "\\2" minor "${KAWAX_PYTHON_VERSION}")
  string(REGEX REPLACE "^([0-9]+)\\.([0-9]+)$" "\\1" major "${KAWAX_PYTHON_VERSION}")
  math(EXPR next "${minor} + 1")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", python3 (>= ${KAWAX_PYTHON_VERSION}), python3 (<< ${major}.${next}), python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-pandas, python3-matplotlib")
endif()

# The package version is read when cpack runs, from the file the build wrote
# together with the binaries' version header, so that the two always agree.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackKawaxVersion.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
"include(\"${KAWAX_GENERATED_DIR}/kawax_version.cmake\")
set(CPACK_PACKAGE_VERSION \"\${KAWAX_PACKAGE_VERSION}\")
set(CPACK_DEBIAN_PACKAGE_VERSION \"\${KAWAX_PACKAGE_VERSION}\")
")

include(CPack)
