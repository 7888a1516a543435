// What a game maps of the system while it plays on a terminal: no locale files for a UTF-8
// locale, and the terminfo library only while the terminal's description is read.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/pty_session.hpp"
#include "support/temporary_folder.hpp"

namespace {

using namespace std::chrono_literals;

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything the dynamic loader reported into files named `prefix`.PID.
std::string LoaderReport(const std::filesystem::path& folder) {
  std::string report;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    report += FileText(entry.path());
  }
  return report;
}

TEST(LoadedFiles, AGameOnATerminalKeepsNoLocaleFilesAndLetsTheTerminfoLibraryGo) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    support::TemporaryFolder folder;
    support::PtySession pty(
        {.argv = {std::string(WORDGAMES_BIN_DIR) + "/motorad"},
         .environment = {std::string("LC_ALL=") + locale, "LD_DEBUG=files",
                         "LD_DEBUG_OUTPUT=" + (folder.Path() / "ld").string()}});
    ASSERT_TRUE(pty.ReadUntilContains("adjectives", 10s)) << locale;
    const std::string maps = FileText("/proc/" + std::to_string(pty.Pid()) + "/maps");
    EXPECT_EQ(maps.find("/locale"), std::string::npos) << locale << "\n" << maps;
    EXPECT_EQ(maps.find("gconv"), std::string::npos) << locale << "\n" << maps;
#ifndef WORDGAMES_TINFO_STAYS_LOADED
    EXPECT_EQ(maps.find("libtinfo"), std::string::npos) << locale << "\n" << maps;
#endif
    // It was there to read the description.
    EXPECT_NE(LoaderReport(folder.Path()).find("libtinfo"), std::string::npos) << locale;
  }
}

}  // namespace
