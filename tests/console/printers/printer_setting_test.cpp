// Where printer echo goes under WORDGAMES_PRINTER: a file appended to, the spooler's command fed
// one job at a time, and the printer message of the table for what cannot be printed.
#include "printers/printer_setting.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "errors/run_time_error.hpp"
#include "printers/spooler_printer.hpp"

namespace console {
namespace {

namespace fs = std::filesystem;

class PrinterSetting : public ::testing::Test {
 protected:
  PrinterSetting() {
    std::string pattern = (fs::temp_directory_path() / "wordgames-printer-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
  }
  ~PrinterSetting() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The run-time error code that writing one byte raises, or 0.
  static std::uint16_t WriteError(Printer& printer) {
    try {
      printer.Write("x");
      printer.EchoEnded();
    } catch (const RunTimeError& error) {
      return error.code;
    }
    return 0;
  }

  fs::path folder_;
};

TEST_F(PrinterSetting, APathIsCreatedAndAppendedTo) {
  const fs::path file = folder_ / "echo.txt";
  {
    auto printer = PrinterFromSetting(file.c_str());
    printer->Write("first\r\n");
    printer->EchoEnded();
    printer->Write("second");
  }
  EXPECT_EQ(Contents(file), "first\r\nsecond");
  PrinterFromSetting(file.c_str())->Write("\r\nthird\r\n");
  EXPECT_EQ(Contents(file), "first\r\nsecond\r\nthird\r\n");
}

TEST_F(PrinterSetting, WhatCannotBePrintedGivesThePrinterMessageThatFits) {
  const fs::path missing_folder = folder_ / "no-such-folder" / "echo.txt";
  const fs::path read_only = folder_ / "read-only";
  std::ofstream(read_only) << "";
  fs::permissions(read_only, fs::perms::owner_read);
  struct Case {
    std::string setting;
    std::uint16_t code;
  };
  const Case cases[] = {
      {missing_folder.string(), kDeviceUnavailable},
      {folder_.string(), kDeviceIoError},  // a folder: EISDIR
      {"/dev/full", kOutOfPaper},          // ENOSPC, as a printer port reports paper out
      {"lp -d", kDeviceUnavailable},       // no queue named
      {"lp printer", kDeviceUnavailable},
  };
  for (const Case& c : cases) {
    auto printer = PrinterFromSetting(c.setting.c_str());
    EXPECT_EQ(WriteError(*printer), c.code) << c.setting;
  }
  // As root every file opens; otherwise a file without write permission is unavailable.
  if (::geteuid() != 0) {
    auto printer = PrinterFromSetting(read_only.c_str());
    EXPECT_EQ(WriteError(*printer), kDeviceUnavailable);
  }
}

TEST_F(PrinterSetting, TheSpoolerGetsOneJobWhenEchoEndsAndAnotherAtTheEnd) {
  const fs::path first = folder_ / "first", second = folder_ / "second";
  {
    SpoolerPrinter printer({"tee", first.string()});
    printer.Write("Dear ");
    printer.Write("Blabby\r\n");
    EXPECT_FALSE(fs::exists(first));  // nothing is handed over while echo is on
    printer.EchoEnded();
    EXPECT_EQ(Contents(first), "Dear Blabby\r\n");
    printer.EchoEnded();  // nothing echoed since: no empty job
    EXPECT_EQ(Contents(first), "Dear Blabby\r\n");
  }
  {
    SpoolerPrinter printer({"tee", second.string()});
    printer.Write("Signed, Ann\r\n");
  }
  EXPECT_EQ(Contents(second), "Signed, Ann\r\n");
}

TEST_F(PrinterSetting, ASpoolerThatCannotStartOrRefusesGivesAPrinterMessage) {
  SpoolerPrinter absent({"wordgames-no-such-spooler"});
  EXPECT_EQ(WriteError(absent), kDeviceUnavailable);
  SpoolerPrinter refusing({"false"});
  EXPECT_EQ(WriteError(refusing), kDeviceIoError);
}

// At the end nothing stops the program any more: what went wrong is given back as words for
// standard error, with what the spooler said about it, and nothing when the job went through.
TEST_F(PrinterSetting, TheLastJobsFailureIsToldInWords) {
  struct Case {
    std::vector<std::string> command;
    std::string message;  // empty: printed
  };
  const fs::path printed = folder_ / "printed";
  const Case cases[] = {
      {{"tee", printed.string()}, ""},
      {{"wordgames-no-such-spooler", "-d", "office"},
       "printer echo was not printed: wordgames-no-such-spooler -d office could not be started"},
      {{"false"}, "printer echo was not printed: false refused the job"},
      {{"sh", "-c",
        "cat >/dev/null; echo; echo 'lp: The printer or class does not exist.' >&2; "
        "exit 1"},
       "printer echo was not printed: sh -c cat >/dev/null; echo; echo 'lp: The printer or class "
       "does not exist.' >&2; exit 1 refused the job:\n"
       "lp: The printer or class does not exist."},
  };
  for (const Case& c : cases) {
    SpoolerPrinter printer(c.command);
    printer.Write("Signed, Ann\r\n");
    EXPECT_EQ(printer.Finish(), c.message) << c.command[0];
    EXPECT_EQ(printer.Finish(), "") << "nothing more to hand over";
  }
  EXPECT_EQ(Contents(printed), "Signed, Ann\r\n");
}

// The spooler's text is UTF-8: the glyph of every code page 437 byte the screen showed, the
// line ends, tabs and page breaks kept, and the controls that only move the screen's cursor or
// ring its bell left out.
TEST(SpooledText, IsTheScreensGlyphsInUtf8) {
  struct Case {
    std::string_view echoed;
    std::string_view text;
  };
  const Case cases[] = {
      {"Dear Blabby\r\n", "Dear Blabby\r\n"},
      {"Zo\x89 \x9anal", "Zo\u00EB \u00DCnal"},
      {"\xc9\xcd\xbb\xb0\xdb\xe1\xfe", "\u2554\u2550\u2557\u2591\u2588\u00DF\u25A0"},
      {"\x01\x10\x1b\x7f", "\u263A\u25BA\u2190\u2302"},  // typed low codes show as glyphs
      {std::string_view("\x00\xff", 2), " \u00A0"},
      {"a\tb\x0c\r\n", "a\tb\x0c\r\n"},
      {"a\x07\x0b\x1c\x1d\x1e\x1f"
       "b",
       "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpoolerPrinter::SpooledText(c.echoed), c.text) << c.echoed;
}

TEST_F(PrinterSetting, TheSpoolerIsHandedUtf8) {
  const fs::path job = folder_ / "job";
  {
    SpoolerPrinter printer({"tee", job.string()});
    printer.Write("Zo\x89 ");
    printer.Write("\x9anal\r\n");
  }
  EXPECT_EQ(Contents(job), "Zo\u00EB \u00DCnal\r\n");
}

// A spooler that ends without reading its job: the rest of the job has nowhere to go, and
// whoever uses the printer (here a test that leaves SIGPIPE as it is) gets the message, not
// the signal.
TEST_F(PrinterSetting, ASpoolerThatEndsBeforeReadingTheJobGivesAPrinterMessage) {
  SpoolerPrinter refusing({"false"});
  refusing.Write(std::string(4 << 20, 'x'));  // more than any pipe holds
  std::uint16_t code = 0;
  try {
    refusing.EchoEnded();
  } catch (const RunTimeError& error) {
    code = error.code;
  }
  EXPECT_EQ(code, kDeviceIoError);
}

TEST(PrinterSettingWords, SplitAtEveryRunOfBlanks) {
  struct Case {
    std::string_view setting;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {" \t\n", {}},
      {"lp", {"lp"}},
      {"lp -d office", {"lp", "-d", "office"}},
      {"  lp\t-d   office \r\n", {"lp", "-d", "office"}},
      {"lp\v-d\foffice", {"lp", "-d", "office"}},
      {"/tmp/echo.txt", {"/tmp/echo.txt"}},
      {"a;b  c|d", {"a;b", "c|d"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingWords(c.setting), c.words) << c.setting;
}

// Blanks around and between the words still name the spooler, and a queue is handed to it.
TEST(PrinterSettingWords, TheSpoolerIsNamedWhateverTheBlanks) {
  for (const char* setting : {"lp", " lp ", "lp -d office", "\tlp  -d\toffice\n"}) {
    EXPECT_NE(dynamic_cast<SpoolerPrinter*>(PrinterFromSetting(setting).get()), nullptr) << setting;
  }
  EXPECT_EQ(dynamic_cast<SpoolerPrinter*>(PrinterFromSetting(" lp\t-d ").get()), nullptr);
}

// The value is split into words and never read by a shell: its metacharacters do nothing.
TEST_F(PrinterSetting, TheSettingIsNoShellCommand) {
  const fs::path marker = fs::current_path() / "wordgames-shell-ran";
  fs::remove(marker);
  const std::string setting = (folder_ / "echo.txt;touch wordgames-shell-ran").string();
  PrinterFromSetting(setting.c_str())->Write("x");
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(Contents(setting), "x");
}

}  // namespace
}  // namespace console
