# The site: the menu and the games in one WebAssembly module, and the page around it, in
# ${CMAKE_BINARY_DIR}/site, ready for any static web server.

# The story frame, the games' files compiled in, the story file reader, the quiz and the menu:
# the native build's own libraries, on a console whose platform is the page's. Their programs
# are not files here: the module runs each program's main.
include(GNUInstallDirs)
set(WORDGAMES_GAMES_DIR games)
function(wordgames_program target)
  set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
endfunction()
add_library(console INTERFACE)
target_link_libraries(console INTERFACE console_api $<LINK_ONLY:console_statement>
                                        $<LINK_ONLY:console_web_platform>)
add_library(console_sound INTERFACE)
target_link_libraries(console_sound INTERFACE console)
include(${PROJECT_SOURCE_DIR}/cmake/embedding.cmake)
add_subdirectory(${PROJECT_SOURCE_DIR}/text_file ${CMAKE_BINARY_DIR}/text_file)
add_subdirectory(${PROJECT_SOURCE_DIR}/games ${CMAKE_BINARY_DIR}/games)
add_subdirectory(${PROJECT_SOURCE_DIR}/stories ${CMAKE_BINARY_DIR}/stories)
add_subdirectory(${PROJECT_SOURCE_DIR}/quiz ${CMAKE_BINARY_DIR}/quiz)
add_subdirectory(${PROJECT_SOURCE_DIR}/launcher ${CMAKE_BINARY_DIR}/launcher)

# Each program's own main, under a name of its own, for the module's table of programs
# (games/game_mains.hpp).
set_property(SOURCE ${PROJECT_SOURCE_DIR}/launcher/wordgames.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS main=wordgames_main_wordgames)
foreach(game main IN ZIP_LISTS WORDGAMES_GAMES WORDGAMES_GAME_MAINS)
  set_property(SOURCE ${main} APPEND PROPERTY COMPILE_DEFINITIONS main=wordgames_main_${game})
endforeach()
set(web_main_sources ${PROJECT_SOURCE_DIR}/launcher/wordgames.cpp ${WORDGAMES_GAME_MAINS})

set(site ${CMAKE_BINARY_DIR}/site)
# Linked beside the site: the last step puts it there with its build id.
set(module ${CMAKE_BINARY_DIR}/module)
file(MAKE_DIRECTORY ${site})
add_executable(wordgames_web ${PROJECT_SOURCE_DIR}/launcher/web_module.cpp ${web_main_sources})
target_link_libraries(wordgames_web PRIVATE launcher game_stories quiz_program console
                                            console_pure)
foreach(game IN LISTS WORDGAMES_GAMES)
  target_link_libraries(wordgames_web PRIVATE ${game}_file)
endforeach()
set_target_properties(wordgames_web PROPERTIES OUTPUT_NAME wordgames SUFFIX .js
                                               RUNTIME_OUTPUT_DIRECTORY ${module})
# A blocking key wait suspends the flow into the page (Asyncify); its stack holds the menu's
# frames under a nested game's. Asyncify instruments every function that may be on the stack
# when the flow sleeps, and with exceptions that is nearly every function that calls another
# (a call that may throw goes through the page, which the analysis cannot see through). The
# functions below never sleep: they parse and format text, read the story and quiz files, or are
# the standard library's strings, streams, locales and file system, which call none of ours.
# Left out of the instrumenting, the module is a fifth smaller. A function here that did come to
# wait would break the flow at run time, so nothing that calls back into code of ours is in the
# list (not the containers, std::function, variant visiting, the tune parser, or the screen,
# whose bell waits for the music to end). The names are the functions' as the linker writes
# them, * standing for any text.
set(WORDGAMES_ASYNCIFY_NEVER_SLEEP
    stories::Parser::* quiz::Reader::* text_file::* console::HelpText*
    launcher::OutcomeMessage* launcher::OwnFileOutcomeMessage* launcher::UnstartableMessage*
    launcher::UnplayableMessage* launcher::ShelfFolders*
    std::__2::basic_string* std::__2::basic_streambuf* std::__2::basic_ostream*
    std::__2::basic_istream* std::__2::basic_ios* std::__2::ios_base*
    std::__2::istreambuf_iterator* std::__2::ostreambuf_iterator* std::__2::basic_filebuf*
    std::__2::locale* std::__2::ctype* std::__2::codecvt* std::__2::collate* std::__2::messages*
    std::__2::numpunct* std::__2::moneypunct* std::__2::num_get* std::__2::num_put*
    std::__2::__num_get* std::__2::__num_put* std::__2::time_get* std::__2::time_put*
    std::__2::__time_get* std::__2::__time_put* std::__2::money_get* std::__2::money_put*
    std::__2::__money_get* std::__2::__money_put* std::__2::__get_up_to_n_digits*
    std::__2::__fs::filesystem::* __cxxabiv1::*
    vsscanf __floatscan scanexp fmt_fp printf_core __vfprintf_internal)
list(JOIN WORDGAMES_ASYNCIFY_NEVER_SLEEP "\n" never_sleep)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/asyncify_never_sleep.txt CONTENT "${never_sleep}\n" @ONLY)
# -Os for the code (web.cmake), -O2 for the optimizer after Asyncify: -Os there came out larger.
target_link_options(wordgames_web PRIVATE
  -O2 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/asyncify_never_sleep.txt
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sEXPORTED_FUNCTIONS=_main,_wordgames_key,_wordgames_tick,_wordgames_party_word,_wordgames_party_check,_wordgames_line_character
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,UTF8ToString,HEAPU8
  --embed-file ${PROJECT_SOURCE_DIR}/stories/files@/usr/share/wordgames/stories)
set_property(TARGET wordgames_web APPEND PROPERTY LINK_DEPENDS
             ${PROJECT_SOURCE_DIR}/stories/files ${CMAKE_BINARY_DIR}/asyncify_never_sleep.txt)

# The page's tables (the frame's layout, key codes, palette, code page 437, the suffixes of the
# files of one's own), written by a program built from the console's headers and the launcher's
# file kinds and run under node.
find_program(NODE_EXECUTABLE node REQUIRED)
add_executable(web_page_tables ${PROJECT_SOURCE_DIR}/web/page_tables.cpp)
target_link_libraries(web_page_tables PRIVATE launcher console_web_platform)
add_custom_command(OUTPUT ${site}/tables.js
                   COMMAND ${NODE_EXECUTABLE} --no-experimental-fetch
                           $<TARGET_FILE:web_page_tables> > ${site}/tables.js.part
                   COMMAND ${CMAKE_COMMAND} -E rename ${site}/tables.js.part ${site}/tables.js
                   DEPENDS web_page_tables VERBATIM)

# The page and its font: code page 437 in 8 x 16 from Debian's console-data, as it ships.
set(WORDGAMES_WEB_FONT /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH
    "An 8 x 16 PSF font of 256 glyphs in code page 437 order")
file(GLOB web_page_files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/site/*)
list(REMOVE_ITEM web_page_files ${PROJECT_SOURCE_DIR}/web/site/index.html)
set(web_page_copies)
foreach(file IN LISTS web_page_files ITEMS ${WORDGAMES_WEB_FONT})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${site}/${name} DEPENDS ${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${file} ${site}/${name})
  list(APPEND web_page_copies ${site}/${name})
endforeach()
# The page's party modules (web/site/party/), in a folder of the site's own.
file(GLOB web_party_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/site/party/*.js)
foreach(file IN LISTS web_party_files)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${site}/party/${name} DEPENDS ${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${file} ${site}/party/${name})
  list(APPEND web_page_copies ${site}/party/${name})
endforeach()

# What a party loads from npm (the broker's client, the cipher, the QR code), installed from
# web/package-lock.json as it is locked; of these, the files the page's modules import (and the
# files those import) are copied into the site's lib/ folder, with their licences.
find_program(NPM_EXECUTABLE npm REQUIRED)
set(web_npm ${CMAKE_BINARY_DIR}/npm)
add_custom_command(
  OUTPUT ${web_npm}/installed
  DEPENDS ${PROJECT_SOURCE_DIR}/web/package.json ${PROJECT_SOURCE_DIR}/web/package-lock.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_npm}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/package.json
          ${PROJECT_SOURCE_DIR}/web/package-lock.json ${web_npm}
  COMMAND ${NPM_EXECUTABLE} ci --prefix ${web_npm} --omit=optional --ignore-scripts --no-audit
          --no-fund --silent
  COMMAND ${CMAKE_COMMAND} -E touch ${web_npm}/installed
  COMMENT "Installing the party's npm packages from web/package-lock.json"
  VERBATIM)
file(GLOB web_page_modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/site/*.js)
# They are served without their comments and indentation, read by Debian's JavaScript parser.
find_file(WORDGAMES_ACORN acorn/dist/acorn.js PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED DOC "Debian's node-acorn, the JavaScript parser")
add_custom_command(
  OUTPUT ${web_npm}/copied
  DEPENDS ${web_npm}/installed ${PROJECT_SOURCE_DIR}/web/party_packages.mjs
          ${PROJECT_SOURCE_DIR}/web/compact_module.mjs ${web_page_modules} ${web_party_files}
  COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/party_packages.mjs
          ${web_npm}/node_modules ${PROJECT_SOURCE_DIR}/web/site ${site} ${WORDGAMES_ACORN}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_npm}/copied
  COMMENT "Copying the party's imported package files into the site"
  VERBATIM)
list(APPEND web_page_copies ${web_npm}/copied)

get_filename_component(web_font_name ${WORDGAMES_WEB_FONT} NAME)

# The icons (the favicon and the installed site's), drawn from the font in the palette.
set(web_icon_sizes 32 192 512)
set(web_icons)
foreach(size IN LISTS web_icon_sizes)
  list(APPEND web_icons ${site}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${web_icons}
                   COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/make_icons.mjs
                           ${site}/${web_font_name} ${site}/tables.js ${site} ${web_icon_sizes}
                   DEPENDS ${PROJECT_SOURCE_DIR}/web/make_icons.mjs ${site}/${web_font_name}
                           ${site}/tables.js VERBATIM)

# Last, the module with its build id and the files that name the others by their hashes.
add_custom_command(OUTPUT ${site}/index.html ${site}/sw.js ${site}/site_files.js
                          ${site}/wordgames.wasm ${site}/wordgames.js
                   COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/finish_site.mjs ${module}
                           ${PROJECT_SOURCE_DIR}/web/site
                           ${PROJECT_SOURCE_DIR}/web/service_worker.js ${site}
                   DEPENDS wordgames_web ${module}/wordgames.wasm ${module}/wordgames.js
                           ${PROJECT_SOURCE_DIR}/web/finish_site.mjs
                           ${PROJECT_SOURCE_DIR}/web/site/index.html
                           ${PROJECT_SOURCE_DIR}/web/service_worker.js
                           ${web_page_copies} ${site}/tables.js ${web_icons} VERBATIM)
add_custom_target(web_page ALL DEPENDS ${site}/index.html)

# Installing the site is a step of its own: cmake --install build-web-site --prefix PREFIX puts
# its files in PREFIX/share/wordgames/web, for a web server to serve as they are.
install(DIRECTORY ${site}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wordgames/web
        PATTERN "*.part" EXCLUDE)
