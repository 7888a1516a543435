# Turns a data file into a C++ source that holds its bytes, so that a program carries the file
# and reads none at run time. Run as a script:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DNAMESPACE=ns -DFUNCTION=Name -P embed_file.cmake
# The source defines `std::string_view ns::Name()`, the file's bytes exactly.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
# Each byte as a character literal.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
get_filename_component(name "${INPUT}" NAME)
set(text "// Made by the build from ${name}, byte for byte; do not edit.\n")
string(APPEND text "#include <string_view>\n\nnamespace ${NAMESPACE} {\n")
string(APPEND text "namespace {\nconstexpr char kBytes[${size} + 1] = {\n    ${bytes}'\\0'};\n}  // namespace\n\n")
string(APPEND text "std::string_view ${FUNCTION}() {\n  return {kBytes, ${size}};\n}\n\n}  // namespace ${NAMESPACE}\n")
# Written only when it changes, so that a build after touching the file alone compiles nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
