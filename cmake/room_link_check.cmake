# add_room_link_check(LIBRARY): LIBRARY_link_check, a program of LIBRARY linked whole with only
# what LIBRARY itself links (the rooms it names), so that every call its objects make must be
# defined there: a call into a room it does not name fails to link.
function(add_room_link_check library)
  add_executable(${library}_link_check EXCLUDE_FROM_ALL
                 ${PROJECT_SOURCE_DIR}/tests/console/link_probe/empty_main.cpp)
  # Spelled out for both linkers (the web's has no CMake feature for it); the rooms it names
  # follow as libraries, so only what it needs comes from them.
  target_link_options(${library}_link_check PRIVATE -Wl,--whole-archive
                      $<TARGET_FILE:${library}> -Wl,--no-whole-archive)
  target_link_libraries(${library}_link_check PRIVATE ${library})
  # Every object kept: a call in code nothing calls yet counts too.
  target_link_options(${library}_link_check PRIVATE -Wl,--no-gc-sections)
endfunction()

# add_rooms_link_test(TEST ROOM_TARGETS...): TEST builds the link check of every room that is a
# library of objects.
function(add_rooms_link_test test)
  set(checks)
  foreach(room IN LISTS ARGN)
    get_target_property(type ${room} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      add_room_link_check(${room})
      list(APPEND checks ${room}_link_check)
    endif()
  endforeach()
  add_custom_target(${test}_checks DEPENDS ${checks})
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${test}_checks)
endfunction()
