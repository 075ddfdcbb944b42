/*
 * Holds the parsed programs of a group of formulas and evaluates them in the order given. The
 * constructor takes each program from the cache in the context, parsing only texts not yet there;
 * evaluate_all then runs them at the current draw, while values_from_fill asks the running series
 * memo by formula text.
 */
#include "core/compound_formulas.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/indicator_keys.h"
#include "core/series.h"

namespace tesmira {

namespace {

std::shared_ptr<const tgs_program> program_for(app_context& ctx, const tgs& evaluator, std::string_view text) {
  if (!ctx.compound_cache) ctx.compound_cache = std::make_shared<compound_formula_cache>();
  auto& programs = ctx.compound_cache->programs;
  if (const auto it = programs.find(text); it != programs.end()) return it->second;
  // Parsing comes before any change to the cache, so a parse that throws leaves the entries as
  // they were.
  auto program = std::make_shared<const tgs_program>(evaluator.parse(text));
  if (programs.size() >= compound_formula_cache::max_entries) programs.clear();
  programs.emplace(std::string(text), program);
  return program;
}

}  // namespace

compound_formulas::compound_formulas(app_context& ctx, std::span<const std::string_view> texts)
    : ctx_(ctx), evaluator_(ctx), count_(std::min(texts.size(), max_formulas)) {
  for (std::size_t i = 0; i < count_; ++i) {
    programs_[i] = program_for(ctx, evaluator_, texts[i]);
    // Only a view is kept, so the caller's text must outlive this object for values_from_fill to
    // use it.
    texts_[i] = texts[i];
  }
}

bool compound_formulas::values_from_fill(int r, std::span<std::int32_t> values) {
  series_memo* memo = active_series_memo(ctx_);
  if (memo == nullptr || r < 1 || r > ctx_.draw_store.count()) return false;
  const std::size_t n = std::min(count_, values.size());
  for (std::size_t i = 0; i < n; ++i) values[i] = memo->walk(history_walk::none, texts_[i], r);
  return true;
}

bool compound_formulas::evaluate_all(std::span<std::int32_t> values) {
  bool all_ok = true;
  const std::size_t n = std::min(count_, values.size());
  for (std::size_t i = 0; i < n; ++i) {
    bool ok = false;
    values[i] = evaluator_.evaluate(*programs_[i], ok);
    all_ok = all_ok && ok;
  }
  return all_ok;
}

}  // namespace tesmira
