/*
 * Generates random weighted sums of an indicator's past values and keeps those that pass the
 * accuracy and wrong-run limits. The constructor checks the settings and reads the history into
 * arrays, run draws coefficients, and test judges a candidate issue by issue, with values from
 * value_at or the full evaluator and verdicts from right_at. Accepted formulas leave traces in
 * marks_ and wrong_counts_, so later candidates are judged together with them, and a rejected one
 * has the traces in use taken back. An evaluation error sets error_ and finished_, after which run
 * makes no more candidates.
 */
#include "formulas/formula_search.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/app_context.h"
#include "core/checked_series.h"
#include "core/formula.h"
#include "core/series.h"

namespace tesmira {

namespace {

// Stands in marks_ for an issue not yet missed; other entries are the order number, from 1, of the
// candidate that first missed it.
constexpr int no_mark = 9999;

}  // namespace

std::string search_range_fault(std::int32_t from, std::int32_t to) {
  if (to < from) return "取值范围有误：上限应不小于下限";
  // The formula writes the span as a number and a negative sum takes up to
  // span - 1 below from: both must stay integers.
  const std::int64_t span = std::int64_t{to} - from + 1;
  // For 1 to 10 the span is 10 and values run from 1 - 9 = -8 up to 10. The sums are done in 64
  // bits so that the test itself cannot overflow.
  if (span > std::numeric_limits<std::int32_t>::max() ||
      std::int64_t{from} - (span - 1) < std::numeric_limits<std::int32_t>::min())
    return "取值范围过大：公式的值会超出整数范围";
  return {};
}

std::string search_issues_fault(std::int32_t start_issue, int start_record, std::int32_t end_issue,
                                int end_record) {
  const std::string from = std::to_string(start_issue), to = std::to_string(end_issue);
  // Tested first, or the single tests would report only the start when both are missing.
  if (start_record == 0 && end_record == 0)
    return "搜索范围的起始期" + from + "和结束期" + to + "都不在开奖数据中";
  if (start_record == 0) return "搜索范围的起始期" + from + "不在开奖数据中";
  if (end_record == 0) return "搜索范围的结束期" + to + "不在开奖数据中";
  if (end_record < start_record) return "搜索范围有误：起始期" + from + "在结束期" + to + "之后";
  return {};
}

formula_search::formula_search(app_context& ctx, const search_settings& s, std::uint32_t seed)
    : ctx_(ctx), s_(s), rng_(seed) {
  const t_s_dm& ds = ctx.draw_store;
  int drawn = 0;
  int start = 0;
  int end = 0;
  // Counts the draws up to the first forecast or test row and notes the records of both bounds; a
  // bound that is not met stays 0.
  for (int r = 1; r <= ds.count(); ++r) {
    const std::int32_t issue = ds.record(r)[0];
    if (issue >= test_issue) break;
    drawn = r;
    if (issue == s_.start_issue) start = r;
    if (issue == s_.end_issue) end = r;
  }
  // A term reaches one draw further back each; beyond the first draw it adds
  // nothing, so more terms than draws only make the formula longer.
  if (s_.terms < 1 || s_.terms > std::max(drawn, 1))
    throw std::invalid_argument("回溯期数应在1到" + std::to_string(std::max(drawn, 1)) + "之间（开奖数据共" +
                                std::to_string(drawn) + "期）");
  if (const std::string fault = search_range_fault(s_.from, s_.to); !fault.empty()) throw std::invalid_argument(fault);
  // Random-only candidates are never judged, so their accuracy bounds do not matter.
  if (!s_.random_only && (s_.accuracy_from < 0 || s_.accuracy_to > 100 || s_.accuracy_from > s_.accuracy_to))
    throw std::invalid_argument("目标准确率应在0到100之间，且下限不大于上限");
  for (const auto& [c, name] : {std::pair{&s_.a, "允许最大连错"}, {&s_.b, "方案允许最大连错"},
                                {&s_.c, "最后连错的期数"}, {&s_.d, "同时发生错误的公式数"}}) {
    if (!c->on) continue;
    if (c->value < 1) throw std::invalid_argument(std::string(name) + "应为正整数");
    // A has no formula limit, since it applies to each judged candidate by itself; comparing the
    // address tells it from the other three.
    if (c != &s_.a && (c->formulas < 1 || c->formulas > 100))
      throw std::invalid_argument(std::string(name) + "的适用公式个数应在1到100之间");
  }
  if (const std::string fault = search_issues_fault(s_.start_issue, start, s_.end_issue, end); !fault.empty())
    throw std::invalid_argument(fault);
  first_record_ = start;
  issue_count_ = end - start + 1;
  marks_.assign(static_cast<std::size_t>(issue_count_), no_mark);
  wrong_counts_.assign(static_cast<std::size_t>(issue_count_), 0);
  // Read from record 1 rather than start, because the terms of the first tested issues reach back
  // before it.
  indicator_ = series_of(ctx, s_.indicator, 1, end);
  // The stored formula computes in 32 bits: a sum that could leave them
  // would make its value differ from the one the search judged.
  std::int64_t largest = 0;
  // Widened before the sign change, as the lowest 32-bit integer has no positive counterpart in 32
  // bits.
  for (std::int32_t v : indicator_) largest = std::max(largest, v < 0 ? -std::int64_t{v} : std::int64_t{v});
  const std::int64_t max_coefficient = 99;
  // The bound is one product of 99 per term plus a constant of 99: a largest value of 100 with 6
  // terms gives 601 * 99 = 59499. It holds only while run draws coefficients up to 99, so the two
  // limits must change together.
  if ((largest * s_.terms + 1) * max_coefficient > std::numeric_limits<std::int32_t>::max())
    throw std::invalid_argument("回溯期数过大：按所选指标的取值，公式的值会超出整数范围，请减小回溯期数");

  const std::string& kind = s_.target_kind;
  // Any other text is taken as a formula, whose value on each issue is the target.
  value_target_ = kind != "hmsh" && kind != "lmsh" && kind != "hmtd" && kind != "fqtd" && kind != "hmsw";
  banker_ = kind == "hmtd" || kind == "fqtd";
  if (value_target_) {
    series_memo memo(ctx);
    const tgs parser(ctx);
    const checked_series target = checked_series_of(ctx, parser.parse(kind), start, end, memo);
    // The first error ends the search before it starts, and run then returns 0.
    for (std::size_t i = 0; i < target.errors.size(); ++i)
      if (target.failed(i)) {
        error_ = "公式有误:" + target.errors[i];
        finished_ = true;
        break;
      }
    target_value_ = target.values;
    return;
  }
  const int m = ctx.kind.main_count;
  const int sp = ctx.kind.special_count;
  const bool special = kind == "lmsh" || kind == "fqtd";
  // One bit per number, split over two words: 70 is bit 6 of the high word. Numbers outside 0 to
  // 99 are skipped below, since a shift by a negative count or past the word is undefined.
  hit_low_.assign(static_cast<std::size_t>(issue_count_), 0);
  hit_high_.assign(static_cast<std::size_t>(issue_count_), 0);
  for (int i = 0; i < issue_count_; ++i) {
    const draw_record& rec = ds.record(start + i);
    for (int f = special ? m + 1 : 1; f <= (special ? m + sp : m); ++f) {
      std::int32_t n = rec[f];
      // Tails are judged as a set of digits, never as a text of them.
      if (kind == "hmsw") n = ((n % 10) + 10) % 10;
      if (n < 0 || n > 99) continue;
      if (n < 64) hit_low_[static_cast<std::size_t>(i)] |= std::uint64_t{1} << n;
      else hit_high_[static_cast<std::size_t>(i)] |= std::uint64_t{1} << (n - 64);
    }
  }
}

std::string formula_search::formula_text(const std::vector<int>& k) const {
  // Terms run from the nearest draw back, and the last coefficient is the constant. With 3, 5, 7,
  // the indicator z_hw and the range 1 to 10 the text is ((3*[-1]z_hw)+(5*[-2]z_hw)+7)%10+1.
  std::string inner;
  for (int t = 1; t <= s_.terms; ++t)
    inner += "(" + std::to_string(k[static_cast<std::size_t>(t - 1)]) + "*[-" + std::to_string(t) + "]" +
             s_.indicator + ")+";
  inner += std::to_string(k.back());
  return "(" + inner + ")%" + std::to_string(s_.to - s_.from + 1) + "+" + std::to_string(s_.from);
}

std::int32_t formula_search::value_at(const std::vector<int>& k, int i) const {
  const int r = first_record_ + i;  // the record of issue i (from 0)
  std::int64_t sum = 0;
  for (int t = 1; t <= s_.terms; ++t) {
    const int back = r - t;
    // Terms whose draw lies before the first record are dropped.
    if (back < 1) break;
    sum += static_cast<std::int64_t>(k[static_cast<std::size_t>(t - 1)]) * indicator_[static_cast<std::size_t>(back - 1)];
  }
  sum += k.back();
  // The constructor has checked that this span fits 32 bits.
  const std::int64_t span = s_.to - s_.from + 1;
  // For 1 to 10, a sum of 237 gives 7 + 1 = 8 and a sum of -13 gives -3 + 1 = -2, below the range.
  return static_cast<std::int32_t>(s_.from + static_cast<std::int32_t>(sum % span));
}

bool formula_search::right_at(std::int32_t v, int i) const {
  // A value target is judged as a kill: the candidate is right when it differs from the target.
  if (value_target_) return v != target_value_[static_cast<std::size_t>(i)];
  bool among = false;
  if (v >= 0 && v < 64) among = (hit_low_[static_cast<std::size_t>(i)] >> v) & 1u;
  else if (v >= 64 && v < 100) among = (hit_high_[static_cast<std::size_t>(i)] >> (v - 64)) & 1u;
  // A value outside 0 to 99 is never among the numbers, so it is wrong for a banker and right for
  // a kill.
  return banker_ ? among : !among;
}

bool formula_search::test(const std::vector<int>& k) {
  // Fixed for the whole test: one more than this is the candidate's own mark, which tells its
  // misses from those of kept formulas.
  const int accepted_before = accepted();
  if (s_.random_only) {
    found_.push_back(formula_text(k));
    return true;
  }
  // The counts rise before the verdict is known, so the old ones are saved for the rollback. With
  // D off nothing reads them.
  if (s_.d.on) wrong_counts_copy_ = wrong_counts_;
  std::vector<std::int32_t> slow;
  if (!s_.quick) {
    // The formula as the evaluator reads it: offsets stop at the first record.
    series_memo memo(ctx_);
    const tgs parser(ctx_);
    const checked_series cs = checked_series_of(ctx_, parser.parse(formula_text(k)), first_record_,
                                                first_record_ + issue_count_ - 1, memo);
    // This exit comes before the judging loop, so marks_ and wrong_counts_ are still unchanged.
    for (std::size_t i = 0; i < cs.errors.size(); ++i)
      if (cs.failed(i)) {
        error_ = "公式有误:" + cs.errors[i];
        finished_ = true;
        return false;
      }
    slow = cs.values;
  }
  int right = 0;
  int run = 0;
  int longest = 0;
  bool rejected = false;
  for (int i = 0; i < issue_count_ && !rejected; ++i) {
    const std::int32_t v = s_.quick ? value_at(k, i) : slow[static_cast<std::size_t>(i)];
    if (right_at(v, i)) {
      ++right;
      run = 0;
      continue;
    }
    ++run;
    longest = std::max(longest, run);
    int& mark = marks_[static_cast<std::size_t>(i)];
    // An issue already marked keeps its first mark, so undoing this candidate cannot free an issue
    // that a kept formula missed.
    if (mark == no_mark) mark = accepted_before + 1;
    if (s_.a.on && longest > s_.a.value) {
      rejected = true;
      break;
    }
    if (s_.b.on && accepted_before < s_.b.formulas) {
      // Measures the unbroken stretch of missed issues around i, looking ahead too because kept
      // formulas have marked later issues. With B at 2, kept misses at 3 and 5 and this miss at 4
      // make 3, and the candidate is rejected.
      int span = 1;
      for (int j = i - 1; j >= 0 && marks_[static_cast<std::size_t>(j)] != no_mark; --j) ++span;
      for (int j = i + 1; j < issue_count_ && marks_[static_cast<std::size_t>(j)] != no_mark; ++j) ++span;
      if (span > s_.b.value) {
        rejected = true;
        break;
      }
    }
    int& count = wrong_counts_[static_cast<std::size_t>(i)];
    ++count;
    if (s_.d.on && accepted_before < s_.d.formulas && count > s_.d.value) rejected = true;
  }
  // run now holds the misses at the very end of the range, and C asks for at least its value. With
  // 2, right-wrong-wrong passes while wrong-wrong-right ends with run 0 and is dropped.
  if (!rejected && s_.c.on && accepted_before < s_.c.formulas && run < std::max(1, s_.c.value)) rejected = true;
  if (!rejected) {
    // Both bounds are inclusive, so 8 right of 10 passes a lower bound of 80. The range holds at
    // least one issue, so the division is defined.
    const double accuracy = right * 100.0 / issue_count_;
    if (accuracy < s_.accuracy_from || accuracy > s_.accuracy_to) rejected = true;
  }
  if (!rejected) {
    found_.push_back(formula_text(k));
    return true;
  }
  if (s_.b.on)
    for (int& mark : marks_)
      if (mark == accepted_before + 1) mark = no_mark;
  if (s_.d.on) wrong_counts_ = wrong_counts_copy_;
  return false;
}

int formula_search::run(int budget) {
  int made = 0;
  std::uniform_int_distribution<int> coefficient(0, 99);
  // The constant comes last, the layout that formula_text and value_at expect.
  std::vector<int> k(static_cast<std::size_t>(s_.terms + 1));
  // The search state lives in the object, so repeated calls with small budgets continue one
  // search. Rejected candidates use up the budget too.
  while (made < budget && !finished_ && accepted() < s_.wanted) {
    for (int& c : k) c = coefficient(rng_);
    test(k);
    ++made;
  }
  if (accepted() >= s_.wanted) finished_ = true;
  return made;
}

}  // namespace tesmira
