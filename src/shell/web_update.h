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

// Why a fetch brought no page.
enum class fetch_failure {
  none,
  bad_address,    // not an http or https address
  no_connection,  // refused, no such host, the connection dropped
  timed_out,      // no answer in time
  error_status,   // the server answered with an error status
  too_large,      // more than any notice page could hold
};

struct fetch_result {
  std::optional<std::string> page;  // the page's bytes, on success only
  fetch_failure failure = fetch_failure::none;
  int status = 0;  // the HTTP status of an error_status
  fetch_result() = default;
  // A page, or a failure whose cause is not known.
  fetch_result(std::optional<std::string> p)  // NOLINT(google-explicit-constructor)
      : page(std::move(p)), failure(page ? fetch_failure::none : fetch_failure::no_connection) {}
  static fetch_result failed(fetch_failure why, int status = 0) {
    fetch_result r;
    r.failure = why;
    r.status = status;
    return r;
  }
};

struct web_update_hooks {
  std::function<fetch_result(const std::string& url)> fetch;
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
  // The current kind is not the one the notice page carries draws for.
  bool other_kind = false;
  // Set when no notice address is set: what to tell a user who asked for the
  // update (the start-up update says nothing).
  std::string unavailable;
  std::string address;
  // Why nothing was fetched.
  fetch_failure failure = fetch_failure::none;
  int status = 0;
  // Fetched, but a page with none of our tags (a portal's login form, a
  // proxy's error page, garbage).
  bool not_our_page = false;
  // The history could not be saved with the page's draws (it is as it was):
  // told by the caller once its wait banner is gone.
  std::string save_error;
};

// The notice that no notice address is set, and where it is set.
std::string no_notice_address_message(const settings_store& settings);

// Only for kind 0; for any other kind nothing is fetched and no popup shown.
// A failed fetch ends the update; the result says why. A failed save of the
// history puts it back as it was; the result holds the reason. The page's
// draws that were not taken are counted and named in the result.
web_update_result web_update(app_context& ctx, settings_store& settings, online_state& online,
                             const web_update_hooks& hooks);

// What a user who pressed 在线更新 is told of the update: what it added, or
// why it added nothing. Empty when there is nothing to tell (no fetch was
// tried).
std::string web_update_report(const app_context& ctx, const web_update_result& r);

// The popup's show step without the window: a stored notice applies when the
// newest version stored is above ours; "欢迎使用。" when no notice is left.
std::string notice_popup_text(settings_store& settings, online_state& online);

}  // namespace tesmira
