# The WebAssembly build, made with Debian's emscripten (emcmake cmake). Included by the top-level
# CMakeLists.txt in place of the native build, whose terminal, sound device and printers have
# no place in a browser.

option(WORDGAMES_TESTS "Build the tests" ON)

if(WORDGAMES_TESTS)
  # The pure rooms' tests run under node. Some drive the tune player from a second thread, as
  # the native tick timer does, so this tree is built with threads; node gives them workers.
  add_compile_options(-pthread)
  add_link_options(-pthread -sPROXY_TO_PTHREAD -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=64MB
                   -sNODERAWFS=1)
endif()
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
if(NOT WORDGAMES_TESTS)
  # The site's code is made small: a page downloads it, and the games wait on the player.
  add_compile_options(-Os)
endif()

# Every room but the native platform's (process/, terminal/, printers/, audio/, platform/: the
# terminal, ALSA, threads and devices) and testing/ is pure and must build here, with the same
# rooms and include folders as the native build; a file in those rooms that the web's compiler
# cannot take breaks this build.
include(${PROJECT_SOURCE_DIR}/console/rooms.cmake)
if(NOT WORDGAMES_TESTS)
  include(${PROJECT_SOURCE_DIR}/console/web_room.cmake)
endif()
console_rooms_describe()
add_library(console_pure INTERFACE)
foreach(room IN LISTS CONSOLE_ROOM_TARGETS)
  target_link_libraries(console_pure INTERFACE ${room})
endforeach()

if(WORDGAMES_TESTS)
  enable_testing()
  # Debian's googletest sources, built with the web's compiler; its own warnings are not ours.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gmock PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)

  # The console's tests of the pure rooms, each folder with its room's include folders, as
  # in the native build (the scripted runs of testing/ start programs through platform/).
  add_executable(console_web_tests ${PROJECT_SOURCE_DIR}/tests/support/wav_samples.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/support/recording_console.cpp)
  # Tests of descriptors (the wake-up counter's eventfd) have nothing to test here: the browser
  # build has none.
  include(${PROJECT_SOURCE_DIR}/tests/console/room_tests.cmake)
  console_room_tests(console_web_tests LINK gmock gtest WITHOUT_DESCRIPTORS)
  target_compile_definitions(console_runtime_tests PRIVATE WORDGAMES_VERSION="${PROJECT_VERSION}")
  target_include_directories(console_web_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(console_web_tests PRIVATE console_pure gmock gtest_main)
  # node 20 would fetch the .wasm as a URL instead of reading the file.
  find_program(NODE_EXECUTABLE node REQUIRED)
  set_property(TARGET console_web_tests PROPERTY CROSSCOMPILING_EMULATOR
               ${NODE_EXECUTABLE} --no-experimental-fetch)
  # One node for the whole program: a node start per test case would cost more than the tests.
  add_test(NAME console_web_tests COMMAND console_web_tests)
  # Each pure room linked whole by the web's linker with only the rooms it names.
  include(${CMAKE_CURRENT_LIST_DIR}/room_link_check.cmake)
  add_rooms_link_test(console_web_rooms_link ${CONSOLE_ROOM_TARGETS})
  set_tests_properties(console_web_tests console_web_rooms_link PROPERTIES LABELS web)
endif()

if(NOT WORDGAMES_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/web_site.cmake)
endif()
