# The browser's platform room, in place of the native platform's rooms in the browser build
# (cmake/web.cmake). The native build declares it too, so that the rooms check reads its
# includes, but never builds it.
console_room(web_platform
             SOURCES module_programs.cpp web_asks.cpp web_handed_file.cpp web_own_files.cpp
                     web_party.cpp web_plain_lines.cpp web_reader.cpp web_run_program.cpp
                     web_tunes.cpp
             USES errors host input keys render runtime screen tune wait API)
