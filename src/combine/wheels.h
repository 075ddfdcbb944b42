#pragma once
// The coverage wheels of the combination page (旋转矩阵 and 过滤后旋转): a
// greedy choice of 6-number tickets out of the selectable numbers (every
// banker in every ticket) so that every target subset lies in some ticket.
//
// A set of numbers is identified in the wheel's thash by two sums of the
// engine's per-number weights: the slot sum is where the probe starts, the
// key sum is what is stored. The scan, its stop bound and the discard rule
// follow the page's own greedy covering, so the tickets and their order are
// those the page has always given.
//
// What the tickets guarantee is checked afterwards exactly (by bit masks, not
// by weight sums): for 中六保五, say, every six numbers of the pool that could
// be drawn must share five with some ticket. The discard rule of 中六保五 and
// 中六保四 builds a packing (tickets that share no target), which leaves most
// targets uncovered and may or may not keep the guarantee; the report says
// which. The wheel's hash grows with its targets, so any number of
// selectable numbers keeps every lookup short.
//
// Two routines build the same wheel. The plain one scans the live candidates
// for every pick, as described above. The fast one keeps every candidate's
// count of uncovered targets up to date (a pick changes only the candidates
// that hold one of its targets) and finds the next candidate the scan would
// act on through a tree of maxima over the list positions, so it discards,
// tests and picks exactly the candidates the scan would, in the same order,
// and moves the list's candidates the same way. Targets are still told apart
// as the hash tells them apart: two sets the hash takes for one count as one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value_lists.h"

namespace tesmira {

class combination_engine;
class combination_test;

// Wheel types as the page numbers them (cb_xzjz's text); 4 is the second
// stage of 中五保四, never chosen by itself.
enum class wheel_type : std::uint8_t {
  six_five = 0,   // 中六保五
  six_four = 1,   // 中六保四
  five_five = 2,  // 中五保五
  five_four = 3,  // 中五保四, first stage
  five_four_second = 4,
  four_four = 5,  // 中四保四
};

// The type named by cb_xzjz's text; nothing for any other text.
std::optional<wheel_type> wheel_type_of(std::string_view text);
std::string_view wheel_type_text(wheel_type type);
// How many drawn numbers the type speaks of (6, 5 or 4) and how many of them
// one ticket is guaranteed to hold.
int wheel_drawn(wheel_type type);
int wheel_kept(wheel_type type);

// More selectable numbers than this ask the user first.
inline constexpr int wide_wheel_numbers = 20;
inline constexpr std::string_view wide_wheel_question =
    "旋转矩阵用到的可选红码范围太宽,可能耗时太长.如果你想继续,请按确定,如果你想缩小可选红号范围,请选择取消.";
inline constexpr std::string_view wide_wheel_caption = "提示";
inline constexpr std::string_view wheel_main_count_message = "旋转矩阵只用于主号为六个号码的彩种";
// Which routine builds a wheel; both give the same tickets in the same order.
enum class wheel_routine : std::uint8_t { fast, plain };

inline constexpr std::string_view wheel_type_message = "请在旋转矩阵的类型中选择中六保五、中五保五、中五保四、中六保四或中四保四";

struct wheel_report {
  wheel_type type = wheel_type::six_five;
  std::int32_t tickets = 0;
  // Targets of the last stage and how many of them the tickets hold.
  std::int64_t targets = 0;
  std::int64_t targets_covered = 0;
  // Every target covered (the greedy covering ran to its end).
  bool complete = false;
  // The guarantee over the pool: sets of wheel_drawn numbers that could be
  // drawn (every banker among them) and how many of them no ticket holds
  // wheel_kept of.
  std::int64_t guarantee_sets = 0;
  std::int64_t guarantee_missed = 0;
  bool guarantee_holds() const { return guarantee_missed == 0; }
};

// What the page tells the user after a wheel: only a guarantee that fails
// (how many of the sets that could be drawn no ticket holds enough of).
// Empty when the guarantee holds, complete covering or not.
std::string wheel_notice(const wheel_report& report);
// " 覆盖目标X/Y" for the status line.
std::string wheel_status_suffix(const wheel_report& report);

// Exact check of the guarantee: pool = the numbers tickets may hold (bankers
// and selectable numbers), every ticket holding every banker. Counts the
// subsets by their rank in a bit table; the plain form beside it, with sets
// of masks, gives the same counts.
void check_wheel_guarantee(wheel_report& report, const std::vector<int>& pool, const std::vector<int>& bankers,
                           const std::vector<std::array<std::uint8_t, 6>>& tickets);
void check_wheel_guarantee_plain(wheel_report& report, const std::vector<int>& pool, const std::vector<int>& bankers,
                                 const std::vector<std::array<std::uint8_t, 6>>& tickets);

class wheel_builder {
 public:
  using row = std::array<std::uint8_t, 6>;

  // Works on the engine's selectable_list, bankers (work_combination),
  // weights and main_results.
  explicit wheel_builder(combination_engine& engine, wheel_routine routine = wheel_routine::fast);

  // How the scan learns the state of a candidate's subsets that hold every
  // banker: how many are uncovered targets, how many covered ones; and the
  // pick's subsets marked covered (the number newly covered).
  class subset_states {
   public:
    virtual ~subset_states() = default;
    virtual void count(const row& candidate, int& uncovered, int& covered) = 0;
    virtual std::int64_t mark(const row& pick) = 0;
  };

  // The generator's recursion without the test: every subset of the given
  // size of selectable_list holding every banker, ascending, in the
  // generator's order, into the candidates or the targets.
  void enumerate_subsets(int index, int size, bool target);
  // Candidates: all 6-number subsets; targets: the 5- or 4-number subsets.
  void prepare_wheel(wheel_type type);
  // The greedy covering; `test` null for b_filter (no condition test), the
  // prepared test for b_xzsgl. True when every target was covered. The
  // builder's routine does it; the fast one hands the cases it does not
  // model (numbers listed twice, say) to the plain one.
  bool build_wheel(wheel_type type, combination_test* test);
  bool build_wheel_plain(wheel_type type, combination_test* test);
  // Nothing when the fast routine does not apply to the prepared lists.
  std::optional<bool> build_wheel_fast(wheel_type type, combination_test* test);

  // The whole branch of the filter run: both stages of 中五保四, the tickets
  // in main_results (cleared first by the run), the report with its
  // guarantee check.
  wheel_report run(wheel_type type, combination_test* test);

  std::int32_t live_candidates() const { return live_; }
  std::int64_t target_count() const { return static_cast<std::int64_t>(targets_.size()); }
  std::int64_t covered() const { return covered_; }

 private:
  void reset_hash();
  std::int32_t slot_sum(const std::uint8_t* numbers, int n) const;
  std::int32_t key_sum(const std::uint8_t* numbers, int n) const;
  // The page's scan over the live candidates for every pick.
  bool scan_wheel(wheel_type type, combination_test* test, subset_states& states);
  void remove_candidate(std::int32_t i);
  bool passes(const row& candidate, combination_test& test);
  // The list's capacity for all subsets of `size` that hold every banker.
  void reserve_subsets(std::vector<row>& list, int size) const;
  // The subsets of `size` into the candidates or the targets: the
  // generator's recursion, or for the fast routine the same subsets in the
  // same order straight from their ranks (false: the lists are not such
  // that the ranks name them, and nothing was added).
  void collect_subsets(int index, int size, bool target);
  bool list_subsets_by_rank(std::vector<row>& list, int size) const;

  combination_engine& engine_;
  wheel_routine routine_;
  std::vector<row> candidates_;
  std::int32_t live_ = 0;
  int candidate_size_ = 6;
  std::vector<row> targets_;
  int target_size_ = 5;
  std::vector<row> first_stage_;
  thash hash_;
  bool first_pick_pending_ = true;
  std::int64_t covered_ = 0;
};

}  // namespace tesmira
