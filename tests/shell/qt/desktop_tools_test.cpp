/*
 * Runs a fake editor script through open_in_text_editor and compares the arguments it logs with
 * the file name given.
 */
#include "shell/qt/desktop_tools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/temp_folder.h"

namespace tesmira {
namespace {

// A file that cannot be opened reads as empty, so the test can poll for a log not yet written.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A stand-in editor that writes the arguments it got, one a line.
TEST(open_in_text_editor, the_file_is_one_argument_never_a_shell_line) {
  testing::temp_folder dir;
  const std::string log = dir.file("args.txt");
  const std::string editor = dir.file("mousepad");
  {
    // The inner block closes the script before it is run.
    std::ofstream s(editor);
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log << "'; done\n";
  }
  std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
  // A shell would split this name at its spaces and semicolon.
  const std::string file = dir.file("条件 $(touch x); a.txt");
  ASSERT_TRUE(open_in_text_editor(file, "/nonexistent:" + dir.path()));
  // Waits up to 100 × 20 ms, about 2 seconds, for the script's output.
  for (int i = 0; i < 100 && read_all(log).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(read_all(log), file + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("x")));
}

}  // namespace
}  // namespace tesmira
