// The draw histories and result files a user brings: the draw text file of
// 追加导入 / 覆盖导入 and the command-line runs, the .rec record file, and the
// rows of 载入组号 / 继续过滤 (filter_run --continue), random and mutated.
// A reader may refuse, but then nothing changes; what it takes is sound.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combine/result_list.h"
#include "combine/result_store.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "fuzz/fuzz_text.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "shell/draw_maintenance.h"
#include "shell/draw_text_file.h"
#include "shell/kind_checks.h"

namespace tesmira {
namespace {

struct kind_case {
  int m, lo, hi, s, slo, shi;
};
const kind_case kinds[] = {{6, 1, 33, 1, 1, 16}, {5, 1, 35, 2, 1, 12}, {7, 0, 49, 0, 0, 0}, {3, 0, 9, 1, 0, 9}};

void use_kind(app_context& ctx, const kind_case& k) {
  tcpstyle& t = ctx.kind_table[0];
  t.main_count = static_cast<std::uint8_t>(k.m);
  t.main_min = static_cast<std::uint8_t>(k.lo);
  t.main_max = static_cast<std::uint8_t>(k.hi);
  t.special_count = static_cast<std::uint8_t>(k.s);
  t.special_min = static_cast<std::uint8_t>(k.slo);
  t.special_max = static_cast<std::uint8_t>(k.shi);
  t.has_special = k.s > 0;
  make_kind_current(ctx, 0);
}

// The first lines of a real history, the start of a sound file to mutate.
std::string real_start(const char* name, int lines) {
  const std::vector<std::string> all = split_lines(read_whole_file(std::string(TESMIRA_DATA_DIR) + "/" + name));
  std::string s;
  for (int i = 0; i < lines && i < static_cast<int>(all.size()); ++i) s += all[static_cast<std::size_t>(i)] + "\r\n";
  return s;
}

TEST(draw_file_fuzz, the_text_reader_takes_any_bytes) {
  fuzz::text_maker make(3611);
  const std::string sound = real_start("ssq-6of33-1of16.txt", 30);
  for (int i = 0; i < 600; ++i) {
    std::string bytes = i % 3 == 0 ? make.file(12) : sound;
    if (i % 3 != 0) make.mutate(bytes, 1 + make.below(20));
    const int n = 1 + make.below(max_text_numbers);
    const draw_text_parse p = parse_draw_text(bytes, n);
    for (const text_draw& d : p.draws) EXPECT_NE(d.issue, 0) << i;
    if (p.error) {
      EXPECT_GT(p.error->line, 0) << i;
    }
  }
  EXPECT_THROW(parse_draw_text("2013001 1", 0), std::invalid_argument);
  EXPECT_THROW(parse_draw_text("2013001 1", max_text_numbers + 1), std::invalid_argument);
}

// An import either changes nothing and says why, or leaves a history the
// kind can hold: issues of seven digits, once each, every number in range,
// the same on disk as in memory.
TEST(draw_file_fuzz, an_import_refuses_or_leaves_a_sound_history) {
  fuzz::text_maker make(3612);
  fuzz::scratch_dir dir;
  const std::string sources[] = {real_start("ssq-6of33-1of16.txt", 25), real_start("dlt-5of35-2of12.txt", 25)};
  for (int i = 0; i < 240; ++i) {
    app_context ctx;
    recording_message_sink messages;
    ctx.messages = &messages;
    const kind_case& k = kinds[static_cast<std::size_t>(make.below(4))];
    use_kind(ctx, k);
    t_s_dm& ds = ctx.draw_store;
    ds.set_file_name(dir.file("database/basedata" + std::to_string(i) + ".rec"));
    ASSERT_TRUE(ds.open());
    std::string bytes = i % 4 == 0 ? make.file(10) : sources[static_cast<std::size_t>(make.below(2))];
    if (i % 4 != 0) make.mutate(bytes, make.below(12));
    const int before = ds.count();
    const import_mode mode = make.one_in(2) ? import_mode::append : import_mode::overwrite;
    const import_outcome out = import_draw_text(ctx, bytes, mode, make.below(3) != 0);
    if (!out.message.empty()) {
      EXPECT_FALSE(out.saved) << i;
      EXPECT_EQ(ds.count(), before) << i;
      continue;
    }
    ASSERT_TRUE(out.saved) << i;
    EXPECT_EQ(draws_out_of_range(ds, ctx.kind), 0) << i;
    EXPECT_EQ(first_draw_out_of_range(ds, ctx.kind), 0) << i;
    std::set<std::int32_t> issues;
    for (int r = 1; r <= ds.count(); ++r) {
      EXPECT_TRUE(issues.insert(ds.record(r)[0]).second) << i << " issue twice: " << ds.record(r)[0];
      if (ds.record(r)[0] != 2008001) {
        EXPECT_EQ(draw_issue_refusal(ds.record(r)[0]), "") << i;
      }
    }
    EXPECT_EQ(read_records<draw_record>(ds.file_name()).size(), static_cast<std::size_t>(ds.count())) << i;
  }
}

// Any bytes as a record file: whole records only, each a draw of the kind
// (what is none is left out and told), and the range checks agree.
TEST(draw_file_fuzz, a_record_file_of_any_bytes_opens_with_whole_records) {
  fuzz::text_maker make(3613);
  fuzz::scratch_dir dir;
  const std::string path = dir.file("database/basedata0.rec");
  for (int i = 0; i < 120; ++i) {
    const std::size_t size = static_cast<std::size_t>(make.below(i % 2 ? 30 : 3) * static_cast<int>(sizeof(draw_record)) +
                                                      (make.one_in(2) ? make.below(204) : 0));
    fuzz::put_file(path, make.bytes(size));
    app_context ctx;
    use_kind(ctx, kinds[static_cast<std::size_t>(make.below(4))]);
    t_s_dm& ds = ctx.draw_store;
    ds.set_file_name(path);
    ASSERT_TRUE(ds.open());
    const draw_file_damage& d = ds.damage();
    EXPECT_EQ(ds.count() + d.records_left_out, static_cast<int>(size / sizeof(draw_record))) << i;
    EXPECT_EQ(d.cut_bytes, size % sizeof(draw_record)) << i;
    EXPECT_EQ(d.damaged(), d.records_left_out > 0 || d.cut_bytes > 0) << i;
    if (d.damaged()) {
      EXPECT_EQ(d.draws_read, ds.count()) << i;
    }
    EXPECT_EQ(draws_out_of_range(ds, ctx.kind), 0) << i;
    EXPECT_EQ(first_draw_out_of_range(ds, ctx.kind), 0) << i;
    for (int r = 1; r <= ds.count(); ++r)
      if (is_draw(ds.record(r))) {
        EXPECT_TRUE(seven_digit_issue(ds.record(r)[0])) << i;
      }
  }
}

// The rows of 载入组号 and --continue: refused whole (the list as it was) or
// every row the kind's count of distinct numbers in range.
TEST(draw_file_fuzz, result_rows_are_refused_whole_or_all_sound) {
  fuzz::text_maker make(3614);
  fuzz::scratch_dir dir;
  const std::string path = dir.file("rows.txt");
  std::string sound;
  for (int r = 0; r < 30; ++r) sound += "01 05 09 14 22 33 \r\n";
  for (int i = 0; i < 500; ++i) {
    const kind_case& k = kinds[static_cast<std::size_t>(make.below(4))];
    std::string bytes = i % 3 == 0 ? make.file(12) : sound;
    if (i % 3 != 0) make.mutate(bytes, make.below(10));
    fuzz::put_file(path, bytes);
    result_store results;
    results.clear(k.m);
    const std::uint8_t kept[result_row_bytes] = {2, 3, 4, 5, 6, 7, 8, 0};
    results.append(kept);
    try {
      load_results(path, results, k.m, k.lo, k.hi);
    } catch (const result_file_error& e) {
      EXPECT_GT(e.line(), 0) << i;
      ASSERT_EQ(results.count(), 1) << i;
      EXPECT_EQ(results.number(1, 1), 2) << i;
      continue;
    }
    for (std::int32_t r = 1; r <= results.count(); ++r) {
      std::set<int> seen;
      for (int p = 1; p <= k.m; ++p) {
        const int v = results.number(r, p);
        EXPECT_GE(v, k.lo) << i;
        EXPECT_LE(v, k.hi) << i;
        EXPECT_TRUE(seen.insert(v).second) << i;
      }
    }
  }
}

}  // namespace
}  // namespace tesmira
