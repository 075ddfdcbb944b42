#include "combine/condition_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/gbk.h"

namespace tesmira {

namespace {

// The value dialogs hold 0 .. 180 (the coloured cells) and 0 .. 2000 (the
// check list); a value outside them was never chosen on any page.
constexpr int cell_dialog_last = 180;
constexpr int list_dialog_last = 2000;
constexpr int digit_count = 10;

std::string number_text(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  return buf;
}

// The reader of one file: every field it takes is checked before the model
// is touched, and the first one out of what the page can hold refuses the
// file, naming the record, its condition and the field.
class record_check {
 public:
  record_check(const std::vector<condition_record>& records, const std::string& path)
      : records_(records), path_(path) {}

  const condition_record& at(int slot, std::string caption) {
    slot_ = slot;
    caption_ = std::move(caption);
    return records_[static_cast<std::size_t>(slot - 1)];
  }

  [[noreturn]] void fail(const std::string& field, const std::string& value, const std::string& legal) const {
    refuse(field + (value.empty() ? "应为" + legal : "为" + value + "，应为" + legal));
  }

  // `what` follows the record and its condition: "<field>为…，应为…".
  [[noreturn]] void refuse(const std::string& what) const {
    throw condition_file_error("文件“" + path_ + "”不是有效的过滤条件文件（第" + std::to_string(slot_) + "条记录“" +
                               caption_ + "”的" + what + "），未载入");
  }

  // Written as −1 or 0; 1 is how other writers spell true.
  bool flag(std::int32_t v, const std::string& field) const {
    if (v != 0 && v != -1 && v != 1) fail(field, std::to_string(v), "0或-1");
    return v != 0;
  }

  int within(std::int32_t v, int low, int high, const std::string& field) const {
    if (v < low || v > high) fail(field, std::to_string(v), range_text(low, high));
    return v;
  }

  // A stored double that the reader rounds to an integer.
  int rounded_within(double v, int low, int high, const std::string& field) const {
    const double r = std::isfinite(v) ? std::nearbyint(v) : v;
    if (!(r >= low && r <= high)) fail(field, number_text(v), range_text(low, high));
    return static_cast<int>(r);
  }

  // 0 or 1 as the page sets them; −1 reads as 1 (a flag) or as the first item
  // (a combo box with none chosen).
  void binary(std::int32_t v, const std::string& field) const {
    if (v != 0 && v != 1 && v != -1) fail(field, std::to_string(v), "0或1");
  }

  void finite(double v, const std::string& field) const {
    if (!std::isfinite(v)) fail(field, number_text(v), "有限的数值");
  }

  // count2 and the values it counts; `last` < 0 leaves the values as they are
  // (a formula may take any integer).
  void values(const condition_record& r, int last) const {
    const int n = within(r.count2, 0, condition_values2_size, "取值个数");
    if (last < 0) return;
    for (int i = 0; i < n; ++i) within(r.values2[static_cast<std::size_t>(i)], 0, last, "第" + std::to_string(i + 1) + "个取值");
  }

  void formula(const condition_record& r) const {
    const auto end = std::find(r.text.begin(), r.text.end(), '\0');
    if (end == r.text.end()) fail("公式", {}, "不超过" + std::to_string(condition_text_max_bytes) + "字节、以零字节结尾的文字");
    const std::string_view gbk(r.text.data(), static_cast<std::size_t>(end - r.text.begin()));
    if (utf8_to_gbk(gbk_to_utf8(gbk)) != gbk) fail("公式", {}, "GBK文字");
  }

  // Numbers or digits of a group, each once: `count1` of them in values1.
  void group(const condition_record& r, int most, int low, int high, const std::string& what) const {
    const int n = within(r.count1, 0, most, what + "个数");
    std::uint64_t seen = 0;
    for (int k = 0; k < n; ++k) {
      const std::string field = "第" + std::to_string(k + 1) + "个" + what;
      const int v = within(r.values1[static_cast<std::size_t>(k)], low, high, field);
      if (seen & (std::uint64_t{1} << v)) refuse(field + std::to_string(v) + "与前面的" + what + "重复");
      seen |= std::uint64_t{1} << v;
    }
  }

  // The flags of numbers first .. last: 0, or the number itself.
  void number_flags(const condition_record& r, int first, int last) const {
    for (int n = first; n <= last; ++n) {
      const std::int32_t v = r.values1[static_cast<std::size_t>(n - 1)];
      if (v != 0 && v != n) fail("号码" + std::to_string(n) + "的标记", std::to_string(v), "0或" + std::to_string(n));
    }
  }

  // A 总容错 record: the switch. Its bounds are any integers: the reader
  // shows them as typed, and one past every failure count is no limit.
  void band(int slot) { flag(at(slot, "总容错").enabled, "开关"); }

  // A zone's custom-indicator switch and the nodes the reader takes.
  void custom_nodes(int switch_slot, int capacity) {
    const condition_record& s = at(switch_slot, "自定义指标");
    if (!flag(s.enabled, "开关")) return;
    const int count = within(s.custom_count, 0, capacity, "自定义指标个数");
    for (int i = 1; i <= count; ++i) {
      const condition_record& r = at(switch_slot + i, "自定义指标" + std::to_string(i));
      formula(r);
      values(r, -1);
      flag(r.tolerance, "容错");
    }
  }

 private:
  static std::string range_text(int low, int high) {
    return std::to_string(low) + "到" + std::to_string(high) + "之间的整数";
  }

  const std::vector<condition_record>& records_;
  const std::string& path_;
  int slot_ = 0;
  std::string caption_;
};

int dialog_last(slot_dialog_kind dialog) {
  return dialog == slot_dialog_kind::plus ? list_dialog_last : cell_dialog_last;
}

// 自设条件 (numbers 1 .. 49) and 尾数设置 (digits 0 .. 9) share one form.
void check_group_table(record_check& check, int switch_slot, const std::string& caption, int capacity,
                       bool tail) {
  const condition_record& s = check.at(switch_slot, caption);
  if (!check.flag(s.enabled, "开关")) return;
  const int count = check.rounded_within(s.from, 0, capacity, "条件个数");
  for (int e = 1; e <= count; ++e) {
    const condition_record& r = check.at(switch_slot + e - 1, caption + std::to_string(e));
    if (tail)
      check.group(r, digit_count, 0, digit_count - 1, "尾数");
    else
      check.group(r, number_capacity, 1, number_capacity, "号码");
    check.values(r, cell_dialog_last);
    check.flag(r.tolerance, "容错");
    if (tail && r.to != 0.0 && r.to != 1.0 && r.to != -1.0) check.fail("相同尾数仅计算一次", number_text(r.to), "0或1");
  }
}

}  // namespace

void check_main_condition_records(const std::vector<condition_record>& records, int main_max,
                                  const std::string& path) {
  record_check check(records, path);
  for (const condition_slot& s : classic_condition_slots()) {
    const condition_record& r = check.at(s.slot, std::string(s.caption));
    if (!check.flag(r.enabled, "开关")) continue;
    check.flag(r.tolerance, "容错");
    if (s.has_value_list()) {
      check.values(r, dialog_last(s.dialog));
    } else {
      // The two-digit masked edits of 标准差 and 离散系数.
      check.rounded_within(r.from, 0, 99, "下限");
      check.rounded_within(r.to, 0, 99, "上限");
    }
  }
  check.custom_nodes(custom_switch_slot, custom_indicator_capacity);
  const int n_last = std::clamp(main_max, 0, number_capacity);
  check.number_flags(check.at(selectable_slot, "可选号码"), 1, n_last);
  check.number_flags(check.at(banker_slot, "胆码"), 1, n_last);
  check.flag(check.at(not_history_slot, "不允许所有主号与历史完全相同").enabled, "开关");
  check.flag(check.at(not_equal_dist_slot, "去除等间距组合").enabled, "开关");
  check.flag(check.at(spec_next_slot, "去除特殊连号").enabled, "开关");
  check.band(tolerance_band_slot);
  check_group_table(check, self_condition_first_slot, "自设条件", self_condition_capacity, false);
  check_group_table(check, tail_condition_first_slot, "尾数设置", tail_condition_capacity, true);
}

void check_blue_condition_records(const std::vector<condition_record>& records, const std::string& path) {
  static constexpr const char* captions[blue_condition_count + 1] = {
      "",         "奇偶",     "质数合数", "大小区",   "除三余数", "除四余数", "除五余数",
      "绝对振幅", "遗漏值",   "二期均值", "三期均值", "四期均值", "五期均值", "十期均值"};
  record_check check(records, path);
  for (int slot = 1; slot <= blue_condition_count; ++slot) {
    const condition_record& r = check.at(slot, captions[slot]);
    if (!check.flag(r.enabled, "开关")) continue;
    check.flag(r.tolerance, "容错");
    if (slot <= 3) {
      // −1 is a combo box with no item chosen; the reader takes the first.
      check.binary(r.values1[0], "选项");
    } else if (slot <= 8) {
      // 遗漏值 is picked from the check list, the others from the cells.
      check.values(r, slot == 8 ? list_dialog_last : cell_dialog_last);
    } else {
      check.finite(r.from, "下限");
      check.finite(r.to, "上限");
    }
  }
  check.band(14);
  check.custom_nodes(150, zone_custom_capacity);
}

void check_secondary_condition_records(const std::vector<condition_record>& records, int special_min,
                                       int special_max, const std::string& path) {
  static constexpr const char* captions[secondary_condition_last_slot + 1] = {
      "", "副号一", "副号二", "副区平均值", "", "副区和值", "副区差值", "副号一遗漏", "副号二遗漏"};
  record_check check(records, path);
  for (int slot = 1; slot <= secondary_condition_last_slot; ++slot) {
    if (secondary_list_of_slot(slot) < 0) continue;
    const condition_record& r = check.at(slot, captions[slot]);
    if (!check.flag(r.enabled, "开关")) continue;
    check.flag(r.tolerance, "容错");
    check.values(r, cell_dialog_last);
  }
  check.band(9);
  const int first = std::max(1, special_min), last = std::clamp(special_max, 0, number_capacity);
  check.number_flags(check.at(10, "副区可选号码"), first, last);
  check.number_flags(check.at(11, "副区胆码"), first, last);
  check.custom_nodes(150, zone_custom_capacity);
}

}  // namespace tesmira
