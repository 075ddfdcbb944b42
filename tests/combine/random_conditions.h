/*
 * random_conditions fills a condition_model in place from one generator, with random_list drawing
 * the value lists. The number ranges come from ctx.kind, so the kind has to be set before the
 * call. Each draw moves the generator on: a draw added or moved here gives other sets for the same
 * seed, and the standard distributions may give different values in different libraries.
 */
#pragma once
// Random condition sets over every kind of condition (classic slots with and
// without tolerance, bounds, switches, self-set, tail and custom conditions,
// selectable numbers and bankers), for the differential tests of the fast
// filter against the reference.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "combine/condition_model.h"
#include "combine/condition_slots.h"
#include "core/app_context.h"

namespace tesmira::random_sets {

// Besides formulas that can be evaluated the list has broken ones, such as the open bracket in
// (z_hz+1, two numbers side by side in 5 6, and 99999999999, too large for 32 bits.
inline const std::vector<std::string> formula_corpus = {
    "z_hz%7", "[-1]z_hz", "[1]z_hz", "z_num1+z_num6", "max(z_num1,z_num2,z_hw)", "min(z_ac,z_sd)",
    "abs(z_num2-z_num5)", "if(z_jsgs>2,1,0)", "if(z_jsgs=3,7)", "getylz(z_hz)", "getzf(z_wh)", "getylz(z_num1+z_num2)",
    "getzf(z_hz%10)", "getylzzf(z_hw)", "getzfylz(z_dsgs)", "c_cz_1", "c_hz_20", "c_ylz_0_1_5",
    "getzb(c_2zbzh:z_hz|z_hw:3)", "[-1]getzf(z_hz)+z_hw", "z_hzyl", "z_hzzf", "z_num1zf", "z_cmgs*10+z_nmzs",
    "z_pd+z_sd", "z_lwr_lmgs+z_lwr_rmgs", "z_ylhz%50", "mid(z_num1,z_num3,z_num6)", "f_num1+z_num1", "test+1", "zz",
    "z_hz/0", "z_hz!0", "(z_hz+1", "5 6", "-1", "z_jjgs*z_ac", "c_fq_0_3_2", "c_ys_0_3_0", "getzb(c_cz_2)",
    "[-2]z_num1+[-1]z_num1", "max([-1]z_hz,[-2]z_hz)", "[-1]max(z_hz,[1]z_hz)", "getylz([1]z_hz)", "z_num1yl_toall",
    "c_xw_cz_1", "z_num7+1", "xc21+xh61", "z_aver", "z_c3yshe+z_0lhe", "[-1]c_cz_1", "getzf([-1]z_hz)", "c_cz_x",
    "99999999999", "z_hzylzf", "getylz(getzf(z_hz))", "z_wzgs*z_maxlh", "z_dxqxshe%9", "f_pd", "z_xjhe+z_dhhe",
    "[-3]z_ylhz%20", "z_num3_w", "getzf(z_ylhz)", "z_ylhzzf", "(z_num1*3+z_num2)%11", "z_lmzs#z_gwgs", "z_ohlx&z_hhlx",
};

struct case_setup {
  int k, n, s, s_max;
};

// Empties the list, then takes each value of lo .. hi with probability p, in rising order; p = 0
// leaves it empty.
inline void random_list(std::mt19937& gen, tseqlist& list, int lo, int hi, double p) {
  list.clear();
  std::bernoulli_distribution take(p);
  for (int v = lo; v <= hi; ++v)
    if (take(gen)) list.add(v);
}

// A random condition set over every kind of condition.
inline void random_conditions(std::mt19937& gen, condition_model& model, const app_context& ctx) {
  main_conditions& m = model.main;
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(gen); };
  auto range = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  const double density = std::uniform_real_distribution<double>(0.3, 0.95)(gen);
  const auto slots = classic_condition_slots();
  const int classic_count = range(0, 7);
  // A slot can be drawn twice; the second draw then overwrites the first. Slots that are not drawn
  // stay as they were, so conditions already ticked in the model passed in stay ticked.
  for (int i = 0; i < classic_count; ++i) {
    const condition_slot& s = slots[static_cast<std::size_t>(range(0, static_cast<int>(slots.size()) - 1))];
    m.classic[static_cast<std::size_t>(s.slot)].enabled = true;
    m.classic[static_cast<std::size_t>(s.slot)].tolerance = chance(0.3);
    if (tseqlist* list = model.classic_values(s.slot)) {
      // The list reaches one below the slot's lowest value, though not under -1, and spans at most
      // 61 values: bounds of 21 and 183 give 20 .. 80.
      const int lo = std::max(-1, s.low.at(ctx.kind.main_count, ctx.kind.main_max) - 1);
      const int hi = std::min(s.high.at(ctx.kind.main_count, ctx.kind.main_max), lo + 60);
      random_list(gen, *list, lo, hi, chance(0.1) ? 0.0 : density);
    } else if (s.slot == standard_deviation_slot) {
      // The two ends are drawn apart and can cross, as from 4 to 2, a range that holds no value.
      m.bzc_from = std::to_string(range(0, 4));
      // A blank around the number, as the masked edit leaves it.
      m.bzc_to = std::to_string(range(2, 9));
      m.bzc_to.insert(m.bzc_to.begin(), ' ');
    } else if (s.slot == variation_slot) {
      m.lsxs_from = std::to_string(range(0, 40));
      m.lsxs_to = std::to_string(range(30, 99));
    }
  }
  // Texts that are no integers: the conversion error comes inside the run.
  static const std::string not_a_number = "x";
  // Written whether or not the standard deviation slot was drawn above.
  if (chance(0.03)) m.bzc_from.assign(not_a_number);
  m.not_equal_dist = chance(0.3);
  m.spec_next = chance(0.3);
  m.not_history = chance(0.4);
  m.rcnum_limit = chance(0.4);
  m.rcnum_from = std::to_string(range(0, 2));
  m.rcnum_to = std::to_string(range(0, 4));
  if (chance(0.03)) m.rcnum_to.assign(not_a_number);

  m.self_conditions_on = chance(0.4);
  const int self_count = range(0, 4);
  for (int e = 1; e <= self_count; ++e) {
    // Entries count from 1, the numbers inside them from 0. They are filled even when the switch
    // above is off.
    self_condition& sc = m.self_conditions.entry(e);
    sc.count = 0;
    for (int n = 1; n <= ctx.kind.main_max; ++n)
      if (chance(0.4)) sc.numbers[sc.count++] = static_cast<std::uint8_t>(n);
    sc.tolerance = chance(0.4) ? 1 : 0;
    random_list(gen, sc.counts, 0, ctx.kind.main_count, chance(0.1) ? 0.0 : 0.6);
  }
  m.self_conditions.count = self_count;
  m.tail_conditions_on = chance(0.4);
  const int tail_count = range(0, 3);
  for (int e = 1; e <= tail_count; ++e) {
    tail_condition& t = m.tail_conditions.entry(e);
    t.count = 0;
    for (int d = 0; d <= 9; ++d)
      if (chance(0.4)) t.digits[t.count++] = static_cast<std::uint8_t>(d);
    t.tolerance = chance(0.4) ? 1 : 0;
    t.once = chance(0.5) ? 1 : 0;
    random_list(gen, t.counts, 0, ctx.kind.main_count, chance(0.1) ? 0.0 : 0.6);
  }
  m.tail_conditions.count = tail_count;

  m.custom_on = chance(0.6);
  const int custom_count = range(0, 4);
  for (int i = 1; i <= custom_count; ++i) {
    tselfzbnode& node = m.red_custom_indicators.node(i);
    node.formula = formula_corpus[static_cast<std::size_t>(range(0, static_cast<int>(formula_corpus.size()) - 1))];
    node.tolerance = chance(0.4) ? 1 : 0;
    random_list(gen, model.custom_values(i), -1, 120, chance(0.08) ? 0.0 : density);
    // -999 lies outside the drawn range -1 .. 120 and has to be added after random_list, which
    // clears the list.
    if (chance(0.2)) model.custom_values(i).add(-999);
  }
  m.red_custom_indicators.count = custom_count;

  for (int n = 1; n <= ctx.kind.main_max; ++n) {
    m.main_selectable[static_cast<std::size_t>(n)] = chance(0.1) ? 0 : -1;
    m.main_banker[static_cast<std::size_t>(n)] = 0;
  }
  const int bankers = chance(0.3) ? range(1, 2) : 0;
  // Two draws can hit the same number, leaving one banker, and a banker can fall on a number that
  // is not selectable.
  for (int b = 0; b < bankers; ++b) m.main_banker[static_cast<std::size_t>(range(1, ctx.kind.main_max))] = -1;
}

}  // namespace tesmira::random_sets
