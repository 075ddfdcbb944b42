/*
 * Runs the draw maintenance calls (text import and export, typed entry, correction, deletion,
 * clearing and the number pad) against a small history in a temporary folder and checks what each
 * leaves behind. The fixture sets up one kind and points the draw store at a file; a test then
 * usually saves three known draws, makes a call and compares the outcome's message and counts.
 * Many tests compare the history twice, once from the store in memory and once by reading the
 * record file again, so a change that reaches only one of them is caught. Refused input must leave
 * the old draws as they were in both.
 */
#include "shell/draw_maintenance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/app_context.h"
#include "core/kinds.h"
#include "core/test_history.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

// A history of kind 双色球 (6 of 1..33 + 1 of 1..16) kept in a file of its own.
struct maintenance_fixture : ::testing::Test {
  // One context serves a whole test, so the kind, the store's file name and its draw limit carry
  // over from one step of the test to the next.
  app_context ctx;
  tesmira::testing::temp_folder folder;
  // Must stay below folder: members are initialised in the order they are declared, and this one
  // reads folder's path.
  fs::path dir{folder.path()};

  // Gives each test the 6 + 1 kind and a record file inside its own folder. The file is only named
  // here, so a test that never calls three_draws starts with an empty history.
  void SetUp() override {
    use(6, 1, 33, 1, 1, 16, "双色球");
    ctx.draw_store.set_file_name((dir / "basedata0.rec").string());
  }

  // Arguments are the count, lowest and highest of the main numbers, then the same three for the
  // special numbers. A test may call it again to change kind halfway, as the grid test does to
  // compare headings.
  void use(int m, int mlo, int mhi, int s, int slo, int shi, const std::string& name) {
    test::use_kind(ctx, m, mlo, mhi, s, slo, shi);
    ctx.kind_table[0].name = name;
    // Comes after the name is set, so that the group words are made with the new name in place.
    // Messages and headings depend on them: 红号 and 蓝号 for 双色球, 主号 and 副号 for 超级大乐透.
    kind_set_group_names(ctx);
  }
  // Three saved draws 2009001 .. 2009003.
  void three_draws() {
    // Replaces whatever the store held, which lets a loop call this before each case. The last
    // argument is the first issue; the following rows take 2009002 and 2009003.
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 8}, {13, 14, 15, 16, 17, 18, 9}}, 2009001);
    // Without this save file_history would not see the three draws, and a refused import could not
    // be shown to have left the file alone.
    ctx.draw_store.save();
  }
  // Copies the store's records into plain rows that can be compared with ==. Records count from 1,
  // and field 0 is the issue, so the default of 7 gives rows of eight values: the issue, six main
  // numbers and one special. A kind with more numbers needs a larger argument.
  std::vector<std::vector<std::int32_t>> history(int fields = 7) const {
    std::vector<std::vector<std::int32_t>> out;
    for (int r = 1; r <= ctx.draw_store.count(); ++r) {
      std::vector<std::int32_t> row;
      for (int f = 0; f <= fields; ++f) row.push_back(ctx.draw_store.record(r)[f]);
      out.push_back(row);
    }
    return out;
  }
  // What the file holds: issue and the numbers of every record.
  std::vector<std::vector<std::int32_t>> file_history(int fields = 7) const {
    std::vector<std::vector<std::int32_t>> out;
    // Reads from the disk on each call and not from the store, so it shows what was really saved.
    // It follows the store's present file name, which a test may have changed.
    for (const draw_record& r : read_records<draw_record>(ctx.draw_store.file_name())) {
      std::vector<std::int32_t> row;
      for (int f = 0; f <= fields; ++f) row.push_back(r[f]);
      out.push_back(row);
    }
    return out;
  }
};

// --- import as a table -------------------------------------------------------------

struct import_case {
  const char* name;
  import_mode mode;
  // False makes the import take the main numbers alone. New draws then get 1 in each special
  // field, and known issues are compared by their main numbers only.
  bool with_special;
  std::string file;
  // For a refused import this is the unchanged three, since the file is taken whole or not at all
  // when a message is given.
  std::vector<std::vector<std::int32_t>> want;  // the history afterwards (issue, 7 numbers)
  std::string message;                          // "" when the import went through
  // The counts default to 0 and the conflicts to none, so the refused cases can stop at the
  // message and still have these checked.
  int added = 0;
  int skipped = 0;                          // issues already in the history
  std::vector<std::string> conflicts = {};  // the skipped lines named for their other numbers
  // Counted apart from skipped: an issue given twice in the file is repeated, while one the
  // history already had is skipped. A repeated line lands in conflicts only when its numbers
  // differ from the first.
  int repeated = 0;                         // issues the file gives again
};

// The same draws three_draws saves, with the issue in front of each row. Change both together, or
// each test that expects an untouched history fails.
const std::vector<std::vector<std::int32_t>> three = {
    {2009001, 1, 2, 3, 4, 5, 6, 7}, {2009002, 7, 8, 9, 10, 11, 12, 8}, {2009003, 13, 14, 15, 16, 17, 18, 9}};

TEST_F(maintenance_fixture, import_cases) {
  // Numbers are read across line ends. In the borrowing case 2010001 has five numbers on its line
  // and takes 06 and 07 from the next, whose 88 and 99 are then passed over, giving 1 to 7.
  // Borrowing fails when the next line turns out to be a draw, holds a word or repeats a number,
  // and then the message names the short line and its count of five, not the line borrowed from.
  const import_case cases[] = {
      {"appending known issues adds only the new ones, sorted", import_mode::append, true,
       "2009005 01 02 03 04 05 06 01 \r\n2009002 33 32 31 30 29 28 16 \r\n2009004 02 03 04 05 06 07 02 \r\n",
       {three[0], three[1], three[2], {2009004, 2, 3, 4, 5, 6, 7, 2}, {2009005, 1, 2, 3, 4, 5, 6, 1}},
       "", 2, 1,
       {"第2行：期号2009002已在数据库中，号码为红号07-08-09-10-11-12 蓝号08，此行为红号33-32-31-30-29-28 蓝号16，"
        "保留了数据库中的号码"}},
      {"a known issue with its own numbers is skipped without a word", import_mode::append, true,
       "2009002 07 08 09 10 11 12 08\r\n2009004 01 02 03 04 05 06 01\r\n",
       {three[0], three[1], three[2], {2009004, 1, 2, 3, 4, 5, 6, 1}}, "", 1, 1},
      {"an issue repeated inside one file is appended once", import_mode::append, true,
       "2009004 01 02 03 04 05 06 01\r\n2009004 09 10 11 12 13 14 09\r\n",
       {three[0], three[1], three[2], {2009004, 1, 2, 3, 4, 5, 6, 1}}, "", 1, 0,
       {"第2行：期号2009004在第1行已经出现，号码为红号01-02-03-04-05-06 蓝号01，此行为红号09-10-11-12-13-14 蓝号09，"
        "保留了第1行的号码"},
       1},
      {"No compares the main numbers alone: the history's special numbers are not in the file",
       import_mode::append, false, "2009002 07 08 09 10 11 12\r\n2009003 13 14 15 16 17 19\r\n", three, "", 0, 2,
       {"第2行：期号2009003已在数据库中，号码为红号13-14-15-16-17-18，此行为红号13-14-15-16-17-19，保留了数据库中的号码"}},
      {"覆盖导入 with issue 0 in the second record keeps the first alone", import_mode::overwrite, true,
       "2010001 01 02 03 04 05 06 07\r\n0 01 02 03 04 05 06 07\r\n2010003 01 02 03 04 05 06 07\r\n",
       {{2010001, 1, 2, 3, 4, 5, 6, 7}}, "", 1, 0},
      {"覆盖导入 of a file with a repeated issue keeps its first", import_mode::overwrite, true,
       "2010002 01 02 03 04 05 06 07\r\n2010001 02 03 04 05 06 07 08\r\n2010002 03 04 05 06 07 08 09\r\n",
       {{2010001, 2, 3, 4, 5, 6, 7, 8}, {2010002, 1, 2, 3, 4, 5, 6, 7}}, "", 2, 0,
       {"第3行：期号2010002在第1行已经出现，号码为红号01-02-03-04-05-06 蓝号07，此行为红号03-04-05-06-07-08 蓝号09，"
        "保留了第1行的号码"},
       1},
      {"覆盖导入 of a line given twice alike takes it once without a word", import_mode::overwrite, true,
       "2010001 01 02 03 04 05 06 07\r\n2010001 01 02 03 04 05 06 07\r\n", {{2010001, 1, 2, 3, 4, 5, 6, 7}}, "", 1,
       0, {}, 1},
      {"No on a 6 + 1 kind: six numbers, the seventh skipped, special 1", import_mode::overwrite, false,
       "2010001 01 02 03 04 05 06 16\r\n2010002 07 08 09 10 11 12 15\r\n",
       {{2010001, 1, 2, 3, 4, 5, 6, 1}, {2010002, 7, 8, 9, 10, 11, 12, 1}}, "", 2, 0},
      {"a five-number line borrows from the next line", import_mode::overwrite, true,
       "2010001 01 02 03 04 05\r\n06 07 88 99\r\n2010002 07 08 09 10 11 12 13\r\n",
       {{2010001, 1, 2, 3, 4, 5, 6, 7}, {2010002, 7, 8, 9, 10, 11, 12, 13}}, "", 2, 0},
      // What a short line took from the next was never meant as its numbers:
      // the next line is sound, and the short line is named alone.
      {"a five-number line before a draw line is named alone", import_mode::overwrite, true,
       "2010001 01 02 03 04 05\r\n2010002 07 08 09 10 11 12 13\r\n", three,
       "导入文件第1行：期号2010001后只有5个号码，每期应有7个，数据库未作改动"},
      {"a short line followed by a word is named alone", import_mode::append, true,
       "2009004 01 02 03 04 05 06 07\r\n2010001 01 02 03 04 05\r\nsix 06 07\r\n", three,
       "导入文件第2行：期号2010001后只有5个号码，每期应有7个，数据库未作改动"},
      {"a short line whose borrowed number repeats one of its own is named alone", import_mode::overwrite, true,
       "2010001 01 02 03 04 05\r\n05 07\r\n", three, "导入文件第1行：期号2010001后只有5个号码，每期应有7个，数据库未作改动"},
      {"a short line with a number twice on it names that line once", import_mode::overwrite, true,
       "2010001 01 02 03 04 04\r\n06 07\r\n", three,
       "导入文件第1行：期号2010001后只有5个号码，每期应有7个；红号04在一期中重复出现，数据库未作改动"},
      {"a short line with a number out of range on it names that line once", import_mode::overwrite, true,
       "2010001 01 02 03 04 99\r\n06 07\r\n", three,
       "导入文件第1行：期号2010001后只有5个号码，每期应有7个；号码99不在1到33之间，数据库未作改动"},
      {"a token that is not an integer: nothing changes", import_mode::overwrite, true,
       "2010001 01 02 03 04 05 06 07\r\n2010002 07 08 O9 10 11 12 13\r\n", three,
       "导入文件第2行：'O9' 不是有效的整数值，数据库未作改动"},
      {"a bad token in an append: nothing changes", import_mode::append, true,
       "2010001 01 02 03 04 05 06 07\r\n2010002 07 08 09 10 11 12 1x\r\n", three,
       "导入文件第2行：'1x' 不是有效的整数值，数据库未作改动"},
      {"a main number out of range (300 is no 44): nothing changes", import_mode::append, true,
       "2010001 01 02 03 04 05 06 07\r\n2010002 07 08 300 10 11 12 13\r\n", three,
       "导入文件第2行：号码300不在1到33之间，数据库未作改动"},
      {"a special number out of range: nothing changes", import_mode::overwrite, true,
       "2010001 01 02 03 04 05 06 17\r\n", three, "导入文件第1行：号码17不在1到16之间，数据库未作改动"},
      {"a number 0 below the range: nothing changes", import_mode::append, true, "2010001 00 02 03 04 05 06 07\r\n",
       three, "导入文件第1行：号码0不在1到33之间，数据库未作改动"},
      {"a last line cut short is named as such", import_mode::append, true,
       "2010001 01 02 03 04", three, "导入文件第1行：期号2010001后只有4个号码，每期应有7个，文件已经结束，数据库未作改动"},
      {"覆盖导入 of a file without draws keeps the history", import_mode::overwrite, true, "\r\n",
       three, "导入文件中没有开奖数据，数据库未作改动"},
      {"an empty file appended changes nothing", import_mode::append, true, "", three, "", 0, 0},
      {"the forecast row's issue is no draw's: the whole file is refused", import_mode::append, true,
       "2010001 01 02 03 04 05 06 07\r\n9999999 01 02 03 04 05 06 07\r\n", three,
       "导入文件第2行：期号9999999留作预测行，不能作为开奖期号，数据库未作改动"},
      {"the test row's issue is refused too", import_mode::overwrite, true, "9999998 01 02 03 04 05 06 07\r\n", three,
       "导入文件第1行：期号9999998留作测试行，不能作为开奖期号，数据库未作改动"},
      {"a nine-digit issue is refused", import_mode::append, true,
       "2010001 01 02 03 04 05 06 07\r\n\r\n201000201 01 02 03 04 05 06 07\r\n", three,
       "导入文件第3行：期号201000201不是七位数，期数必须是七位比如2009001，数据库未作改动"},
      {"a main number twice in one draw is refused", import_mode::append, true,
       "2010001 01 01 03 04 05 06 07\r\n", three, "导入文件第1行：红号01在一期中重复出现，数据库未作改动"},
      {"equal special and main numbers are a draw", import_mode::overwrite, true, "2010001 01 02 03 04 05 06 01\r\n",
       {{2010001, 1, 2, 3, 4, 5, 6, 1}}, "", 1, 0},
      {"a UTF-8 file with its byte-order mark", import_mode::append, true,
       "\xEF\xBB\xBF" "2009004 01 02 03 04 05 06 07\r\n",
       {three[0], three[1], three[2], {2009004, 1, 2, 3, 4, 5, 6, 7}}, "", 1, 0},
  };
  for (const import_case& c : cases) {
    // Puts the history back before each case, as the one before may have added draws or
    // overwritten them all. Cases therefore don't depend on their order in the table.
    three_draws();
    const import_outcome r = import_draw_text(ctx, c.file, c.mode, c.with_special);
    EXPECT_EQ(r.message, c.message) << c.name;
    // Saved goes with an empty message, even when nothing was added: appending an empty file
    // counts as saved with 0 draws, while overwriting with a file that has no draws is refused.
    EXPECT_EQ(r.saved, c.message.empty()) << c.name;
    EXPECT_EQ(r.added, c.added) << c.name;
    EXPECT_EQ(r.skipped, c.skipped) << c.name;
    EXPECT_EQ(r.repeated, c.repeated) << c.name;
    EXPECT_EQ(r.conflicts, c.conflicts) << c.name;
    EXPECT_EQ(history(), c.want) << c.name;
    // The file is compared as well as the store, so an import that changed the memory and did not
    // save, or saved and then reported a refusal, would fail here.
    EXPECT_EQ(file_history(), c.want) << c.name << " (file)";
  }
}

TEST_F(maintenance_fixture, import_without_specials_fills_every_special_with_1) {
  use(5, 1, 35, 2, 1, 12, "超级大乐透");
  // The line has seven numbers for a 5 + 2 kind. With the special numbers turned off the first
  // five are stored, 11 and 12 are passed over, and both special fields become 1.
  const import_outcome r = import_draw_text(ctx, "2010001 01 02 03 04 05 11 12\r\n", import_mode::overwrite, false);
  EXPECT_TRUE(r.saved);
  EXPECT_EQ(history(), (std::vector<std::vector<std::int32_t>>{{2010001, 1, 2, 3, 4, 5, 1, 1}}));
}

// The box after an import: how many draws came in and how many were there
// already, then every line that disagreed with the draw kept (a long list cut,
// its length still told).
TEST_F(maintenance_fixture, the_report_tells_the_counts_and_lists_the_disagreeing_lines) {
  three_draws();
  // One line of each sort: 2009002 agrees with the history, 2009003 has 19 where the history has
  // 18, and 2009004 is new. That makes one draw added, two already there and one line listed as
  // disagreeing.
  const import_outcome r = import_draw_text(
      ctx, "2009002 07 08 09 10 11 12 08\r\n2009003 13 14 15 16 17 19 09\r\n2009004 01 02 03 04 05 06 07\r\n",
      import_mode::append, true);
  EXPECT_EQ(r.report,
            "导入了1期开奖数据，2期已经存在而未导入，其中1期的号码与已有的不同：\n"
            "第2行：期号2009003已在数据库中，号码为红号13-14-15-16-17-18 蓝号09，此行为红号13-14-15-16-17-19 蓝号09，"
            "保留了数据库中的号码");
  // The import above stored 2009004, so the same line now adds nothing. The calls in this test
  // build on one another and can't be reordered.
  EXPECT_EQ(import_draw_text(ctx, "2009004 01 02 03 04 05 06 07\r\n", import_mode::append, true).report,
            "导入了0期开奖数据，1期已经存在而未导入");
  // An issue given twice in the file alone was never in the history.
  EXPECT_EQ(import_draw_text(ctx, "2009004 01 02 03 04 05 06 07\r\n2009005 01 02 03 04 05 06 07\r\n"
                                  "2009005 01 02 03 04 05 06 07\r\n",
                             import_mode::append, true)
                .report,
            "导入了1期开奖数据，1期已经存在而未导入，1期在导入文件中重复出现，只取了第一次");
  // An overwrite compares lines within the file only. The second line repeats the first exactly,
  // so it is counted as repeated but no line is listed under the counts.
  EXPECT_EQ(import_draw_text(ctx, "2010001 01 02 03 04 05 06 07\r\n2010001 01 02 03 04 05 06 07\r\n",
                             import_mode::overwrite, true)
                .report,
            "导入了1期开奖数据，1期在导入文件中重复出现，只取了第一次");
  // 覆盖导入 replaces the history: no draw of it can have been there already.
  EXPECT_EQ(import_draw_text(ctx, "2011001 01 02 03 04 05 06 07\r\n2011002 01 02 03 04 05 06 07\r\n",
                             import_mode::overwrite, true)
                .report,
            "导入了2期开奖数据");

  std::string file;
  for (int i = 0; i < 25; ++i) file += std::to_string(2010001 + i) + " 01 02 03 04 05 06 07\r\n";
  for (int i = 0; i < 25; ++i) file += std::to_string(2010001 + i) + " 01 02 03 04 05 06 08\r\n";
  const std::string many = import_draw_text(ctx, file, import_mode::overwrite, true).report;
  EXPECT_EQ(many.substr(0, many.find('\n')),
            "导入了25期开奖数据，25期在导入文件中重复出现，只取了第一次，其中25期的号码与已有的不同：");
  // The list stops after 20 lines. With the counts on the first line, 20 listed lines and the
  // closing line, the text has 22 lines and so 21 line breaks; the closing line tells of the 25 -
  // 20 = 5 left out.
  EXPECT_EQ(std::count(many.begin(), many.end(), '\n'), 21);
  EXPECT_NE(many.find("\n第26行：期号2010001在第1行已经出现"), std::string::npos);
  EXPECT_EQ(many.substr(many.rfind('\n')), "\n……另有5期未列出");
}

// A 数字型 kind draws 0 .. 9: the 0 a cut last record reads past the end is a
// digit in range, and used to be imported as if the file had given it.
TEST_F(maintenance_fixture, a_cut_last_record_of_a_digit_kind_is_refused) {
  // Three main numbers from 0 to 9 and no special ones. Here a missing number can't be told from a
  // real 0 by its range, so the import has to notice that the file ended after 4 and 5.
  use(3, 0, 9, 0, 0, 0, "排列三");
  ctx.kind_table[0].kind_type = 0;
  const import_outcome r = import_draw_text(ctx, "2010001 1 2 3\r\n2010002 4 5\r\n", import_mode::overwrite, true);
  EXPECT_EQ(r.message, "导入文件第2行：期号2010002后只有2个号码，每期应有3个，文件已经结束，数据库未作改动");
  EXPECT_FALSE(r.saved);
  // No draws were put in beforehand, so a count of 0 shows that the sound first line was not kept
  // either.
  EXPECT_EQ(ctx.draw_store.count(), 0);
}

// A kind may have 7 + 7 numbers; a draw text file holds at most nine a draw.
TEST_F(maintenance_fixture, a_kind_of_more_than_nine_numbers_is_refused_naming_the_limit) {
  // 7 + 7 makes 14 numbers a draw, over the nine a text line may hold. The limit applies to the
  // numbers actually read, so the same kind passes at the end of the test with its seven main
  // numbers alone.
  use(7, 1, 35, 7, 1, 35, "七加七");
  const std::string refusal =
      "导入文件每期最多只能有9个号码，本彩票每期有14个号码（主号7个、特别号7个），不能导入，数据库未作改动";
  for (import_mode mode : {import_mode::append, import_mode::overwrite}) {
    const import_outcome r =
        import_draw_text(ctx, "2010001 01 02 03 04 05 06 07 01 02 03 04 05 06 07\r\n", mode, true);
    EXPECT_EQ(r.message, refusal);
    EXPECT_FALSE(r.saved);
    // Refused before the file is read: a name that is no file gives the same.
    EXPECT_EQ(import_draw_file(ctx, (dir / "none.txt").string(), mode, true).message, refusal);
  }
  // The check gives the same refusal without naming the import file or saying the database is
  // unchanged, so the two wordings must be kept in step.
  EXPECT_EQ(check_draw_text(ctx, "2010001 01", true).refusal,
            "每期最多只能有9个号码，本彩票每期有14个号码（主号7个、特别号7个），不能导入");
  EXPECT_EQ(ctx.draw_store.count(), 0);
  // Without the special numbers a draw has seven: that file imports.
  const import_outcome main_only =
      import_draw_text(ctx, "2010001 01 02 03 04 05 06 07\r\n", import_mode::overwrite, false);
  EXPECT_TRUE(main_only.saved) << main_only.message;
  // Field 7 holds the last main number and field 8 the first special one, which the import filled
  // with 1.
  EXPECT_EQ(ctx.draw_store.record(1)[7], 7);
  EXPECT_EQ(ctx.draw_store.record(1)[8], 1);
}

TEST_F(maintenance_fixture, a_failed_save_puts_the_history_back) {
  three_draws();
  // The folder does not exist, so the save can't write and throws io_error. The name is changed
  // after three_draws, whose own save has to succeed.
  ctx.draw_store.set_file_name((dir / "no_such_folder" / "basedata0.rec").string());
  EXPECT_THROW(import_draw_text(ctx, "2010001 01 02 03 04 05 06 07\r\n", import_mode::overwrite, true), io_error);
  // The change is made in memory before the save is tried, so each call has to undo it when the
  // save throws. Otherwise the program would go on showing draws that no file holds. Only the
  // store is compared, as its file name now leads nowhere.
  EXPECT_EQ(history(), three);
  EXPECT_THROW(add_draw(ctx, {"2010001", "01-02-03-04-05-06", "07"}), io_error);
  EXPECT_EQ(history(), three);
  EXPECT_THROW(clear_draws(ctx), io_error);
  EXPECT_EQ(history(), three);
}

// --- export --------------------------------------------------------------------------

TEST_F(maintenance_fixture, export_writes_names_and_lines) {
  three_draws();
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});  // a page's forecast row is no draw
  // A name without an extension gets .txt, and the path returned is the one written. A name that
  // already has an extension, such as old.txt.bak below, is kept as it is.
  EXPECT_EQ(export_draw_file(ctx, (dir / "result").string(), true), (dir / "result.txt").string());
  // Numbers are padded to two digits, and each line ends with a space before the line break. The
  // round trip below depends on this exact form.
  EXPECT_EQ(read_whole_file((dir / "result.txt").string()),
            "2009001 01 02 03 04 05 06 07 \r\n2009002 07 08 09 10 11 12 08 \r\n2009003 13 14 15 16 17 18 09 \r\n");
  EXPECT_EQ(export_draw_file(ctx, (dir / "old.txt.bak").string(), false), (dir / "old.txt.bak").string());
  EXPECT_EQ(read_whole_file((dir / "old.txt.bak").string()),
            "2009001 01 02 03 04 05 06 \r\n2009002 07 08 09 10 11 12 \r\n2009003 13 14 15 16 17 18 \r\n");
  // The forecast row is left out of the text but stays in the store: three draws and that row make
  // 4.
  EXPECT_EQ(ctx.draw_store.count(), 4);
}

TEST_F(maintenance_fixture, an_empty_history_exports_an_empty_file_and_offers_no_issue) {
  ctx.draw_store.clear(true);
  EXPECT_EQ(export_draw_file(ctx, (dir / "e.txt").string(), true), (dir / "e.txt").string());
  EXPECT_EQ(read_whole_file((dir / "e.txt").string()), "");
  // The list of issues to pick from must cope with no draws at all, just as the export does by
  // writing an empty file.
  EXPECT_TRUE(picker_issues(ctx).empty());
}

// A 3,000-draw file imported and exported again comes back byte for byte.
TEST_F(maintenance_fixture, round_trip_of_3000_draws_is_byte_exact) {
  // A fixed seed, so that a failure can be run again with the same draws.
  std::mt19937 rng(7);
  std::string file;
  for (int i = 0; i < 3000; ++i) {
    std::vector<std::int32_t> n(7);
    // Six different main numbers, in drawn (unsorted) order.
    std::vector<std::int32_t> all(33);
    for (int k = 0; k < 33; ++k) all[static_cast<std::size_t>(k)] = k + 1;
    std::shuffle(all.begin(), all.end(), rng);
    // The six numbers stay in shuffled order, so the comparison fails if the import or the export
    // sorts the main numbers of a draw.
    std::copy(all.begin(), all.begin() + 6, n.begin());
    n[6] = 1 + static_cast<std::int32_t>(rng() % 16);
    // Twenty groups of 150 issues. Draw 149 is 2000150, draw 150 starts the next group at 2001001,
    // and the last is 2019150. They rise without a gap in order, since the import sorts by issue
    // and an unsorted file would not come back the same.
    const std::int32_t issue = 2000001 + (i / 150) * 1000 + i % 150;
    file += std::to_string(issue);
    // Builds the line just as the export writes it, with a leading zero below 10 and the space
    // before the line break; other spacing would import as well but fail the byte comparison.
    for (std::int32_t v : n) file += (v < 10 ? " 0" : " ") + std::to_string(v);
    file += " \r\n";
  }
  const import_outcome r = import_draw_text(ctx, file, import_mode::overwrite, true);
  ASSERT_TRUE(r.saved) << r.message;
  EXPECT_EQ(r.added, 3000);
  EXPECT_EQ(export_draw_text(ctx, true), file);
  // And through the saved file, as the program reopens it.
  app_context again;
  test::use_kind(again, 6, 1, 33, 1, 1, 16);
  again.draw_store.set_file_name(ctx.draw_store.file_name());
  // A second context has only the file to go by, so this covers fields that were right in memory
  // but written or read wrongly.
  ASSERT_TRUE(again.draw_store.open());
  EXPECT_EQ(export_draw_text(again, true), file);
}

// --- entry ---------------------------------------------------------------------------

TEST_F(maintenance_fixture, add_checks_in_order_and_saves) {
  // Each refused case breaks one check, and its message shows which one answered. Since nothing
  // may be stored, the history is set up once and must still equal three after every case.
  three_draws();
  struct add_case {
    const char* name;
    draw_entry_texts t;
    std::string message;
    // Whether the typed texts are to be cleared. It is false for each refusal, so the user can
    // mend what was typed.
    bool clear;
  };
  // The issue is checked in two steps. A text of the wrong length gets the general message, while
  // 0000012 has seven characters and fails only once read as the number 12, which the message then
  // names.
  const add_case cases[] = {
      {"issue too short", {"200900 ", "01-02-03-04-05-06", "07"}, "期数必须是七位比如2009001", false},
      {"no special number", {"2009009", "01-02-03-04-05-06", "  "}, "请输入蓝号", false},
      {"main number out of range", {"2009009", "01-02-34-04-05-06", "07"}, "号码34不在1到33之间", false},
      {"300 is refused, not stored as 44", {"2009009", "01-02-300-04-05-06", "07"}, "号码300不在1到33之间",
       false},
      {"special out of range", {"2009009", "01-02-03-04-05-06", "17"}, "号码17不在1到16之间", false},
      // Kept for the user to mend the issue, not typed again.
      {"issue already there", {"2009002", "01-02-03-04-05-06", "07"}, "数据库中已经存在此期的记录", false},
      {"the forecast row's issue", {"9999999", "01-02-03-04-05-06", "07"}, "期号9999999留作预测行，不能作为开奖期号",
       false},
      {"the test row's issue", {"9999998", "01-02-03-04-05-06", "07"}, "期号9999998留作测试行，不能作为开奖期号", false},
      {"seven characters but no seven-digit issue", {"0000012", "01-02-03-04-05-06", "07"},
       "期号12不是七位数，期数必须是七位比如2009001", false},
      {"a main number twice", {"2009009", "01-02-03-04-02-01", "07"}, "红号01、02在一期中重复出现", false},
  };
  for (const add_case& c : cases) {
    const entry_outcome r = add_draw(ctx, c.t);
    EXPECT_EQ(r.message, c.message) << c.name;
    EXPECT_FALSE(r.saved) << c.name;
    EXPECT_EQ(r.clear_edits, c.clear) << c.name;
    EXPECT_EQ(history(), three) << c.name;
  }
  // A blank between the dashes is not a number at all, and that is thrown as conversion_error
  // instead of being returned as a message. Callers have to handle both.
  EXPECT_THROW(add_draw(ctx, {"2009009", "01-02-  -04-05-06", "07"}), conversion_error);
  EXPECT_EQ(history(), three);

  const entry_outcome ok = add_draw(ctx, {"2009000", "33-02-03-04-05-06", "16"});
  EXPECT_TRUE(ok.saved);
  EXPECT_TRUE(ok.clear_edits);
  // 2009000 is lower than the stored issues, so the draw goes to the front of the file. Its
  // numbers keep the typed order, with 33 first.
  EXPECT_EQ(file_history().front(), (std::vector<std::int32_t>{2009000, 33, 2, 3, 4, 5, 6, 16}));
}

// Every door that adds draws stops at the most the file may hold, saying so:
// 覆盖导入 of a million and one draws wrote a file the next start refused
// whole. A limit of 5 stands in for the million.
TEST_F(maintenance_fixture, imports_and_add_stop_at_the_largest_history_the_reader_takes) {
  three_draws();
  // Set after the three draws are saved, which leaves room for two more.
  ctx.draw_store.set_draw_limit(5);
  auto lines = [](int first, int n) {
    std::string file;
    for (int i = 0; i < n; ++i) file += std::to_string(first + i) + " 01 02 03 04 05 06 07\r\n";
    return file;
  };
  // An overwrite counts only the file's draws, because the old ones go: 6 against a limit of 5.
  const import_outcome over = import_draw_text(ctx, lines(2010001, 6), import_mode::overwrite, true);
  EXPECT_FALSE(over.saved);
  EXPECT_EQ(over.message,
            "导入文件中有6期开奖数据可以导入，导入后数据库将有6期，开奖数据文件最多只能保存5期开奖数据，数据库未作改动");
  EXPECT_EQ(file_history(), three);
  // Issues already there take no room: 3 stored + 2 new fit, 3 new do not.
  const import_outcome more = import_draw_text(ctx, lines(2009002, 5), import_mode::append, true);
  EXPECT_EQ(more.message,
            "导入文件中有3期开奖数据可以导入，导入后数据库将有6期，开奖数据文件最多只能保存5期开奖数据，数据库未作改动");
  EXPECT_EQ(history(), three);
  const import_outcome fits = import_draw_text(ctx, lines(2009002, 4), import_mode::append, true);
  ASSERT_TRUE(fits.saved) << fits.message;
  EXPECT_EQ(fits.added, 2);

  const entry_outcome typed = add_draw(ctx, {"2010001", "01-02-03-04-05-06", "07"});
  EXPECT_FALSE(typed.saved);
  EXPECT_FALSE(typed.clear_edits);  // the draw stays in the edits
  EXPECT_EQ(typed.message, "数据库中已经有5期开奖数据，开奖数据文件最多只能保存5期开奖数据，不能再添加");
  graphical_entry pad(ctx);
  for (int d : {1, 2, 3, 4, 5, 6, 7}) pad.click(d);
  // The pad shares the limit check with the typed entry, down to the same message.
  EXPECT_EQ(add_pad_draw(ctx, "2010001", pad).message, typed.message);
  EXPECT_EQ(file_history().size(), 5u);
  // What was saved is what the next start reads.
  app_context again;
  test::use_kind(again, 6, 1, 33, 1, 1, 16);
  // The limit belongs to the store and not to the file, so the new context needs it before
  // opening, to read under the same rule the file was written under.
  again.draw_store.set_draw_limit(5);
  again.draw_store.set_file_name(ctx.draw_store.file_name());
  ASSERT_TRUE(again.draw_store.open());
  EXPECT_EQ(again.draw_store.count(), 5);
  // A correction adds nothing: it still goes through.
  EXPECT_TRUE(modify_draw(ctx, 1, {"2009001", "01-02-03-04-05-07", "07"}).saved);
}

TEST_F(maintenance_fixture, modify_refuses_the_issue_of_another_draw) {
  three_draws();
  EXPECT_EQ(draw_texts_of(ctx, 2).main, "07-08-09-10-11-12");
  EXPECT_EQ(draw_texts_of(ctx, 2).special, "08");
  // Record 2 is 2009002, and the text asks for the issue of record 3. Only another record's issue
  // is a conflict, so the search has to leave out the record being changed.
  const entry_outcome dup = modify_draw(ctx, 2, {"2009003", "07-08-09-10-11-12", "08"});
  EXPECT_EQ(dup.message, "数据库中已经存在此期的记录");
  EXPECT_EQ(history(), three);
  // Its own issue is no conflict.
  EXPECT_TRUE(modify_draw(ctx, 2, {"2009002", "07-08-09-10-11-13", "08"}).saved);
  // A new issue moves the draw to its place.
  EXPECT_TRUE(modify_draw(ctx, 1, {"2009009", "01-02-03-04-05-06", "07"}).saved);
  // Sorting after the change moves 2009009 from first to last and shifts the other draws up by
  // one. Record numbers held from before such a change point at other draws.
  EXPECT_EQ(file_history()[2], (std::vector<std::int32_t>{2009009, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(file_history()[0], (std::vector<std::int32_t>{2009002, 7, 8, 9, 10, 11, 13, 8}));
  // Record 0 means no row is chosen. It is answered before the texts are looked at, which are all
  // empty here.
  EXPECT_EQ(modify_draw(ctx, 0, {}).message, "请先在上边的列表中选择一期需要修改的号码");
  // The checks of 添加 hold for 修改.
  EXPECT_EQ(modify_draw(ctx, 1, {"9999999", "07-08-09-10-11-12", "08"}).message, "期号9999999留作预测行，不能作为开奖期号");
  EXPECT_EQ(modify_draw(ctx, 1, {"2009002", "07-07-09-10-11-12", "08"}).message, "红号07在一期中重复出现");
  // The digits of a 数字型 kind may repeat.
  ctx.kind_table[ctx.kind.index].kind_type = 0;
  // The same doubled 07 that was refused above now passes, as only the kind type has changed.
  EXPECT_TRUE(modify_draw(ctx, 1, {"2009001", "07-07-09-10-11-12", "08"}).saved);
}

TEST_F(maintenance_fixture, delete_and_clear_save_at_once) {
  three_draws();
  delete_draw(ctx, 2);
  // The test does not save by itself, so the file can match only if the deletion wrote it.
  EXPECT_EQ(file_history(), (std::vector<std::vector<std::int32_t>>{three[0], three[2]}));
  clear_draws(ctx);
  EXPECT_EQ(ctx.draw_store.count(), 0);
  EXPECT_TRUE(file_history().empty());
}

TEST_F(maintenance_fixture, grid_texts_follow_the_kind) {
  three_draws();
  // One column for the issue, six for the main numbers and one for the special number. Headings
  // carry a number when the group has several, so a single special number is just 蓝号.
  EXPECT_EQ(grid_col_count(ctx), 8);
  EXPECT_EQ(grid_heading(ctx, 0), "期数");
  EXPECT_EQ(grid_heading(ctx, 1), "红号1");
  EXPECT_EQ(grid_heading(ctx, 6), "红号6");
  EXPECT_EQ(grid_heading(ctx, 7), "蓝号");
  EXPECT_EQ(grid_cell_text(ctx, 1, 0), "2009001");
  EXPECT_EQ(grid_cell_text(ctx, 1, 3), "03");
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  // The forecast row is shown by a label in place of its issue, and it is left out of the issues
  // offered for picking.
  EXPECT_EQ(grid_cell_text(ctx, 4, 0), "预测区");
  EXPECT_EQ(picker_issues(ctx), (std::vector<std::string>{"2009001", "2009002", "2009003"}));
  use(5, 1, 35, 2, 1, 12, "超级大乐透");
  // Main columns come first, so with five of them column 7 is the second special number.
  EXPECT_EQ(grid_heading(ctx, 5), "主号5");
  EXPECT_EQ(grid_heading(ctx, 7), "副号2");
  // One pair of digits for each number, joined by dashes. For 0 numbers only the tail is left.
  EXPECT_EQ(entry_mask(6), "!99-99-99-99-99-99;1;_");
  EXPECT_EQ(entry_mask(0), ";1;_");
}

// --- the graphical entry ---------------------------------------------------------------

TEST_F(maintenance_fixture, pad_entry_of_a_6_plus_1_kind) {
  three_draws();
  graphical_entry e(ctx);
  e.reset();
  EXPECT_EQ(e.pad_low(), 1);
  EXPECT_EQ(e.pad_high(), 33);
  // The sixth main number moves the pad on to the special number by itself, and from then on
  // clicks are checked against the special range: 17 is refused although it is a fair main number.
  for (int d : {12, 3, 33, 20, 9, 27}) EXPECT_TRUE(e.click(d));
  EXPECT_FALSE(e.click(34));  // outside the pad's range
  EXPECT_TRUE(e.choosing_special());
  EXPECT_FALSE(e.click(17));  // above the special range
  EXPECT_TRUE(e.click(3));    // a special number equal to a main number
  EXPECT_TRUE(e.full());
  EXPECT_FALSE(e.click(5));
  // Main numbers are put in rising order whatever the order of clicks, with the special number
  // kept last.
  EXPECT_EQ(e.slot_values(), (std::vector<int>{3, 9, 12, 20, 27, 33, 3}));
  // A refused issue leaves the chosen numbers alone, so the same pad is tried with three bad
  // issues and then saved with a good one.
  EXPECT_EQ(add_pad_draw(ctx, "2009003", e).message, "数据库中已经存在此期的记录");
  EXPECT_EQ(add_pad_draw(ctx, "20094", e).message, "期数必须是七位比如2009001");
  EXPECT_EQ(add_pad_draw(ctx, "9999998", e).message, "期号9999998留作测试行，不能作为开奖期号");
  EXPECT_TRUE(add_pad_draw(ctx, "2009004", e).saved);
  EXPECT_EQ(file_history().back(), (std::vector<std::int32_t>{2009004, 3, 9, 12, 20, 27, 33, 3}));
  e.reset();
  EXPECT_TRUE(e.click(5));
  EXPECT_FALSE(e.click(5));  // chosen once
  // One of seven numbers is chosen, so an issue that is otherwise good is still refused.
  EXPECT_EQ(add_pad_draw(ctx, "2009005", e).message, "本彩票中，添加的开奖数据不能少于7个");
}

TEST_F(maintenance_fixture, pad_entry_of_a_7_of_49_kind) {
  // No special numbers: the pad is full after the seventh main number and never turns to a special
  // one.
  use(7, 1, 49, 0, 1, 16, "七乐彩");
  graphical_entry e(ctx);
  e.reset();
  EXPECT_EQ(e.pad_size(), 49);
  for (int d : {49, 41, 45, 1, 2, 3, 40}) EXPECT_TRUE(e.click(d));
  EXPECT_TRUE(e.full());
  EXPECT_EQ(e.slot_values(), (std::vector<int>{1, 2, 3, 40, 41, 45, 49}));
  // Slots count from 1, so slot 7 is the last and, after sorting, the highest.
  EXPECT_EQ(e.slot_text(7), "49");
  EXPECT_TRUE(add_pad_draw(ctx, "2010001", e).saved);
  // Asks for one field beyond the seven numbers to show that the special field stays 0 in a kind
  // without special numbers.
  EXPECT_EQ(file_history(8).back(), (std::vector<std::int32_t>{2010001, 1, 2, 3, 40, 41, 45, 49, 0}));
}

}  // namespace
}  // namespace tesmira
