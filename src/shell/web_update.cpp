#include "shell/web_update.h"

#include "core/app_context.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"

namespace tesmira {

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
  key.insert(key.find('\\'), 1, '\\');
  return std::string("没有设置公告网页的地址，无法在线更新。请在设置文件 ") + settings.file_path() + " 的 [" + key +
         "] 一节中加入一行 " + notice_address_value + "=str:公告网页的网址";
}

web_update_result web_update(app_context& ctx, settings_store& settings, online_state& online,
                             const web_update_hooks& hooks) {
  web_update_result result;
  if (ctx.kind.index != 0) return result;
  const std::string url = notice_address(settings);
  if (url.empty()) {
    result.unavailable = no_notice_address_message(settings);
    return result;
  }
  if (!hooks.fetch) return result;
  const std::optional<std::string> page = hooks.fetch(url);
  if (!page) return result;
  result.fetched = true;

  const notice_sections sections = parse_notice_sections(*page);
  // A page without any of our tags is not our page (a portal's login form, a
  // proxy's error page): the notice kept from an earlier update stays.
  if (sections.has_sections) {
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
      settings.close_key();
    }
  }
  if (hooks.show_popup) hooks.show_popup();

  const parsed_entries parsed = parse_draw_entries(*page, entry_limits_of(ctx));
  result.rejected = parsed.rejected;
  try {
    const draw_merge merged = merge_draw_entries(ctx, parsed.entries);
    result.appended = merged.appended;
    result.refused = merged.refused;
    result.conflicting = merged.conflicting;
    result.cut = merged.cut;
    result.draws_note = draw_merge_note(merged);
  } catch (const io_error& e) {
    ctx.messages->show_message(e.what());
  }
  return result;
}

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
