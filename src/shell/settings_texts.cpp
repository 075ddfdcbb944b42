/*
 * Turns the zone bounds and the shape name tables into text lines, one function for each, working
 * them out afresh on every call and keeping no state in between.
 */
#include "shell/settings_texts.h"

#include <array>

#include "core/shape_names.h"

namespace tesmira {

namespace {

// The blank entry at index 0 lets zone j be looked up at index j.
constexpr std::array<const char*, 16> zone_names = {"",     "一区", "二区",   "三区",   "四区",   "五区",
                                                    "六区", "七区", "八区",   "九区",   "十区",   "十一区",
                                                    "十二区", "十三区", "十四区", "十五区"};

}  // namespace

std::vector<std::string> zone_explanation_lines(const zone_tables& zones) {
  std::vector<std::string> lines;
  for (int k = zone_min_k; k <= zone_max_k; ++k) {
    const auto& b = zones.zone_bounds[static_cast<std::size_t>(k)];
    std::string numeral;
    num_chinese(k, numeral);
    lines.push_back("(" + numeral + "区的分区设定)");
    // The first zone always reads from 1, whatever the kind's lowest number.
    std::string line = std::string(k == 2 ? "小区" : "一区") + "<1.." + std::to_string(b[1]) + ">";
    // For k = 2 the zones read as small and large instead of first and second. Otherwise the
    // padding drops from ten spaces to nine from the sixth zone on.
    for (int j = 2; j <= k; ++j) {
      if (k == 2)
        line += std::string(10, ' ') + "大区";
      else
        line += std::string(j <= 5 ? 10 : 9, ' ') + zone_names[static_cast<std::size_t>(j)];
      // b[j] is the last number of zone j, so a zone starts one above the bound before it: bounds
      // 11 and 22 give <12..22> for the second zone.
      line += "<" + std::to_string(b[static_cast<std::size_t>(j - 1)] + 1) + ".." +
              std::to_string(b[static_cast<std::size_t>(j)]) + ">";
    }
    lines.push_back(line);
    lines.emplace_back();
  }
  return lines;
}

std::vector<std::string> shape_explanation_lines() {
  static constexpr std::array<const char*, 4> headings = {"两个指标组合的单选形态", "两个指标组合的组选形态",
                                                          "三个指标组合的单选形态", "三个指标组合的组选形态"};
  std::vector<std::string> lines;
  for (int section = 0; section < 4; ++section) {
    lines.emplace_back(headings[static_cast<std::size_t>(section)]);
    for (int t = 0; t < 7; ++t) {
      // The tables lie flat, seven to a section: section 2, t = 3 is table 17.
      const auto& table = shape_names[static_cast<std::size_t>(section * 7 + t)];
      std::string line;
      for (std::size_t v = 0; v < table.size(); ++v)
        line += std::string(6, ' ') + std::to_string(v) + "=  " + std::string(table[v]);
      lines.push_back(line);
    }
    if (section < 3) lines.emplace_back();
  }
  return lines;
}

}  // namespace tesmira
