/*
 * Compiles a formula text into a flat list of steps and runs those steps against the draw store. A
 * text goes through a small cache of parsed programs, then its steps run from the program's entry;
 * an argument that needs a value is a run of its own in the same program, started when its call is
 * reached. Nested runs share the evaluator's bracket stack, mid's values, the optional series memo
 * and the note that a nesting bound was passed. An offset moves the store's cursor for one
 * operand, after which the run returns to the draw it started on. gs_check is separate and looks
 * only at a text's form.
 */
#include "core/formula.h"
#include "core/rounding.h"

#include <cmath>
#include <cstdlib>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/indicator_keys.h"
#include "core/series.h"
#include "platform/conversion.h"
#include "platform/message_sink.h"

namespace tesmira {

namespace {

constexpr std::string_view text_empty = "你还未输入公式";
constexpr std::string_view text_in_number = "数值型数据不能是字符，或者指标名开头不能是数字";
constexpr std::string_view text_after_open = "\"(\"后应接数据或指标";
constexpr std::string_view text_after_operator = "运算符号后只能接指标或数据或括号";
constexpr std::string_view text_unmatched_close = "括号不匹配或位置不当";
constexpr std::string_view text_offset = "＂[＂没有＂]＂匹配";
constexpr std::string_view text_no_function = "函数不存在";
constexpr std::string_view text_function_brackets = "函数体不正确,括号不匹配";
constexpr std::string_view text_after_function = "函数体后只能接运算符或括号";
// Our own texts, for cases the language leaves without one.
constexpr std::string_view text_bad_start = "公式只能以数据、指标、\"(\"或\"[\"开头";
constexpr std::string_view text_too_deep = "函数嵌套层数太多";
constexpr std::string_view text_walks_too_deep = "历史函数getylz、getzf、getylzzf、getzfylz最多嵌套8层";

// Function calls recurse into their arguments; far beyond any real formula,
// but a bound keeps a pathological text from exhausting the machine stack.
constexpr int max_call_depth = 100;

constexpr int end_char = -1;

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::uint8_t operator_code(int c) {
  switch (c) {
    case '+': return op_add;
    case '-': return op_subtract;
    case '*': return op_multiply;
    case '/': return op_divide;
    case '%': return op_modulo;
    case '!': return op_reduce;
    case '&': return op_both;
    case '#': return op_either;
    case '>': return op_greater;
    case '<': return op_less;
    case '=': return op_equal;
    default: return op_none;
  }
}
bool is_operator(int c) { return operator_code(c) != op_none; }
// Everything else (digits, "_", ":", "|", ",", "[", non-ASCII bytes) belongs to a name.
bool ends_name(int c) { return c == end_char || c == '(' || c == ')' || c == ' ' || is_operator(c); }
bool is_offset_char(char c) { return is_digit(c) || c == '+' || c == '-'; }

// The index found is cast to tgs_function, so the names must stay in the order of that enum and
// the loop bound must match their number. The comparison is case-sensitive; -1 means no such
// function.
int function_id(std::string_view name) {
  static constexpr std::string_view names[] = {"max",   "min",    "mid",   "abs",      "if",
                                               "getzb", "getylz", "getzf", "getylzzf", "getzfylz"};
  for (int i = 0; i < 10; ++i)
    if (names[i] == name) return i;
  return -1;
}

// History functions walk the series of their argument's formula; nested in
// one another each level walks the one inside. A bound on that nesting
// keeps a formula within what a page or a filter run can afford.
std::string_view walk_name_before(std::string_view f, std::size_t open) {
  std::size_t b = open;
  while (b > 0 && is_letter(static_cast<unsigned char>(f[b - 1]))) --b;
  return f.substr(b, open - b);
}
bool is_walk_function(int id) { return id >= fn_getylz && id <= fn_getzfylz; }

}  // namespace

// Keeps one flag per open bracket so that a ")" lowers the depth only when it closes a history
// call. In "getylz(getzf(a)+max(1,2))" the depth goes to 1, to 2 and back to 1, max leaves it
// alone, and the result is 2; calls side by side do not add up. A ")" with nothing open is
// skipped.
int walk_nesting(std::string_view formula) {
  std::vector<bool> walk_open;
  int depth = 0, deepest = 0;
  for (std::size_t i = 0; i < formula.size(); ++i) {
    if (formula[i] == '(') {
      const bool walk = is_walk_function(function_id(walk_name_before(formula, i)));
      walk_open.push_back(walk);
      if (walk) deepest = std::max(deepest, ++depth);
    } else if (formula[i] == ')' && !walk_open.empty()) {
      if (walk_open.back()) --depth;
      walk_open.pop_back();
    }
  }
  return deepest;
}

namespace {

// A call of history function `id` over `args` that would nest walks beyond the bound.
bool walks_beyond_bound(int id, std::string_view args) {
  // The 1 is the call itself: arguments nesting 7 deep give 8 and pass, 8 deep give 9 and are
  // refused.
  return is_walk_function(id) && 1 + walk_nesting(args) > max_walk_nesting;
}


// Index of the ")" that closes the "(" at open, or npos.
std::size_t matching_bracket(std::string_view f, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < f.size(); ++i) {
    if (f[i] == '(') ++depth;
    else if (f[i] == ')' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// Next "," at the arguments' own bracket level from p, or npos. Commas of
// nested calls belong to those calls.
std::size_t next_argument_comma(std::string_view args, std::size_t p) {
  // p has to lie at the arguments' own level, as 0 and the place after a found comma do. In
  // "max(1,2),3" the comma at 5 is seen at depth 1 and skipped, so the result is 8.
  int depth = 0;
  for (std::size_t i = p; i < args.size(); ++i) {
    const char c = args[i];
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ',' && depth == 0) return i;
  }
  return std::string_view::npos;
}

std::int32_t walk_value(app_context& ctx, tgs_function fn, std::string_view text) {
  switch (fn) {
    case fn_getzb: return zb_value_by_key(ctx, text);
    case fn_getylz: return gs_omission(ctx, text);
    case fn_getzf: return gs_amplitude(ctx, text);
    case fn_getylzzf: return gs_omission_amplitude(ctx, text);
    case fn_getzfylz: return gs_amplitude_omission(ctx, text);
    default: return 0;
  }
}

// Rests on the enum order: getzb and the functions after it take their last argument as text, not
// as a value.
bool takes_text(tgs_function fn) { return fn >= fn_getzb; }

// The walk behind each omission and amplitude function (getzb walks nothing).
history_walk walk_of_function(tgs_function fn) {
  switch (fn) {
    case fn_getylz: return history_walk::omission;
    case fn_getzf: return history_walk::amplitude;
    case fn_getylzzf: return history_walk::omission_amplitude;
    case fn_getzfylz: return history_walk::amplitude_omission;
    default: return history_walk::none;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The grammar: one chain of states run once over the text, writing down the
// steps of its evaluation; the control flow depends on the text only, so a
// text is evaluated by parsing it and running the steps.

namespace {

// One compiler per formula or argument, all writing to the same program. Steps refer to calls,
// keys and texts by index, since those vectors grow while nested arguments are compiled.
struct tgs_compiler {
  tgs_program& p;
  int depth;

  std::int32_t text(std::string_view t) {
    p.texts.emplace_back(t);
    return static_cast<std::int32_t>(p.texts.size() - 1);
  }
  std::int32_t compile(std::string_view f);
  std::int32_t argument(std::string_view piece) {
    return piece.empty() ? -1 : tgs_compiler{p, depth + 1}.compile(piece);
  }
};

// Collects its steps in out and adds them to the program last, because the arguments of its calls
// add their own runs meanwhile and a run must be contiguous. "2+3*4" becomes number 2, apply none,
// number 3, apply +, number 4, apply *, end, which gives 20. Errors become steps too, so what
// stands before the faulty place still runs first.
std::int32_t tgs_compiler::compile(std::string_view f) {
  enum class state {
    start,
    scan_number,
    scan_name,
    call_function,
    read_operator,
    open_bracket,
    close_bracket,
    scan_offset,
    finish,
  };
  std::vector<tgs_step> out;
  const std::size_t n = f.size();
  // The unsigned cast keeps bytes of 0x80 and above positive, so none of them equals end_char.
  auto at = [&](std::size_t p) -> int { return p < n ? static_cast<unsigned char>(f[p]) : end_char; };
  std::uint8_t pending = op_none;
  int open_brackets = 0;
  std::size_t pos = 0;
  std::string_view name;
  state s = state::start;
  auto emit = [&](tgs_step::code_t code, std::uint8_t op = op_none, std::int32_t value = 0, std::int32_t index = 0) {
    out.push_back(tgs_step{code, op, value, index});
  };
  auto fail = [&](std::string_view t) {
    emit(tgs_step::fail, op_none, 0, text(t));
    s = state::finish;
  };
  // Compiles the error instead of throwing it, so parsing goes through and the exception comes
  // only when this step is run.
  auto raise = [&](std::string_view t) {
    emit(tgs_step::raise, op_none, 0, text(t));
    s = state::finish;
  };
  // Text after a space is not read: "1 +2" compiles to 1 alone.
  auto after_operand = [&](int c) {
    emit(tgs_step::apply, pending);
    s = is_operator(c) ? state::read_operator : c == ')' ? state::close_bracket : state::finish;
  };

  while (s != state::finish) {
    switch (s) {
      case state::start: {
        const int c = at(0);
        if (is_digit(c)) s = state::scan_number;
        else if (c == '(') s = state::open_bracket;
        else if (c == '[') s = state::scan_offset;
        else if (is_letter(c)) s = state::scan_name;
        else fail(text_bad_start);
        break;
      }
      case state::scan_number: {
        const std::size_t b = pos;
        while (is_digit(at(pos))) ++pos;
        const int c = at(pos);
        if (!is_operator(c) && c != ')' && c != ' ' && c != end_char) {
          fail(text_in_number);
          break;
        }
        const std::string_view digits = f.substr(b, pos - b);
        const auto v = try_to_int(digits);
        if (!v) {
          raise(digits);
          break;
        }
        emit(tgs_step::number, op_none, *v);
        after_operand(c);
        break;
      }
      // Also entered straight after an offset, whatever follows it. A digit there starts a key
      // name, and "(" leaves an empty name, which fails as an unknown function, so an offset works
      // on one key or call, not on a bracket.
      case state::scan_name: {
        const std::size_t b = pos;
        while (!ends_name(at(pos))) ++pos;
        name = f.substr(b, pos - b);
        const int c = at(pos);
        if (c == '(') {
          s = state::call_function;
          break;
        }
        p.keys.emplace_back(name);
        emit(tgs_step::key, op_none, 0, static_cast<std::int32_t>(p.keys.size() - 1));
        after_operand(c);
        break;
      }
      case state::call_function: {
        const int id = function_id(name);
        if (id < 0) {
          fail(std::string(name) + std::string(text_no_function));
          break;
        }
        const std::size_t close = matching_bracket(f, pos);
        if (close == std::string_view::npos) {
          fail(text_function_brackets);
          break;
        }
        // Depth 0 is the formula itself, so calls at depths 0 to 99 compile and one at depth 100
        // becomes a too_deep step; its arguments are not compiled, which ends the recursion.
        if (depth >= max_call_depth) {
          emit(tgs_step::too_deep, op_none, 0, text(text_too_deep));
          s = state::finish;
          break;
        }
        // The last argument of a history function is kept as text and not compiled here, so depth
        // does not grow with it; this test bounds that nesting from the text.
        if (walks_beyond_bound(id, f.substr(pos + 1, close - pos - 1))) {
          emit(tgs_step::too_deep, op_none, 0, text(text_walks_too_deep));
          s = state::finish;
          break;
        }
        const auto fn = static_cast<tgs_function>(id);
        const std::string_view args = f.substr(pos + 1, close - pos - 1);
        std::vector<std::int32_t> firsts;
        std::size_t q = 0;
        // Takes each piece that ends at a comma and leaves the last argument to the branches
        // below. As a whole formula, "max(1,,3)" gives firsts {0, -1} and last "3"; the -1 makes
        // the empty piece repeat the 1.
        for (std::size_t comma; (comma = next_argument_comma(args, q)) != std::string_view::npos; q = comma + 1)
          firsts.push_back(argument(args.substr(q, comma - q)));
        // The size of p.arguments is read only now, after nested calls have added their own
        // entries, so this call's entries lie side by side.
        tgs_call c{fn, static_cast<std::int32_t>(p.arguments.size()), static_cast<std::int32_t>(firsts.size()), -1};
        p.arguments.insert(p.arguments.end(), firsts.begin(), firsts.end());
        const std::string_view last = args.substr(q);
        if (fn == fn_getzb) {
          p.keys.emplace_back(last);
          c.last = static_cast<std::int32_t>(p.keys.size() - 1);
        } else if (takes_text(fn)) {
          c.last = text(last);
          // tgs_runner::call takes a resolved key to belong to one of the other three functions,
          // so getzfylz must stay without one.
          if (fn != fn_getzfylz) c.walked = resolve_key(last);
        } else {
          c.last = argument(last);
        }
        p.calls.push_back(c);
        emit(tgs_step::call, op_none, 0, static_cast<std::int32_t>(p.calls.size() - 1));
        pos = close + 1;
        const int next = at(pos);
        if (next == ' ' || next == end_char || next == ')' || is_operator(next)) after_operand(next);
        else fail(text_after_function);
        break;
      }
      case state::read_operator: {
        pending = operator_code(at(pos));
        ++pos;
        const int c = at(pos);
        if (is_digit(c)) s = state::scan_number;
        else if (c == '(') s = state::open_bracket;
        else if (is_letter(c)) s = state::scan_name;
        else if (c == '[') s = state::scan_offset;
        else fail(text_after_operator);
        break;
      }
      case state::open_bracket: {
        // The step carries the operator left of the bracket, and the inside starts with none.
        // "10-(2+3)" pushes 10 and the minus, works out 5 inside, and close computes 10-5 = 5.
        emit(tgs_step::open, pending);
        ++open_brackets;
        pending = op_none;
        ++pos;
        const int c = at(pos);
        if (is_digit(c)) s = state::scan_number;
        else if (c == '[') s = state::scan_offset;
        else if (is_letter(c)) s = state::scan_name;
        else if (c == '(') s = state::open_bracket;
        else fail(text_after_open);
        break;
      }
      case state::close_bracket: {
        // Counts the brackets of this run only. Without the test a stray ")" would make the close
        // step pop entries that no open step of this run had pushed.
        if (open_brackets == 0) {
          fail(text_unmatched_close);
          break;
        }
        emit(tgs_step::close);
        --open_brackets;
        ++pos;
        const int c = at(pos);
        s = is_operator(c) ? state::read_operator : c == ')' ? state::close_bracket : state::finish;
        break;
      }
      case state::scan_offset: {
        std::size_t j = pos + 1;
        while (j < n && is_offset_char(f[j])) ++j;
        if (j >= n || f[j] != ']') {
          fail(text_offset);
          break;
        }
        const std::string_view t = f.substr(pos + 1, j - pos - 1);
        const auto v = try_to_int(t);
        if (!v) {
          raise(t);
          break;
        }
        emit(tgs_step::offset, op_none, *v);
        pos = j + 1;
        s = state::scan_name;
        break;
      }
      case state::finish: break;
    }
  }
  // The loop in run_tgs_program has no bound of its own, so every run has to finish with a step
  // that stops it.
  if (out.empty() || (out.back().code != tgs_step::fail && out.back().code != tgs_step::raise &&
                       out.back().code != tgs_step::too_deep))
    emit(tgs_step::end);
  // Arguments were inserted earlier, so the outer run starts after them: for "max(1,2)" the
  // arguments start at 0 and 3, with three steps each, and the outer run at 6.
  const auto begin = static_cast<std::int32_t>(p.code.size());
  p.code.insert(p.code.end(), out.begin(), out.end());
  return begin;
}

}  // namespace

struct tgs_runner {
  tgs& e;
  const tgs_program& p;
  int depth;

  std::int32_t run(std::int32_t begin, bool& ok, std::string* err);
  std::int32_t call(const tgs_call& c);
  // A walk key read off the memo's series when there is one.
  std::int32_t key_value(const resolved_key& k) {
    if (e.memo_ != nullptr) return e.memo_->key(k, e.ctx_.draw_store.recno());
    return k(e.ctx_);
  }
  // Drops the argument's ok flag and message and uses the value it had reached: max(8/0,5) is 8,
  // as the failed division leaves 8 standing. Conversion errors are exceptions and do pass
  // through.
  std::int32_t argument(std::int32_t first, std::int32_t previous) {
    if (first < 0) return previous;
    bool ignored;
    return tgs_runner{e, p, depth + 1}.run(first, ignored, nullptr);
  }
};

std::int32_t tgs_runner::run(std::int32_t begin, bool& ok, std::string* err) {
  // The draw store's cursor: an offset moves it, the lookup by issue brings
  // it back.
  struct store_source {
    tgs_runner& r;
    t_s_dm& store;
    std::string* err;
    // Issue of the draw this run started on. An argument of a call behind an offset starts on the
    // moved draw and so returns there, not to the formula's own draw.
    std::int32_t point = store.field(0);
    bool away = false;
    std::int32_t key(std::int32_t, const tgs_step& s) { return r.key_value(r.p.keys[static_cast<std::size_t>(s.index)]); }
    std::int32_t call(std::int32_t, const tgs_step& s) { return r.call(r.p.calls[static_cast<std::size_t>(s.index)]); }
    void offset(std::int32_t n) {
      store.move_by(n);
      away = true;
    }
    void come_back() {
      if (away) store.locate_issue(point);
      away = false;
    }
    bool fault(std::string_view text) {
      if (err) err->assign(text);
      return true;
    }
    void stop(const tgs_step& s) {
      const std::string& text = r.p.texts[static_cast<std::size_t>(s.index)];
      if (s.code == tgs_step::raise) throw conversion_error(text);
      // A note on the evaluator survives where an argument's ok flag is dropped. It is a view into
      // the program's texts, so finish copies it while the program is alive.
      if (s.code == tgs_step::too_deep) r.e.nesting_exceeded_ = text;
      if (err) err->assign(text);
    }
  } source{*this, e.ctx_.draw_store, err};
  return run_tgs_program(p, begin, e.stack_, source, ok);
}

// Evaluates value arguments from left to right and feeds the accumulator, v carrying the previous
// value for empty ones; an empty first argument is 0. The function if works out both branches, so
// a conversion error in the one not chosen still leaves the call.
std::int32_t tgs_runner::call(const tgs_call& c) {
  call_accumulator acc(c.function, e.mid_values_);
  std::int32_t v = 0;
  for (std::int32_t i = 0; i < c.argument_count; ++i) {
    v = argument(p.arguments[static_cast<std::size_t>(c.first_argument + i)], v);
    acc.take(v);
  }
  if (c.function == fn_getzb) return key_value(p.keys[static_cast<std::size_t>(c.last)]);
  if (e.memo_ != nullptr && takes_text(c.function)) {
    const int at = e.ctx_.draw_store.recno();
    const history_walk w = walk_of_function(c.function);
    if (c.walked != nullptr) return e.memo_->walk(w, c.walked, at);
    return e.memo_->walk(w, p.texts[static_cast<std::size_t>(c.last)], at);
  }
  // Only getylz, getzf and getylzzf carry a resolved key, so the last return can only mean
  // getylzzf.
  if (c.walked != nullptr) {
    if (c.function == fn_getylz) return zb_omission_of(e.ctx_, c.walked);
    if (c.function == fn_getzf) return zb_amplitude_of(e.ctx_, c.walked);
    return zb_omission_amplitude_of(e.ctx_, c.walked);
  }
  if (takes_text(c.function)) return walk_value(e.ctx_, c.function, p.texts[static_cast<std::size_t>(c.last)]);
  acc.take_last(argument(c.last, v));
  return acc.finish();
}

// ---------------------------------------------------------------------------

tgs::tgs(app_context& ctx) : ctx_(ctx) {}

std::int32_t tgs::evaluate(std::string_view formula, bool& ok) {
  // Held here: an indicator evaluated inside the run may evaluate another
  // text on this evaluator and push this one out of the cache.
  const std::shared_ptr<const tgs_program> program = parsed(formula);
  return evaluate(*program, ok);
}

// On a miss the slots are overwritten in turn; a hit does not renew its slot. The test of
// c.program matters for an empty formula, which equals the text of an unused slot and would
// otherwise return null.
std::shared_ptr<const tgs_program> tgs::parsed(std::string_view formula) {
  for (const parsed_text& c : parsed_)
    if (c.program && c.text == formula) return c.program;
  parsed_text& slot = parsed_[next_parsed_];
  next_parsed_ = (next_parsed_ + 1) % parsed_.size();
  slot.text.assign(formula);
  slot.program = std::make_shared<const tgs_program>(parse(formula));
  return slot.program;
}

std::int32_t tgs::evaluate(const tgs_program& program, bool& ok) {
  error_text.clear();
  if (program.empty) {
    error_text = text_empty;
    ok = false;
    return 0;
  }
  nesting_exceeded_ = {};
  cursor_guard keep(ctx_.draw_store);
  const std::int32_t value = tgs_runner{*this, program, 0}.run(program.entry, ok, &error_text);
  // Reached only when the run returned normally and has itself brought the cursor back; an
  // exception leaves with the guard still held.
  keep.release();
  return finish(value, ok);
}

// Turns a note of too deep nesting into the failure of the whole formula, even where the outer run
// ended with ok true, and replaces any other message.
std::int32_t tgs::finish(std::int32_t value, bool& ok) {
  if (!nesting_exceeded_.empty()) {
    ok = false;
    error_text = nesting_exceeded_;
  }
  return value;
}

// Reports no error itself: a faulty text gives a program that fails when run. An empty formula
// gets no steps, which is why evaluate tests for it before running.
tgs_program tgs::parse(std::string_view formula) const {
  tgs_program p;
  p.empty = formula.empty();
  if (!p.empty) p.entry = tgs_compiler{p, 0}.compile(formula);
  return p;
}

// Compares counts, not order, and checks no names: ")(" passes here and fails only on evaluation.
bool gs_check(app_context& ctx, std::string_view formula) {
  std::string_view message;
  if (formula.empty()) {
    message = "自定义公式不能为空";
  } else {
    // Each later finding replaces the message of an earlier one.
    auto count = [&](char c) {
      std::size_t k = 0;
      for (char x : formula) k += x == c;
      return k;
    };
    if (formula.find(' ') != std::string_view::npos) message = "不能有空格";
    if (count('(') != count(')')) message = "\"(\"与\")\"不匹配";
    if (count('[') != count(']')) message = "\"[\"与\"]\"不匹配";
    if (walk_nesting(formula) > max_walk_nesting) message = text_walks_too_deep;
  }
  if (message.empty()) return true;
  message_sink* sink = ctx.messages ? ctx.messages : &default_message_sink();
  sink->show_message(std::string(message));
  return false;
}

}  // namespace tesmira
