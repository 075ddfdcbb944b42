/*
 * Checks that the values in the test column are exported as a text file with the expected bytes.
 * The fixture holds a draw store and a temporary folder; a test fills the store, exports it and
 * looks at what is on disk. The position of the cursor, the replacement of an old file and a path
 * that cannot be written are covered too.
 */
#include "indicators/value_export.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/test_history.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

// Binary mode keeps CR LF as two characters on every platform, so line ends are compared too.
std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct value_export : ::testing::Test {
  app_context ctx;
  tesmira::testing::temp_folder folder;
  // Must stay below folder: members are initialised in declaration order and this one reads it.
  std::string dir = folder.path();

  void SetUp() override { test::use_kind(ctx, 6, 1, 33, 1, 1, 16); }

  // Draws with these test-column values; issue 9999999 last makes a forecast row.
  void fill(const std::vector<std::pair<std::int32_t, std::int32_t>>& rows) {
    t_s_dm& ds = ctx.draw_store;
    ds.reset();
    for (const auto& [issue, v] : rows) {
      test::append_draw(ctx, issue, {1, 2, 3, 4, 5, 6, 7});
      ds.set_work_field(test_column, v);
    }
    // Record 2, where there is one, is neither end of a longer history, so a cursor left at an end
    // would show.
    ds.go_to(2 <= ds.count() ? 2 : ds.count());
  }
};

TEST_F(value_export, TheFileMatchesTheGoldenOneWithItsForecastRowAndCrLf) {
  fill({{2020001, 17}, {2020002, -3}, {2020003, 0}, {2020004, -999}, {9999999, 25}});
  const std::string path = dir + "/out.txt";
  save_indicator_values(ctx.draw_store, path);
  EXPECT_EQ(bytes_of(path), bytes_of(std::string(TESMIRA_SOURCE_DIR) + "/tests/indicators/fixtures/indicator_values_golden.txt"));
  // The cursor is not moved by the export.
  EXPECT_EQ(ctx.draw_store.recno(), 2);
}

TEST_F(value_export, OneDrawOneLineAndAnOldFileIsReplacedWhole) {
  const std::string path = dir + "/one.txt";
  {
    // Longer than the new line, so any left-over tail would show in the comparison.
    std::ofstream old(path, std::ios::binary);
    old << "a much longer text that was there before\r\n\r\n\r\n";
  }
  fill({{2009001, 17}});
  save_indicator_values(ctx.draw_store, path);
  EXPECT_EQ(bytes_of(path), "2009001    17\r\n");
}

TEST_F(value_export, AFileThatCannotBeWrittenRaisesAndLeavesNothing) {
  fill({{2009001, 17}});
  const std::string path = dir + "/no-such-folder/x.txt";
  EXPECT_THROW(save_indicator_values(ctx.draw_store, path), io_error);
  EXPECT_FALSE(std::filesystem::exists(dir + "/no-such-folder"));
}

}  // namespace
}  // namespace tesmira
