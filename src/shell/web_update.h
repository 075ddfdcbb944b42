#pragma once
// The online update: fetch the notice page, keep its notice values in the
// settings store, show the notice popup and append the draws the history
// lacks. The fetch and the popup are handed in, so the update runs in tests
// without a network or a window.

#include <functional>
#include <optional>
#include <string>

#include "shell/notice.h"

namespace tesmira {

struct app_context;
class settings_store;

// Settings value (in settings_key) holding the notice page's address; empty
// or missing means no request is made.
inline constexpr const char* notice_address_value = "noticeurl";
std::string notice_address(settings_store& settings);

struct web_update_hooks {
  // The page's bytes, or nothing on any failure (no connection, an error
  // status, a time-out, a page too large).
  std::function<std::optional<std::string>(const std::string& url)> fetch;
  std::function<void()> show_popup;
};

struct web_update_result {
  bool fetched = false;
  bool stored = false;  // the notice values were written to the settings store
  int appended = 0;
  int rejected = 0;     // entries whose issue or numbers were no numbers
  int refused = 0;      // entries that are no draw of the kind (check_draw)
  int conflicting = 0;  // stored issues the page gives other numbers for
  int cut = 0;          // new draws left out: the file would outgrow what the reader takes
  // What of the page's draws was not taken and why (draw_merge_note), for
  // the caller to tell once the wait banner is down; "" when all was taken.
  std::string draws_note;
  // Set when no notice address is set: what to tell a user who asked for the
  // update (the start-up update says nothing).
  std::string unavailable;
};

// The notice that no notice address is set, and where it is set.
std::string no_notice_address_message(const settings_store& settings);

// Only for kind 0; for any other kind nothing is fetched and no popup shown.
// A failed fetch ends the update silently. A failed save of the history is
// told through ctx.messages, and the history is put back as it was. The
// page's draws that were not taken are counted and named in the result.
web_update_result web_update(app_context& ctx, settings_store& settings, online_state& online,
                             const web_update_hooks& hooks);

// The popup's show step without the window: a stored notice applies when the
// newest version stored is above ours; "欢迎使用。" when no notice is left.
std::string notice_popup_text(settings_store& settings, online_state& online);

}  // namespace tesmira
