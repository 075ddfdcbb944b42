#pragma once
// A key's or a formula's values over a range of draws, read in one pass.
//
// Every page that shows or tests an indicator over the history wants the same
// thing: the value at each record of a range, as the key or formula gives it
// with the cursor on that record. Doing it record by record with the
// evaluator makes every omission or amplitude walk step back over the
// history again from each record (O(N) per record, O(N^depth) for a walk of
// a walk of ...). Here the series a walk goes over is filled once, front to
// back, and the walk's values are read off it: an omission from the last
// record that held the same value, an amplitude from the record before. A
// fill therefore costs O(N) per walk it contains, however deeply they nest.
//
// The values are exactly those of the record-by-record evaluation: formula
// errors give the value reached, as the walks take it; a conversion error
// raises. The cursor of the store is where it was afterwards, also after an
// exception.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/indicator_keys.h"

namespace tesmira {

struct app_context;
struct tgs_program;
class tgs;

// The values every walk of one fill has already read, by what they walk. A
// memo is valid while the store's records stay as they are; the fill that
// made it drops it, or a caller that fills several series over the same
// records (the filter's preparation) keeps one for all of them.
class series_memo {
 public:
  explicit series_memo(app_context& ctx);
  ~series_memo();
  series_memo(const series_memo&) = delete;
  series_memo& operator=(const series_memo&) = delete;

  // The value at record r of walk `walk` over the formula `text` (getylz,
  // getzf, getylzzf, getzfylz of that text), or over a row function.
  std::int32_t walk(history_walk walk, std::string_view text, int r);
  std::int32_t walk(history_walk walk, indicator_fn base, int r);
  // The value at record r of an exact key's function (a walk key through
  // its base's series, any other by calling it there).
  std::int32_t value(indicator_fn fn, int r);
  // A key's value at record r with the cursor standing there: a walk key as
  // value() gives it; any other key kept per record only before the
  // changing record (below), else computed.
  std::int32_t key(const resolved_key& k, int r);

  app_context& context() { return ctx_; }

  // Record r changes between reads (the filter's test row, rewritten for
  // every combination): its values are computed afresh at every read and
  // never kept, while those of the records before it stay. Only valid for
  // what reads no record after the one it stands on (no forward offset).
  void set_changing_record(int r) { changing_ = r; }
  int changing_record() const { return changing_; }

  // The omission at record r (1 .. count) of the number v among fields 1 .. m:
  // the records passed walking back from r - 1 before one holds v, all r - 1
  // of them when none does. The records where each number stands are taken in
  // once per memo, so a fill of an omission band costs O(N) and not O(N^2).
  std::int32_t number_omission(int m, std::int32_t v, int r);

 private:
  struct number_track {
    int m = -1;
    int taken = 0;  // records 1 .. taken are in `at`
    std::unordered_map<std::int32_t, std::vector<int>> at;
  };
  struct source;
  source& formula_source(std::string_view text);
  source& function_source(indicator_fn fn);
  std::int32_t fresh(source& s, int r);
  void fill(source& s, int r);
  std::int32_t derived(source& s, history_walk walk, int r);

  app_context& ctx_;
  int changing_ = 0;  // 0: none
  std::deque<source> sources_;
  struct text_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
  };
  // Every text asked for, a bare key's as well as a formula's: a walk asked
  // for at every record finds its source without resolving the text again.
  std::unordered_map<std::string, source*, text_hash, std::equal_to<>> by_text_;
  std::unordered_map<indicator_fn, source*> by_function_;
  std::unordered_map<indicator_fn, std::unordered_map<int, std::int32_t>> points_by_function_;
  std::unordered_map<std::string, std::unordered_map<int, std::int32_t>> points_by_text_;
  number_track numbers_;
};

// The memo of the fill that is running over ctx's store, or null. The c_ keys
// read the values of their formulas at earlier records, and their numbers'
// omissions, from it when a fill is running; a single value needs no memo and
// walks back by itself.
series_memo* active_series_memo(const app_context& ctx);

// Makes `memo` the active memo of its context for as long as it lives (fills
// nest: the one before comes back afterwards).
class active_fill {
 public:
  explicit active_fill(series_memo& memo);
  ~active_fill();
  active_fill(const active_fill&) = delete;
  active_fill& operator=(const active_fill&) = delete;

 private:
  const app_context* ctx_before_;
  series_memo* memo_before_;
};

// Values at records first .. last (cut to 1 .. count; empty when nothing is
// left) of an indicator key - an exact key, a walk key such as z_hzyl, a c_
// key, or an unknown one (-999) - or of a parsed formula. `memo`, when given,
// is shared with other fills over the same records.
std::vector<std::int32_t> series_of(app_context& ctx, std::string_view key, int first, int last,
                                    series_memo* memo = nullptr);
std::vector<std::int32_t> series_of(app_context& ctx, const tgs_program& formula, int first, int last,
                                    series_memo* memo = nullptr);

}  // namespace tesmira
