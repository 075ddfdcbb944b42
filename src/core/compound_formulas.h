#pragma once
// The formulas of one shape or group call. Each call evaluates its formulas
// with an evaluator of its own (the shared one may be in the middle of the
// formula that asked for the c_ key), but takes their parsed programs from a
// cache in the context keyed by the formula text, so that a series of a c_
// key over the whole history parses each formula once.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/formula.h"

namespace tesmira {

struct app_context;

// Parsed programs by formula text. A program depends on its text only, so
// entries never go stale; the cache is emptied when it reaches its bound, and
// calls in flight keep their programs through their own references.
struct compound_formula_cache {
  static constexpr std::size_t max_entries = 256;

  struct text_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<const tgs_program>, text_hash, std::equal_to<>> programs;
};

class compound_formulas {
 public:
  static constexpr std::size_t max_formulas = 10;

  // texts.size() must not exceed max_formulas.
  compound_formulas(app_context& ctx, std::span<const std::string_view> texts);

  // Evaluates every formula at the current draw into values[0 .. count - 1]
  // (every one, even after a failure: the values reached are kept); true when
  // all succeeded. The cursor is where it was afterwards.
  bool evaluate_all(std::span<std::int32_t> values);

  // The values at an earlier record r (1 .. count) as the walks take them
  // (the values reached, error or not), read from the memo of the fill that
  // is running, with the cursor left where it stands; false, with nothing
  // read, when no fill runs and the caller has to go to r itself.
  bool values_from_fill(int r, std::span<std::int32_t> values);

  std::size_t count() const { return count_; }

 private:
  app_context& ctx_;
  tgs evaluator_;
  std::array<std::shared_ptr<const tgs_program>, max_formulas> programs_{};
  std::array<std::string_view, max_formulas> texts_{};
  std::size_t count_ = 0;
};

}  // namespace tesmira
