#pragma once
// State that only the program's windows share: set by the main window's
// creation step and first showing, read by the draw-data window, the notice
// popup, the condition panel and the value-choice dialogs. It lives beside
// app_context (one per run, one per test), so the logic below the windows
// never sees it; a rule that needs a piece of it takes that piece as a
// parameter.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

struct shell_state {
  // The indicator analysis window's number-class table: name, number of
  // classes, first column (8 default entries, fill_component_table).
  struct component_entry {
    std::string name;
    std::int32_t classes = 0;
    std::int32_t first_column = 0;
  };
  std::vector<component_entry> component_table;

  // The screen size that dialogs centre themselves with.
  std::int32_t screen_width = 1024;
  std::int32_t screen_height = 768;

  // What a value picker is choosing values for: the key of a classic slot,
  // or (with the key empty) the formula of a custom indicator. The 过滤助手
  // of the value dialogs analyses it.
  std::string analysed_indicator_code;
  std::string analysed_formula;

  // Fields 1 .. 7 of the latest draw: the 差值 and 和值 pickers offer their
  // current value from it.
  std::array<std::uint8_t, 7> latest_draw{};
};

}  // namespace tesmira
