# The flags Debian builds its packages with, as dpkg-buildflags gives them with every hardening
# feature asked for: _FORTIFY_SOURCE, the strong stack protector, -Wformat -Werror=format-security,
# read-only relocations bound at start (-z relro -z now), position-independent executables
# (g++'s default here), and -ffile-prefix-map, which writes the source folder as "." into the
# debugging information and every __FILE__, so that builds in different folders give the same
# executables. The build folder is mapped to "." too, for a build outside the source folder.
#
# The build type keeps choosing the optimisation and the debugging information (dpkg-buildflags'
# own -g -O2 are left out). Unoptimised builds leave _FORTIFY_SOURCE out, which needs the
# optimiser; sanitizer and fuzzer builds take none of these, their runtimes have their own
# checks.
option(WORDGAMES_DEBIAN_BUILD_FLAGS
       "Build with Debian's hardening and reproducibility flags (dpkg-buildflags), as the package is"
       ON)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(WORDGAMES_DEBIAN_BUILD_FLAGS AND DPKG_BUILDFLAGS AND NOT SANITIZE AND NOT WORDGAMES_FUZZERS
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(debian_flags)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # dpkg-buildflags maps the folder it runs in: the source folder.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS}
              --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE value
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(value UNIX_COMMAND "${value}")
    set(debian_${kind} ${value})
  endforeach()
  list(REMOVE_ITEM debian_CXXFLAGS -g -O2)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(FILTER debian_CPPFLAGS EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  endif()
  add_compile_options(${debian_CPPFLAGS} ${debian_CXXFLAGS})
  if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
    # After the source folder's map, so that it wins for a build folder inside the source.
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
  endif()
  add_link_options(${debian_LDFLAGS})
  message(STATUS "Debian's build flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} ${debian_LDFLAGS}")
endif()
