#pragma once
// The keys of the extended series tabs 扩展系列一 and 扩展系列二 and the
// formula of 指标组合: what the page builds from its option buttons and
// parameter boxes, the lists those boxes offer, and the parameters it refuses.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

// The options of 扩展系列一, in the order the key builder tests them (the
// first checked one gives the key).
enum class extend1_option : std::uint8_t { lwr, same, ylz, gqch, fq, ys, cz, hz, xw_cz, xw_hz, none };

inline constexpr std::string_view count_style_text = "求奖号个数";
inline constexpr std::string_view sum_style_text = "求奖号和值";

// The texts of the tab's boxes, as typed or chosen, with the defaults a
// show of the page sets.
struct extend1_texts {
  std::string lwr_1 = "30", lwr_2 = "0", lwr_3 = "2";
  std::string same_1 = "10", same_2 = "2";
  std::string ylz_style = std::string(count_style_text), ylz_1 = "1", ylz_2 = "1";
  std::string gqch_style = std::string(count_style_text), gqch_1 = "1", gqch_2 = "1";
  std::string fq_style = std::string(count_style_text), fq_1 = "4", fq_2 = "1";
  std::string ys_style = std::string(count_style_text), ys_1 = "6", ys_2 = "0";
  std::string cz = "2", hz = "34", xw_cz = "2", xw_hz = "34";
};

// The c_ key of the checked option; empty for none. Parameters enter
// trimmed, as typed otherwise; a style is 0 for exactly 求奖号个数, else 1.
std::string build_extend1_key(extend1_option checked, const extend1_texts& t);

// Why the page will not chart or export the checked option's key, or empty:
// a zone count that is no whole number 2 .. 15, a divisor 0.
std::string extend1_key_fault(extend1_option checked, const extend1_texts& t);

// The key of 扩展系列二: c_twyc_<style index>_<type index>_<所隔期数 trimmed>.
std::string build_extend2_key(int style_index, int type_index, std::string_view gap_text);

// "from" .. "to" as the items of a number list.
std::vector<std::string> number_items(int from, int to);
// The zone counts and divisors the page offers (2 .. 15 and 1 .. 100).
std::vector<std::string> zone_count_items();
std::vector<std::string> divisor_items();

// The items of 扩展系列二's type list, item index = type.
const std::vector<std::string>& extend2_type_items();

// --- 指标组合 ---------------------------------------------------------------------

// The 30 features of the group, item index = feature number.
const std::vector<std::string>& combination_features();

// "getzb(c_zhfx:k1|k2|..:f)" over the codes from the first up to the first
// empty one (each trimmed, at most seven); empty when the first is empty.
std::string build_combination_formula(const std::array<std::string, 7>& codes, int feature);

}  // namespace tesmira
