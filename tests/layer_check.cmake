# Fails when a source file includes a header of a layer above its own, or when a
# core file includes Qt. Run by ctest:
#   cmake -DKAWAX_SOURCE_DIR=<src folder> -P layer_check.cmake
#
# The layers of the core, bottom up, and the layers each may include besides its
# own. A folder's files may include only the folders listed for it.
set(allowed_base "")
set(allowed_model base)
set(allowed_formats base model)
set(allowed_compute base model formats)
set(allowed_session base model formats)
set(allowed_commands base model formats compute session)
# The map files through GDAL, beside compute: only the batch tool uses them.
set(allowed_gis base model formats)
set(core_layers base model formats compute session commands gis)
# The programs on top: the batch tool draws with the plot of view/ but knows
# nothing of the windows; the windows may use everything.
set(allowed_view ${core_layers})
set(allowed_cli ${core_layers} view)
set(allowed_ui ${core_layers} view)
set(allowed_app ${core_layers} view ui)
set(all_layers ${core_layers} view cli ui app)

if(NOT KAWAX_SOURCE_DIR)
  message(FATAL_ERROR "set KAWAX_SOURCE_DIR to the src folder")
endif()

file(GLOB_RECURSE files RELATIVE ${KAWAX_SOURCE_DIR}
     ${KAWAX_SOURCE_DIR}/*.h ${KAWAX_SOURCE_DIR}/*.cpp)
set(faults "")
set(checked 0)
foreach(file ${files})
  string(REGEX MATCH "^[^/]+" layer "${file}")
  if(NOT file MATCHES "/")
    continue()  # CMake files at the top of src/
  endif()
  list(FIND all_layers ${layer} known)
  if(known EQUAL -1)
    string(APPEND faults "  ${file}: folder ${layer}/ is in no layer (add it to tests/layer_check.cmake)\n")
    continue()
  endif()
  list(FIND core_layers ${layer} is_core)
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${KAWAX_SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      if(NOT header MATCHES "/")
        continue()  # a header beside the file
      endif()
      string(REGEX MATCH "^[^/]+" target "${header}")
      if(target STREQUAL layer)
        continue()
      endif()
      list(FIND allowed_${layer} ${target} ok)
      if(ok EQUAL -1)
        list(JOIN allowed_${layer} ", " below)
        string(APPEND faults "  ${file}: includes \"${header}\" (${layer}/ may include only ${below})\n")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[^>]*)>" AND NOT is_core EQUAL -1)
      string(APPEND faults "  ${file}: includes <${CMAKE_MATCH_1}>; the core stays free of Qt\n")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source files under ${KAWAX_SOURCE_DIR}")
endif()
if(faults)
  message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()
message(STATUS "${checked} files include only their own and lower layers")
