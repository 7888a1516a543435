# The rooms check on small trees, one a case: each tree is three rooms, low, mid (uses low) and
# high (uses mid), with one change; the check passes or fails with the named problem.
#   cmake -DCHECK=tools/check_rooms.cmake -DWORK=folder -P rooms_check_test.cmake
cmake_minimum_required(VERSION 3.25)

# case: name, then the expected output ("holds" or a problem's text), then files as
# path=content pairs laid over the base tree; USES_<room>=... changes what a room names.
set(cases
  "as it is|holds"
  "an include of a room two below|holds|high/h.cpp=#include \"low/l.hpp\""
  "a vocabulary header below the runtime|holds|low/l.hpp=#include \"console/print_end.hpp\""
  "an include one room up|low/l.hpp:1: includes mid/m.hpp, a room low/ does not use|low/l.hpp=#include \"mid/m.hpp\""
  "an include two rooms up, from a source|low/l.cpp:2: includes high/h.hpp, a room low/ does not use|low/l.cpp=#include \"low/l.hpp\"\n#include \"high/h.hpp\""
  "an angled include up|low/l.hpp:1: includes mid/m.hpp, a room|low/l.hpp=#include <mid/m.hpp>"
  "an include by a relative path|low/l.hpp:1: includes ../mid/m.hpp by a path|low/l.hpp=#include \"../mid/m.hpp\""
  "an include by an absolute path|includes /usr/include/mid/m.hpp by a path|low/l.hpp=#include \"/usr/include/mid/m.hpp\""
  "an operation of the API below the runtime|includes console/console.hpp, an operation|mid/m.hpp=#include \"console/console.hpp\""
  "an operation of the API in a room that sees it|holds|high/h.hpp=#include \"console/console.hpp\""
  "a source no room lists|mid/extra.cpp: a source no room lists|mid/extra.cpp=// built by nobody"
  "a folder of no room|stray/ is a folder of no room|stray/s.hpp=#pragma once"
  "rooms that name each other|room low uses itself|USES_low=high"
  "a room that names an undeclared room|room mid names nowhere, which is no room|USES_mid=nowhere")

function(write_tree root overrides)
  file(REMOVE_RECURSE ${root})
  set(files "low/l.hpp=#pragma once" "low/l.cpp=#include \"low/l.hpp\""
            "mid/m.hpp=#include \"low/l.hpp\"" "mid/m.cpp=#include \"mid/m.hpp\""
            "high/h.hpp=#include \"mid/m.hpp\"" "high/h.cpp=#include \"high/h.hpp\"")
  set(USES_low "")
  set(USES_mid low)
  set(USES_high mid)
  foreach(override IN LISTS overrides)
    if(override MATCHES "^USES_([a-z]+)=(.*)$")
      set(USES_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    else()
      list(APPEND files "${override}")
    endif()
  endforeach()
  foreach(entry IN LISTS files)
    string(FIND "${entry}" "=" split)
    string(SUBSTRING "${entry}" 0 ${split} path)
    math(EXPR split "${split} + 1")
    string(SUBSTRING "${entry}" ${split} -1 content)
    string(REPLACE "\\n" "\n" content "${content}")
    file(WRITE ${root}/src/${path} "${content}\n")
  endforeach()
  file(WRITE ${root}/rooms.cmake
       "set(ROOMS low mid high)\nset(VOCABULARY print_end.hpp)\n"
       "set(ROOM_low_FOLDER low)\nset(ROOM_low_USES \"${USES_low}\")\n"
       "set(ROOM_low_SOURCES ${root}/src/low/l.cpp)\n"
       "set(ROOM_mid_FOLDER mid)\nset(ROOM_mid_USES \"${USES_mid}\")\n"
       "set(ROOM_mid_SOURCES ${root}/src/mid/m.cpp)\n"
       "set(ROOM_high_FOLDER high)\nset(ROOM_high_USES \"${USES_high}\")\n"
       "set(ROOM_high_API ON)\nset(ROOM_high_SOURCES ${root}/src/high/h.cpp)\n")
endfunction()

set(failures 0)
set(number 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields name expected)
  math(EXPR number "${number} + 1")
  set(root ${WORK}/case${number})
  write_tree(${root} "${fields}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOMS=${root}/rooms.cmake -DSOURCE=${root}/src
                          -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "\n *" " " flat "${out}")  # the message wraps its long lines
  if(expected STREQUAL "holds")
    set(good FALSE)
    if(result EQUAL 0 AND flat MATCHES "The rooms' order holds")
      set(good TRUE)
    endif()
  else()
    string(FIND "${flat}" "${expected}" found)
    set(good FALSE)
    if(NOT result EQUAL 0 AND found GREATER -1)
      set(good TRUE)
    endif()
  endif()
  if(good)
    message(STATUS "ok: ${name}")
  else()
    message(STATUS "FAILED: ${name}: expected \"${expected}\", got (exit ${result}):\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the rooms check's cases failed")
endif()
