#pragma once
// The search for kill and banker formulas 单个公式搜索 / 优化方案: candidates of
// the shape ((r1*[-1]IND)+…+(rn*[-n]IND)+r0)%(to-from+1)+from with random
// coefficients, each back-tested over a range of draws and kept when it
// meets the target accuracy and the wrong-run constraints. The indicator
// and what each draw asks of a formula are read once per search, so a
// candidate costs integer operations only; the window tests a batch of
// candidates per timer tick.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tesmira {

struct app_context;

struct search_constraint {
  bool on = false;
  int value = 0;
  int formulas = 0;  // 适用公式个数: applies while fewer were accepted (B, C, D)
};

struct search_settings {
  bool scheme_mode = false;
  std::string target_kind = "hmsh";  // hmsh lmsh hmtd fqtd hmsw, or an indicator formula
  int wanted = 1;
  std::string indicator = "z_hw";    // IND
  int terms = 6;                     // n
  std::int32_t from = 1;
  std::int32_t to = 10;
  bool random_only = false;          // 随机生成
  double accuracy_from = 80;
  double accuracy_to = 100;
  std::int32_t start_issue = 0;
  std::int32_t end_issue = 0;
  bool quick = true;                 // 加速
  search_constraint a, b, c, d;      // 连错, 方案连错, 最后连错, 每期同时错
};

// Why a value range from..to cannot make a formula (empty when it can): the
// span and every value must stay 32-bit integers.
std::string search_range_fault(std::int32_t from, std::int32_t to);

// Why the issues start_issue .. end_issue, at these records of the draws
// (0: no draw has the issue), give no search range (empty when they do). Both
// bounds being draws, the range holds at least the start's own draw unless
// the end comes first.
std::string search_issues_fault(std::int32_t start_issue, int start_record, std::int32_t end_issue,
                                int end_record);

class formula_search {
 public:
  // Reads the history once. Throws std::invalid_argument, with the message
  // to show, on settings the search cannot run with: a range bound that is
  // no draw or a start after the end, a value range it cannot write, terms
  // outside 1 .. the draws or so many that a formula's sum leaves 32 bits,
  // an accuracy outside 0 .. 100, a ticked constraint below 1.
  formula_search(app_context& ctx, const search_settings& s, std::uint32_t seed);

  // Makes and tests candidates until `budget` candidates were made or the
  // wanted count is reached; returns how many were made. A formula error
  // (without 加速, or of an indicator target) stops the search and sets
  // error().
  int run(int budget);
  bool finished() const { return finished_; }
  int accepted() const { return static_cast<int>(found_.size()); }
  const std::vector<std::string>& found() const { return found_; }
  const std::string& error() const { return error_; }
  int issues() const { return issue_count_; }

  // The text of a candidate with these coefficients (r1 .. rn, then r0).
  std::string formula_text(const std::vector<int>& coefficients) const;
  // Tests one candidate (coefficients r1 .. rn, r0) and keeps it when it
  // passes; true when accepted.
  bool test(const std::vector<int>& coefficients);
  // A candidate's value on issue i (0 .. issues() - 1) as 加速 reckons it.
  std::int32_t value_at(const std::vector<int>& k, int i) const;

 private:
  bool right_at(std::int32_t v, int i) const;

  app_context& ctx_;
  search_settings s_;
  std::mt19937 rng_;
  int issue_count_ = 0;
  int first_record_ = 0;                  // the record of issue 1
  std::vector<std::int32_t> indicator_;   // IND at records 1 .. count (index r - 1)
  std::vector<std::uint64_t> hit_low_;    // per issue: numbers 0 .. 63 of the draw
  std::vector<std::uint64_t> hit_high_;   // 64 .. 99
  std::vector<std::int32_t> target_value_;  // an indicator target's value per issue
  bool value_target_ = false;
  bool banker_ = false;
  std::vector<int> marks_;
  std::vector<int> wrong_counts_;
  std::vector<int> wrong_counts_copy_;
  std::vector<std::string> found_;
  std::string error_;
  bool finished_ = false;
};

}  // namespace tesmira
