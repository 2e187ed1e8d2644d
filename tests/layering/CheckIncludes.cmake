# Checks what one target's include directories reach, with the compiler itself: each header is
# included by a one-line probe that is only preprocessed, with the target's include directories
# and nothing else. Run by ctest (see CMakeLists.txt) as
#   cmake -DCOMPILER=... -DINCLUDE_DIRS_FILE=... -DSOURCE_DIR=... -DREACHES=a,b -DHIDES=c,d -P CheckIncludes.cmake
# A header given as a path of the source tree (app/shell/window/MainWindow.h) must exist there, so that a
# renamed header cannot make its check pass by itself; the probe includes it by its file name, as
# the code does. A header the compiler finds without any include directory (in /usr/include) cannot
# be hidden by them: it is reported and not counted.
file(STRINGS ${INCLUDE_DIRS_FILE} include_dirs)
list(TRANSFORM include_dirs PREPEND -I)

# Sets result to "found" when `#include "header"` preprocesses with the given flags, "missing"
# when the compiler cannot find the header itself, and to the compiler's errors otherwise (the
# header was found, but something it includes was not).
function(preprocess header flags result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E echo "#include \"${header}\""
    COMMAND ${COMPILER} -std=c++20 -fPIC -E -x c++ - -o /dev/null ${flags}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${header}")
  if(status EQUAL 0)
    set(${result} found PARENT_SCOPE)
  elseif(errors MATCHES "^<stdin>:1:[0-9]+: fatal error: ${pattern}: No such file or directory")
    set(${result} missing PARENT_SCOPE)
  else()
    set(${result} "${errors}" PARENT_SCOPE)
  endif()
endfunction()

# The name a header is included by, after checking that a header of ours exists.
function(probe_name entry result)
  if(entry MATCHES "^(app|cli|design|engine|jpeg|protocol|renderer)/")
    if(NOT EXISTS ${SOURCE_DIR}/${entry})
      message(FATAL_ERROR "${entry} does not exist: update the check")
    endif()
    get_filename_component(entry ${entry} NAME)
  endif()
  set(${result} ${entry} PARENT_SCOPE)
endfunction()

set(failures 0)
string(REPLACE "," ";" reaches "${REACHES}")
foreach(entry ${reaches})
  probe_name(${entry} header)
  preprocess(${header} "${include_dirs}" outcome)
  if(NOT outcome STREQUAL "found")
    message(SEND_ERROR "cannot use ${entry}, which it needs: ${outcome}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
string(REPLACE "," ";" hides "${HIDES}")
foreach(entry ${hides})
  probe_name(${entry} header)
  preprocess(${header} "" outcome)
  if(NOT outcome STREQUAL "missing")
    message(STATUS "${entry} is in the compiler's own search path; include directories cannot hide it")
    continue()
  endif()
  preprocess(${header} "${include_dirs}" outcome)
  if(NOT outcome STREQUAL "missing")
    message(SEND_ERROR "reaches ${entry}, which belongs to another layer")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include check(s) failed")
endif()
