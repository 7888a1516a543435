# Installation and the Debian package: the menu and the games (games.list) in the prefix's games
# folder (Debian's place for games), one compressed manual page in section 6 with a link for
# each game name, the story files and the page on their format in section 5, and the player's
# guide, copyright and changelog in the doc folder.
set(WORDGAMES_PROGRAMS wordgames ${WORDGAMES_GAMES})
set(WORDGAMES_MAINTAINER "Word games maintainers <maintainers@wordgames.org>"
    CACHE STRING "Name and address of the package's maintainers")

foreach(program IN LISTS WORDGAMES_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${WORDGAMES_GAMES_DIR})
  else()
    message(WARNING "${program} is not built, so it is not installed")
  endif()
endforeach()

find_program(GZIP gzip REQUIRED)
set(packaged ${CMAKE_BINARY_DIR}/packaged)
file(MAKE_DIRECTORY ${packaged})

# Compressed as Debian wants them: the best compression, no name or time in the header.
function(wordgames_gzip source output)
  cmake_path(GET output FILENAME name)
  string(REGEX REPLACE "\\.gz$" "" plain ${packaged}/${name})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${GZIP} -9nf ${plain}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# The manual page; each game name is a link to it, which man -l follows from any folder.
set(man6 ${CMAKE_INSTALL_MANDIR}/man6)
wordgames_gzip(${PROJECT_SOURCE_DIR}/man/wordgames.6 ${packaged}/wordgames.6.gz)
set(manual_links)
foreach(program IN LISTS WORDGAMES_PROGRAMS)
  if(NOT program STREQUAL "wordgames")
    file(CREATE_LINK wordgames.6.gz ${packaged}/${program}.6.gz SYMBOLIC)
    list(APPEND manual_links ${packaged}/${program}.6.gz)
  endif()
endforeach()

# The player's guide: the README without the parts for the project's developers, which stand
# between the markers "<!-- developers -->" and "<!-- /developers -->".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
file(READ ${PROJECT_SOURCE_DIR}/README.md guide)
while(TRUE)
  string(FIND "${guide}" "<!-- developers -->" from)
  if(from EQUAL -1)
    break()
  endif()
  string(FIND "${guide}" "<!-- /developers -->" to)
  if(to LESS from)
    message(FATAL_ERROR "README.md: a developers part without its end marker")
  endif()
  string(LENGTH "<!-- /developers -->\n" marker)
  math(EXPR after "${to} + ${marker}")
  string(SUBSTRING "${guide}" 0 ${from} before)
  string(SUBSTRING "${guide}" ${after} -1 rest)
  set(guide "${before}${rest}")
endwhile()
file(WRITE ${packaged}/README.md "${guide}")

# The C++ runtime linked into the programs (the GNU C++ library and libgcc, from GCC): the
# Debian source packages they come from, and the copyright file says it.
set(WORDGAMES_RUNTIME_SOURCES "")
set(WORDGAMES_RUNTIME_COPYRIGHT "")
if(WORDGAMES_STATIC_CXX_RUNTIME AND NOT SANITIZE AND NOT WORDGAMES_FUZZERS
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  find_program(DPKG_QUERY dpkg-query)
  set(runtime_sources)
  foreach(argument -print-file-name=libstdc++.a -print-libgcc-file-name)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${argument} OUTPUT_VARIABLE archive
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(DPKG_QUERY AND EXISTS "${archive}")
      file(REAL_PATH "${archive}" archive)
      execute_process(COMMAND dpkg-query -S "${archive}" OUTPUT_VARIABLE owner
                      RESULT_VARIABLE status ERROR_QUIET)
      if(status EQUAL 0)
        string(REGEX REPLACE ":.*" "" owner "${owner}")
        execute_process(COMMAND ${DPKG_QUERY} -W "-f=\${source:Package} (= \${source:Version})"
                                ${owner} OUTPUT_VARIABLE source)
        list(APPEND runtime_sources "${source}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES runtime_sources)
  list(JOIN runtime_sources ", " WORDGAMES_RUNTIME_SOURCES)
  set(from "")
  if(WORDGAMES_RUNTIME_SOURCES)
    set(from "\n (Debian source package ${WORDGAMES_RUNTIME_SOURCES})")
  endif()
  string(CONCAT WORDGAMES_RUNTIME_COPYRIGHT
         "Comment: The programs are linked with the C++ runtime built in (-static-libstdc++\n"
         " -static-libgcc), for a faster start and less memory: each holds parts of the\n"
         " GNU C++ library and of libgcc from GCC${from},\n"
         " Copyright Free Software Foundation, Inc., under the GNU General Public License\n"
         " version 3 or later with the GCC Runtime Library Exception version 3.1, which\n"
         " allows it; see /usr/share/common-licenses/GPL-3 and\n"
         " /usr/share/doc/libstdc++6/copyright.\n")
endif()
configure_file(${PROJECT_SOURCE_DIR}/doc/copyright ${packaged}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/doc/changelog ${packaged}/changelog.in @ONLY)
wordgames_gzip(${packaged}/changelog.in ${packaged}/changelog.gz)
wordgames_gzip(${PROJECT_SOURCE_DIR}/man/wordgames-story.5 ${packaged}/wordgames-story.5.gz)
wordgames_gzip(${PROJECT_SOURCE_DIR}/man/wordgames-quiz.5 ${packaged}/wordgames-quiz.5.gz)
add_custom_target(packaged_files ALL DEPENDS ${packaged}/wordgames.6.gz ${packaged}/changelog.gz
                                             ${packaged}/wordgames-story.5.gz
                                             ${packaged}/wordgames-quiz.5.gz)

install(FILES ${packaged}/wordgames.6.gz ${manual_links} DESTINATION ${man6})
install(FILES ${packaged}/README.md ${packaged}/copyright ${packaged}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The story and quiz files that come with the games, which the menu lists after them, and the
# pages on how to write them.
file(GLOB WORDGAMES_STORY_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/stories/files/*.story
     ${PROJECT_SOURCE_DIR}/stories/files/*.quiz)
install(FILES ${WORDGAMES_STORY_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/wordgames/stories)
install(FILES ${packaged}/wordgames-story.5.gz ${packaged}/wordgames-quiz.5.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)

# cpack -G DEB
set(CPACK_PACKAGE_NAME wordgames)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word games for a room full of people")
set(CPACK_PACKAGE_DESCRIPTION
    "Fill-in-the-blank story games and a parts-of-speech quiz, with a menu to choose\n\
them, played at a terminal on a 25-row colour text screen.")
set(CPACK_PACKAGE_CONTACT "${WORDGAMES_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps finds them on Debian 12 with the versions
# their symbols need, and the terminfo library they load by name; the list stands here for a
# build without dpkg-shlibdeps, and the README gives the same.
if(WORDGAMES_STATIC_CXX_RUNTIME)
  set(WORDGAMES_DEPENDS "libasound2 (>= 1.0.16), libc6 (>= 2.35), ${WORDGAMES_TINFO_PACKAGE}")
else()
  set(WORDGAMES_DEPENDS "libasound2 (>= 1.0.16), libc6 (>= 2.35), libgcc-s1 (>= 3.0)")
  string(APPEND WORDGAMES_DEPENDS ", libstdc++6 (>= 12), ${WORDGAMES_TINFO_PACKAGE}")
endif()
# For the package's tests, which hold the package's own list against it; a sanitizer build
# links its runtimes' libraries too, which no list here names.
if(NOT SANITIZE AND NOT WORDGAMES_FUZZERS)
  file(WRITE ${packaged}/depends "${WORDGAMES_DEPENDS}\n")
else()
  file(REMOVE ${packaged}/depends)
endif()
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  # The libraries the programs really link, with the versions their symbols need, and the
  # terminfo library they load when there is a terminal to describe.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${WORDGAMES_TINFO_PACKAGE}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${WORDGAMES_DEPENDS}")
endif()
if(WORDGAMES_RUNTIME_SOURCES)
  # The C++ runtime built into the programs is Debian's, from the source package named here;
  # Built-Using says so (the newer Static-Built-Using is unknown to Debian 12's lintian). CPack
  # writes no field of this kind: it follows the section, which CPack writes as it is given.
  set(CPACK_DEBIAN_PACKAGE_SECTION "games\nBuilt-Using: ${WORDGAMES_RUNTIME_SOURCES}")
endif()
include(CPack)
