#pragma once
// The plain rules behind the condition panel of the combination page: the
// texts its edits and memos show, the request a value picker gets, the
// current value a picker offers, what a confirmed choice does to the
// condition model, and which rows a kind shows. The panel widgets only read
// their controls, call these and show the result.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combine/condition_model.h"
#include "combine/condition_slots.h"
#include "core/value_lists.h"

namespace tesmira {

struct app_context;
class t_s_dm;

// "v  v  ": each value in decimal followed by two blanks.
std::string values_text(const tseqlist& list);
std::string values_text(const std::vector<int>& values);
// The reset's text of the selectable numbers: "01  02  ..  N  ".
std::string all_numbers_text(int main_max);
// The 胆码 overflow notice for a kind of `main_count` main numbers.
std::string banker_overflow_message(int main_count);

// The list indexes the number pickers give the value dialog.
inline constexpr int banker_list_index = -1;      // also: a custom formula, nothing pre-marked
inline constexpr int selectable_list_index = -2;

// What a picker asks the value-choice dialog for. The dialog offers
// low .. high, pre-marks the values of value_lists[list_index] (list_index
// >= 0) or the numbers flagged in preset_flags (−1, −2), and returns the
// chosen values of low .. high ascending, or nothing when cancelled.
struct value_pick_request {
  slot_dialog_kind dialog = slot_dialog_kind::range;
  int low = 0;
  int high = 0;
  int current = 0;  // the indicator's value on the latest draw (range_cond, plus)
  int list_index = -999;
  // Byte i − 1 non-zero: number i pre-marked (list_index −1 and −2).
  std::array<std::uint8_t, 100> preset_flags{};
  // 可选号码 / 胆码: the dialog's 过滤助手, 振幅 and 二期均值 are disabled meanwhile.
  bool number_picker = false;
  // The model whose value_lists the dialog pre-marks from.
  const condition_model* model = nullptr;
};
using value_picker = std::function<std::optional<std::vector<int>>(const value_pick_request&)>;

// Fields 1 .. 7 of the last draw of the store (zeros for an empty store),
// without moving the cursor. The pickers of the 差值 and 和值 slots read
// them, so the holder refreshes them after every change of the history or
// the kind.
using latest_draw_fields = std::array<std::uint8_t, 7>;
latest_draw_fields latest_draw_of(const t_s_dm& store);

// The choosable range of a classic slot for the current kind.
int slot_low(const condition_slot& s, int main_count, int main_max);
int slot_high(const condition_slot& s, int main_count, int main_max);

// The current value a C or P picker offers. Indicator values are measured on
// the last draw, where the cursor is left; the 差值 and 和值 values come from
// `latest` and leave the cursor alone. 0 for R pickers and an empty store.
int slot_current_value(app_context& ctx, const condition_slot& s, const latest_draw_fields& latest);

// The request of a classic slot's picker (moves the cursor as slot_current_value does).
value_pick_request slot_pick_request(app_context& ctx, const condition_model& model, const condition_slot& s,
                                     const latest_draw_fields& latest);

// A confirmed choice of a classic slot: its list := the chosen values of
// low .. high ascending; returns the values edit's text.
std::string apply_slot_choice(condition_model& model, const condition_slot& s, const std::vector<int>& chosen,
                              int low, int high);

// A confirmed choice of the 可选号码 picker: flags 1 .. main_max from the
// choice (−1 chosen, 0 not); returns the memo's text (no leading zeros).
std::string apply_number_choice(std::array<std::int32_t, number_capacity + 1>& flags,
                                const std::vector<int>& chosen, int main_max);

// A confirmed choice of the 胆码 picker. More bankers than main_count clear
// every banker (overflow set, empty text).
struct banker_choice {
  std::string text;
  bool overflow = false;
};
banker_choice apply_banker_choice(main_conditions& m, const std::vector<int>& chosen, int main_count, int main_max);

// The preset flags of a number picker from main_selectable or main_banker.
std::array<std::uint8_t, 100> preset_flags_of(const std::array<std::int32_t, number_capacity + 1>& flags,
                                              int main_max);

// Rows of the position-7 slots belong to seven-number kinds only, and no row
// shows whose slot reads a position above the kind's main count.
bool slot_row_visible(const condition_slot& s, int main_count);

}  // namespace tesmira
