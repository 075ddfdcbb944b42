/*
 * Turns a condition_model into lines of text, with or without a verdict on each. Small helpers
 * each format one kind of line, and listing() calls them in a fixed order: numbers, classic slots,
 * custom indicators, self conditions, tail conditions, general switches. The plain listing passes
 * no draw_verdicts. The judged one first moves draw_store's cursor to the wanted issue, builds the
 * verdicts from that record, and puts the cursor back when it is done. Writing the file is a
 * separate last step that takes the finished lines.
 */
#include "conditions/condition_listing.h"
#include "platform/conversion.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "combine/condition_verdict.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

// Keyed by slot number, with 36 left out. Each caption ends in its colon because the values are
// appended straight after it. The lines listing() builds with band_line pass their own caption
// instead of looking it up here.
constexpr std::pair<int, std::string_view> captions[] = {
    {1, "大数个数："},
    {2, "奇数个数："},
    {3, "质数个数："},
    {4, "尾组个数："},
    {5, "连号组数："},
    {6, "重号个数："},
    {7, "邻号个数："},
    {8, "三分区的一区个数："},
    {9, "三分区的二区个数："},
    {10, "三分区的三区个数："},
    {11, "除3余0个数："},
    {12, "除3余1个数："},
    {13, "除3余2个数："},
    {14, "不同间距个数："},
    {15, "ac值："},
    {16, "最大间距："},
    {17, "最小间距："},
    {18, "高尾个数："},
    {19, "奇号连续："},
    {20, "偶号连续："},
    {21, "质号连续："},
    {22, "合号连续："},
    {23, "最大升序连号："},
    {24, "高尾和："},
    {25, "和值："},
    {26, "尾和："},
    {27, "遗漏和值："},
    {28, "差值2_1："},
    {29, "差值3_2："},
    {30, "差值4_3："},
    {31, "差值5_4："},
    {32, "差值6_5："},
    {33, "差值7_6："},
    {34, "标准差："},
    {35, "离散系数："},
    {37, "偏度："},
    {38, "散度："},
    {39, "冷号个数："},
    {40, "温号个数："},
    {41, "热号个数："},
    {42, "红号一振幅："},
    {43, "红号二振幅："},
    {44, "红号三振幅："},
    {45, "红号四振幅："},
    {46, "红号五振幅："},
    {47, "红号六振幅："},
    {48, "红号七振幅："},
    {49, "和值振幅："},
    {50, "尾和振幅："},
    {51, "遗和振幅："},
    {52, "差值3_1："},
    {53, "差值4_2："},
    {54, "差值5_3："},
    {55, "差值6_4："},
    {56, "差值7_5："},
    {57, "差值4_1："},
    {58, "差值5_2："},
    {59, "差值6_3："},
    {60, "差值7_4："},
    {61, "差值5_1："},
    {62, "差值6_2："},
    {63, "差值6_1："},
    {64, "差值7_3："},
    {65, "差值7_2："},
    {66, "差值7_1："},
    {67, "和值2_1："},
    {68, "和值3_2："},
    {69, "和值4_3："},
    {70, "和值5_4："},
    {71, "和值6_5："},
    {72, "和值7_6："},
    {73, "和值3_1："},
    {74, "和值4_2："},
    {75, "和值5_3："},
    {76, "和值6_4："},
    {77, "和值7_5："},
    {78, "和值4_1："},
    {79, "和值5_2："},
    {80, "和值6_3："},
    {81, "和值7_4："},
    {82, "和值5_1："},
    {83, "和值6_2："},
    {84, "和值6_1："},
    {85, "和值7_3："},
    {86, "和值7_2："},
    {87, "和值7_1："},
    {88, "红号一："},
    {89, "红号二："},
    {90, "红号三："},
    {91, "红号四："},
    {92, "红号五："},
    {93, "红号六："},
    {94, "红号七："},
    {95, "和尾："},
    {96, "奇数和："},
    {97, "偶数和："},
    {98, "质数和："},
    {99, "合数和："},
    {100, "大小区大数和："},
    {101, "大小区小数和："},
    {102, "大中小区大数和："},
    {103, "大中小区中数和："},
    {104, "大中小区小数和："},
    {105, "除3余数和："},
    {106, "除4余数和："},
    {107, "除5余数和："},
    {108, "0路和："},
    {109, "1路和："},
    {110, "2路和："},
    {111, "平数值："},
    {112, "除4余0个数："},
    {113, "除4余1个数："},
    {114, "除4余2个数："},
    {115, "除4余3个数："},
    {116, "除5余0个数："},
    {117, "除5余1个数："},
    {118, "除5余2个数："},
    {119, "除5余3个数："},
    {120, "除5余4个数："},
    {121, "红号一遗漏："},
    {122, "红号二遗漏："},
    {123, "红号三遗漏："},
    {124, "红号四遗漏："},
    {125, "红号五遗漏："},
    {126, "红号六遗漏："},
    {127, "红号七遗漏："},
    {128, "偏度遗漏："},
    {129, "散度遗漏："},
    {130, "平均值遗漏："},
    {131, "和值遗漏："},
    {132, "和尾遗漏："},
    {133, "尾和遗漏："},
};

constexpr std::string_view comma = "，";
constexpr std::string_view tolerance_mark = "（容错）";

// The separator follows every value, the last included: 3 and 5 give "3，5，". An empty list adds
// nothing.
void append_values(std::string& line, const tseqlist& values) {
  for (const std::int32_t v : values) {
    line += std::to_string(v);
    line += comma;
  }
}

// A slot for which the model returns no value list still gets its line, with the caption alone and
// the tolerance mark if set.
std::string classic_line(const condition_model& model, int slot) {
  std::string line(listing_caption(slot));
  if (const tseqlist* values = model.classic_values(slot)) append_values(line, *values);
  if (model.main.classic[static_cast<std::size_t>(slot)].tolerance) line += tolerance_mark;
  return line;
}

// The bounds are shown as typed apart from surrounding blanks, without conversion, so text that is
// no number can still be listed. Bounds "1" and " 3" give "标准差：1<=取值范围<=3".
std::string band_line(std::string_view caption, const std::string& from, const std::string& to, bool tolerance) {
  std::string line(caption);
  line += trimmed(from);
  line += "<=取值范围<=";
  line += trimmed(to);
  if (tolerance) line += tolerance_mark;
  return line;
}

std::string custom_line(const condition_model& model, int n) {
  const tselfzbnode& node = model.main.red_custom_indicators.node(n);
  std::string line = "自定义指标" + std::to_string(n) + "（" + node.formula + "）：";
  append_values(line, model.custom_values(n));
  if (node.tolerance != 0) line += tolerance_mark;
  return line;
}

// The member numbers are stored from index 0 and the loop stops at number_capacity even if count
// is larger. Numbers 3 and 8 with count 1 give "自设条件1：（号码组：3，8，出号个数：1，）".
std::string self_line(const self_condition& e, int n) {
  std::string line = "自设条件" + std::to_string(n) + "：（号码组：";
  for (int j = 0; j < e.count && j < number_capacity; ++j) {
    line += std::to_string(e.numbers[static_cast<std::size_t>(j)]);
    line += comma;
  }
  line += "出号个数：";
  append_values(line, e.counts);
  line += "）";
  if (e.tolerance != 0) line += "容错";
  return line;
}

std::string tail_line(const tail_condition& e, int n) {
  std::string line = "尾数设置" + std::to_string(n) + "：（尾号组：";
  for (int j = 0; j < e.count && j < number_capacity; ++j) {
    line += std::to_string(e.digits[static_cast<std::size_t>(j)]);
    line += comma;
  }
  line += "出号个数：";
  append_values(line, e.counts);
  line += "）";
  if (e.tolerance != 0) line += "容错";
  // Only the value 1 adds this note, whereas any nonzero tolerance adds its mark.
  if (e.once == 1) line += "(相同尾数仅计算一次)";
  return line;
}

// The flags are indexed by the number itself, so index 0 is skipped, and the upper limit is capped
// at number_capacity to stay inside the array when main_max is larger.
std::string numbers_line(std::string_view caption, const std::array<std::int32_t, number_capacity + 1>& flags,
                         int main_max) {
  std::string line(caption);
  for (int n = 1; n <= std::min(main_max, number_capacity); ++n)
    if (flags[static_cast<std::size_t>(n)] != 0) {
      line += std::to_string(n);
      line += comma;
    }
  return line;
}

// One walk for both listings: without verdicts every line is written as it
// stands; with them each judgeable line carries its verdict and is written
// when the mode shows it.
std::vector<std::string> listing(const condition_model& model, int main_max, draw_verdicts* verdicts, int mode) {
  const main_conditions& m = model.main;
  std::vector<std::string> out;
  auto plain = [&](std::string line) { out.push_back(std::move(line)); };
  // The verdict comes in as a callable, not as a value, because the lambdas below dereference
  // verdicts, which is null for the plain listing. It is called only after the null check, so a
  // verdict is also computed only when it is needed.
  auto judged = [&](std::string line, auto&& verdict) {
    if (!verdicts) {
      out.push_back(std::move(line));
      return;
    }
    const bool right = verdict();
    if (verdict_line_shown(mode, right)) out.push_back(std::string(right ? right_prefix : wrong_prefix) + line);
  };

  judged(numbers_line("可选红号：", m.main_selectable, main_max), [&] { return verdicts->selectable(); });
  judged(numbers_line("胆码：", m.main_banker, main_max), [&] { return verdicts->bankers(); });
  plain("");
  plain("指标过滤设置：");
  plain("");

  for (int slot = classic_slot_first; slot <= classic_slot_last; ++slot) {
    // Slots that are not enabled leave no trace in the listing, and the unused slot is passed over
    // before its settings are read.
    if (slot == unused_classic_slot || !m.classic[static_cast<std::size_t>(slot)].enabled) continue;
    const bool tolerance = m.classic[static_cast<std::size_t>(slot)].tolerance;
    // These two slots hold a pair of bound texts in the model instead of a list of values, so both
    // their line and their verdict take another route.
    if (slot == standard_deviation_slot)
      judged(band_line("标准差：", m.bzc_from, m.bzc_to, tolerance), [&] { return verdicts->deviation(); });
    else if (slot == variation_slot)
      judged(band_line("离散系数：", m.lsxs_from, m.lsxs_to, tolerance), [&] { return verdicts->variation(); });
    else
      judged(classic_line(model, slot), [&] { return verdicts->classic(slot); });
  }

  // Clamping keeps a negative or oversized stored count from driving the loop past the capacity.
  // The heading depends on this count alone; the lines under it also need the switch. The self and
  // tail conditions below work the same way.
  const int custom_count = std::clamp<int>(m.red_custom_indicators.count, 0, custom_indicator_capacity);
  if (custom_count > 0) {
    plain("");
    plain("自定义指标过滤设置：");
    plain("");
  }
  if (m.custom_on && custom_count > 0) {
    std::vector<custom_verdict> custom;
    // All custom verdicts are taken in one call before the loop. Indicators are numbered from 1
    // and the vector from 0, so indicator n reads element n - 1, and the vector must hold at least
    // custom_count elements.
    if (verdicts) custom = verdicts->custom();
    for (int n = 1; n <= custom_count; ++n) {
      std::string line = custom_line(model, n);
      const custom_verdict* v = verdicts ? &custom[static_cast<std::size_t>(n - 1)] : nullptr;
      if (v && v->failed())
        plain(std::string(formula_error_prefix) + v->formula_error + " " + line);
      else
        judged(std::move(line), [&] { return v->right; });
    }
  }

  const int self_count = std::clamp<int>(m.self_conditions.count, 0, self_condition_capacity);
  if (self_count > 0) {
    plain("");
    plain("自设条件过滤设置：");
    plain("");
  }
  if (m.self_conditions_on)
    for (int n = 1; n <= self_count; ++n)
      judged(self_line(m.self_conditions.entry(n), n), [&] { return verdicts->self_condition(n); });

  const int tail_count = std::clamp<int>(m.tail_conditions.count, 0, tail_condition_capacity);
  if (tail_count > 0) {
    plain("");
    plain("尾数过滤设置：");
    plain("");
  }
  if (m.tail_conditions_on)
    for (int n = 1; n <= tail_count; ++n)
      judged(tail_line(m.tail_conditions.entry(n), n), [&] { return verdicts->tail_condition(n); });

  plain("");
  // This line and the two about the tolerance total go out through plain, so they carry no prefix
  // and appear in every mode.
  if (m.not_history) plain("不允许和历史数据相同");
  if (m.not_equal_dist) judged("去除等间距组合", [&] { return verdicts->equal_distance(); });
  if (m.spec_next) judged("去除特殊连号", [&] { return verdicts->special_consecutive(); });
  if (m.rcnum_limit) {
    plain("已设定了容错个数");
    plain(m.rcnum_from + "<=总容错<=" + m.rcnum_to);
  }
  return out;
}

// Puts draw_store's cursor back on the record it was on, however the
// command ends.
struct cursor_scope {
  t_s_dm& ds;
  // The issue number is remembered, not the record number. It stays empty when the store has no
  // records or the cursor is outside them, and the destructor then leaves the cursor where the
  // command put it.
  std::optional<std::int32_t> issue;
  explicit cursor_scope(t_s_dm& store) : ds(store) {
    if (ds.count() > 0 && ds.recno() >= 1 && ds.recno() <= ds.count()) issue = ds.field(0);
  }
  ~cursor_scope() {
    if (issue) ds.locate_issue(*issue);
  }
};

}  // namespace

// The two parts are joined as they are, so app_dir must already end in a path separator.
std::string condition_listing_path(std::string_view app_dir) { return std::string(app_dir) + "database/showcond.txt"; }

// The returned view points into the constant table and so stays valid for the whole program.
std::string_view listing_caption(int slot) {
  for (const auto& [s, caption] : captions)
    if (s == slot) return caption;
  return {};
}

std::vector<std::string> condition_listing_lines(const condition_model& model, int main_max) {
  // Without verdicts the mode is never looked at, so the 1 is only a filler.
  return listing(model, main_max, nullptr, 1);
}

bool verdict_line_shown(int mode, bool right) {
  if (mode == 1) return true;
  if (mode == 2) return right;
  return !right;
}

std::vector<std::string> judged_listing_lines(draw_verdicts& verdicts, const condition_model& model, int main_max,
                                              int mode) {
  return listing(model, main_max, &verdicts, mode);
}

right_wrong_result right_wrong_listing(app_context& ctx, const condition_model& model, std::int32_t issue, int mode) {
  t_s_dm& ds = ctx.draw_store;
  // The scope must be created before locate_issue moves the cursor, otherwise it would remember
  // the wrong record. Its destructor also covers the early return and an exception thrown while
  // judging.
  cursor_scope scope(ds);
  right_wrong_result result;
  // Judging whatever record happens to be current would be a verdict on
  // another draw than the one asked for.
  if (!ds.locate_issue(issue)) {
    result.message = std::string(issue_not_in_history_message);
    return result;
  }
  // Read straight after the successful search, while the cursor is still on the wanted draw; the
  // verdicts are tied to this row.
  const int row = ds.recno();
  draw_verdicts verdicts(ctx, model, row);
  result.lines = judged_listing_lines(verdicts, model, ctx.kind.main_max, mode);
  result.judged = true;
  return result;
}

void write_condition_listing(const std::string& path, const std::vector<std::string>& lines) {
  write_gbk_lines(path, lines);
}

}  // namespace tesmira
