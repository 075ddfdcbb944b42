#pragma once
// Builds a draw history in an app_context from rows of numbers, for tests and
// benchmarks. Header-only; nothing here touches a file.
//
//   tesmira::app_context ctx;
//   tesmira::test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
//   tesmira::test::fill_history(ctx, {{2, 9, 15, 21, 28, 33, 5}, {3, 8, 9, 10, 21, 33, 7}});
//
// Row i gets issue first_issue + i in field 0 and its numbers in fields 1 ..;
// the cursor ends on the last record (both flags false), the store in its edit
// state.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/zones.h"

namespace tesmira::test {

using history_rows = std::vector<std::vector<std::int32_t>>;

inline constexpr std::int32_t default_first_issue = 2020001;

// Sets the current kind's values directly (no kind table entry needed),
// rebuilds the zone tables and tells the stores how many number fields a
// record has.
inline void use_kind(app_context& ctx, int main_count, int main_min, int main_max, int special_count,
                     int special_min, int special_max) {
  ctx.kind.main_count = main_count;
  ctx.kind.main_min = main_min;
  ctx.kind.main_max = main_max;
  ctx.kind.special_count = special_count;
  ctx.kind.special_min = special_min;
  ctx.kind.special_max = special_max;
  ctx.kind.has_special = special_count > 0;
  zone_build_tables(ctx);
  for (t_s_dm* store : {&ctx.draw_store, &ctx.held_draw_store, &ctx.transform_map_store, &ctx.transform_work_store})
    store->set_number_fields(main_count + special_count);
}

// Appends one draw after the current last record.
inline void append_draw(app_context& ctx, std::int32_t issue, const std::vector<std::int32_t>& numbers) {
  t_s_dm& ds = ctx.draw_store;
  ds.append();
  ds.set_field(0, issue);
  for (std::size_t i = 0; i < numbers.size(); ++i) ds.set_field(static_cast<int>(i) + 1, numbers[i]);
}

// Replaces the history of ctx.draw_store with the rows.
inline void fill_history(app_context& ctx, const history_rows& rows,
                         std::int32_t first_issue = default_first_issue) {
  t_s_dm& ds = ctx.draw_store;
  ds.reset();
  for (std::size_t i = 0; i < rows.size(); ++i)
    append_draw(ctx, first_issue + static_cast<std::int32_t>(i), rows[i]);
  ds.go_to(ds.count());
}

// The draws of a history text file (one draw a line: a 7-digit issue, then
// every number as two digits followed by a blank; CR LF). Empty when the file
// cannot be read.
struct history_file {
  std::vector<std::int32_t> issues;
  history_rows rows;
};
inline history_file read_history_file(const std::string& path) {
  history_file h;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::int32_t issue = 0;
    if (!(words >> issue)) continue;
    std::vector<std::int32_t> row;
    for (std::int32_t v; words >> v;) row.push_back(v);
    h.issues.push_back(issue);
    h.rows.push_back(std::move(row));
  }
  return h;
}

// Replaces the history with the draws of a file read by read_history_file.
inline void fill_history_file(app_context& ctx, const history_file& h) {
  t_s_dm& ds = ctx.draw_store;
  ds.reset();
  for (std::size_t i = 0; i < h.rows.size(); ++i) append_draw(ctx, h.issues[i], h.rows[i]);
  ds.go_to(ds.count());
}

// n random draws of the current kind: main_count distinct numbers of
// main_min .. main_max, ascending, then special_count of special_min ..
// special_max (distinct when the range allows), the same for a given seed.
inline history_rows random_rows(const app_context& ctx, int n, unsigned seed = 12345) {
  std::mt19937 gen(seed);
  history_rows rows;
  rows.reserve(static_cast<std::size_t>(n));
  auto pick = [&gen](int count, int lo, int hi, bool sorted) {
    std::vector<std::int32_t> pool;
    for (int v = lo; v <= hi; ++v) pool.push_back(v);
    std::vector<std::int32_t> out;
    for (int i = 0; i < count && !pool.empty(); ++i) {
      std::uniform_int_distribution<std::size_t> d(0, pool.size() - 1);
      const std::size_t k = d(gen);
      out.push_back(pool[k]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (sorted) std::sort(out.begin(), out.end());
    return out;
  };
  for (int i = 0; i < n; ++i) {
    std::vector<std::int32_t> row = pick(ctx.kind.main_count, ctx.kind.main_min, ctx.kind.main_max, true);
    const std::vector<std::int32_t> sp = pick(ctx.kind.special_count, ctx.kind.special_min, ctx.kind.special_max, true);
    row.insert(row.end(), sp.begin(), sp.end());
    rows.push_back(std::move(row));
  }
  return rows;
}

#ifdef TESMIRA_DATA_DIR
// The real 双色球 history of tests/data (2,054 draws), then random draws of
// the current kind (random_rows with `seed`) on the issues after its last,
// up to `total` draws in all; the cursor on the last.
inline void fill_real_history_to(app_context& ctx, int total, unsigned seed) {
  history_file h = read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt");
  std::int32_t issue = h.issues.empty() ? default_first_issue - 1 : h.issues.back();
  for (auto& row : random_rows(ctx, std::max(total - static_cast<int>(h.rows.size()), 0), seed)) {
    h.issues.push_back(++issue);
    h.rows.push_back(std::move(row));
  }
  fill_history_file(ctx, h);
}
#endif

}  // namespace tesmira::test
