# Every text the core builds is code page 932, as the files and result windows are.
# Sources are UTF-8; narrow string literals of the core, the batch tool, the core
# tests, the benchmarks and the fuzz targets are stored as cp932 bytes so that fixed
# widths count bytes as the files do.
#
# GCC converts the literals itself. Clang knows only UTF-8 as execution character
# set, so for clang kawax-cp932-literals writes a copy of each source and header
# under build/cp932/ with those characters as the octal escapes of their cp932
# bytes (the same iconv conversion GCC uses), and the targets compile the copies.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(KAWAX_CP932_FLAGS -finput-charset=UTF-8 -fexec-charset=CP932)
  set(KAWAX_CP932_ROOT "")
else()
  set(KAWAX_CP932_FLAGS "")
  set(KAWAX_CP932_ROOT ${CMAKE_BINARY_DIR}/cp932)
endif()

# Built in every build, so that its test runs under GCC too.
add_executable(kawax-cp932-literals ${PROJECT_SOURCE_DIR}/tools/cp932_literals/cp932_literals.cpp)

function(_kawax_cp932_path path out)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
  set(${out} ${KAWAX_CP932_ROOT}/${relative} PARENT_SCOPE)
endfunction()

# kawax_cp932(<target> [PUBLIC <dir>...] [PRIVATE <dir>...])
# Compiles the target's narrow literals as cp932, with the include folders given.
# Call it once the target has all its sources.
function(kawax_cp932 target)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  if(NOT KAWAX_CP932_ROOT)
    target_compile_options(${target} PRIVATE ${KAWAX_CP932_FLAGS})
    foreach(scope PUBLIC PRIVATE)
      if(ARG_${scope})
        target_include_directories(${target} ${scope} ${ARG_${scope}})
      endif()
    endforeach()
    return()
  endif()

  # The files to convert: the sources, the headers beside them, and every header of
  # the include folders.
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(files)
  set(converted_sources)
  foreach(source ${sources})
    if(source MATCHES "^\\$<")  # objects of another target
      list(APPEND converted_sources ${source})
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
    _kawax_cp932_path(${source} converted)
    list(APPEND files ${source})
    list(APPEND converted_sources ${converted})
    # Options given to the original (set_source_files_properties) go to the copy.
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    if(options)
      set_source_files_properties(${converted} PROPERTIES COMPILE_OPTIONS "${options}")
    endif()
    cmake_path(GET source PARENT_PATH folder)
    file(GLOB beside CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND files ${beside})
  endforeach()
  foreach(scope PUBLIC PRIVATE)
    foreach(folder ${ARG_${scope}})
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*.h)
      list(APPEND files ${headers})
      _kawax_cp932_path(${folder} converted_folder)
      target_include_directories(${target} ${scope} ${converted_folder})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES files)

  # Each file is converted by the first target that needs it; later ones wait for it.
  set(outputs)
  set(owners)
  foreach(file ${files})
    _kawax_cp932_path(${file} converted)
    string(MD5 key "${converted}")
    get_property(owner GLOBAL PROPERTY KAWAX_CP932_OWNER_${key})
    if(owner)
      list(APPEND owners ${owner})
    else()
      add_custom_command(OUTPUT ${converted}
                         COMMAND kawax-cp932-literals ${file} ${converted}
                         DEPENDS ${file} kawax-cp932-literals VERBATIM)
      set_property(GLOBAL PROPERTY KAWAX_CP932_OWNER_${key} ${target}_cp932)
      list(APPEND outputs ${converted})
    endif()
  endforeach()
  add_custom_target(${target}_cp932 DEPENDS ${outputs})
  list(REMOVE_DUPLICATES owners)
  add_dependencies(${target} ${target}_cp932 ${owners})
  set_property(TARGET ${target} PROPERTY SOURCES ${converted_sources})
endfunction()
