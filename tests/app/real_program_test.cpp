// The real program, started on a private X display with a window manager: it
// opens maximised, and ended the two ways a user ends it (退出 → 是, the close
// box) both run the close step and end the process with the window (at most
// 0.3 s of the program's own work and waits after it, however loaded the
// machine).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int run_exit_script(const std::string& how) {
#if defined(__SANITIZE_ADDRESS__)
  // LeakSanitizer scans the whole heap when the process ends, which takes
  // about a second in the instrumented build: the limit speaks of our own
  // teardown, so that build gets the scan's time on top of it.
  setenv("TESMIRA_EXIT_LINGER_MS", "3000", 0);
#endif
  const std::string script = std::string(TESMIRA_SOURCE_DIR) + "/tests/app/real_program_exit.sh";
  const std::string cmd = "bash '" + script + "' '" + TESMIRA_BINARY_DIR + "' " + how;
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class real_program : public ::testing::TestWithParam<const char*> {};

TEST_P(real_program, ends_with_its_window) {
  if (!std::filesystem::exists(std::string(TESMIRA_BINARY_DIR) + "/app/tesmira")) GTEST_SKIP() << "program not built";
  const int rc = run_exit_script(GetParam());
  if (rc == 77) GTEST_SKIP() << "Xvfb, openbox or xdotool missing (scripts/install-deps installs them)";
  EXPECT_EQ(rc, 0);
}

INSTANTIATE_TEST_SUITE_P(each_way, real_program, ::testing::Values("menu", "closebox"));

// The window manager sees the maximise after the pages have set the window's
// least size: a resize reaching it after the maximise would undo it.
TEST(real_program_start, opens_maximised_over_the_whole_screen) {
  if (!std::filesystem::exists(std::string(TESMIRA_BINARY_DIR) + "/app/tesmira")) GTEST_SKIP() << "program not built";
  const int rc = run_exit_script("maximised");
  if (rc == 77) GTEST_SKIP() << "Xvfb, openbox or xdotool missing (scripts/install-deps installs them)";
  EXPECT_EQ(rc, 0);
}

// Every picture of pic/ a pipe no one writes (the tabs' icons, the splash,
// the balls): each is skipped and the main window comes, and the close box
// ends it. Before, the tabs' icons waited in open() for good, no window
// came, and the hidden process held the folder's lock against every later
// start.
TEST(real_program_start, pictures_that_are_pipes_are_skipped_and_the_window_comes) {
  if (!std::filesystem::exists(std::string(TESMIRA_BINARY_DIR) + "/app/tesmira")) GTEST_SKIP() << "program not built";
  const int rc = run_exit_script("pipes");
  if (rc == 77) GTEST_SKIP() << "Xvfb, openbox or xdotool missing (scripts/install-deps installs them)";
  EXPECT_EQ(rc, 0);
}

// Un-maximised by a double click on its title bar, the main window stands
// in its frame on the screen (its title bar was above it); 数据变换, shown
// the first time after two pages were opened, stands by its frame below the
// main menu and on the screen; on a 1024 x 768 screen too, where the pages'
// least size would reach past it. Moved by the user and asked to be smaller
// than the pages let it be, it keeps its right edge and close box on the
// screen at the least size. Restored after the start's maximise and after
// the user's own by the frame's button, cycle after cycle, it stands at one
// place and size whole on the screen, not at the maximised size (1602 x 1006
// on a 1600 x 1000 screen) nor a least size that fits only the maximised
// frame (962 wide on a 960 x 720 screen).
class real_program_place : public ::testing::TestWithParam<const char*> {};

TEST_P(real_program_place, the_window_stands_by_its_frame_on_the_screen) {
  if (!std::filesystem::exists(std::string(TESMIRA_BINARY_DIR) + "/app/tesmira")) GTEST_SKIP() << "program not built";
  const int rc = run_exit_script(GetParam());
  if (rc == 77) GTEST_SKIP() << "Xvfb, openbox, xdotool or xwininfo missing (scripts/install-deps installs them)";
  EXPECT_EQ(rc, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(each_screen, real_program_place,
                         ::testing::Values("unmaximised:1280x1024", "unmaximised:1024x768", "transform:1280x1024",
                                           "transform:1024x768", "smallest:1024x768", "cycles:1600x1000",
                                           "cycles:1024x768", "cycles:960x720"));

// Two copies on one folder: the second, started while the first runs, says
// so in its box and ends writing nothing (it used to save its whole history
// over the first one's); a first copy killed with -9 blocks no later start.
TEST(real_program_second_copy, ends_at_its_box_writing_nothing_and_a_killed_copy_blocks_no_start) {
  if (!std::filesystem::exists(std::string(TESMIRA_BINARY_DIR) + "/app/tesmira")) GTEST_SKIP() << "program not built";
  const int rc = run_exit_script("second");
  if (rc == 77) GTEST_SKIP() << "Xvfb, openbox, xdotool or xwininfo missing (scripts/install-deps installs them)";
  EXPECT_EQ(rc, 0);
}

}  // namespace
