#pragma once
// Shared by the differential test and the filter benchmarks: a kind, a
// history, and the filter run's own steps around the fused generator
// (fast_filter::enumerate), which run_filter does not call.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/fast_filter.h"
#include "core/app_context.h"
#include "core/kinds.h"
#include "core/zones.h"

namespace tesmira::fast_fixture {

inline void use_kind(app_context& ctx, int main_count, int main_max, int special_count, int special_max) {
  tcpstyle& kind = ctx.kind_table[0];
  kind.main_count = static_cast<std::uint8_t>(main_count);
  kind.main_min = 1;
  kind.main_max = static_cast<std::uint8_t>(main_max);
  kind.special_count = static_cast<std::uint8_t>(special_count);
  kind.special_min = 1;
  kind.special_max = static_cast<std::uint8_t>(special_count > 0 ? special_max : 0);
  kind.has_special = special_count > 0 ? 1 : 0;
  make_kind_current(ctx, 0);
  zone_build_tables(ctx);
}

// `draws` random draws, issues ascending, main numbers distinct and stored
// in random order (as typed), special numbers after them.
inline void fill_history(app_context& ctx, std::mt19937& gen, int draws) {
  t_s_dm& ds = ctx.draw_store;
  ds.reset();
  std::vector<int> pool;
  for (int j = 0; j < draws; ++j) {
    ds.append();
    draw_record& r = ds.record(ds.count());
    r.f.fill(0);
    r[0] = 2000001 + j;
    pool.clear();
    for (int n = ctx.kind.main_min; n <= ctx.kind.main_max; ++n) pool.push_back(n);
    std::shuffle(pool.begin(), pool.end(), gen);
    for (int i = 0; i < ctx.kind.main_count; ++i) r[1 + i] = pool[static_cast<std::size_t>(i)];
    for (int i = 0; i < ctx.kind.special_count; ++i)
      r[1 + ctx.kind.main_count + i] = std::uniform_int_distribution<int>(ctx.kind.special_min, ctx.kind.special_max)(gen);
  }
  ds.last();
}

// Steps 8 .. 14 of the filter run (no back-test cut) with the fused generator.
inline void run_fused(app_context& ctx, combination_engine& engine, const condition_model& model, fast_filter& test) {
  const main_conditions& m = model.main;
  t_s_dm& ds = ctx.draw_store;
  const int k = ctx.kind.main_count;
  const int n_max = std::min(ctx.kind.main_max, number_capacity);
  engine.history.clear();
  engine.work_count = 0;
  engine.main_count = k;
  engine.main_banker = m.main_banker;
  for (int n = 1; n <= n_max; ++n)
    if (m.main_banker[static_cast<std::size_t>(n)] != 0)
      engine.work_combination[static_cast<std::size_t>(engine.work_count++)] = static_cast<std::uint8_t>(n);
  engine.main_results.clear(k);
  engine.pass_count = 0;
  engine.tested_count = 0;
  ds.last();
  if (ds.count() > 0) zb_fill_coldhot_lists(ctx, ds.field(0));
  engine.selectable_list.clear();
  for (int n = 1; n <= n_max; ++n)
    if (m.main_selectable[static_cast<std::size_t>(n)] != 0) engine.selectable_list.add(n);
  if (m.not_history)
    for (int j = ds.count(); j >= 1; --j) engine.history_hash_add(&ds.record(j).f[1], k);
  test.prepare(ctx, engine, model);
  engine.main_results.reserve_for(engine.combination_bound());
  test.enumerate(engine);
}

}  // namespace tesmira::fast_fixture
