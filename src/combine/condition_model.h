#pragma once
// Everything the filter runs of the combination page read from its condition
// controls, as one plain object without widgets: the condition panel edits it,
// the condition files are written from it and read into it, and a run works
// on a copy taken when it starts (copies are deep and cheap enough for once
// per run; the big tables live on the heap).
//
// The model is the one owner of the condition value lists: `value_lists`
// (codes 0 .. 900: the classic codes, the blue filter's 45 .. 49 and custom
// indicator i in 500 + i) and `secondary_value_lists`. Check boxes are bools;
// the condition files turn them into −1 / 0.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "combine/condition_slots.h"
#include "core/value_lists.h"

namespace tesmira {

inline constexpr int custom_indicator_capacity = 400;  // red_custom_indicators
inline constexpr int zone_custom_capacity = 50;        // blue / secondary custom indicators
inline constexpr int self_condition_capacity = 400;
inline constexpr int tail_condition_capacity = 50;
inline constexpr int number_capacity = 49;             // numbers 1 .. 49 of any kind
inline constexpr int secondary_value_list_count = 30;

// A check box and its 容错 box.
struct condition_switch {
  bool enabled = false;
  bool tolerance = false;
};

// One custom indicator: its formula (UTF-8) and its 容错 flag (1 = on).
struct tselfzbnode {
  std::string formula;
  std::uint8_t tolerance = 0;
  // The node's line in its list box. Lines come in three forms (the editor's
  // 添加 and 修改 forms and the condition-file reader's), so the line is kept
  // rather than recomputed when the list is shown again.
  std::string line;
};

// The 400 main-zone custom indicators. Node i keeps its values in
// value_lists[500 + i], so deleting node 1 moves node 2's values into list 501.
struct tselfzb {
  std::vector<tselfzbnode> nodes = std::vector<tselfzbnode>(custom_indicator_capacity);
  std::int32_t count = 0;  // nodes 1 .. count are in use

  tselfzbnode& node(int i) { return nodes[static_cast<std::size_t>(i - 1)]; }
  const tselfzbnode& node(int i) const { return nodes[static_cast<std::size_t>(i - 1)]; }
};

// The 50 custom indicators of the blue or the secondary zone, each with a
// value list of its own.
struct tfqgl_selfzb {
  std::vector<tselfzbnode> nodes = std::vector<tselfzbnode>(zone_custom_capacity);
  std::vector<tseqlist> values = std::vector<tseqlist>(zone_custom_capacity);
  std::int32_t count = 0;

  tselfzbnode& node(int i) { return nodes[static_cast<std::size_t>(i - 1)]; }
  const tselfzbnode& node(int i) const { return nodes[static_cast<std::size_t>(i - 1)]; }
  tseqlist& node_values(int i) { return values[static_cast<std::size_t>(i - 1)]; }
  const tseqlist& node_values(int i) const { return values[static_cast<std::size_t>(i - 1)]; }
};

// 自设条件: a group of main numbers and the allowed numbers of them in a draw.
struct self_condition {
  std::array<std::uint8_t, number_capacity> numbers{};  // ascending, first `count` used
  std::uint8_t count = 0;
  std::uint8_t tolerance = 0;  // 1 = 容错
  tseqlist counts;             // allowed occurrence counts, in the order chosen
  std::string line;            // its line in lb_selfcond
};

// 尾数设置: a group of last digits and the allowed counts.
struct tail_condition {
  std::array<std::uint8_t, number_capacity> digits{};  // 0 .. 9 ascending, first `count` used
  std::uint8_t count = 0;
  std::uint8_t tolerance = 0;
  std::uint8_t once = 0;  // 1 = "相同尾数仅计算一次"
  tseqlist counts;
  std::string line;  // its line in lb_wsset
};

// The list-box lines the editors write (values, numbers and counts in decimal
// without leading zeros, each followed by two blanks). Other pages append
// lines in the same forms.
// 添加: formula, "  容错" when tolerant, "  取值: ", the values.
std::string custom_indicator_line(const std::string& formula, bool tolerance, const tseqlist& values);
// 修改: formula, " 容错 取值:" or " 取值:", the values.
std::string custom_indicator_modified_line(const std::string& formula, bool tolerance, const tseqlist& values);
// How an error raised by a custom indicator's formula names it, so that the
// user knows which of the conditions to mend: "自定义指标条件 <formula>".
std::string custom_indicator_label(const std::string& formula);
// "号码组: " numbers ";出现个数: " counts, then "容错" when tolerant.
std::string self_condition_line(const self_condition& c);
// "尾号组: " digits ";出现个数: " counts, "容错" when tolerant, then
// "(相同尾数仅计算一次)" when the once flag is 1.
std::string tail_condition_line(const tail_condition& c);

// The edits of the list conditions. Each returns false and changes nothing
// when it cannot be done: an add on a full table, a modify or remove of an
// entry that is not in use.

// One custom-indicator list of any zone: the nodes, their count and where
// node i keeps its values (values[i − 1]: value_lists 501 .. 900 for the main
// zone, the table's own lists for the blue and secondary zones). A view over
// the model's tables; it owns nothing.
class custom_condition_list {
 public:
  custom_condition_list(std::vector<tselfzbnode>& nodes, std::span<tseqlist> values, std::int32_t& count)
      : nodes_(nodes), values_(values), count_(count) {}

  int count() const { return count_; }
  int capacity() const;
  bool full() const { return count_ >= capacity(); }
  tselfzbnode& node(int i) { return nodes_[static_cast<std::size_t>(i - 1)]; }
  tseqlist& values(int i) { return values_[static_cast<std::size_t>(i - 1)]; }

  // 添加: node count + 1 gets the formula, the flag and a copy of the values,
  // and its line in the 添加 form.
  bool add(const std::string& formula, bool tolerance, const tseqlist& values);
  // 修改: node i's values and 容错 flag replaced, its line in the 修改 form;
  // the formula stays.
  bool modify(int i, const tseqlist& values, bool tolerance);
  // 删除: every later node moves down one place (formula, flag and values,
  // into the list of the node before), and every line is rewritten in the
  // 添加 form.
  bool remove(int i);
  // The lines of nodes 1 .. count.
  std::vector<std::string> lines() const;

 private:
  std::vector<tselfzbnode>& nodes_;
  std::span<tseqlist> values_;
  std::int32_t& count_;
};

// Entry counts are full integers, not bytes, so that all 400 self-set
// entries can be in use.
struct self_condition_table {
  std::vector<self_condition> entries = std::vector<self_condition>(self_condition_capacity);
  std::int32_t count = 0;

  self_condition& entry(int e) { return entries[static_cast<std::size_t>(e - 1)]; }
  const self_condition& entry(int e) const { return entries[static_cast<std::size_t>(e - 1)]; }
  bool full() const { return count >= self_condition_capacity; }
  // selfcond_table_clear: every number count and the entry count to 0; the
  // count lists stay and are reused by new entries.
  void clear();
  // 增加: entry count + 1 := the numbers (1 .. 49, kept ascending and once
  // each), a copy of the counts, the flag, and its line.
  bool add(const std::vector<int>& numbers, const tseqlist& counts, bool tolerance);
  // 修改: entry e replaced the same way, with its new line.
  bool modify(int e, const std::vector<int>& numbers, const tseqlist& counts, bool tolerance);
  // 删除: later entries move down one place; every line is rewritten.
  bool remove(int e);
  std::vector<std::string> lines() const;
};

struct tail_condition_table {
  std::vector<tail_condition> entries = std::vector<tail_condition>(tail_condition_capacity);
  std::int32_t count = 0;

  tail_condition& entry(int e) { return entries[static_cast<std::size_t>(e - 1)]; }
  const tail_condition& entry(int e) const { return entries[static_cast<std::size_t>(e - 1)]; }
  bool full() const { return count >= tail_condition_capacity; }
  // tail_table_clear.
  void clear();
  // As the self-set table, with digits 0 .. 9 and the once flag.
  bool add(const std::vector<int>& digits, const tseqlist& counts, bool tolerance, bool once);
  bool modify(int e, const std::vector<int>& digits, const tseqlist& counts, bool tolerance, bool once);
  bool remove(int e);
  std::vector<std::string> lines() const;
};

// 组号类型 of the panel: rb_cgzh, rb_xzjz, rb_jxzh.
enum class group_kind : std::uint8_t { regular, wheel, random_pick };

// The main zone (红号过滤 tab).
struct main_conditions {
  // By slot 1 .. 133 (34 and 35 are 标准差 and 离散系数; 36 is never used).
  std::array<condition_switch, classic_slot_last + 1> classic{};
  // Texts of me_bzcfrom, me_bzcto, me_lsxsfrom, me_lsxsto as typed.
  std::string bzc_from, bzc_to, lsxs_from, lsxs_to;
  bool not_history = false;     // cb_nothistory "不允许所有主号与历史完全相同"
  bool not_equal_dist = false;  // cb_notequaldist "去除等间距组合"
  bool spec_next = false;       // cb_specnext "去除特殊连号(两组三连号;三组二连号;四连号以上)"
  bool rcnum_limit = false;     // cb_rcnumlimit "总容错"
  std::string rcnum_from = "0", rcnum_to = "3";  // texts of combo_rcnum_from / combo_rcnum_to
  // main_selectable, main_banker: by number 1 .. 49 (index 0 unused); −1 yes, 0 no.
  std::array<std::int32_t, number_capacity + 1> main_selectable{};
  std::array<std::int32_t, number_capacity + 1> main_banker{};
  group_kind kind = group_kind::regular;
  std::string random_pick_count;    // text of me_jxzh (机选组号)
  bool custom_on = false;           // cb_selfzb "自定义指标"
  bool self_conditions_on = false;  // cb_selfcond "自设条件"
  bool tail_conditions_on = false;  // cb_wsset "尾数设置"
  tselfzb red_custom_indicators;
  self_condition_table self_conditions;
  tail_condition_table tail_conditions;
};

// The blue-number filter (蓝号过滤 tab); its slot numbers are those of *.lzh.
inline constexpr int blue_condition_count = 13;
struct blue_conditions {
  // By slot 1 .. 13: 奇偶, 质数合数, 大小区, the five list conditions, the five means.
  std::array<condition_switch, blue_condition_count + 1> conditions{};
  // Item indexes of combo_bluejo, combo_bluezh, combo_bluedxq (slots 1 .. 3).
  std::array<std::int32_t, 4> combo_index{};
  // From / to texts of the means (slots 9 .. 13).
  std::array<std::string, blue_condition_count + 1> mean_from{}, mean_to{};
  bool rcnum_limit = false;  // cb_bluercnum
  std::string rcnum_from = "0", rcnum_to = "3";
  bool custom_on = false;  // cb_lhgl_selfzb
  tfqgl_selfzb blue_custom_indicators;
};

// The secondary-zone filter (副区过滤 tab); by *.fzh slot: 1 副号一, 2 副号二,
// 3 副区平均值, 5 副区和值, 6 副区差值, 7 副号一遗漏, 8 副号二遗漏 (4 is the
// 副区偏度 condition, which is not offered).
inline constexpr int secondary_condition_last_slot = 8;
struct secondary_conditions {
  std::array<condition_switch, secondary_condition_last_slot + 1> conditions{};
  bool rcnum_limit = false;  // cb_fqgl_rcnum
  std::string rcnum_from = "0", rcnum_to = "3";
  // secondary_selectable, secondary_banker: by number 1 .. 49; −1 yes, 0 no.
  std::array<std::int32_t, number_capacity + 1> selectable{};
  std::array<std::int32_t, number_capacity + 1> banker{};
  bool custom_on = false;  // cb_fqgl_selfzb
  tfqgl_selfzb secondary_custom_indicators;
};

// The secondary_value_lists entry of a *.fzh condition slot (−1 for 4 and others).
int secondary_list_of_slot(int slot);

struct condition_model {
  std::vector<tseqlist> value_lists = std::vector<tseqlist>(value_list_count);
  std::vector<tseqlist> secondary_value_lists = std::vector<tseqlist>(secondary_value_list_count);
  main_conditions main;
  blue_conditions blue;
  secondary_conditions secondary;

  // The page's state after creation for a kind with `main_max` and `special_max`:
  // all three zones reset.
  condition_model(int main_max = 33, int special_max = 16);

  // Toggle of a classic check box (slots 1 .. 133): ticking keeps the list;
  // unticking empties the list, unticks 容错 and, for 34 and 35, clears the
  // two bound texts.
  void set_classic(int slot, bool on);
  // Value list of a classic slot (by its code, never by the slot number);
  // nullptr for 34, 35, 36 and slots outside 1 .. 133.
  tseqlist* classic_values(int slot);
  const tseqlist* classic_values(int slot) const;
  // Value list of custom indicator i (1 .. 400): value_lists[500 + i].
  tseqlist& custom_values(int i) { return value_lists[static_cast<std::size_t>(custom_value_list_base + i)]; }
  const tseqlist& custom_values(int i) const {
    return value_lists[static_cast<std::size_t>(custom_value_list_base + i)];
  }

  // The custom-indicator lists of the three zones, for their edits.
  custom_condition_list red_custom();
  custom_condition_list blue_custom() {
    tfqgl_selfzb& t = blue.blue_custom_indicators;
    return {t.nodes, t.values, t.count};
  }
  custom_condition_list secondary_custom() {
    tfqgl_selfzb& t = secondary.secondary_custom_indicators;
    return {t.nodes, t.values, t.count};
  }

  // Unticking a switch empties its table (custom: count 0, the nodes' texts
  // and lists stay until overwritten).
  void set_custom_on(bool on);
  void set_self_conditions_on(bool on);
  void set_tail_conditions_on(bool on);

  // Toggles of the blue tab (slots 1 .. 13 of *.lzh): unticking unticks 容错
  // and empties the slot's list (4 .. 8: value_lists 45 .. 49) or its two mean
  // texts (9 .. 13); ticking a mean sets its texts to "1" and special_max.
  void set_blue_condition(int slot, bool on, int special_max);
  // Value list of blue slot 4 .. 8, else nullptr.
  tseqlist* blue_values(int slot);
  const tseqlist* blue_values(int slot) const;
  // Toggles of the secondary tab (slots of *.fzh): unticking empties the
  // slot's list and unticks 容错.
  void set_secondary_condition(int slot, bool on);
  tseqlist* secondary_values(int slot);
  const tseqlist* secondary_values(int slot) const;

  // Tf_zh.reset_main_conditions: every number 1 .. main_max selectable, no
  // bankers, 总容错 and 不允许…历史… off, every main condition off and empty,
  // value lists 0 .. 43 and 51 .. 900 emptied; 去除等间距组合 and 去除特殊连号
  // keep their state, and so do the band texts.
  void reset_main_conditions(int main_max);
  // Tf_zh.reset_blue_conditions: the 13 conditions and the custom switch off,
  // value lists 44 .. 50 and the custom lists emptied; the band keeps its state.
  void reset_blue_conditions();
  // Tf_zh.reset_secondary_conditions: every number 1 .. special_max selectable,
  // no bankers, all secondary lists empty, the conditions, band and custom switch off.
  void reset_secondary_conditions(int special_max);
};

}  // namespace tesmira
