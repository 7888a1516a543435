/*
 * Checks text a test produced against a transcript kept on disk, or stores that text as the new
 * transcript when the environment asks for it. Raw program output is first turned into printable
 * lines, so a kept file can be read and compared line by line while control bytes and line endings
 * still count. A failed fatal assertion leaves only the function it stands in, so the caller goes
 * on after it.
 */
#include "support/kept_transcript.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace support {
namespace {

std::string PathOf(const std::string& file) {
  return std::string(WORDGAMES_TRANSCRIPTS_DIR) + "/" + file;
}

bool WritingTranscripts() {
  const char* write = std::getenv("WORDGAMES_WRITE_TRANSCRIPTS");
  return write != nullptr && std::string(write) == "1";
}

// Tests that share a transcript run side by side: each writes a file of its own and renames it
// over the kept one, so that no test reads half a file.
void Keep(const std::string& file, const std::string& text) {
  const std::string path = PathOf(file);
  const std::string written = path + ".new." + std::to_string(::getpid());
  {
    std::ofstream out(written, std::ios::binary);
    out << text;
    ASSERT_TRUE(out.good()) << "cannot write " << written;
  }
  // The block above has closed the stream before the file takes the kept name.
  std::filesystem::rename(written, path);
}

}  // namespace

// A file that cannot be opened gives an empty string, which ExpectTranscript reports as missing.
std::string KeptTranscript(const std::string& file) {
  std::ifstream in(PathOf(file), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExpectTranscript(const std::string& file, const std::string& text) {
  if (WritingTranscripts()) {
    Keep(file, text);
    return;
  }
  const std::string kept = KeptTranscript(file);
  ASSERT_FALSE(kept.empty()) << PathOf(file) << " is missing: WORDGAMES_WRITE_TRANSCRIPTS=1 "
                             << "writes it";
  ExpectSameLines(PathOf(file), kept, text);
}

void ExpectSameLines(const std::string& what, const std::string& want, const std::string& got) {
  std::istringstream want_lines(want);
  std::istringstream got_lines(got);
  std::string wanted;
  std::string found;
  for (int line = 1;; ++line) {
    // Both sides are read before either result is tested, which keeps them on the same line
    // number.
    const bool more_wanted = static_cast<bool>(std::getline(want_lines, wanted));
    const bool more_found = static_cast<bool>(std::getline(got_lines, found));
    if (!more_wanted && !more_found) break;
    ASSERT_EQ(more_wanted, more_found) << what << ":" << line << " one ends before the other";
    ASSERT_EQ(wanted, found) << what << ":" << line;
  }
  // getline takes a last line with or without its line break alike.
  EXPECT_EQ(want.ends_with('\n'), got.ends_with('\n')) << what << ": the last line break";
}

std::string ReadableOutput(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string readable;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (bytes.substr(i, 2) == "\r\n") {
      // The mark keeps blanks at a line's end visible; a lone CR or LF goes to the hex branch
      // instead.
      readable += "$\n";
      ++i;
    } else if (byte == '\\') {
      readable += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F ||
               (byte == '$' && (i + 1 == bytes.size() || bytes.substr(i + 1, 2) == "\r\n"))) {
      // A dollar sign is escaped only where it could pass for the line-end mark: "5$" before CR LF
      // gives "5\x24$", while "$5" stays as it is.
      readable += "\\x";
      readable += kHex[byte >> 4];
      readable += kHex[byte & 15];
    } else {
      readable += static_cast<char>(byte);
    }
  }
  // Output without a final CR LF ends in a line with no mark, so the two endings stay distinct.
  if (!readable.empty() && !readable.ends_with('\n')) readable += '\n';
  return readable;
}

void ExpectRedirectedOutput(const std::string& name, std::string_view bytes) {
  ExpectTranscript(name + ".redirected", ReadableOutput(bytes));
}

std::string MaskReportAddress(std::string output) {
  const std::string_view lead = "at address ";
  auto is_digit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  for (auto at = output.find(lead); at != std::string::npos; at = output.find(lead, at + 1)) {
    const std::size_t digits = at + lead.size();
    // The length test comes first to keep the indexes below in range.
    if (digits + 9 > output.size() || output[digits + 4] != ':') continue;
    bool hex = true;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 7, 8}) hex = hex && is_digit(output[digits + i]);
    // Nine characters replace nine, as in "0040:12AF", so the text keeps its length.
    if (hex) output.replace(digits, 9, "XXXX:XXXX");
  }
  return output;
}

}  // namespace support
