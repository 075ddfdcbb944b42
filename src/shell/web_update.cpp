/*
 * Carries one online update from the stored page address to the merge of the page's draws, and
 * words its outcome. web_update fills a result step by step and returns at the first obstacle;
 * web_update_report tests the fields in much the same order, so the first obstacle decides the
 * message. The settings store supplies the address and keeps the notice values, which
 * notice_popup_text reads back. Fetching and the popup come in as hooks, and either may be empty.
 */
#include "shell/web_update.h"

#include "core/app_context.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"

namespace tesmira {

// An address that is missing and settings that cannot be opened both give an empty string;
// no_notice_address_message tells the two cases apart by unreadable().
std::string notice_address(settings_store& settings) {
  try {
    if (!settings.open_key(settings_key, true)) return {};
  } catch (const io_error&) {
    return {};
  }
  std::string url = settings.read_string(notice_address_value).value_or("");
  settings.close_key();
  return url;
}

std::string no_notice_address_message(const settings_store& settings) {
  // The address may well be in a file that could not be read: adding a line
  // to it is not what the user has to do.
  if (!settings.unreadable().empty())
    return "设置文件 " + settings.file_path() + " 不能读取（" +
           reason_without_path(settings.unreadable(), settings.file_path()) + "），无法取得公告网页的地址，不能在线更新。";
  // The key as the file writes it: its backslash doubled.
  std::string key = settings_key;
  // Only the first backslash is doubled, A\B becoming A\\B. settings_key must contain one, since
  // inserting at npos throws std::out_of_range.
  key.insert(key.find('\\'), 1, '\\');
  return std::string("没有设置公告网页的地址，无法在线更新。请在设置文件 ") + settings.file_path() + " 的 [" + key +
         "] 一节中加入一行 " + notice_address_value + "=str:公告网页的网址";
}

web_update_result web_update(app_context& ctx, settings_store& settings, online_state& online,
                             const web_update_hooks& hooks) {
  web_update_result result;
  // Checked before the settings are touched: the update works for kind 0 alone.
  if (ctx.kind.index != 0) {
    result.other_kind = true;
    return result;
  }
  const std::string url = notice_address(settings);
  if (url.empty()) {
    result.unavailable = no_notice_address_message(settings);
    return result;
  }
  result.address = url;
  if (!hooks.fetch) return result;
  const fetch_result fetched = hooks.fetch(url);
  if (!fetched.page) {
    // A hook that returns no page yet names no failure is recorded as no_connection; otherwise the
    // report would find no failure and, with fetched unset, come out empty.
    result.failure = fetched.failure == fetch_failure::none ? fetch_failure::no_connection : fetched.failure;
    result.status = fetched.status;
    return result;
  }
  const std::string& page = *fetched.page;
  result.fetched = true;

  const notice_sections sections = parse_notice_sections(page);
  // A page without any of our tags is not our page (a portal's login form, a
  // proxy's error page): the notice kept from an earlier update stays.
  if (sections.has_sections) {
    // Taken over before the save, so this run has the new notice even when the settings cannot be
    // written. The stored flag is set only after all four values are written.
    online = sections.values;
    try {
      if (settings.open_key(settings_key, true)) {
        settings.write_string("inform", online.notice);
        settings.write_integer("newbbh", sections.newest_version);
        settings.write_string("readieonrun", online.update_at_start);
        settings.write_string("downloadie", online.download_links);
        settings.close_key();
        result.stored = true;
      }
    } catch (const io_error&) {
      // A write can throw while the key is open, so it is closed on this path as well.
      settings.close_key();
    }
  }
  // Comes after the save, so a popup that reads the settings finds the new values, and before the
  // merge, so it appears even when saving the draws fails.
  if (hooks.show_popup) hooks.show_popup();

  const parsed_entries parsed = parse_draw_entries(page, entry_limits_of(ctx));
  result.rejected = parsed.rejected;
  // A page without tags still counts as ours if it held even one entry, accepted or rejected.
  result.not_our_page = !sections.has_sections && parsed.entries.empty() && parsed.rejected == 0;
  try {
    const draw_merge merged = merge_draw_entries(ctx, parsed.entries);
    result.appended = merged.appended;
    result.refused = merged.refused;
    result.conflicting = merged.conflicting;
    result.cut = merged.cut;
    result.draws_note = draw_merge_note(merged);
  } catch (const io_error& e) {
    // When the merge throws, none of the counts are filled in; the report then returns this error
    // alone.
    result.save_error = e.what();
  }
  return result;
}

std::string web_update_report(const app_context& ctx, const web_update_result& r) {
  if (r.other_kind) {
    const std::string here = ctx.kind_table[static_cast<std::size_t>(ctx.kind.index)].name;
    return "在线更新只更新彩票种类“" + ctx.kind_table[0].name + "”的开奖数据，当前的彩票种类“" + here +
           "”没有在线更新。";
  }
  if (!r.unavailable.empty()) return r.unavailable;
  const std::string& at = r.address;
  switch (r.failure) {
    case fetch_failure::none:
      break;
    case fetch_failure::bad_address:
      return "公告网页的地址 " + at + " 不是 http 或 https 网址，无法在线更新。";
    case fetch_failure::no_connection:
      return "无法连接公告网页 " + at + "（连接被拒绝、找不到服务器或连接中断），没有更新开奖数据。";
    case fetch_failure::timed_out:
      return "公告网页 " + at + " 没有应答（等待超时），没有更新开奖数据。";
    case fetch_failure::error_status:
      return "公告网页 " + at + " 的服务器返回错误（HTTP " + std::to_string(r.status) + "），没有更新开奖数据。";
    case fetch_failure::too_large:
      return "从 " + at + " 取得的网页过大，不是公告网页，没有更新开奖数据。";
  }
  if (!r.fetched) return {};
  if (r.not_our_page) return "从 " + at + " 取得的网页不是公告网页（其中没有公告和开奖数据），没有更新开奖数据。";
  if (!r.save_error.empty()) return r.save_error;
  std::string text = r.appended > 0 ? "在线更新完成，新增 " + std::to_string(r.appended) + " 期开奖数据。"
                                    : std::string("在线更新完成，没有新的开奖数据。");
  if (r.rejected > 0)
    text += "网页中另有 " + std::to_string(r.rejected) + " 条数据的期号或号码不是数字，没有加入。";
  // What of the page's draws the checks refused, told in the same box.
  return text + r.draws_note;
}

// The stored notice replaces the one in memory only when the stored version is above
// program_version. Otherwise online.notice stays as it is, and the default text fills it if it is
// empty. The result is also left in online, so later readers see the same text.
std::string notice_popup_text(settings_store& settings, online_state& online) {
  bool opened = false;
  try {
    opened = settings.open_key(settings_key, true);
  } catch (const io_error&) {
  }
  if (opened) {
    const auto newest = settings.read_integer("newbbh");
    if (newest && *newest > program_version) {
      online.notice = settings.read_string("inform").value_or("");
      online.download_links = settings.read_string("downloadie").value_or("");
    }
    settings.close_key();
  }
  if (online.notice.empty()) online.notice = std::string(default_notice_text);
  return online.notice;
}

}  // namespace tesmira
