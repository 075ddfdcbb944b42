#pragma once
// The formula evaluator tgs: a small integer expression language over indicator
// keys, evaluated on the current draw of the context's draw store, strictly
// from left to right without precedence; and gs_check, the form check of a
// typed formula before it is stored.
//
// Two ways in, with identical results, ok flags, error texts and cursor moves:
// evaluate(text) scans the text on every call; parse(text) turns it once into
// a tgs_program that evaluate(program) runs without touching the text again.
// Pages and the filter evaluate one formula at every draw, so they parse once.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/indicator_keys.h"
#include "core/rounding.h"

namespace tesmira {

struct app_context;
class series_memo;

// Operator codes as the bracket stack keeps them.
enum tgs_operator : std::uint8_t {
  op_none = 0,
  op_add = 1,       // +
  op_subtract = 2,  // -
  op_multiply = 3,  // *
  op_divide = 4,    // /
  op_modulo = 5,    // %
  op_reduce = 6,    // !
  op_both = 7,      // &
  op_either = 8,    // #
  op_greater = 9,   // >
  op_less = 10,     // <
  op_equal = 11,    // =
};

inline constexpr std::string_view text_zero_divisor = "除数不能为0";
inline constexpr std::string_view text_reduce_below_one = "\"!\"后面的数必须大于0";

// The formula language's arithmetic, shared by the evaluator and the fast
// filter so that both compute every operator alike.
// Integers wrap at 32 bits, as stored formulas expect; the arithmetic runs unsigned or
// in 64 bits so that the wrap is defined. Returns the error text of a fault,
// else empty, writing out only on success.
inline std::string_view apply_operator(std::uint8_t op, std::int32_t a, std::int32_t b, std::int32_t& out) {
  const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
  std::int32_t r;
  switch (op) {
    case op_none: r = b; break;
    case op_add: r = static_cast<std::int32_t>(ua + ub); break;
    case op_subtract: r = static_cast<std::int32_t>(ua - ub); break;
    case op_multiply: r = static_cast<std::int32_t>(ua * ub); break;
    case op_divide:
      if (b == 0) return text_zero_divisor;
      r = static_cast<std::int32_t>(static_cast<std::int64_t>(a) / b);
      break;
    case op_modulo:
      if (b == 0) return text_zero_divisor;
      r = static_cast<std::int32_t>(static_cast<std::int64_t>(a) % b);
      break;
    case op_reduce:
      // "a := a - b while b < a" in closed form; a right side below 1 would
      // never end (or take 2^31 rounds), so it is refused.
      if (b < 1) return text_reduce_below_one;
      r = a > b ? (a - 1) % b + 1 : a;
      break;
    case op_both: r = (a != 0 && b != 0) ? 1 : 0; break;
    case op_either: r = (a != 0 || b != 0) ? 1 : 0; break;
    case op_greater: r = a > b ? 1 : 0; break;
    case op_less: r = a < b ? 1 : 0; break;
    case op_equal: r = a == b ? 1 : 0; break;
    default: r = b; break;
  }
  out = r;
  return {};
}

enum tgs_function : std::uint8_t {
  fn_max,
  fn_min,
  fn_mid,
  fn_abs,
  fn_if,
  fn_getzb,
  fn_getylz,
  fn_getzf,
  fn_getylzzf,
  fn_getzfylz,
};

// Keeps a shared vector at the height it had, also when an evaluation is left
// by an exception.
struct height_guard {
  std::vector<std::int32_t>& v;
  std::size_t height;
  explicit height_guard(std::vector<std::int32_t>& vec) : v(vec), height(vec.size()) {}
  ~height_guard() { v.resize(height); }
  height_guard(const height_guard&) = delete;
  height_guard& operator=(const height_guard&) = delete;
};

// What a function makes of its argument values, shared by both evaluation paths.
// (Also the fast filter's, so that every path computes max, min, mid, abs and
// if alike.)
struct call_accumulator {
  tgs_function fn;
  std::vector<std::int32_t>& mids;
  height_guard guard;
  std::int32_t result = 0;
  std::int32_t condition = 0;
  int taken = 0;

  call_accumulator(tgs_function f, std::vector<std::int32_t>& m) : fn(f), mids(m), guard(m) {}

  // An argument before the last one.
  void take(std::int32_t v) {
    switch (fn) {
      // max and min start from their first argument: fixed starting values of
      // -1 and 999999 gave max(0-5,0-3) = -1.
      case fn_max:
        if (taken == 0 || v > result) result = v;
        break;
      case fn_min:
        if (taken == 0 || v < result) result = v;
        break;
      case fn_mid: mids.push_back(v); break;
      case fn_if:
        if (taken == 0) condition = v;
        else if (taken == 1) result = v;
        break;
      default: break;
    }
    ++taken;
  }

  void take_last(std::int32_t v) {
    switch (fn) {
      case fn_max:
      case fn_min:
      case fn_mid: take(v); break;
      // if(c, a, b): a when c is non-zero, else b; if(c, a): 0 or a.
      case fn_if:
        if (condition == 0) result = v;
        break;
      case fn_abs: result = v < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)) : v; break;
      default: break;
    }
  }

  std::int32_t finish() {
    if (fn != fn_mid) return result;
    // The argument nearest to the mean rounded to one decimal; the first of
    // equally near ones wins.
    const std::size_t first = guard.height, n = mids.size() - first;
    if (n == 0) return 0;
    std::int64_t sum = 0;
    for (std::size_t i = first; i < mids.size(); ++i) sum += mids[i];
    const double mean = round_half_even((static_cast<double>(sum) / static_cast<double>(n)) / 0.1) * 0.1;
    std::int32_t best = mids[first];
    double best_distance = std::fabs(best - mean);
    for (std::size_t i = first + 1; i < mids.size(); ++i) {
      const double d = std::fabs(mids[i] - mean);
      if (d < best_distance) {
        best = mids[i];
        best_distance = d;
      }
    }
    return best;
  }
};


// One step of a parsed formula. A formula and each argument of a function call
// in it is a straight run of steps ending in an end, fail, raise or too_deep
// step; the control flow depends on the text only, so nothing branches.
struct tgs_step {
  enum code_t : std::uint8_t {
    number,      // operand := value
    key,         // operand := value of keys[index]
    call,        // operand := value of calls[index]
    apply,       // result := result (op) operand
    open,        // push result and op; result := 0
    close,       // pop op and left; result := left (op) result
    offset,      // move the cursor by value
    fail,        // stop with ok false and the error text texts[index]
    raise,       // raise the conversion error of the text texts[index]
    too_deep,    // function calls nested beyond the bound: fail, and fail the whole formula
    end,         // stop with ok true
  };
  code_t code;
  std::uint8_t op = op_none;
  std::int32_t value = 0;
  std::int32_t index = 0;
};

struct tgs_call {
  tgs_function function;
  // Arguments before the last one: the index of each one's first step in
  // code, or -1 for an empty argument (which repeats the value before it).
  std::int32_t first_argument = 0;
  std::int32_t argument_count = 0;
  // The last argument: its first step (-1 when empty) for the functions that
  // evaluate it, the index of its text in texts for the omission
  // and amplitude functions, the index of its key in keys for getzb.
  std::int32_t last = -1;
  // getylz, getzf, getylzzf of an exact key: that key's function, walked
  // directly (what the walks do for such a text anyway).
  indicator_fn walked = nullptr;
};

struct tgs_program {
  std::vector<tgs_step> code;
  std::vector<tgs_call> calls;
  std::vector<std::int32_t> arguments;
  // Keys of names and of getzb, each resolved once to its indicator function.
  std::vector<resolved_key> keys;
  // Error texts, conversion texts and the formulas of the omission functions.
  std::vector<std::string> texts;
  std::int32_t entry = 0;
  // An empty formula: evaluate reports "你还未输入公式" and returns 0.
  bool empty = true;
};

// The run over a parsed formula's steps, strictly left to right, with the
// bracket stack on `stack` (left at the height it had). Where the values
// come from, and what an error does, is the source's:
//   key(i, step), call(i, step)  the operand of step i (a key, a call);
//   offset(n)                     an offset [n] before an operand;
//   come_back()                   after each operand, and on every way out:
//                                 back to the draw the run stands on;
//   fault(text)                   an arithmetic fault; true stops the run;
//   stop(step)                    a fail, raise or too_deep step, which ends
//                                 the run (raise: the source throws).
// The evaluator reads the draw store; the fast filter reads its tables of
// the test row and of the earlier draws.
template <class Source>
std::int32_t run_tgs_program(const tgs_program& p, std::int32_t begin, std::vector<std::int32_t>& stack, Source& src,
                             bool& ok) {
  const height_guard height(stack);
  std::int32_t result = 0, operand = 0;
  ok = true;
  try {
    for (std::int32_t i = begin;; ++i) {
      const tgs_step& s = p.code[static_cast<std::size_t>(i)];
      switch (s.code) {
        case tgs_step::number: operand = s.value; break;
        case tgs_step::key:
          operand = src.key(i, s);
          src.come_back();
          break;
        case tgs_step::call:
          operand = src.call(i, s);
          src.come_back();
          break;
        case tgs_step::apply: {
          const std::string_view fault = apply_operator(s.op, result, operand, result);
          if (!fault.empty() && src.fault(fault)) {
            ok = false;
            src.come_back();
            return result;
          }
          break;
        }
        case tgs_step::open:
          stack.push_back(result);
          stack.push_back(s.op);
          result = operand = 0;
          break;
        case tgs_step::close: {
          operand = result;
          const auto op = static_cast<std::uint8_t>(stack.back());
          stack.pop_back();
          const std::int32_t left = stack.back();
          stack.pop_back();
          const std::string_view fault = apply_operator(op, left, operand, result);
          if (!fault.empty() && src.fault(fault)) {
            ok = false;
            src.come_back();
            return result;
          }
          break;
        }
        case tgs_step::offset: src.offset(s.value); break;
        case tgs_step::too_deep:
        case tgs_step::fail:
        case tgs_step::raise:
          src.stop(s);
          ok = false;
          src.come_back();
          return result;
        case tgs_step::end: src.come_back(); return result;
      }
    }
  } catch (...) {
    src.come_back();
    throw;
  }
}

class tgs {
 public:
  explicit tgs(app_context& ctx);

  // Value of the formula on the current draw; ok false on an error, with the
  // message in error_text (cleared at the start of each evaluation) and the
  // value reached when the error stopped the scan. A number or offset that is
  // no 32-bit integer, or an offset "[]", raises conversion_error. The cursor
  // of the draw store is where it was afterwards (the store may be left in the
  // key state).
  std::int32_t evaluate(std::string_view formula, bool& ok);
  std::int32_t evaluate(const tgs_program& program, bool& ok);
  tgs_program parse(std::string_view formula) const;

  // With a memo, evaluate(program) reads every omission and amplitude walk
  // off the memo's series instead of walking back from the cursor (the same
  // values; see series.h). Null, the default, walks.
  void set_series_memo(series_memo* memo) { memo_ = memo; }

  std::string error_text;

 private:
  friend struct tgs_runner;

  std::int32_t finish(std::int32_t value, bool& ok);
  std::shared_ptr<const tgs_program> parsed(std::string_view formula);

  app_context& ctx_;
  // Bracket stack and mid's argument values, shared by nested evaluations of
  // function arguments (each works above the height it found), so that an
  // evaluation allocates nothing once they have grown.
  std::vector<std::int32_t> stack_;
  std::vector<std::int32_t> mid_values_;
  // Set when calls or history functions nest beyond their bounds anywhere in
  // the formula (the text of that error): arguments' errors are otherwise
  // ignored, but this one must not pass as a value.
  std::string_view nesting_exceeded_;
  series_memo* memo_ = nullptr;
  // The texts evaluated last, each parsed once: pages evaluate a few
  // formulas over every draw, and parsing costs about what a run does.
  struct parsed_text {
    std::string text;
    std::shared_ptr<const tgs_program> program;
  };
  std::array<parsed_text, 8> parsed_;
  std::size_t next_parsed_ = 0;
};

// History functions (getylz, getzf, getylzzf, getzfylz) nested in one
// another: each level walks the series of the one inside it. A formula may
// nest them this deep; a deeper one fails with a message saying so.
inline constexpr int max_walk_nesting = 8;
// How deep history functions nest in a formula's text (0: none).
int walk_nesting(std::string_view formula);

// Form check of a typed formula: empty, blanks, unequal counts of round or of
// square brackets, history functions nested too deep. Shows its message through ctx.messages and returns false,
// or returns true.
bool gs_check(app_context& ctx, std::string_view formula);

}  // namespace tesmira
