// Every wait with a banner goes through the one gate on input: the banner
// holds it from its show to the moment it is gone from the screen. A window
// shown painted for long work some other way, or the banner shown around
// its own show step, would let the clicks and keys of the wait run after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/qt/wait_gate.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/banner_windows.h"

namespace tesmira {
namespace {

struct banner_gate : ::testing::Test, testing::with_qt_app {};

TEST_F(banner_gate, the_banner_holds_the_gate_from_its_show_to_its_end_by_either_way) {
  scripted_dialogs boxes;
  Tf_showpic banner(boxes);
  ASSERT_FALSE(input_block::active());
  banner.show_text("正在对奖中，请稍候...");
  EXPECT_TRUE(input_block::active());
  banner.show_text({});
  EXPECT_FALSE(input_block::active());
  banner.show_text("正在载入组号，请稍候...");
  EXPECT_TRUE(input_block::active());
  banner.hide_window();
  EXPECT_FALSE(input_block::active());
}

std::string text_of(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The windows shown painted ahead of work that holds the event loop, where
// they stand; each is the banner (gated) or the splash (before any window
// that takes input stands).
TEST(banner_sources, no_wait_window_is_shown_around_the_gate) {
  const std::filesystem::path src = std::filesystem::path(TESMIRA_SOURCE_DIR) / "src";
  const std::set<std::string> painted_for_waits = {"shell/qt/banner_windows.cpp"};
  const std::regex painted(R"(\bshow_painted\s*\()");
  // The banner's own show steps, called from outside its file.
  const std::regex banner_shown(R"(\b(f_showpic|banner)\s*->\s*(show|show_window|setVisible|showNormal|raise)\s*\()");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string rel = std::filesystem::relative(entry.path(), src).generic_string();
    if (rel.rfind("platform/qt/painted_window", 0) == 0) continue;
    const std::string text = text_of(entry.path());
    if (std::regex_search(text, painted))
      EXPECT_TRUE(painted_for_waits.count(rel)) << rel << " shows a window painted for a wait around the banner's gate";
    if (rel != "shell/qt/banner_windows.cpp")
      EXPECT_FALSE(std::regex_search(text, banner_shown)) << rel << " shows the banner around its show_text";
  }
}

}  // namespace
}  // namespace tesmira
