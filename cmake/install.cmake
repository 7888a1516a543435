# Installation and the Debian package: the menu and the six games in the prefix's games
# folder (Debian's place for games), one manual page in section 6 with a page for each game
# name that points to it.
include(GNUInstallDirs)

set(WORDGAMES_PROGRAMS wordgames gramlet trekfoot motorad jobsheet woo blabby)
set(WORDGAMES_GAMES_DIR games CACHE STRING "Folder, under the prefix, for the menu and the games")

foreach(program IN LISTS WORDGAMES_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${WORDGAMES_GAMES_DIR})
  else()
    message(WARNING "${program} is not built, so it is not installed")
  endif()
endforeach()

set(man6 ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/man/wordgames.6 DESTINATION ${man6})
foreach(program IN LISTS WORDGAMES_PROGRAMS)
  if(NOT program STREQUAL "wordgames")
    set(page ${CMAKE_BINARY_DIR}/man/${program}.6)
    file(WRITE ${page} ".so man6/wordgames.6\n")
    install(FILES ${page} DESTINATION ${man6})
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB
set(CPACK_PACKAGE_NAME wordgames)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word games for a room full of people")
set(CPACK_PACKAGE_DESCRIPTION
    "Five fill-in-the-blank story games and a parts-of-speech quiz, with a menu to\n\
choose them, played at a terminal on a 25-row colour text screen.")
set(CPACK_PACKAGE_CONTACT "Word games developers <wordgames@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  # The libraries the programs really link, with the versions their symbols need.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  if(WORDGAMES_STATIC_CXX_RUNTIME)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libasound2 (>= 1.0.16), libc6 (>= 2.34)")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libasound2 (>= 1.0.16), libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12)")
  endif()
endif()
include(CPack)
