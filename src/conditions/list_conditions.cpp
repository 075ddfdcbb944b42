/*
 * Decides whether a custom formula may be stored, works out the 快速选号 picks, and builds the count
 * series that the list dialogs hand to the analysis window. Both formula functions evaluate on the
 * shared draw_store and put its cursor on the last draw before and after evaluating. The two group
 * hand-overs differ only in their caption and in the hit function they pass to group_handover,
 * which reads each draw's main numbers and applies it.
 */
#include "conditions/list_conditions.h"

#include <algorithm>

#include "combine/condition_verdict.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/kinds.h"
#include "platform/conversion.h"
#include "platform/gbk.h"

namespace tesmira {

namespace {

std::string limit_message(int capacity, const char* what) {
  return "已达上限：最多可添加" + std::to_string(capacity) + "注" + what + "，请先删除不用的条件";
}

std::string counts_text(const tseqlist& counts, const char* blank) {
  std::string out;
  for (std::int32_t v : counts) out += std::to_string(v) + blank;
  return out;
}

// The count how(d, k) at the current draw; d holds its main numbers in
// d[1] .. d[k].
template <class Count>
handover_request group_handover(const app_context& ctx, std::string caption, Count how) {
  // The series captures how by value because it runs after this function returns. It reads the
  // kind again on each call, while the range below is fixed from the kind at build time. The clamp
  // to 7 keeps i inside d[8], whose element 0 stays unused.
  handover_request r;
  r.caption = std::move(caption);
  r.show = analysis_show::modal;
  r.series = per_draw_series([how](app_context& c) {
    t_s_dm& ds = c.draw_store;
    const int k = std::clamp(c.kind.main_count, 0, 7);
    std::uint8_t d[8] = {};
    for (int i = 1; i <= k; ++i) d[i] = static_cast<std::uint8_t>(ds.field(i));
    return static_cast<std::int32_t>(how(d, k));
  });
  r.range = range_override{0, ctx.kind.main_count};
  r.back_to_entry_draw = true;
  return r;
}

}  // namespace

std::string custom_table_full_message() { return limit_message(custom_indicator_capacity, "自定义指标条件"); }
std::string self_table_full_message() { return limit_message(self_condition_capacity, "自设条件"); }
std::string tail_table_full_message() { return limit_message(tail_condition_capacity, "尾数条件"); }

std::string formula_too_long_message() {
  return "公式太长：条件文件中的公式最多" + std::to_string(custom_formula_max_bytes) + "个字节";
}

// Tests run from cheap to costly, and the first failure returns with ok still false. With an empty
// store there is no draw to evaluate on, so gs_check alone decides.
formula_verdict check_custom_formula(app_context& ctx, const std::string& formula) {
  formula_verdict v;
  // The limit counts GBK bytes, not the UTF-8 bytes held here: 70 Chinese characters take 210
  // bytes in UTF-8 but 140 in GBK, and fit.
  if (utf8_to_gbk(formula).size() > custom_formula_max_bytes) {
    v.message = formula_too_long_message();
    return v;
  }
  if (!gs_check(ctx, formula)) return v;
  t_s_dm& ds = ctx.draw_store;
  if (ds.count() > 0) {
    ds.last();
    bool ok = true;
    try {
      ctx.formula_evaluator->evaluate(formula, ok);
    } catch (const conversion_error& e) {
      // A conversion error is turned into an ordinary evaluation error, so both kinds reach the
      // same message below.
      ok = false;
      ctx.formula_evaluator->error_text = e.what();
    }
    ds.last();
    if (!ok) {
      v.message = "公式有误:" + ctx.formula_evaluator->error_text;
      return v;
    }
  }
  v.ok = true;
  return v;
}

std::int32_t formula_value_at_last_draw(app_context& ctx, const std::string& formula) {
  t_s_dm& ds = ctx.draw_store;
  if (ds.count() == 0) return 0;
  // Moved before the test for an empty formula, so the cursor ends on the last draw in that case
  // too.
  ds.last();
  if (formula.empty()) return 0;
  bool ok = true;
  std::int32_t value = 0;
  try {
    value = ctx.formula_evaluator->evaluate(formula, ok);
  } catch (const conversion_error&) {
    ok = false;
  }
  ds.last();
  return ok ? value : 0;
}

const std::vector<std::string>& quick_choice_items() {
  static const std::vector<std::string> items = {
      "除三余零数", "除三余一数", "除三余二数", "除四余零数", "除四余一数", "除四余二数",
      "除四余三数", "除五余零数", "除五余一数", "除五余二数", "除五余三数", "除五余四数"};
  return items;
}

// The position of the item in quick_choice_items indexes both tables, so all three must keep the
// same order. "除四余三数" is at index 6, giving divisor 4 and remainder 3: 3, 7, 11 and so on up to
// main_max.
std::vector<int> quick_choice_numbers(std::string_view item, int main_max) {
  static const int divisor[] = {3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5};
  static const int remainder[] = {0, 1, 2, 0, 1, 2, 3, 0, 1, 2, 3, 4};
  const auto& items = quick_choice_items();
  const auto it = std::find(items.begin(), items.end(), item);
  std::vector<int> out;
  if (it == items.end()) return out;
  const auto i = static_cast<std::size_t>(it - items.begin());
  for (int n = 1; n <= main_max; ++n)
    if (n % divisor[i] == remainder[i]) out.push_back(n);
  return out;
}

std::string picked_counts_text(const tseqlist& counts) { return counts_text(counts, "  "); }
std::string modify_counts_text(const tseqlist& counts) { return counts_text(counts, " "); }

// Each number brings its own comma, the last included: 3 and 12 give "号码组：03,12,
// 的出现奖号个数走势图（过滤助手）".
std::string self_group_caption(const std::vector<int>& numbers) {
  std::string out = "号码组：";
  for (int n : numbers) out += num_two_digits(n) + ",";
  return out + " 的出现奖号个数走势图（过滤助手）";
}

std::string tail_group_caption(const std::vector<int>& digits, bool once) {
  std::string out = "尾号组：";
  for (int d : digits) out += std::to_string(d) + ",";
  out += " 的出现个数走势图（过滤助手）";
  if (once) out += "(相同尾数仅计算一次)";
  return out;
}

handover_request self_group_handover(const app_context& ctx, const std::vector<int>& numbers) {
  // A throwaway table turns the plain numbers into the self_condition that self_condition_hits
  // takes. Entries count from 1, and the lambda keeps its own copy because the table ends with
  // this function.
  self_condition_table t;
  t.add(numbers, tseqlist{}, false);
  const self_condition group = t.entry(1);
  return group_handover(ctx, self_group_caption(numbers),
                        [group](const std::uint8_t* d, int k) { return self_condition_hits(group, d, k); });
}

handover_request tail_group_handover(const app_context& ctx, const std::vector<int>& digits, bool once) {
  tail_condition_table t;
  t.add(digits, tseqlist{}, false, once);
  const tail_condition group = t.entry(1);
  return group_handover(ctx, tail_group_caption(digits, once),
                        [group](const std::uint8_t* d, int k) { return tail_condition_hits(group, d, k); });
}

}  // namespace tesmira
