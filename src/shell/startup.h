#pragma once
// What the main window's creation step and first showing do to the shared
// state, without the window: the order matters because every later window's
// creation step relies on what the creation step set up.

#include <string>

namespace tesmira {

struct app_context;
struct shell_state;
class settings_store;

// The folder of the executable with a trailing '/'.
std::string app_dir_of_executable(const std::string& executable_path);

// The eight default entries of the number-class table.
void fill_component_table(shell_state& shell);

// The creation step for kind 0 (the component table is the window's own,
// fill_component_table): app_dir, ball pictures,
// kind file (created when missing), current-kind values, the draw store
// opened on kind 0's file (created when missing), zone tables, and the six
// cold/warm/hot settings (defaults written when missing, then read). Returns
// the caption: the kind's name.
std::string main_window_create_state(app_context& ctx, const std::string& app_dir, settings_store& settings);

// The six cold/warm/hot values: a missing one is written with its default,
// then every one is read into ctx.coldhot. A settings file that cannot be
// read leaves the defaults in force and is not written; the message saying
// so is returned ("" when the file was read or is not there).
std::string read_coldhot_settings(app_context& ctx, settings_store& settings);

// First showing, after the web update: layout order 1 .. 100 (set before the
// update so the pages see it), a leftover forecast row dropped from memory, the
// latest draw and the cold/warm/hot lists at the last record, and the cursor
// 12 draws back from the last.
void set_layout_order(app_context& ctx);
void prepare_latest_draw(app_context& ctx, shell_state& shell);

// The message of a screen narrower than 1024 pixels.
inline constexpr const char* narrow_screen_message = "请将分辨率调至1024*768以上，否则某些页面不能完全显示";

}  // namespace tesmira
