// The real program's start beside what may stand under the name
// tesmira.lock, on a private X display with a window manager
// (folder_lock_start.sh): a lock that is empty, of garbage, a folder, a link
// or another computer's, a copy of a running folder, a file system that
// refuses locks (before and after a kill -9), a read-only folder and a root
// run's lock as an ordinary user all start to the main window (each was
// refused for good, saying another copy ran); on a full disk the second
// copy is refused beside the first (both ran, and the second's save lost
// the first one's draw); the start syncs nothing of the lock to the disk
// (it held the main window back under other disk writes); a program closed
// by the user removes its lock file, and leaves a pipe or a device of that
// name where it stood; a start refused after the running copy's lock file
// was deleted leaves none behind; a copy whose folder was renamed while it ran
// saves at exit into its own folder, not into the new one of the old name
// that another copy runs on, and removes its lock file from its own folder
// (it was left there), not the other copy's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int run_lock_script(const std::string& how) {
  const std::string script = std::string(TESMIRA_SOURCE_DIR) + "/tests/app/folder_lock_start.sh";
  const std::string cmd = "bash '" + script + "' '" + TESMIRA_BINARY_DIR + "' " + how;
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class real_program_lock : public ::testing::TestWithParam<const char*> {};

TEST_P(real_program_lock, starts_as_checked) {
  if (!std::filesystem::exists(std::string(TESMIRA_BINARY_DIR) + "/app/tesmira")) GTEST_SKIP() << "program not built";
  const int rc = run_lock_script(GetParam());
  if (rc == 77) GTEST_SKIP() << "Xvfb, openbox, xdotool or setpriv missing (scripts/install-deps installs them)";
  if (rc == 78) GTEST_SKIP() << "cannot mount a tmpfs or become another user here";
  EXPECT_EQ(rc, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(each_case, real_program_lock,
                         ::testing::Values("empty", "garbage", "folder", "link", "foreign", "copy", "nolocks",
                                           "readonly", "rootlock", "fulldisk", "nosync", "ends", "pipe", "device",
                                           "deleted", "moved"));

}  // namespace
