# The console's tests mirror its rooms: tests/console/FOLDER holds the tests of the rooms whose
# sources are console/src/FOLDER, compiled with those rooms' include folders alone, so that a
# test reaches no room above the one it tests. The native build (tests/CMakeLists.txt) and the
# browser's (cmake/web.cmake) both take the list of rooms from the rooms they declared.
#
# console_room_tests(TARGET LINK library... [WITHOUT_DESCRIPTORS] [EVERY_FOLDER])
# Builds the tests of every declared room that has a folder of them and links them into
# TARGET; LINK names the test framework's libraries. WITHOUT_DESCRIPTORS leaves out the files
# that include the system's descriptor headers (the browser build has no descriptors).
# EVERY_FOLDER refuses a folder of tests that belongs to no room, whose tests would never run.
function(console_room_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 tests "WITHOUT_DESCRIPTORS;EVERY_FOLDER" "" "LINK")
  get_property(rooms GLOBAL PROPERTY CONSOLE_ROOMS)
  set(folders "")
  foreach(room IN LISTS rooms)
    get_property(folder GLOBAL PROPERTY CONSOLE_ROOM_${room}_FOLDER)
    list(APPEND folders ${folder})
    list(APPEND rooms_of_${folder} console_${room})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  if(tests_EVERY_FOLDER)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/tests/console
         CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/console/*)
    foreach(entry IN LISTS entries)
      file(GLOB tests_in CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/console/${entry}/*_test.cpp)
      if(tests_in AND NOT entry IN_LIST folders)
        message(FATAL_ERROR "tests/console/${entry} holds tests of no room of the console")
      endif()
    endforeach()
  endif()
  foreach(folder IN LISTS folders)
    file(GLOB candidates CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/console/${folder}/*.cpp)
    set(sources "")
    foreach(source IN LISTS candidates)
      if(tests_WITHOUT_DESCRIPTORS)
        file(STRINGS ${source} system_includes REGEX "#include <(poll|unistd|fcntl|sys/)")
        if(system_includes)
          continue()
        endif()
      endif()
      list(APPEND sources ${source})
    endforeach()
    if(NOT sources)
      continue()
    endif()
    add_library(console_${folder}_tests OBJECT ${sources})
    target_include_directories(console_${folder}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(console_${folder}_tests PRIVATE ${rooms_of_${folder}} ${tests_LINK})
    target_link_libraries(${target} PRIVATE console_${folder}_tests)
  endforeach()
endfunction()
