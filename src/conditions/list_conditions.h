#pragma once
// The rules behind the three list tabs of the condition panel (自定义指标,
// 自设条件, 尾数设置) and their dialogs Tf_selfcond and Tf_wsset: what an
// add refuses, the 快速选号 choices, and the count series that 过滤助手 hands
// to the indicator analysis window.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "combine/condition_model.h"
#include "core/hand_over.h"

namespace tesmira {

struct app_context;

// The notices of a full table (the hints of the add buttons name the limits).
std::string custom_table_full_message();
std::string self_table_full_message();
std::string tail_table_full_message();

// A custom formula is stored in a condition record of 200 bytes (GBK).
inline constexpr std::size_t custom_formula_max_bytes = 200;
std::string formula_too_long_message();

// Whether a custom formula may be stored: it fits its record, passes gs_check
// and evaluates at the last draw. A formula the filter could not evaluate
// would otherwise stop every custom indicator after it. `message` is the text
// to show, "公式有误:" + the evaluator's text for an evaluation error; it is
// empty when gs_check has shown its own message. The cursor of draw_store is
// left on the last draw.
struct formula_verdict {
  bool ok = false;
  std::string message;
};
formula_verdict check_custom_formula(app_context& ctx, const std::string& formula);

// The value of a formula at the last draw, where the cursor is left: the
// current value the custom pickers offer. 0 for an empty formula or store
// and for an evaluation error (which the pickers do not report).
std::int32_t formula_value_at_last_draw(app_context& ctx, const std::string& formula);

// 快速选号 of Tf_selfcond: the items, and the numbers 1 .. main_max an item
// picks (n mod k = r); any other text picks none.
const std::vector<std::string>& quick_choice_items();
std::vector<int> quick_choice_numbers(std::string_view item, int main_max);

// Counts as the count edit shows them: after a pick each followed by two
// blanks, when an entry is brought back for 修改 by one blank.
std::string picked_counts_text(const tseqlist& counts);
std::string modify_counts_text(const tseqlist& counts);

// 过滤助手 of the two dialogs: the caption of the analysis window, and the
// hand-over of the count series (how many of a draw's main numbers are in the
// group; for tails how many end in one of the digits, or with `once` how many
// of the digits occur), shown modally with the range 0 .. main_count. The
// series is no indicator nor formula (both analysed names are cleared), and
// the cursor comes back to the draw it stood on once the window closed.
std::string self_group_caption(const std::vector<int>& numbers);
std::string tail_group_caption(const std::vector<int>& digits, bool once);
handover_request self_group_handover(const app_context& ctx, const std::vector<int>& numbers);
handover_request tail_group_handover(const app_context& ctx, const std::vector<int>& digits, bool once);

}  // namespace tesmira
