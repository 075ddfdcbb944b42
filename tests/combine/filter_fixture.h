/*
 * Turns short test calls into the state a filter run reads: the kind in the context, number flags
 * and slot lists in the model. Both run and keeps work on that shared state, run through the whole
 * of run_filter and keeps through a single reference_test call. Rows and draws come back as
 * copies, so a test can hold a snapshot across later runs. Conditions stay set from one run to the
 * next until a test changes them.
 */
#pragma once
// A context with a kind, a condition model and an engine, for the tests of
// the generator, the combination test and the filter run.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/filter_run.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/message_sink.h"

namespace tesmira::test {

// The context points at this object's own sink, so hand the fixture on by reference: a copied
// pointer would still lead to the first object's sink.
struct filter_fixture {
  app_context ctx;
  recording_message_sink sink;
  combination_engine engine{12345u};
  condition_model model;

  filter_fixture(int k, int main_min, int main_max, int s = 0, int special_min = 0, int special_max = 0)
      : model(main_max, special_max) {
    ctx.messages = &sink;
    use_kind(ctx, k, main_min, main_max, s, special_min, special_max);
  }

  // Only these numbers are selectable.
  void select_only(std::initializer_list<int> numbers) {
    model.main.main_selectable.fill(0);
    for (int n : numbers) model.main.main_selectable[static_cast<std::size_t>(n)] = -1;
  }
  void bankers(std::initializer_list<int> numbers) {
    model.main.main_banker.fill(0);
    for (int n : numbers) model.main.main_banker[static_cast<std::size_t>(n)] = -1;
  }
  // Ticks a classic slot with these allowed values.
  void tick(int slot, std::initializer_list<int> values, bool tolerance = false) {
    model.set_classic(slot, true);
    model.main.classic[static_cast<std::size_t>(slot)].tolerance = tolerance;
    tseqlist* list = model.classic_values(slot);
    // A slot without a value list has nothing to fill. An empty values argument still clears the
    // list, which suits slots such as 34 that the tests give a range through text bounds.
    if (!list) return;
    list->clear();
    for (int v : values) list->add(v);
  }
  void add_custom(const std::string& formula, std::initializer_list<int> values, bool tolerance = false) {
    model.set_custom_on(true);
    // Nodes are counted from 1 and the count is raised first, so a second call adds a second
    // condition after the first one.
    const int i = ++model.main.red_custom_indicators.count;
    model.main.red_custom_indicators.node(i).formula = formula;
    model.main.red_custom_indicators.node(i).tolerance = tolerance ? 1 : 0;
    model.custom_values(i).clear();
    for (int v : values) model.custom_values(i).add(v);
  }

  // The combination test alone, prepared on the current conditions.
  bool keeps(const std::vector<int>& numbers, int mode = 0) {
    reference_test test;
    // The main count is set here so that no run has to come first. The conditions are prepared
    // before the numbers are loaded, and a fresh test object is used for each call.
    engine.main_count = ctx.kind.main_count;
    test.prepare(ctx, engine, model);
    std::vector<std::uint8_t> bytes(numbers.begin(), numbers.end());
    engine.load_test_array(bytes.data(), static_cast<int>(bytes.size()));
    return test.test_combination(mode);
  }

  filter_run_result run(run_options options = {}) { return run_filter(ctx, engine, model, options); }

  std::vector<std::vector<int>> results() const {
    std::vector<std::vector<int>> out;
    for (std::int32_t i = 1; i <= engine.main_result_count(); ++i) {
      std::vector<int> row;
      for (int p = 1; p <= engine.main_results.main_count(); ++p) row.push_back(engine.main_results.number(i, p));
      out.push_back(row);
    }
    return out;
  }

  // Every record of draw_store, all fields, for before/after comparisons.
  std::vector<draw_record> records() const {
    std::vector<draw_record> out;
    for (int j = 1; j <= ctx.draw_store.count(); ++j) out.push_back(ctx.draw_store.record(j));
    return out;
  }
  bool holds_test_row() const {
    for (int j = 1; j <= ctx.draw_store.count(); ++j)
      if (ctx.draw_store.record(j)[0] == test_issue) return true;
    return false;
  }
};

}  // namespace tesmira::test
