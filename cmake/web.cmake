# The WebAssembly build, made with Debian's emscripten (emcmake cmake). Included by the top-level
# CMakeLists.txt in place of the native build, whose terminal, sound device and printers have
# no place in a browser.

option(WORDGAMES_TESTS "Build the tests" ON)

# Everything but platform/ (the terminal, ALSA, threads and devices) and testing/ is pure and
# must build here; a file in those rooms that the web's compiler cannot take breaks this build.
file(GLOB_RECURSE WEB_CONSOLE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/console/src/*.cpp)
list(FILTER WEB_CONSOLE_SOURCES EXCLUDE REGEX "/console/src/(platform|web_platform|testing)/")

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
  # The site: one flow, which sleeps by suspending into the page (Asyncify).
  add_compile_definitions(WORDGAMES_FLOW_SLEEP)
  file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/console/src/web_platform/*.cpp)
  list(APPEND WEB_CONSOLE_SOURCES ${WEB_PLATFORM_SOURCES})
endif()
add_library(console_pure STATIC ${WEB_CONSOLE_SOURCES})
target_include_directories(console_pure PUBLIC ${PROJECT_SOURCE_DIR}/console/include
                                        PUBLIC ${PROJECT_SOURCE_DIR}/console/src)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/console/src/frame/command_line.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS WORDGAMES_VERSION="${PROJECT_VERSION}")

if(WORDGAMES_TESTS)
  enable_testing()
  # Debian's googletest sources, built with the web's compiler; its own warnings are not ours.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gmock PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)

  # The console's tests and test helpers that need nothing of platform/ (nor the scripted runs
  # of testing/, which start programs through it) and no descriptor, process or emulated
  # terminal: the browser build has none of those.
  file(GLOB web_test_candidates CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/console/*.cpp
                                                  ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  set(web_tests)
  foreach(source IN LISTS web_test_candidates)
    file(STRINGS ${source} system_includes REGEX
         "#include (\"(platform|testing)/|<(sys/|unistd|fcntl|poll|spawn|signal|dirent|vterm|netinet))")
    if(NOT system_includes)
      list(APPEND web_tests ${source})
    endif()
  endforeach()
  add_executable(console_web_tests ${web_tests})
  target_include_directories(console_web_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(console_web_tests PRIVATE WORDGAMES_VERSION="${PROJECT_VERSION}")
  target_link_libraries(console_web_tests PRIVATE console_pure gmock gtest_main)
  # node 20 would fetch the .wasm as a URL instead of reading the file.
  find_program(NODE_EXECUTABLE node REQUIRED)
  set_property(TARGET console_web_tests PROPERTY CROSSCOMPILING_EMULATOR
               ${NODE_EXECUTABLE} --no-experimental-fetch)
  # One node for the whole program: a node start per test case would cost more than the tests.
  add_test(NAME console_web_tests COMMAND console_web_tests)
  set_tests_properties(console_web_tests PROPERTIES LABELS web)
endif()

if(NOT WORDGAMES_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/web_site.cmake)
endif()
