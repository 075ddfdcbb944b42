/*
 * Carries one zone's three thresholds between the run's state, the settings file and the dialog's
 * texts, in the order window, cold bound, hot bound. The stored array remembers what the file last
 * held as far as this run knows, so a differing file value reveals an outside edit.
 * coldhot_offered merges such edits into what the dialog opens with; that same result must come
 * back to coldhot_store, which compares against it to decide what to write.
 */
#include "shell/coldhot_settings.h"

#include <utility>
#include <vector>

#include "core/app_context.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"

namespace tesmira {

namespace {

std::array<std::int32_t*, 3> targets(coldhot_state& c, coldhot_zone zone) {
  if (zone == coldhot_zone::main) return {&c.cold_hot_window, &c.cold_max, &c.hot_min};
  return {&c.special_cold_hot_window, &c.special_cold_max, &c.special_hot_min};
}

std::string trimmed(const std::string& s) {
  // The unsigned casts keep UTF-8 bytes from 0x80 up from comparing as negative and being cut off
  // with the blanks.
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Where the zone's values stand in coldhot_state::stored.
std::size_t stored_at(coldhot_zone zone) { return zone == coldhot_zone::main ? 0 : 3; }

}  // namespace

std::array<const char*, 3> coldhot_names(coldhot_zone zone) {
  if (zone == coldhot_zone::main) return {"qs", "coldcs", "hotcs"};
  return {"f_qs", "f_coldcs", "f_hotcs"};
}

coldhot_values coldhot_current(const app_context& ctx, coldhot_zone zone) {
  const coldhot_state& c = ctx.coldhot;
  if (zone == coldhot_zone::main) return {c.cold_hot_window, c.cold_max, c.hot_min};
  return {c.special_cold_hot_window, c.special_cold_max, c.special_hot_min};
}

std::string coldhot_window_message(std::string_view label, std::string_view text) {
  return label_prefix(label) + "'" + std::string(text) + "' 不是有效的期数，应为大于0的整数";
}

coldhot_values coldhot_parse(const coldhot_texts& texts) {
  coldhot_values v{};
  // All three convert before the window is judged, so a malformed hot bound is reported ahead of a
  // window of 0.
  for (std::size_t i = 0; i < texts.size(); ++i) v[i] = to_int(trimmed(texts[i]));
  if (v[0] < 1) throw coldhot_window_error(coldhot_window_message(coldhot_window_label, trimmed(texts[0])));
  return v;
}

coldhot_values coldhot_offered(const app_context& ctx, settings_store& settings, coldhot_zone zone) {
  coldhot_values v = coldhot_current(ctx, zone);
  const std::int32_t* stored = &ctx.coldhot.stored[stored_at(zone)];
  const auto names = coldhot_names(zone);
  try {
    if (!settings.open_key(settings_key, false)) return v;
  } catch (const io_error&) {
    return v;
  }
  for (std::size_t i = 0; i < v.size(); ++i)
    if (const auto in_file = settings.read_integer(names[i]); in_file && *in_file != stored[i]) v[i] = *in_file;
  settings.close_key();
  return v;
}

std::string coldhot_store(app_context& ctx, settings_store& settings, coldhot_zone zone, const coldhot_values& offered,
                          const coldhot_texts& texts) {
  const coldhot_values v = coldhot_parse(texts);
  // A copy, taken before the loop overwrites the state through t.
  const coldhot_values before = coldhot_current(ctx, zone);
  const auto t = targets(ctx.coldhot, zone);
  std::int32_t* stored = &ctx.coldhot.stored[stored_at(zone)];
  const auto names = coldhot_names(zone);
  for (std::size_t i = 0; i < v.size(); ++i) {
    *t[i] = v[i];
    // With stored 30, run 30 and file 50, the dialog offers 50; left alone, it becomes the run's
    // value and the new baseline here, without being written.
    if (v[i] == offered[i] && offered[i] != before[i]) stored[i] = offered[i];  // taken from the file
  }
  // What the dialog changed, and what the file lacks (no one's edit to keep).
  std::vector<std::pair<std::string, std::int32_t>> written;
  std::vector<std::size_t> at;
  try {
    settings.open_key(settings_key, true);
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] != offered[i] || (settings.unreadable().empty() && !settings.value_exists(names[i]))) {
        written.emplace_back(names[i], v[i]);
        at.push_back(i);
      }
    if (!written.empty()) settings.write_integers(written);
    settings.close_key();
  } catch (const io_error& e) {
    settings.close_key();
    return std::string("新的冷温热设置在本次运行中有效，但没有写入设置文件，下次启动时仍是原来的设置：\n") + e.what();
  }
  // Skipped when the write fails: with stored and file both still 30, coldhot_offered then keeps
  // offering the run's 50.
  for (const std::size_t i : at) stored[i] = v[i];
  return {};
}

}  // namespace tesmira
