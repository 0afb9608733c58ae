# The cp932 literal writer of the clang builds (cmake/Cp932Literals.cmake): one
# source with every kind of literal and comment against its expected conversion,
# and the inputs it must refuse, each with the file and line named and nothing
# written.
#   cmake -DCONVERTER=... -DCASES=tests/cases/cp932-literals -DOUT=dir -P this
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

execute_process(COMMAND ${CONVERTER} ${CASES}/source.txt ${OUT}/converted.txt
                RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "conversion failed: ${error}")
endif()
file(READ ${OUT}/converted.txt converted HEX)
file(READ ${CASES}/expected.txt expected HEX)
if(NOT converted STREQUAL expected)
  file(READ ${OUT}/converted.txt converted_text)
  message(FATAL_ERROR "converted differs from expected.txt:\n${converted_text}")
endif()

set(refusals
    "raw-string.txt:3: a raw string cannot hold a non-ASCII character in cp932"
    "unterminated.txt:1: unterminated literal"
    "no-cp932.txt:1: '.+' has no cp932 bytes")
foreach(refusal ${refusals})
  string(REGEX REPLACE ":.*" "" name "${refusal}")
  execute_process(COMMAND ${CONVERTER} ${CASES}/${name} ${OUT}/${name}
                  RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 1 OR NOT error MATCHES "${refusal}" OR EXISTS ${OUT}/${name})
    message(FATAL_ERROR "${name}: expected exit 1 with \"${refusal}\", got ${status}: ${error}")
  endif()
endforeach()
