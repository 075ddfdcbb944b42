/*
 * Turns the option and box texts of the two extended series tabs into c_ keys, and a list of
 * indicator codes into a getzb formula. Everything here works on strings alone and keeps no state
 * between calls. build_extend1_key checks nothing itself, so extend1_key_fault has to be asked
 * separately before a key is used. The item lists matter by position, because an item's index is
 * what enters a key or formula.
 */
#include "analysis/extended_series.h"

#include <algorithm>

#include "platform/conversion.h"

namespace tesmira {

namespace {

std::string trim(std::string_view t) { return trimmed(t); }
// The comparison is exact and the text is not trimmed first, so a style with an extra blank yields
// "1".
const char* style_of(std::string_view text) { return text == count_style_text ? "0" : "1"; }

// The views may point into temporary strings from trim; those live until the calling expression
// ends, and the text is copied before that.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s += p;
  return s;
}

}  // namespace

// With the default texts lwr gives "c_lwr_30_0_2" and fq gives "c_fq_0_4_1".
std::string build_extend1_key(extend1_option checked, const extend1_texts& t) {
  switch (checked) {
    case extend1_option::lwr: return join({"c_lwr_", trim(t.lwr_1), "_", trim(t.lwr_2), "_", trim(t.lwr_3)});
    case extend1_option::same: return join({"c_same_0_", trim(t.same_1), "_", trim(t.same_2)});
    case extend1_option::ylz:
      return join({"c_ylz_", style_of(t.ylz_style), "_", trim(t.ylz_1), "_", trim(t.ylz_2)});
    case extend1_option::gqch:
      return join({"c_gqch_", style_of(t.gqch_style), "_", trim(t.gqch_1), "_", trim(t.gqch_2)});
    case extend1_option::fq: return join({"c_fq_", style_of(t.fq_style), "_", trim(t.fq_1), "_", trim(t.fq_2)});
    case extend1_option::ys: return join({"c_ys_", style_of(t.ys_style), "_", trim(t.ys_1), "_", trim(t.ys_2)});
    case extend1_option::cz: return "c_cz_" + trim(t.cz);
    case extend1_option::hz: return "c_hz_" + trim(t.hz);
    case extend1_option::xw_cz: return "c_xw_cz_" + trim(t.xw_cz);
    case extend1_option::xw_hz: return "c_xw_hz_" + trim(t.xw_hz);
    case extend1_option::none: break;
  }
  return {};
}

// A zone count that does not convert is refused like one out of range, while the divisor is
// refused only when it converts to 0.
std::string extend1_key_fault(extend1_option checked, const extend1_texts& t) {
  // The zone tables of the kinds are cut into 2 .. 15 zones; a divisor 0
  // has no remainders.
  if (checked == extend1_option::fq) {
    const std::optional<std::int32_t> z = try_to_int(t.fq_1);
    if (!z || *z < 2 || *z > 15) return "分区数必须是2到15之间的整数";
  }
  if (checked == extend1_option::ys) {
    const std::optional<std::int32_t> d = try_to_int(t.ys_1);
    if (d && *d == 0) return "除数不能为0";
  }
  return {};
}

std::string build_extend2_key(int style_index, int type_index, std::string_view gap_text) {
  return "c_twyc_" + std::to_string(style_index) + "_" + std::to_string(type_index) + "_" + trim(gap_text);
}

// Both ends are included, so 2 and 15 give 14 items; from above to gives an empty list.
std::vector<std::string> number_items(int from, int to) {
  std::vector<std::string> items;
  for (int i = from; i <= to; ++i) items.push_back(std::to_string(i));
  return items;
}

// These bounds must agree with the zone check in extend1_key_fault, or the page would offer counts
// it then refuses.
std::vector<std::string> zone_count_items() { return number_items(2, 15); }
std::vector<std::string> divisor_items() { return number_items(1, 100); }

const std::vector<std::string>& extend2_type_items() {
  static const std::vector<std::string> items = {"同位奇偶遗传", "同位质合遗传", "同位012路遗传", "同位尾数大小遗传",
                                                 "同位尾数大中小遗传"};
  return items;
}

const std::vector<std::string>& combination_features() {
  static const std::vector<std::string> items = {
      "奇数个数",     "质数个数",         "平均值",           "尾组个数",         "码组个数",
      "不定位遗传个数", "定位遗传个数",     "跨度",             "最大邻位间距",     "最小邻位间距",
      "邻位间距个数", "高尾个数",         "尾值三区大数个数", "尾值三区中数个数", "尾值三区小数个数",
      "除3余0个数",   "除3余1个数",       "除3除2个数",       "除4余0个数",       "除4余1个数",
      "除4除2个数",   "除4除3个数",       "除5余0个数",       "除5余1个数",       "除5除2个数",
      "除5余3个数",   "除5余4个数",       "和值",             "和尾",             "尾和"};
  return items;
}

// Codes "a", "b", "", "d" with feature 27 give "getzb(c_zhfx:a|b:27)": the first blank code ends
// the list, so "d" is dropped.
std::string build_combination_formula(const std::array<std::string, 7>& codes, int feature) {
  std::string list;
  for (const std::string& c : codes) {
    const std::string code = trim(c);
    if (code.empty()) break;
    if (!list.empty()) list += "|";
    list += code;
  }
  if (list.empty()) return {};
  return "getzb(c_zhfx:" + list + ":" + std::to_string(feature) + ")";
}

}  // namespace tesmira
