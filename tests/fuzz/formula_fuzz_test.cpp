// Random formula texts through the evaluator, under AddressSanitizer and
// UndefinedBehaviorSanitizer: no crash, no hang, no sanitizer report, and a
// program parsed once behaves exactly like the text evaluated again and again
// (value, ok, error text, raised conversion error, cursor afterwards).
//
// A fixed seed always runs; TESMIRA_FUZZ_SEED adds a run with another one.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/test_history.h"
#include "platform/conversion.h"
#include "platform/message_sink.h"

namespace tesmira {
namespace {

const char* const pieces[] = {
    // numbers, short and long
    "0", "1", "7", "10", "33", "999999", "2147483647", "2147483648", "99999999999", "0001",
    // keys: exact ones, walks, the test column, compound ones, unknown ones
    "z_hz", "z_hw", "z_num1", "f_num1", "xh21", "xc31", "z_jsgs", "z_hzzf", "z_num1yl", "test", "zz", "Z_HZ",
    "c_cz_1", "c_fq_0_3_2", "c_ys_0_3_1", "a,b", "x_", "名",
    // functions
    "max(", "min(", "mid(", "abs(", "if(", "getzb(", "getylz(", "getzf(", "getylzzf(", "getzfylz(", "foo(",
    // structure
    "(", ")", ",", ",", "[-1]", "[+2]", "[-30]", "[0]", "[]", "[a]", "[", "]", "[1-]", "[-99999999999]",
    // operators
    "+", "-", "*", "/", "%", "!", "&", "#", ">", "<", "=",
    // ends and oddities
    " ", " ", "\t", "", "_", ":", "|", "\"",
};

std::string random_formula(std::mt19937& gen) {
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> roll(0, 99);
  std::string f;
  const int n = length(gen);
  for (int i = 0; i < n; ++i) {
    const int r = roll(gen);
    if (r < 3) f += static_cast<char>(byte(gen));
    else if (r < 5) f += std::to_string(std::uniform_int_distribution<std::int64_t>(0, 9999999999999LL)(gen));
    else f += pieces[pick(gen)];
  }
  return f;
}

// Mostly well-formed formulas, so that evaluations go deep: item (op item)...,
// an item a number, a key, an offset key, a bracketed formula or a call.
std::string grammar_formula(std::mt19937& gen, int depth) {
  static const char* const keys[] = {"z_hz", "z_hw", "z_num1", "f_num1", "test", "zz", "xh21", "z_hzzf", "c_cz_1"};
  static const char* const functions[] = {"max", "min", "mid", "abs", "if", "getzb", "getylz", "getzf", "getylzzf",
                                          "getzfylz"};
  static const char ops[] = "+-*/%!&#><=";
  std::uniform_int_distribution<int> roll(0, 99);
  auto item = [&]() -> std::string {
    const int r = roll(gen);
    if (r < 30) return std::to_string(roll(gen) % 40);
    if (r < 55) return keys[static_cast<std::size_t>(roll(gen)) % std::size(keys)];
    if (r < 65) return "[" + std::to_string(roll(gen) % 7 - 3) + "]" + keys[static_cast<std::size_t>(roll(gen)) % 5];
    if (depth > 2) return "1";
    if (r < 78) return "(" + grammar_formula(gen, depth + 1) + ")";
    std::string f = functions[static_cast<std::size_t>(roll(gen)) % std::size(functions)];
    f += "(";
    const int args = 1 + roll(gen) % 3;
    for (int i = 0; i < args; ++i) f += (i ? "," : "") + grammar_formula(gen, depth + 1);
    return f + ")";
  };
  std::string f = item();
  const int more = roll(gen) % 4;
  for (int i = 0; i < more; ++i) {
    f += ops[static_cast<std::size_t>(roll(gen)) % 11];
    f += item();
  }
  return f;
}

std::string any_formula(std::mt19937& gen) {
  std::uniform_int_distribution<int> roll(0, 99);
  if (roll(gen) < 50) return random_formula(gen);
  std::string f = grammar_formula(gen, 0);
  // Now and then one character replaced, dropped or doubled.
  if (!f.empty() && roll(gen) < 30) {
    const std::size_t at = static_cast<std::size_t>(roll(gen)) % f.size();
    const int how = roll(gen) % 3;
    if (how == 0) f[at] = pieces[static_cast<std::size_t>(roll(gen)) % std::size(pieces)][0];
    else if (how == 1) f.erase(at, 1);
    else f.insert(at, 1, f[at]);
  }
  return f;
}

struct outcome {
  std::int32_t value = 0;
  bool ok = false;
  std::string error;
  bool raised = false;
  std::string raised_text;
  int recno = 0;
};

template <class Eval>
outcome run_one(app_context& ctx, int recno, Eval eval) {
  ctx.draw_store.go_to(recno);
  outcome o;
  try {
    o.value = eval(o.ok);
    o.error = ctx.formula_evaluator->error_text;
  } catch (const conversion_error& e) {
    o.raised = true;
    o.raised_text = e.what();
  }
  o.recno = ctx.draw_store.recno();
  return o;
}

void fuzz_with_seed(unsigned seed, std::chrono::milliseconds budget, int max_formulas) {
  app_context ctx;
  recording_message_sink sink;
  ctx.messages = &sink;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, test::random_rows(ctx, 12, seed));
  for (int r = 1; r <= ctx.draw_store.count(); ++r) {
    ctx.draw_store.go_to(r);
    ctx.draw_store.set_work_field(test_column, (r * 7) % 5);
  }
  tgs& e = *ctx.formula_evaluator;
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> draw(1, ctx.draw_store.count());
  const auto start = std::chrono::steady_clock::now();
  int done = 0, succeeded = 0;
  for (; done < max_formulas && std::chrono::steady_clock::now() - start < budget; ++done) {
    const std::string f = any_formula(gen);
    const int r = draw(gen);
    const outcome text = run_one(ctx, r, [&](bool& ok) { return e.evaluate(f, ok); });
    const tgs_program p = e.parse(f);
    const outcome parsed = run_one(ctx, r, [&](bool& ok) { return e.evaluate(p, ok); });
    ASSERT_EQ(text.raised, parsed.raised) << f;
    ASSERT_EQ(text.raised_text, parsed.raised_text) << f;
    if (!text.raised) {
      ASSERT_EQ(text.value, parsed.value) << f;
      ASSERT_EQ(text.ok, parsed.ok) << f;
      ASSERT_EQ(text.error, parsed.error) << f;
      ASSERT_EQ(text.ok, text.error.empty()) << f;
      succeeded += text.ok;
    }
    ASSERT_EQ(text.recno, r) << f;
    ASSERT_EQ(parsed.recno, r) << f;
    gs_check(ctx, f);
  }
  EXPECT_GT(done, 0);
  ::testing::Test::RecordProperty("formulas", done);
  ::testing::Test::RecordProperty("succeeded", succeeded);
}

TEST(formula_fuzz, random_texts_with_a_fixed_seed) {
  fuzz_with_seed(20240601u, std::chrono::milliseconds(2500), 200000);
}

TEST(formula_fuzz, random_texts_with_the_seed_of_the_environment) {
  const char* s = std::getenv("TESMIRA_FUZZ_SEED");
  if (s == nullptr) GTEST_SKIP() << "TESMIRA_FUZZ_SEED is not set";
  fuzz_with_seed(static_cast<unsigned>(std::strtoul(s, nullptr, 10)), std::chrono::milliseconds(2500), 200000);
}

// Pages may evaluate before any draw exists (a fresh kind): the cursor then
// stands on no record.
TEST(formula_fuzz, random_texts_on_an_empty_store) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  ctx.draw_store.reset();
  tgs& e = *ctx.formula_evaluator;
  std::mt19937 gen(7);
  for (int i = 0; i < 3000; ++i) {
    const std::string f = any_formula(gen);
    bool ok = false;
    try {
      e.evaluate(f, ok);
      e.evaluate(e.parse(f), ok);
    } catch (const conversion_error&) {
    }
    ASSERT_EQ(ctx.draw_store.recno(), 0) << f;
  }
}

// Nesting far beyond any real formula: brackets grow the stack, function calls
// stop at a bound with a message instead of exhausting the machine stack.
TEST(formula_fuzz, deep_nesting) {
  app_context ctx;
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}});
  tgs& e = *ctx.formula_evaluator;
  std::string brackets(5000, '(');
  brackets += "1";
  brackets += std::string(5000, ')');
  bool ok = false;
  EXPECT_EQ(e.evaluate(brackets, ok), 1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(e.evaluate(e.parse(brackets), ok), 1);
  EXPECT_TRUE(ok);

  std::string calls;
  for (int i = 0; i < 3000; ++i) calls += "abs(";
  calls += "1";
  calls += std::string(3000, ')');
  e.evaluate(calls, ok);
  EXPECT_FALSE(ok);
  const std::string error = e.error_text;
  EXPECT_FALSE(error.empty());
  e.evaluate(e.parse(calls), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(e.error_text, error);
}

}  // namespace
}  // namespace tesmira
