// The pages above the chart library leave axes, polylines, issue walks, the
// cursor's return and scroll bars to it: a page that did them itself would
// repeat the choreography whose copies bred the faults the library mends.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tesmira {
namespace {

TEST(PageSources, NoPageDrawsAxesWalksTheCursorOrTouchesAScrollBarItself) {
  const char* forbidden[] = {"coord_draw_axes", "coord_plot_point", "line_to(", "QScrollBar",
                             "locate_issue",   "move_by(",         ".next()",  ".prior()",
                             "go_to(",         "walk_issue_axis"};
  const std::filesystem::path src = std::filesystem::path(TESMIRA_SOURCE_DIR) / "src";
  std::vector<std::string> found;
  int files = 0;
  for (const char* page : {"indicators", "analysis", "stats", "formulas"}) {
    if (!std::filesystem::exists(src / page)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(src / page)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      ++files;
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        for (const char* f : forbidden)
          if (line.find(f) != std::string::npos)
            found.push_back(std::filesystem::relative(e.path(), src).string() + ":" + std::to_string(n) + ": " + f);
    }
  }
  EXPECT_GT(files, 0);
  std::ostringstream all;
  for (const std::string& f : found) all << f << "\n";
  EXPECT_TRUE(found.empty()) << all.str();
}

}  // namespace
}  // namespace tesmira
