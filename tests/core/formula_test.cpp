/*
 * Checks tgs, which evaluates a formula on the draw at the store's cursor. A formula goes in as
 * text or as a tgs_program parsed from it, and both ways must agree on value, ok flag, error_text
 * and cursor. A bracketed offset moves the cursor for one name or call and then back, so the
 * history tests set the cursor first and check it afterwards. Bad syntax ends with ok false and a
 * text, while a number beyond 32 bits throws conversion_error. The last test covers gs_check,
 * which reports through the message sink.
 */
#include "core/formula.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/indicator_keys.h"
#include "core/test_history.h"
#include "platform/conversion.h"
#include "platform/message_sink.h"

namespace tesmira {
namespace {

// Four draws of 6 + 1 (ascending mains), issues 2020001 .. 2020004; the test
// column holds 10, 20, 30, 40; the cursor on the last draw.
void fill_history(app_context& ctx) {
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, {
                              {1, 5, 9, 14, 22, 30, 7},
                              {2, 5, 11, 17, 25, 33, 12},
                              {3, 8, 9, 20, 21, 28, 7},
                              {1, 4, 15, 16, 27, 31, 3},
                          });
  t_s_dm& s = ctx.draw_store;
  // set_work_field writes to the record under the cursor, so each record is visited first; the
  // last step leaves the cursor on record 4.
  for (int r = 1; r <= 4; ++r) {
    s.go_to(r);
    s.set_work_field(test_column, 10 * r);
  }
}

struct formula_case {
  const char* formula;
  // Compared on failure too: it is then the value reached before the error, such as 3 for "3+12(".
  std::int32_t value;
  bool ok;
  const char* error;  // exact error text; "" when ok
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// formula_case. Failing cases are then shown by their formula instead of raw bytes.
void PrintTo(const formula_case& c, std::ostream* os) { *os << '"' << c.formula << '"'; }

class formula_table : public ::testing::TestWithParam<formula_case> {};

// Each case through both ways in: the text and the parsed program.
TEST_P(formula_table, gives_the_value_ok_flag_and_error_text) {
  app_context ctx;
  fill_history(ctx);
  const formula_case& c = GetParam();
  tgs& e = *ctx.formula_evaluator;

  // ok starts as the opposite of what is expected, so an evaluate that leaves it unwritten fails
  // the check.
  bool ok = !c.ok;
  EXPECT_EQ(e.evaluate(c.formula, ok), c.value);
  EXPECT_EQ(ok, c.ok);
  EXPECT_EQ(e.error_text, c.error);

  const tgs_program program = e.parse(c.formula);
  ok = !c.ok;
  EXPECT_EQ(e.evaluate(program, ok), c.value);
  EXPECT_EQ(ok, c.ok);
  EXPECT_EQ(e.error_text, c.error);
}

// The cases run on the last draw, where test is 40, so test+1 is 41. Operators have equal rank:
// 1+2*3 is (1+2)*3 = 9, and 0-7/2 is -7/2 = -3, cut towards zero. "!" is a remainder that runs
// from 1 up to the right operand, so 10!3 is 1 but 9!3 is 3; a left value not above the right
// operand is kept, as in 4!7 and 0-7!3. With an even count mid takes the lower middle, so mid(1,3)
// is 1.
INSTANTIATE_TEST_SUITE_P(
    cases, formula_table,
    ::testing::Values(
        // Strictly left to right, no precedence.
        formula_case{"1+2*3", 9, true, ""}, formula_case{"10-2-3", 5, true, ""},
        formula_case{"2*(3+4)", 14, true, ""}, formula_case{"((1+2)*(3+4))", 21, true, ""},
        formula_case{"7/2", 3, true, ""}, formula_case{"0-7/2", -3, true, ""}, formula_case{"0-7%3", -1, true, ""},
        formula_case{"10!3", 1, true, ""}, formula_case{"9!3", 3, true, ""}, formula_case{"10!5", 5, true, ""},
        formula_case{"4!7", 4, true, ""}, formula_case{"0-7!3", -7, true, ""},
        formula_case{"1000000007!7", 6, true, ""},
        formula_case{"0#0", 0, true, ""}, formula_case{"0#3", 1, true, ""}, formula_case{"0&5", 0, true, ""},
        formula_case{"3>2", 1, true, ""}, formula_case{"2>3", 0, true, ""}, formula_case{"2<3", 1, true, ""},
        formula_case{"3=3", 1, true, ""}, formula_case{"3=4", 0, true, ""},
        // Functions.
        formula_case{"max(3,7,5)", 7, true, ""}, formula_case{"min(4,2,9)", 2, true, ""},
        formula_case{"mid(1,2,9)", 2, true, ""}, formula_case{"mid(1,3)", 1, true, ""},
        formula_case{"mid(0,0,1)", 0, true, ""}, formula_case{"abs(0-4)", 4, true, ""},
        formula_case{"if(1,5,6)", 5, true, ""}, formula_case{"if(0,5,6)", 6, true, ""},
        formula_case{"if(0,5)", 5, true, ""}, formula_case{"if(1,5)", 0, true, ""},
        formula_case{"if(1,5,99,6)", 5, true, ""}, formula_case{"max(,5)", 5, true, ""},
        formula_case{"max(7,)", 7, true, ""}, formula_case{"2*max(1,4)+1", 9, true, ""},
        // A negative literal is no formula: each argument fails, its errors are
        // ignored and the value it reached (0) counts.
        formula_case{"max(-5,-3)", 0, true, ""},
        // if with one argument: no condition was given, so the argument is the result.
        formula_case{"if(7)", 7, true, ""},
        // Kept quirks: a blank ends the formula, an unclosed "(" is accepted,
        // anything after a bracket's ")" is not read, an unknown name is -999.
        formula_case{"5 6", 5, true, ""}, formula_case{"5+(1+2", 3, true, ""}, formula_case{"(1+2)x", 3, true, ""},
        formula_case{"zz", -999, true, ""}, formula_case{"zz+1", -998, true, ""},
        formula_case{"test+1", 41, true, ""},
        // The error table.
        formula_case{"", 0, false, "你还未输入公式"},
        formula_case{"12a", 0, false, "数值型数据不能是字符，或者指标名开头不能是数字"},
        formula_case{"3+12(", 3, false, "数值型数据不能是字符，或者指标名开头不能是数字"},
        formula_case{"(-1)", 0, false, "\"(\"后应接数据或指标"}, formula_case{"(", 0, false, "\"(\"后应接数据或指标"},
        formula_case{"1+", 1, false, "运算符号后只能接指标或数据或括号"},
        formula_case{"1+ 2", 1, false, "运算符号后只能接指标或数据或括号"},
        formula_case{"1+)", 1, false, "运算符号后只能接指标或数据或括号"},
        formula_case{"1)", 1, false, "括号不匹配或位置不当"}, formula_case{"(1))", 1, false, "括号不匹配或位置不当"},
        formula_case{"[-1", 0, false, "＂[＂没有＂]＂匹配"}, formula_case{"[a]test", 0, false, "＂[＂没有＂]＂匹配"},
        formula_case{"2+foo(1)", 2, false, "foo函数不存在"}, formula_case{"Max(1)", 0, false, "Max函数不存在"},
        formula_case{"max(1,2", 0, false, "函数体不正确,括号不匹配"},
        formula_case{"3+max(1,2)x", 3, false, "函数体后只能接运算符或括号"},
        // Mended: each argument is split at its own level's commas only.
        formula_case{"max(1,min(2,3))", 2, true, ""}, formula_case{"min(9,max(2,3),4)", 3, true, ""},
        formula_case{"if(max(0,1),5,6)", 5, true, ""},
        // Mended: max and min start from their first argument.
        formula_case{"max(0-5,0-3)", -3, true, ""}, formula_case{"min(1000000,2000000)", 1000000, true, ""},
        formula_case{"max(0-5)", -5, true, ""},
        // Mended: "&" is the logical and, not a 32-bit product test.
        formula_case{"65536&65536", 1, true, ""},
        // Mended: division by 0 and "!" below 1 end with an error of our own.
        formula_case{"5/0", 5, false, "除数不能为0"}, formula_case{"5%0", 5, false, "除数不能为0"},
        formula_case{"5!0", 5, false, "\"!\"后面的数必须大于0"},
        formula_case{"0-5!0", -5, false, "\"!\"后面的数必须大于0"},
        formula_case{"8*(2/(1-1))", 0, false, "除数不能为0"},
        // Mended: a bad first character has its own text.
        formula_case{"-5", 0, false, "公式只能以数据、指标、\"(\"或\"[\"开头"},
        formula_case{" 5", 0, false, "公式只能以数据、指标、\"(\"或\"[\"开头"},
        // Mended: 32-bit overflow wraps without undefined behaviour.
        formula_case{"2147483647+1", -2147483647 - 1, true, ""}, formula_case{"65536*65536", 0, true, ""},
        formula_case{"0-2147483647-1-1", 2147483647, true, ""},
        formula_case{"(0-2147483647-1)/(0-1)", -2147483647 - 1, true, ""},
        formula_case{"(0-2147483647-1)%(0-1)", 0, true, ""},
        formula_case{"abs(0-2147483647-1)", -2147483647 - 1, true, ""},
        // Mended: brackets deeper than five levels grow the stack.
        formula_case{"((((((((((((1+2))))))))))))", 3, true, ""},
        formula_case{"1+(1+(1+(1+(1+(1+(1+(1+(1+(1+1)))))))))", 11, true, ""}));

// The middle of 1 to 41 is the 21st value, 21, which shows that no argument was dropped; a list
// cut off after 30 would give 15.
TEST(formula, mid_takes_more_than_thirty_arguments) {
  app_context ctx;
  std::string f = "mid(";
  for (int i = 1; i <= 41; ++i) f += std::to_string(i) + (i < 41 ? "," : ")");
  bool ok = false;
  EXPECT_EQ(ctx.formula_evaluator->evaluate(f, ok), 21);
  EXPECT_TRUE(ok);
}

// error_text stays in the evaluator between calls. A good formula after a bad one must leave it
// empty, and a second error must replace the first text.
TEST(formula, error_text_is_cleared_by_every_evaluation) {
  app_context ctx;
  tgs& e = *ctx.formula_evaluator;
  bool ok = true;
  e.evaluate("1+", ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(e.evaluate("2", ok), 2);
  EXPECT_TRUE(ok);
  EXPECT_EQ(e.error_text, "");
  e.evaluate("1+", ok);
  e.evaluate("-5", ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(e.error_text, "公式只能以数据、指标、\"(\"或\"[\"开头");
}

// These formulas throw instead of ending with ok false, because a literal or an offset cannot be
// converted to a 32-bit integer: 2147483648 is one above the highest value, and "[]test" has no
// digits at all. The parsed program has to carry the bad number along until it is evaluated.
TEST(formula, numbers_and_offsets_beyond_32_bits_raise_the_conversion_error) {
  app_context ctx;
  fill_history(ctx);
  tgs& e = *ctx.formula_evaluator;
  for (const char* f : {"2147483648", "1+99999999999", "[]test", "[99999999999]test", "[+-1]test", "[1-]test"}) {
    SCOPED_TRACE(f);
    bool ok = true;
    EXPECT_THROW(e.evaluate(f, ok), conversion_error);
    const tgs_program p = e.parse(f);  // parsing alone raises nothing
    EXPECT_THROW(e.evaluate(p, ok), conversion_error);
    EXPECT_EQ(ctx.draw_store.recno(), 4);
  }
  bool ok = false;
  try {
    e.evaluate("1+99999999999", ok);
  } catch (const conversion_error& x) {
    EXPECT_STREQ(x.what(), "'99999999999' 不是有效的整数值");
  }
  EXPECT_EQ(e.evaluate("2147483647", ok), 2147483647);
  // An error before the long number stops the scan first.
  EXPECT_EQ(e.evaluate("1+ 99999999999", ok), 1);
  EXPECT_FALSE(ok);
}

// --- keys and offsets -------------------------------------------------------

class formula_on_history : public ::testing::Test {
 protected:
  void SetUp() override { fill_history(ctx); }
  // Runs f as text and as a parsed program from the same cursor position and returns the common
  // value. Use it for formulas that end normally or with ok false; a conversion_error would pass
  // straight through to the test. The checks use EXPECT because GoogleTest's ASSERT macros need a
  // function that returns void.
  std::int32_t both(std::string_view f, bool& ok) {
    tgs& e = *ctx.formula_evaluator;
    const int recno = ctx.draw_store.recno();
    const std::int32_t v = e.evaluate(f, ok);
    // Copied, as the second evaluation writes error_text again.
    const std::string error = e.error_text;
    EXPECT_EQ(ctx.draw_store.recno(), recno) << f;
    const bool text_ok = ok;
    const tgs_program p = e.parse(f);
    EXPECT_EQ(e.evaluate(p, ok), v) << f;
    EXPECT_EQ(ok, text_ok) << f;
    EXPECT_EQ(e.error_text, error) << f;
    EXPECT_EQ(ctx.draw_store.recno(), recno) << f;
    return v;
  }
  app_context ctx;
};

TEST_F(formula_on_history, names_are_keys_of_the_dispatcher) {
  bool ok = false;
  for (int r = 1; r <= 4; ++r) {
    ctx.draw_store.go_to(r);
    EXPECT_EQ(both("z_hz", ok), zb_value_by_key(ctx, "z_hz"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(both("z_hz%10", ok), zb_value_by_key(ctx, "z_hw"));
    EXPECT_EQ(both("getzb(z_hz)", ok), zb_value_by_key(ctx, "z_hz"));
    EXPECT_EQ(both("test", ok), 10 * r);
  }
}

TEST_F(formula_on_history, an_offset_reads_another_draw_and_returns) {
  t_s_dm& s = ctx.draw_store;
  bool ok = false;
  s.go_to(2);
  EXPECT_EQ(both("[-1]test", ok), 10);
  EXPECT_TRUE(ok);
  EXPECT_EQ(s.recno(), 2);
  EXPECT_EQ(s.state(), state_key);
  // The offset covers one name only: from draw 2 it reads 30 on draw 3, and the second test reads
  // 20 on draw 2 again, so the result is 30*100+20 = 3020.
  EXPECT_EQ(both("[+1]test*100+test", ok), 3020);
  EXPECT_EQ(both("[-1]z_hz", ok), 1 + 5 + 9 + 14 + 22 + 30);
  // On the first draw an offset back stays there; beyond the last one stops at it.
  s.go_to(1);
  EXPECT_EQ(both("[-1]test", ok), 10);
  EXPECT_EQ(both("[9]test", ok), 40);
  EXPECT_EQ(s.recno(), 1);
}

TEST_F(formula_on_history, an_offset_before_a_function_moves_the_whole_call) {
  t_s_dm& s = ctx.draw_store;
  bool ok = false;
  // The amplitude at the previous draw, the tail at the current one.
  s.go_to(1);
  const std::int32_t sum1 = zb_value_by_key(ctx, "z_hz");
  s.go_to(2);
  const std::int32_t sum2 = zb_value_by_key(ctx, "z_hz");
  s.go_to(3);
  const std::int32_t tail3 = zb_value_by_key(ctx, "z_hw");
  // At draw 3 the offset takes the whole call to draw 2, where getzf compares with draw 1: the
  // sums 93 and 81 give 12. Draw 3 sums to 89, so its tail is 9 and the result is 21.
  EXPECT_EQ(both("[-1]getzf(z_hz)+z_hw", ok), std::abs(sum2 - sum1) + tail3);
  EXPECT_TRUE(ok);
  EXPECT_EQ(s.recno(), 3);
  EXPECT_EQ(both("[-2]max(test,5)", ok), 10);
  EXPECT_EQ(both("max([-2]test,[-1]test)", ok), 20);
}

// Mended: an error between an offset and the end of its name or call left the
// cursor on the other draw.
TEST_F(formula_on_history, an_error_after_an_offset_still_returns_the_cursor) {
  t_s_dm& s = ctx.draw_store;
  bool ok = true;
  s.go_to(3);
  EXPECT_EQ(both("[-1]foo(1)", ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(both("[-2]max(1,2", ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(s.recno(), 3);
  // The empty offset inside the call throws while the cursor stands on draw 2, so the way back to
  // draw 3 has to work for an exception as well.
  EXPECT_THROW(ctx.formula_evaluator->evaluate("[-1]max([])", ok), conversion_error);
  EXPECT_EQ(s.recno(), 3);
}

// These functions need the value of their argument on more than one draw, so they take its text
// and not a number worked out at the cursor. On draw 4 getzf(test) is 40-30 = 10.
TEST_F(formula_on_history, omission_functions_take_their_text) {
  t_s_dm& s = ctx.draw_store;
  bool ok = false;
  s.go_to(4);
  EXPECT_EQ(both("getylz(z_hz)", ok), gs_omission(ctx, "z_hz"));
  EXPECT_EQ(both("getzf(test)", ok), 10);
  EXPECT_EQ(both("getylzzf(z_num1)", ok), gs_omission_amplitude(ctx, "z_num1"));
  EXPECT_EQ(both("getzfylz(test)", ok), gs_amplitude_omission(ctx, "test"));
  // The first number 1 was last drawn three draws back.
  EXPECT_EQ(both("getylz(z_num1)", ok), 2);
  // The first numbers are 1, 2, 3, 1, so max with 1 changes none of them, and the two draws
  // between the ones still give 2.
  EXPECT_EQ(both("getylz(max(z_num1,1))", ok), 2);
  EXPECT_EQ(s.recno(), 4);
}

TEST(formula, series_over_the_real_history) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  const test::history_file h = test::read_history_file(TESMIRA_DATA_DIR "/ssq-6of33-1of16.txt");
  ASSERT_EQ(h.rows.size(), 2054u);
  test::fill_history_file(ctx, h);
  tgs& e = *ctx.formula_evaluator;
  // Both programs are parsed once, before the loop moves the cursor, since a program is not tied
  // to the draw at which it was parsed.
  const tgs_program tail = e.parse("z_hz%10");
  const tgs_program previous = e.parse("[-1]z_hz");
  t_s_dm& s = ctx.draw_store;
  std::int32_t sum_before = 0;
  for (int r = 1; r <= s.count(); ++r) {
    s.go_to(r);
    const std::int32_t sum = zb_value_by_key(ctx, "z_hz");
    bool ok = false;
    ASSERT_EQ(e.evaluate(tail, ok), zb_value_by_key(ctx, "z_hw")) << r;
    ASSERT_EQ(e.evaluate(previous, ok), r == 1 ? sum : sum_before) << r;
    ASSERT_EQ(e.evaluate("[-1]z_hz", ok), r == 1 ? sum : sum_before) << r;
    ASSERT_EQ(s.recno(), r);
    sum_before = sum;
  }
}

// --- the parsed form is the text ---------------------------------------------

TEST_F(formula_on_history, parsed_and_text_agree_on_a_corpus_at_every_draw) {
  // No expected values are listed, because only the two ways in are compared. Some formulas fail
  // on a single draw: test-30 is 0 only on draw 3 and test-20 only on draw 2, so the division
  // error comes and goes with the cursor.
  const char* corpus[] = {
      "z_hz+[-1]z_hz*2-getylz(z_hw)",  "if(z_hz>100,z_hw,0-z_hw)", "mid(z_num1,z_num2,[-1]z_num3)",
      "[-1](z_hz)",                     "[-1]",                     "[-1]5",
      "[0]z_hz!7",                      "getzb()",                  "max()",
      "abs([-3]test-[+3]test)",         "(z_hz/(test-30))",         "z_hz%(test-20)",
      "getzf(getzf(test))",             "min([-1]getylz(test),9)",  "c_cz_1+z_hw",
      "getzb(c_fq_0_3_2)",              "z_hz>z_hw#0&1",            "((z_hz",
      "f_num1*2 junk",                  "[-1]z_hz)",                "if(test=20,[-1]test,[1]test)",
  };
  tgs& e = *ctx.formula_evaluator;
  for (const char* f : corpus) {
    const tgs_program p = e.parse(f);
    for (int r = 1; r <= 4; ++r) {
      SCOPED_TRACE(std::string(f) + " at " + std::to_string(r));
      ctx.draw_store.go_to(r);
      bool ok1 = false, ok2 = false;
      const std::int32_t v1 = e.evaluate(f, ok1);
      const std::string err1 = e.error_text;
      const int rec1 = ctx.draw_store.recno();
      // Set again so that the second run starts on draw r even if the first one had strayed.
      ctx.draw_store.go_to(r);
      const std::int32_t v2 = e.evaluate(p, ok2);
      EXPECT_EQ(v1, v2);
      EXPECT_EQ(ok1, ok2);
      EXPECT_EQ(err1, e.error_text);
      EXPECT_EQ(rec1, r);
      EXPECT_EQ(ctx.draw_store.recno(), r);
    }
  }
}

// History functions nest at most eight deep: deeper, the whole formula fails
// with the message saying so, in both ways in, also inside an argument.
TEST_F(formula_on_history, history_functions_nest_at_most_eight_deep) {
  // Wraps inner from the inside out, starting with getylz and alternating with getzf, so depth 2
  // gives getzf(getylz(z_hz)). Using both shows that the limit counts them together.
  auto nested = [](int depth, const char* inner) {
    std::string f = inner;
    for (int d = 0; d < depth; ++d) f = (d % 2 ? "getzf(" : "getylz(") + f + ")";
    return f;
  };
  EXPECT_EQ(walk_nesting(nested(8, "z_hz")), 8);
  // The deepest chain counts, not the number of calls: getylz alone gives 1, getzf around getylzzf
  // gives 2, and max and getzb add nothing.
  EXPECT_EQ(walk_nesting("max(getylz(z_hz),getzf(getylzzf(z_hw)))+getzb(z_hz)"), 2);
  bool ok = false;
  (void)both(nested(8, "z_hz"), ok);
  EXPECT_TRUE(ok);
  for (const std::string& f : {nested(9, "z_hz"), "max(1," + nested(9, "z_hw") + ")", "z_hz+" + nested(12, "z_ac")}) {
    SCOPED_TRACE(f);
    (void)both(f, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ctx.formula_evaluator->error_text, "历史函数getylz、getzf、getylzzf、getzfylz最多嵌套8层");
  }
}

// --- gs_check ---------------------------------------------------------------

TEST(gs_check, shows_the_last_finding) {
  app_context ctx;
  recording_message_sink sink;
  // gs_check reports through ctx.messages, so the recording sink is put in place before the first
  // call.
  ctx.messages = &sink;
  struct check_case {
    const char* formula;
    const char* message;  // nullptr: passes
  } cases[] = {
      {"", "自定义公式不能为空"},
      {"z_hz z_hw", "不能有空格"},
      {"(z_hz", "\"(\"与\")\"不匹配"},
      {"[z_hz", "\"[\"与\"]\"不匹配"},
      // Later findings replace earlier ones.
      {"(z_hz [1", "\"[\"与\"]\"不匹配"},
      {"(z_hz z_hw", "\"(\"与\")\"不匹配"},
      // Only counts are compared.
      {")z_hz(", nullptr},
      {"[-1]z_hz+max(1,2)", nullptr},
      {"getylz(getylz(getylz(getylz(getylz(getylz(getylz(getylz(z_hz))))))))", nullptr},
      {"getylz(getylz(getylz(getylz(getylz(getylz(getylz(getylz(getylz(z_hz)))))))))",
       "历史函数getylz、getzf、getylzzf、getzfylz最多嵌套8层"},
  };
  for (const check_case& c : cases) {
    SCOPED_TRACE(c.formula);
    // Emptied for each case, so the size check below proves one message per call even where a
    // formula has two faults, such as the blank and the open bracket in "(z_hz z_hw".
    sink.messages.clear();
    EXPECT_EQ(gs_check(ctx, c.formula), c.message == nullptr);
    if (c.message) {
      // ASSERT ends the test on an empty list, before messages[0] is read.
      ASSERT_EQ(sink.messages.size(), 1u);
      EXPECT_EQ(sink.messages[0], c.message);
    } else {
      EXPECT_TRUE(sink.messages.empty());
    }
  }
}

}  // namespace
}  // namespace tesmira
