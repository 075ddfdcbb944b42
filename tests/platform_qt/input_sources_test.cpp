// Every input the window system gives reaches the program's windows through
// its one queue: no other code stands between the window system and the
// toolkit, or hands the toolkit input of its own around the queue.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace tesmira {
namespace {

std::string text_of(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where each door of the window system's input is allowed.
const std::map<std::string, std::set<std::string>> doors = {
    // Between the window system's events and the toolkit's.
    {R"(\binstallWindowSystemEventHandler\b)", {"platform/qt/input_queue.cpp"}},
    {R"(\bprocessWindowSystemEvent\b)", {"platform/qt/input_queue.cpp"}},
    // The window system's own events, read before the toolkit has them.
    {R"(\binstallNativeEventFilter\b)", {"platform/qt/wait_gate.cpp"}},
    // Input made up by the program and handed to the toolkit as the
    // window system's.
    {R"(\bQWindowSystemInterface::handle\w*(Key|Mouse|Wheel|Enter|Leave|Close)\w*\b)", {}},
    // A key handed to an input method.
    {R"(\bfilterEvent\s*\()", {"platform/qt/input_queue.cpp"}},
    // The keys asked for a window: those typed meanwhile wait for it.
    {R"(\b(activateWindow|requestActivate)\s*\()", {"platform/qt/wait_gate.cpp"}},
};

std::set<std::string> files_matching(const std::filesystem::path& src, const std::regex& door) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    if (std::regex_search(text_of(entry.path()), door))
      found.insert(std::filesystem::relative(entry.path(), src).generic_string());
  }
  return found;
}

TEST(input_sources, the_window_system_s_input_has_one_door_into_the_program) {
  const std::filesystem::path src = std::filesystem::path(TESMIRA_SOURCE_DIR) / "src";
  for (const auto& [door, allowed] : doors) {
    for (const std::string& file : files_matching(src, std::regex(door)))
      EXPECT_TRUE(allowed.count(file)) << file << " goes around the input queue (" << door << ")";
  }
}

// The check finds a door where it stands: a window that hands the toolkit
// a key of its own, or asks the keys for itself, is found.
TEST(input_sources, the_check_finds_a_door_around_the_queue) {
  const std::filesystem::path tree = std::filesystem::temp_directory_path() / "input_sources_check";
  std::filesystem::remove_all(tree);
  std::filesystem::create_directories(tree / "shell/qt");
  std::ofstream(tree / "shell/qt/page.cpp") << "void f(QWindow* w) {\n"
                                                "  QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyPress, 0, {});\n"
                                                "  qApp->installNativeEventFilter(&filter);\n"
                                                "  w->requestActivate();\n}\n";
  std::set<std::string> found;
  for (const auto& [door, allowed] : doors)
    for (const std::string& file : files_matching(tree, std::regex(door)))
      if (!allowed.count(file)) found.insert(door);
  std::filesystem::remove_all(tree);
  EXPECT_EQ(found.size(), 3u);
}

}  // namespace
}  // namespace tesmira
