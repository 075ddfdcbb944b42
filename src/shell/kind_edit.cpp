/*
 * Carries a kind between its stored form and the texts of the edit boxes, and words the question
 * to ask before a change touches existing draws. kind_edit_texts_of fills the texts;
 * apply_kind_edit parses and checks them and writes to the kind only after every check has passed.
 * kind_change_question compares the kind before and after and takes the draws from the open store
 * or from the file, changing neither. Both of the latter return "" when there is nothing to tell
 * the user.
 */
#include "shell/kind_edit.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "platform/conversion.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "shell/kind_checks.h"

namespace tesmira {

namespace {

// The refusal of the first control character of a name (C0, DEL or C1),
// naming it and its place, or "".
std::string first_control_character(std::string_view name) {
  // Counts characters, not bytes: in "彩" followed by a tab, the tab is the fourth byte but is
  // reported as character 2.
  int place = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<unsigned char>(name[i]);
    if ((b & 0xC0) == 0x80) continue;  // inside a character
    ++place;
    unsigned code = b;
    // In UTF-8 the C1 controls are C2 80 .. C2 9F, and the second byte equals the code point. C2
    // A0 and above are ordinary characters and pass.
    if (b == 0xC2 && i + 1 < name.size()) code = static_cast<unsigned char>(name[i + 1]);  // U+0080 .. U+00BF
    const bool control = b < 0x20 || b == 0x7F || (b == 0xC2 && code >= 0x80 && code <= 0x9F);
    if (!control) continue;
    std::string what;
    switch (code) {
      case '\t': what = "制表符"; break;
      case '\n': what = "换行符"; break;
      case '\r': what = "回车符"; break;
      default: {
        // Two hex digits suffice, as code is at most 0x9F here: 0x1B gives U+001B.
        static const char digits[] = "0123456789ABCDEF";
        what = std::string("控制字符 U+00") + digits[code >> 4] + digits[code & 0xF];
      }
    }
    return "彩种命名的第 " + std::to_string(place) + " 个字符是" + what + "，彩种名称中不能有制表符、换行符等控制字符，请删去后再保存";
  }
  return {};
}

}  // namespace

kind_edit_texts kind_edit_texts_of(const tcpstyle& kind) {
  kind_edit_texts t;
  t.name = kind.name;
  t.main_count = std::to_string(kind.main_count);
  t.special_count = std::to_string(kind.special_count);
  t.main_from = std::to_string(kind.main_min);
  t.main_to = std::to_string(kind.main_max);
  t.special_from = std::to_string(kind.special_min);
  t.special_to = std::to_string(kind.special_max);
  t.has_special = kind.has_special != 0;
  // Any stored type other than 1 is shown as digit, and apply_kind_edit then stores it as 0.
  t.kind_type = kind.kind_type == 1 ? kind_type_lotto : kind_type_digit;
  return t;
}

std::string apply_kind_edit(tcpstyle& kind, const kind_edit_texts& t) {
  std::int32_t main_count = 0, main_min = 0, main_max = 0;
  // Without special numbers their boxes are not parsed: the range already in the kind is kept and
  // the count becomes 0.
  std::int32_t special_count = 0, special_min = kind.special_min, special_max = kind.special_max;
  try {
    // Named as the refusals below name them, so the user knows which box.
    main_count = to_int(t.main_count, "主号个数");
    main_min = to_int(t.main_from, "主号最小值");
    main_max = to_int(t.main_to, "主号最大值");
    if (t.has_special) {
      special_count = to_int(t.special_count, "特别号个数");
      special_min = to_int(t.special_from, "特别号最小值");
      special_max = to_int(t.special_to, "特别号最大值");
    }
  } catch (const conversion_error& e) {
    return e.what();
  }
  // A control character would show as a blank in every window and mark the
  // line it stands in: it is named, and where it stands.
  if (const std::string c = first_control_character(t.name); !c.empty()) return c;
  if (const std::string c = first_character_outside_gbk(t.name); !c.empty())
    return "彩种命名中的“" + c + "”不能保存在彩种文件中，请改用其他字符";
  // Checked as full integers, before the casts below: 262 would otherwise shrink to 6 in a byte
  // and pass as a valid count.
  const kind_numbers numbers{main_count, main_min, main_max, t.has_special, special_count, special_min, special_max};
  if (const auto fault = kind_numbers_fault(numbers)) return fault->message;

  kind.name = t.name;
  kind.main_count = static_cast<std::uint8_t>(main_count);
  kind.main_min = static_cast<std::uint8_t>(main_min);
  kind.main_max = static_cast<std::uint8_t>(main_max);
  kind.has_special = t.has_special ? 1 : 0;
  kind.special_count = static_cast<std::uint8_t>(special_count);
  kind.special_min = static_cast<std::uint8_t>(special_min);
  kind.special_max = static_cast<std::uint8_t>(special_max);
  kind.kind_type = t.kind_type == kind_type_lotto ? 1 : 0;
  return {};
}

std::string kind_change_question(const app_context& ctx, int index, const tcpstyle& before, const tcpstyle& after) {
  const kind_values was = kind_values_of(before, index);
  const kind_values will = kind_values_of(after, index);
  const bool counts = was.main_count != will.main_count || was.special_count != will.special_count;
  // A special range that differs is of no concern when no special number will be drawn.
  const bool ranges = was.main_min != will.main_min || was.main_max != will.main_max ||
                      (will.special_count > 0 && (was.special_min != will.special_min || was.special_max != will.special_max));
  if (!counts && !ranges) return {};

  const std::string path = draw_file_path(ctx.app_dir, index);
  std::vector<draw_record> records;
  bool unreadable = false;
  // An open that failed left the store empty: the file may hold draws all the same.
  if (index == ctx.kind.index && ctx.draw_store.file_name() == path && ctx.draw_store.unreadable_file() != path) {
    // The open store is used for the current kind; its records are numbered from 1.
    for (int n = 1; n <= ctx.draw_store.count(); ++n) records.push_back(ctx.draw_store.record(n));
  } else if (!nothing_at(path, true)) {
    try {
      records = read_records<draw_record>(path, draw_file_read_limit(draw_count_limit));
    } catch (const io_error&) {
      // Not treated as empty: the question is still asked, without a number of draws.
      unreadable = true;
    }
  }
  std::erase_if(records, [](const draw_record& r) { return r[0] == forecast_issue || r[0] == test_issue; });
  // Must follow the removal above, so that a new file's placeholder record is recognised even when
  // forecast or test rows stood beside it.
  if (records.size() == 1 && is_new_file_record(records[0])) records.clear();
  if (records.empty() && !unreadable) return {};

  std::string q = "彩种“" + before.name + "”";
  q += unreadable ? "的开奖数据文件 " + path + " 现在不能读取，其中可能已有开奖数据。"
                  : "已有 " + std::to_string(records.size()) + " 期开奖数据。";
  if (counts)
    q += "改变号码个数后，这些开奖号码将按主号 " + std::to_string(will.main_count) + " 个、特别号 " +
         std::to_string(will.special_count) + " 个重新解读，各号码会错位。";
  // Misfits are counted only while the counts stay the same; with other counts the stored numbers
  // change their places, and a figure for the new ranges would mean little.
  if (ranges) {
    std::string r = std::to_string(will.main_min) + ".." + std::to_string(will.main_max);
    if (will.special_count > 0) r += "，" + std::to_string(will.special_min) + ".." + std::to_string(will.special_max);
    q += "号码范围将改为 " + r + "。";
    if (!counts && !unreadable)
      if (const int bad = draws_out_of_range(records, will); bad > 0)
        q += "其中 " + std::to_string(bad) + " 期的号码不在新的范围内。";
  }
  return q + "是否仍要修改？";
}

}  // namespace tesmira
