# The console's rooms, each a library that names the rooms it uses. A room's sources see only
# its own folder and the folders of the rooms it uses (and theirs), each through a folder of
# the build that holds that one room, so an include that runs up the rooms fails to compile.
# tools/check_rooms.cmake checks what the include paths cannot see; README.md draws the order.
# This file declares the pure rooms, for the native build (CMakeLists.txt, which adds the
# platform's rooms) and the browser's (cmake/web.cmake, which puts its own in their place).

set(CONSOLE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CONSOLE_ROOMS_DIR ${CMAKE_CURRENT_BINARY_DIR}/console_rooms)
set_property(GLOBAL PROPERTY CONSOLE_ROOMS "")

# The types the rooms below the runtime speak in, from the programs' API: only these headers of
# include/console, so the operations (console.hpp and the others) are out of their reach.
set(CONSOLE_VOCABULARY cp437.hpp input_field.hpp key_event.hpp print_end.hpp)
file(REMOVE_RECURSE ${CONSOLE_ROOMS_DIR}/vocabulary)
file(MAKE_DIRECTORY ${CONSOLE_ROOMS_DIR}/vocabulary/console)
foreach(header IN LISTS CONSOLE_VOCABULARY)
  file(CREATE_LINK ${CONSOLE_DIR}/include/console/${header}
       ${CONSOLE_ROOMS_DIR}/vocabulary/console/${header} SYMBOLIC)
endforeach()
add_library(console_vocabulary INTERFACE)
target_include_directories(console_vocabulary INTERFACE ${CONSOLE_ROOMS_DIR}/vocabulary)
# The whole API, for the frame, the platform and the programs.
add_library(console_api INTERFACE)
target_include_directories(console_api INTERFACE ${CONSOLE_DIR}/include)

# console_room(NAME [FOLDER folder] [SOURCES file...] [USES room...] [API])
# A room of src/FOLDER (FOLDER defaults to NAME), built as console_NAME. USES names the rooms
# its files include; API gives it the whole public API rather than its vocabulary.
function(console_room name)
  cmake_parse_arguments(PARSE_ARGV 1 room "API" "FOLDER" "SOURCES;USES")
  if(NOT room_FOLDER)
    set(room_FOLDER ${name})
  endif()
  set(root ${CONSOLE_ROOMS_DIR}/${name})
  # Only the link is made again: the folder it points to is the room's source.
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CONSOLE_DIR}/src/${room_FOLDER} ${root}/${room_FOLDER} SYMBOLIC)
  set(target console_${name})
  if(room_SOURCES)
    list(TRANSFORM room_SOURCES PREPEND ${CONSOLE_DIR}/src/${room_FOLDER}/)
    add_library(${target} STATIC ${room_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
  foreach(used IN LISTS room_USES)
    if(NOT TARGET console_${used})
      message(FATAL_ERROR "console room ${name} uses ${used}, which is not a room below it")
    endif()
    target_link_libraries(${target} ${scope} console_${used})
  endforeach()
  if(room_API)
    target_link_libraries(${target} ${scope} console_api)
  else()
    target_link_libraries(${target} ${scope} console_vocabulary)
  endif()
  # For the rooms check: each room's folder and the rooms it names.
  set_property(GLOBAL APPEND PROPERTY CONSOLE_ROOMS ${name})
  set_property(GLOBAL PROPERTY CONSOLE_ROOM_${name}_FOLDER ${room_FOLDER})
  set_property(GLOBAL PROPERTY CONSOLE_ROOM_${name}_USES "${room_USES}")
  set_property(GLOBAL PROPERTY CONSOLE_ROOM_${name}_API ${room_API})
  set_property(GLOBAL PROPERTY CONSOLE_ROOM_${name}_SOURCES "${room_SOURCES}")
endfunction()

# From the bottom up: a room can name only rooms declared before it.
console_room(errors SOURCES run_time_error.cpp)
console_room(streams)
console_room(wait)
console_room(screen SOURCES cp437.cpp text_screen.cpp USES errors)
console_room(keys SOURCES edit_keys.cpp key_decoder.cpp key_queue.cpp key_router.cpp
             USES screen wait)
console_room(tune
             SOURCES note_queue.cpp square_wave.cpp tune_arithmetic.cpp tune_parser.cpp
                     tune_player.cpp
             USES errors wait)
console_room(render
             SOURCES plain_terminal_output.cpp terminal_capabilities.cpp terminal_frame.cpp
                     terminal_renderer.cpp
             USES screen streams)
console_room(input
             SOURCES field_conversion.cpp line_editor.cpp line_input.cpp numeric_entry.cpp
             USES errors keys screen streams)
console_room(runtime
             SOURCES command_line.cpp console_api.cpp console_runtime.cpp melody_check.cpp
                     program_menu.cpp
             USES errors input keys render screen streams tune wait API)
# What every platform does the same way around its own devices: the run of one program with
# its internal-error guard, and the tune player on the platform's tick timer and tone generator.
console_room(host SOURCES program_run.cpp tune_service.cpp USES runtime tune wait API)
# The programs' statements and their runner, written over the public API alone: above the
# rooms. It calls the operations the runtime defines, so it links the runtime, without its folders.
console_room(statement SOURCES ask_observer.cpp statement.cpp API)
target_link_libraries(console_statement PUBLIC $<LINK_ONLY:console_runtime>)
# --version tells the project's version.
set_property(SOURCE ${CONSOLE_DIR}/src/runtime/command_line.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS WORDGAMES_VERSION="${PROJECT_VERSION}")

# Writes what the rooms check reads (each room's folder, the rooms it names, whether it sees
# the whole API, its sources) and sets CONSOLE_ROOM_TARGETS, once every room is declared.
function(console_rooms_describe)
  get_property(rooms GLOBAL PROPERTY CONSOLE_ROOMS)
  set(targets "")
  set(description "set(ROOMS ${rooms})\nset(VOCABULARY ${CONSOLE_VOCABULARY})\n")
  foreach(room IN LISTS rooms)
    list(APPEND targets console_${room})
    foreach(field FOLDER USES API SOURCES)
      get_property(value GLOBAL PROPERTY CONSOLE_ROOM_${room}_${field})
      string(APPEND description "set(ROOM_${room}_${field} \"${value}\")\n")
    endforeach()
  endforeach()
  set(CONSOLE_ROOM_TARGETS ${targets} PARENT_SCOPE)
  file(GENERATE OUTPUT ${CONSOLE_ROOMS_DIR}/rooms.cmake CONTENT "${description}")
endfunction()
