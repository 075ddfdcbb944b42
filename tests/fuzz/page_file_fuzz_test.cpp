// The files the analysis pages read, written by hand or by other tools:
// matrix layouts (.jz, mb_tyd<n>.jz), the 田野走势图 styles and groups
// (tyzsdstyle.txt, tyzsd<K>.txt), jigsaws (.zbz), self-defined kills (.scs),
// the common lists (zbzhfx.txt, zbzhxt.txt, hnssort.txt), the custom
// indicators (selfzb.txt) and the banker/kill schemes, random and mutated.
// Each reader takes the file or refuses it with a message; nothing reads
// past a line or writes past a table, and what it hands the page stays
// within what the page indexes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/common_combinations.h"
#include "analysis/fxd_frame.h"
#include "analysis/jigsaw.h"
#include "analysis/number_matrix.h"
#include "formulas/self_kill.h"
#include "fuzz/fuzz_text.h"
#include "indicators/custom_indicators.h"
#include "indicators/field_chart.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "shell/fzsr_items.h"
#include "shell/scheme_files.h"
#include "stats/moredb_charts.h"

namespace tesmira {
namespace {

// A sound layout file: the name, columns, rows, then the cells.
std::string layout_file(int columns, int rows) {
  std::string s = "\xB2\xE2\xCA\xD4\r\n" + std::to_string(columns) + "\r\n" + std::to_string(rows) + "\r\n";
  for (int r = 0; r < rows; ++r) {
    // Cells count up from 1 along the rows, padded to two digits: index 8 gives "09 " and index 9
    // gives "10 ". The last cell of a 10 by 10 layout is "100", one above the 99 allowed for a
    // cell once read.
    for (int c = 0; c < columns; ++c) s += (r * columns + c < 9 ? "0" : "") + std::to_string(r * columns + c + 1) + " ";
    s += "\r\n";
  }
  return s;
}

// Sound text of `lines` lines, each from `line`.
template <class Line>
std::string lines_file(int lines, Line&& line) {
  std::string s;
  for (int i = 0; i < lines; ++i) s += line(i) + "\r\n";
  return s;
}

// GoogleTest builds a new fixture for every test, so each one starts from the same seed and an
// empty folder of its own, and its inputs do not depend on which tests ran before.
struct page_files : ::testing::Test {
  fuzz::text_maker make{3621};
  fuzz::scratch_dir dir;

  // Random (one time in three) or mutated sound bytes.
  std::string hostile(const std::string& sound, int i, int max_lines = 14) {
    // The round number, not a draw, picks the random branch, so callers can shift i to choose
    // which of several files is random. max_lines bounds this branch only.
    if (i % 3 == 0) return make.file(max_lines);
    std::string s = sound;
    // One to twelve edits. An edit can change nothing, such as a cut of length 0, so a mutated
    // file may still be sound and readers must not be expected to refuse it.
    make.mutate(s, 1 + make.below(12));
    return s;
  }
  // The name is relative to the scratch folder and must lie in save/ or database/, the folders
  // made there; opening a stream creates none. A file left by an earlier round is replaced.
  void put(const std::string& name, const std::string& bytes) { fuzz::put_file(dir.file(name), bytes); }
};

TEST_F(page_files, layout_files_are_refused_or_fit_the_matrix) {
  const std::string sounds[] = {layout_file(6, 6), layout_file(10, 10), layout_file(7, 5), layout_file(1, 1)};
  for (int i = 0; i < 500; ++i) {
    put("save/x.jz", hostile(sounds[static_cast<std::size_t>(i % 4)], i));
    const jz_read_result r = read_jz_file(dir.file("save/x.jz"));
    if (!r.ok) {
      // A refusal has to name the file, so the message is searched for the full path.
      EXPECT_NE(r.message.find(dir.file("save/x.jz")), std::string::npos) << i;
      continue;
    }
    // These are ASSERTs because the loops below index cells by columns and rows: a bad size must
    // end the test before it is used.
    ASSERT_GE(r.matrix.columns, 1) << i;
    ASSERT_GE(r.matrix.rows, 1) << i;
    ASSERT_LE(r.matrix.shown_cells(), matrix_cell_count) << i;
    for (int row = 0; row < r.matrix.rows; ++row)
      for (int c = 0; c < r.matrix.columns; ++c) EXPECT_LE(r.matrix.cell(row, c), 99) << i;
  }
}

TEST_F(page_files, field_chart_styles_and_matrices_stay_within_ten_by_ten) {
  const std::string styles = lines_file(10, [](int i) { return "\xCC\xEF\xD2\xB0\xD7\xDF\xCA\xC6\xCD\xBC" + std::to_string(i + 1); });
  const std::string sounds[] = {layout_file(6, 6), layout_file(10, 10), layout_file(4, 9)};
  for (int i = 0; i < 400; ++i) {
    put("save/tyzsdstyle.txt", hostile(styles, i));
    for (const std::string& s : load_field_styles(dir.app_dir())) EXPECT_TRUE(fuzz::valid_utf8(s)) << i;
    // n runs from -1 to 10 and goes both into the file name and to the loader, so numbers at and
    // beyond the ends are tried as well.
    const int n = make.below(12) - 1;
    put("save/mb_tyd" + std::to_string(n) + ".jz", hostile(sounds[static_cast<std::size_t>(i % 3)], i));
    const field_matrix_result r = load_field_matrix(dir.app_dir(), n, "田野走势图1");
    if (!r.ok) {
      EXPECT_FALSE(r.message.empty()) << i;
      continue;
    }
    ASSERT_GE(r.matrix.columns, 1);
    ASSERT_LE(r.matrix.columns, 10) << i;
    ASSERT_GE(r.matrix.rows, 1);
    ASSERT_LE(r.matrix.rows, 10) << i;
    // The values pass both ends of 0..99, and many are not in the matrix at all: a sound 4 by 9
    // layout holds 1 to 36, yet 50 must still give a column from 0 to 3, since the caller may
    // index with it.
    for (std::int32_t x = -2; x <= 101; ++x) {
      const int c = r.matrix.column_of(x);
      EXPECT_GE(c, 0) << i;
      EXPECT_LT(c, r.matrix.columns) << i;
    }
  }
}

TEST_F(page_files, field_chart_groups_of_any_file_give_bands_within_the_groups) {
  for (int i = 0; i < 300; ++i) {
    const std::int32_t k = make.below(14) - 2;  // the combo's text: any number
    // k runs from -2 to 11. The file is named by the count that field_group_count makes of it,
    // while the loader is handed the raw k.
    const std::int32_t held = field_group_count(k);
    const std::string sound = lines_file(held * field_chart_count, [](int l) { return "0" + std::to_string(l % 10) + " 1" + std::to_string(l % 10); });
    put("database/tyzsd" + std::to_string(held) + ".txt", hostile(sound, i, 120));
    const field_chart_groups groups = load_field_groups(dir.app_dir(), k);
    for (const auto& chart : groups) {
      // Slots past the groups in use must be empty, whatever extra lines the file had.
      for (int line = held; line < field_group_max; ++line) EXPECT_EQ(chart[static_cast<std::size_t>(line)], "") << i;
      for (std::int32_t v = -1; v <= 100; v += 7) {
        const std::int32_t band = field_band(chart, held, v);
        EXPECT_GE(band, 1) << i;
        // There is one band more than there are groups: with 3 groups, the result must lie in 1 to
        // 4.
        EXPECT_LE(band, held + 1) << i;
      }
    }
  }
}

TEST_F(page_files, jigsaw_files_hold_at_most_fifty_lines_and_every_line_splits) {
  const std::string sound = lines_file(12, [](int i) { return i % 4 == 0 ? " \xB1\xEA\xCC\xE2" : "z_num" + std::to_string(i % 6 + 1) + " \xBA\xEC\xBA\xC5"; });
  for (int i = 0; i < 400; ++i) {
    // Random files run up to 60 lines, enough to pass the limit and reach the exception below.
    put("database/zbzh.zbz", hostile(sound, i, 60));
    std::vector<std::string> lines;
    try {
      lines = read_jigsaw_file(dir.file("database/zbzh.zbz"));
    } catch (const jigsaw_too_long&) {
      // Refusing a file that is too long is a right outcome; an exception of another type is not
      // caught here and fails the test.
      continue;
    }
    ASSERT_LE(lines.size(), jigsaw_line_limit) << i;
    for (const std::string& l : lines) {
      const jigsaw_column c = split_jigsaw_line(l);
      const jigsaw_fields f = jigsaw_line_fields(l);
      // The title and the formula may each take up the whole line, hence twice its length. The
      // code and the name together may not exceed the line.
      EXPECT_LE(c.title.size() + c.formula.size(), 2 * l.size()) << i;
      EXPECT_LE(f.code.size() + f.name.size(), l.size()) << i;
    }
  }
}

TEST_F(page_files, self_kill_files_take_a_whole_block_or_name_the_line) {
  std::vector<std::string> block = {"z_num1", "1", "33"};
  // Three head lines are followed by the formula lines, of which only every seventh is filled: f =
  // 7 gives "[-1]z_num1+2".
  for (int f = 0; f < 10 * self_kill_formulas; ++f) block.push_back(f % 7 ? "" : "[-1]z_num1+" + std::to_string(f % 5));
  std::string sound;
  for (const std::string& l : block) sound += l + "\r\n";
  for (int i = 0; i < 60; ++i) {
    std::vector<std::string> lines;
    if (i % 3 == 0) {
      // Random text goes to the parser without the GBK conversion, so it also meets lines that are
      // not valid UTF-8.
      lines = split_lines(make.file(40));
    } else {
      // Odd rounds use one block and even rounds two in a row, so text after a complete block is
      // tried too.
      std::string s = i % 2 ? sound : sound + sound;
      make.mutate(s, 1 + make.below(30));
      lines = split_lines(gbk_to_utf8(s));
    }
    const self_kill_read r = parse_self_kill_file(lines);
    if (!r.error.empty()) {
      EXPECT_NE(r.error.find("行"), std::string::npos) << i << " " << r.error;
    }
    // The error and the set are checked apart: a result may have either, but a set that is present
    // must be whole, never cut short.
    if (r.set) {
      EXPECT_EQ(r.set->schemes.size(), static_cast<std::size_t>(10 * self_kill_formulas)) << i;
    }
  }
}

TEST_F(page_files, common_lists_and_the_layout_names_read_from_any_file) {
  const std::string combos = lines_file(8, [](int i) { return "\xD7\xE9" + std::to_string(i) + "        z_num1 z_hz c_cz_5"; });
  const std::string names = lines_file(11, [](int i) { return i ? "\xC4\xDA\xD6\xC3" + std::to_string(i) : "\xB3\xA3\xB9\xE6"; });
  for (int i = 0; i < 300; ++i) {
    put("save/zbzhfx.txt", hostile(combos, i));
    // The offsets 0, 1 and 2 make exactly one of the three lists random in each round, while the
    // other two are mutated sound text.
    put("save/zbzhxt.txt", hostile(combos, i + 1));
    put("save/hnssort.txt", hostile(names, i + 2));
    // Written in odd rounds only: round 0 runs without this file, and each later even round meets
    // the one left by the round before.
    if (i % 2) put("database/zbzh.zbz", hostile(combos, i, 70));
    const fxd_user_lists lists = read_fxd_user_lists(dir.app_dir());
    // (A default jigsaw longer than the page holds is the tab's to refuse.)
    for (const auto* list : {&lists.common_combinations, &lists.shape_combinations, &lists.layout_names}) {
      for (const std::string& l : *list) {
        EXPECT_TRUE(fuzz::valid_utf8(l)) << i;
        // The number of codes is fixed by the argument, so a line with fewer or more codes must
        // still give ten.
        EXPECT_EQ(combination_codes(l, 10).size(), 10u) << i;
        const combination_parts p = split_combination_line(l);
        EXPECT_LE(p.name.size() + p.codes.size(), l.size()) << i;
      }
    }
    EXPECT_NO_THROW(read_list_file(dir.file("save/zbzhfx.txt")));
  }
}

TEST_F(page_files, custom_indicators_read_from_any_file) {
  const std::string sound = lines_file(20, [](int i) { return "z_num" + std::to_string(i % 6 + 1) + "+z_hz        \xD6\xB8\xB1\xEA" + std::to_string(i); });
  for (int i = 0; i < 300; ++i) {
    put("save/selfzb.txt", hostile(sound, i, 30));
    const auto lines = read_custom_indicators(dir.app_dir());
    // The file was just written, so no value here would mean it was not read; the check must also
    // come before lines is dereferenced.
    ASSERT_TRUE(lines.has_value());
    custom_indicator_list list(dir.app_dir());
    list.load();
    // The free function and the list class read the same file and must agree on how many lines it
    // holds.
    EXPECT_EQ(list.items().size(), lines->size()) << i;
    for (const std::string& l : list.items()) {
      const auto [formula, name] = split_custom_indicator_line(l);
      EXPECT_LE(formula.size() + name.size(), l.size()) << i;
      EXPECT_FALSE(fzsr_item_code(l).size() > l.size());
      EXPECT_FALSE(fzsr_item_explanation(l).size() > l.size());
    }
  }
}

TEST_F(page_files, scheme_files_always_give_ten_schemes_of_their_formulas) {
  for (int i = 0; i < 150; ++i) {
    const scheme_file_design& d = scheme_file_designs[static_cast<std::size_t>(i % 5)];
    const std::string sound = lines_file(schemes_per_file * d.formulas_per_scheme, [](int l) { return l % 3 ? "[-1]z_hw" : "z_num1+" + std::to_string(l); });
    const int kind = make.below(21);
    put("save/" + std::string(d.prefix) + std::to_string(kind) + ".txt", hostile(sound, i, 700));
    const scheme_table t = load_scheme_file(scheme_file_path(dir.app_dir(), d.prefix, kind), d.formulas_per_scheme);
    // The count holds for short, empty and overlong files alike, so a page can index any scheme
    // and formula of the table.
    ASSERT_EQ(t.formulas.size(), static_cast<std::size_t>(schemes_per_file * d.formulas_per_scheme)) << i;
    for (const std::string& f : t.formulas) EXPECT_TRUE(fuzz::valid_utf8(f)) << i;
    // One step before the first scheme, one past the last and one past the last formula must each
    // give an empty string.
    EXPECT_EQ(t.formula(-1, 0), "");
    EXPECT_EQ(t.formula(schemes_per_file, 0), "");
    EXPECT_EQ(t.formula(0, d.formulas_per_scheme), "");
  }
  // Kind 3 has a file only for the designs whose draw fell on 3 above; the tables must have full
  // size with or without one.
  const kind_schemes all = load_kind_schemes(dir.app_dir(), 3);
  for (std::size_t t = 0; t < all.tables.size(); ++t)
    EXPECT_EQ(all.tables[t].formulas.size(), static_cast<std::size_t>(schemes_per_file * scheme_file_designs[t].formulas_per_scheme));
}

}  // namespace
}  // namespace tesmira
