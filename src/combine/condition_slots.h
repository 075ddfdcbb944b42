#pragma once
// The numbering of the main-zone filter conditions and the one table of the
// 132 classic conditions. A slot number names a condition everywhere: its row
// on the condition panel, its record in a *.zh file, its line in the listing
// and the right/wrong test, and its test in the filter run. Everything that
// needs a classic condition's value list, key, range or dialog reads it here;
// the value-list code is not the slot number (slot 25 uses list 94), so no
// caller may index value lists by slot.

#include <cstdint>
#include <span>
#include <string_view>

namespace tesmira {

// Slot numbers of a *.zh file beyond the classic conditions.
inline constexpr int classic_slot_first = 1;
inline constexpr int classic_slot_last = 133;
inline constexpr int unused_classic_slot = 36;
inline constexpr int standard_deviation_slot = 34;   // 标准差
inline constexpr int variation_slot = 35;            // 离散系数(%)
inline constexpr int distinct_gap_slot = 14;         // 不同间距个数, tested before the test row
inline constexpr int custom_switch_slot = 500;       // 自定义指标 switch and node count
inline constexpr int custom_first_slot = 501;        // custom indicator i is slot 500 + i
inline constexpr int custom_last_slot = 900;
inline constexpr int selectable_slot = 940;          // 可选号码
inline constexpr int banker_slot = 941;              // 胆码
inline constexpr int not_history_slot = 942;
inline constexpr int not_equal_dist_slot = 943;
inline constexpr int spec_next_slot = 944;
inline constexpr int tolerance_band_slot = 945;      // 总容错
inline constexpr int self_condition_first_slot = 951;  // also the 自设条件 switch and entry count
inline constexpr int self_condition_last_slot = 1350;
inline constexpr int tail_condition_first_slot = 1351;  // also the 尾数设置 switch and entry count
inline constexpr int tail_condition_last_slot = 1400;
inline constexpr int main_slot_count = 1402;

inline constexpr int classic_condition_count = 132;
// value_lists codes 0 .. 900; custom indicator i keeps its values in 500 + i,
// the blue-number filter its five lists in 45 .. 49.
inline constexpr int value_list_count = 901;
inline constexpr int custom_value_list_base = 500;
inline constexpr int blue_value_list_first = 45;
inline constexpr int blue_value_list_last = 49;

// What a classic condition measures on a draw.
enum class slot_value_kind : std::uint8_t {
  indicator,                 // the indicator function of the slot's key
  main_field,                // field `position_x`
  field_difference,          // |field x − field y|
  field_sum,                 // field x + field y
  amplitude,                 // gs_amplitude of `measured_key`
  omission,                  // gs_omission of `measured_key`
  standard_deviation,        // population deviation of the main numbers, between two bounds
  coefficient_of_variation,  // deviation / mean in %, between two bounds
};

// The value dialog the picker opens: R = choice_set_range (no current value),
// C = choice_set_range_cond, P = Tf_getchoiceextend_plus.set_range.
enum class slot_dialog_kind : std::uint8_t { none, range, range_cond, plus };

// Where the picker's current value comes from.
enum class slot_current_value : std::uint8_t {
  none,
  indicator_at_last_draw,  // `current_function` on the last draw of draw_store
  field_amplitude,         // |field x at the last draw − field x at the draw before|
  latest_difference,       // |dX − dY| from latest_draw
  latest_sum,              // dX + dY from latest_draw
};

// A bound of the choosable range, linear in K (main_count) and N (main_max).
struct slot_bound {
  std::int8_t k = 0;
  std::int8_t n = 0;
  std::int16_t constant = 0;
  constexpr int at(int main_count, int main_max) const { return k * main_count + n * main_max + constant; }
};

struct condition_slot {
  std::int16_t slot;
  std::string_view caption;  // the check box's caption
  std::string_view stem;     // controls cb_<stem>, e_<stem>, b_<stem>, cb_<stem>rc
  std::int16_t code;         // value_lists entry; −1 for the two band slots
  std::string_view key;      // indicator key handed to 过滤助手; empty for the band slots
  slot_value_kind kind;
  std::string_view value_function;  // the function measured on a draw, as named in the program
  std::string_view measured_key;    // key given to gs_amplitude / gs_omission
  std::int8_t position_x;           // field positions for field, difference and sum slots
  std::int8_t position_y;
  slot_bound low;
  slot_bound high;
  slot_dialog_kind dialog;
  slot_current_value current;
  std::string_view current_function;
  std::string_view tab;        // condition tab of the panel
  std::string_view inner_tab;  // inner tab, empty when the tab has none
  std::int8_t row;             // 1-based row within its (inner) tab
  // Rows of the position-7 slots are never shown; these conditions come only
  // from condition files.
  bool hidden;
  // Highest main position the slot reads (0 = none). For a kind with fewer
  // main numbers that field is a special number on real draws and unwritten
  // on the test row, so the run must ignore the slot when main_count is below it.
  std::int8_t max_position;

  constexpr bool has_value_list() const { return code >= 0; }
  constexpr bool applies_to(int main_count) const { return max_position <= main_count; }
};

// The 132 classic conditions in ascending slot order.
std::span<const condition_slot> classic_condition_slots();

// The classic condition of `slot`, or nullptr for 36 and every slot outside 1 .. 133.
const condition_slot* find_condition_slot(int slot);

// The classic condition whose value list is `code`, or nullptr.
const condition_slot* find_condition_slot_by_code(int code);

}  // namespace tesmira
