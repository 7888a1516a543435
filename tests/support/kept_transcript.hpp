#pragma once
// The transcripts kept in tests/transcripts: what a program did, in text, held against what it
// does now. A test compares its run with its file, line by line so that a difference names its
// place; run with WORDGAMES_WRITE_TRANSCRIPTS=1, every test writes its file from the run instead,
// for a change that means to alter what a program does.

#include <string>
#include <string_view>

namespace support {

// The kept transcript `file` (a name in tests/transcripts), empty when there is none.
std::string KeptTranscript(const std::string& file);

// Compares `text` with the kept transcript `file`, or writes it there.
void ExpectTranscript(const std::string& file, const std::string& text);

// Compares `got` with `want` line by line; `what` names them in a failure.
void ExpectSameLines(const std::string& what, const std::string& want, const std::string& got);

// A program's redirected output as a transcript shows it: each CR LF is a "$" and a line break
// (the "$" shows where trailing blanks end), every other byte outside printable ASCII, a
// backslash and a "$" at a line's end are written \xHH, \\ and \x24. Output that does not
// end in CR LF ends in a line without its "$".
std::string ReadableOutput(std::string_view bytes);

// Compares redirected output with the kept transcript `name`.redirected, or writes it there.
void ExpectRedirectedOutput(const std::string& name, std::string_view bytes);

// The output with the digits of "at address XXXX:XXXX" as X where they have the report's form:
// four upper-case hexadecimal digits, a colon and four more.
std::string MaskReportAddress(std::string output);

}  // namespace support
