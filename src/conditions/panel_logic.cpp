/*
 * Turns condition slots into picker requests and writes confirmed choices back into the condition
 * model, returning the text the panel shows. A pick runs in two halves: slot_pick_request gathers
 * range and current value, then apply_slot_choice stores the result. Number choices go through
 * apply_number_choice, which the banker variant wraps with a limit. Only the two
 * indicator-measuring cases of slot_current_value move the draw cursor.
 */
#include "conditions/panel_logic.h"

#include <algorithm>
#include <cstdlib>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/indicator_keys.h"
#include "core/kinds.h"

namespace tesmira {

namespace {

// Positions count from 1, the array from 0. A position outside 1 .. 7 reads as 0 instead of
// running off the array.
int field_of(const std::array<std::uint8_t, 7>& d, int position) {
  return position >= 1 && position <= 7 ? d[static_cast<std::size_t>(position - 1)] : 0;
}

bool chosen_contains(const std::vector<int>& chosen, int v) {
  return std::find(chosen.begin(), chosen.end(), v) != chosen.end();
}

}  // namespace

std::string values_text(const tseqlist& list) {
  std::string out;
  for (std::int32_t v : list) out += std::to_string(v) + "  ";
  return out;
}

std::string values_text(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += std::to_string(v) + "  ";
  return out;
}

std::string all_numbers_text(int main_max) {
  std::string out;
  for (int n = 1; n <= main_max; ++n) out += num_two_digits(n) + "  ";
  return out;
}

std::string banker_overflow_message(int main_count) {
  return "选择红号胆码不能大于" + std::to_string(main_count) + "个";
}

latest_draw_fields latest_draw_of(const t_s_dm& ds) {
  latest_draw_fields out{};
  if (ds.count() == 0) return out;
  // Reads the record by its number, which is why the cursor need not move.
  const draw_record& r = ds.record(ds.count());
  for (int k = 1; k <= 7; ++k) out[static_cast<std::size_t>(k - 1)] = static_cast<std::uint8_t>(r[k]);
  return out;
}

int slot_low(const condition_slot& s, int main_count, int main_max) { return s.low.at(main_count, main_max); }
int slot_high(const condition_slot& s, int main_count, int main_max) { return s.high.at(main_count, main_max); }

int slot_current_value(app_context& ctx, const condition_slot& s, const latest_draw_fields& latest) {
  t_s_dm& ds = ctx.draw_store;
  switch (s.current) {
    case slot_current_value::none:
      return 0;
    case slot_current_value::latest_difference:
      return std::abs(field_of(latest, s.position_x) - field_of(latest, s.position_y));
    case slot_current_value::latest_sum:
      return field_of(latest, s.position_x) + field_of(latest, s.position_y);
    case slot_current_value::field_amplitude: {
      if (ds.count() == 0) return 0;
      // One step back and forward again: at the first draw the step back
      // stays where it is, so the amplitude is 0.
      ds.go_to(std::max(1, ds.count() - 1));
      // With 5 draws this reads draw 4, and last() then brings draw 5 for the difference.
      const int before = ds.field(s.position_x);
      ds.last();
      return std::abs(ds.field(s.position_x) - before);
    }
    case slot_current_value::indicator_at_last_draw: {
      if (ds.count() == 0) return 0;
      ds.last();
      const int v = zb_value_by_key(ctx, s.key);
      ds.last();
      return v;
    }
  }
  return 0;
}

value_pick_request slot_pick_request(app_context& ctx, const condition_model& model, const condition_slot& s,
                                     const latest_draw_fields& latest) {
  value_pick_request r;
  r.dialog = s.dialog;
  r.low = slot_low(s, ctx.kind.main_count, ctx.kind.main_max);
  r.high = slot_high(s, ctx.kind.main_count, ctx.kind.main_max);
  // A range dialog keeps current at 0, and the cursor is then not touched either.
  if (s.dialog != slot_dialog_kind::range) r.current = slot_current_value(ctx, s, latest);
  r.list_index = s.code;
  r.model = &model;
  return r;
}

// Walking low .. high instead of the choice itself sorts the values and drops duplicates and
// anything outside: chosen 5, 2, 9 with range 1 .. 6 stores 2 and 5 and returns "2  5  ". A slot
// without a value list changes nothing and gives an empty text.
std::string apply_slot_choice(condition_model& model, const condition_slot& s, const std::vector<int>& chosen,
                              int low, int high) {
  tseqlist* list = model.classic_values(s.slot);
  if (!list) return {};
  list->clear();
  std::string text;
  for (int v = low; v <= high; ++v) {
    if (!chosen_contains(chosen, v)) continue;
    list->add(v);
    text += std::to_string(v) + "  ";
  }
  return text;
}

std::string apply_number_choice(std::array<std::int32_t, number_capacity + 1>& flags,
                                const std::vector<int>& chosen, int main_max) {
  std::string text;
  // Flags above this bound keep their old values; the array itself ends at number_capacity.
  const int n_max = std::min(main_max, number_capacity);
  for (int n = 1; n <= n_max; ++n) {
    const bool on = chosen_contains(chosen, n);
    flags[static_cast<std::size_t>(n)] = on ? -1 : 0;
    if (on) text += std::to_string(n) + "  ";
  }
  return text;
}

// The choice is written first and counted afterwards, so the earlier bankers are already gone when
// the limit is exceeded. With main_count 6, seven picks leave no banker at all, not the first six.
banker_choice apply_banker_choice(main_conditions& m, const std::vector<int>& chosen, int main_count, int main_max) {
  banker_choice r;
  r.text = apply_number_choice(m.main_banker, chosen, main_max);
  const int n_max = std::min(main_max, number_capacity);
  int count = 0;
  for (int n = 1; n <= n_max; ++n)
    if (m.main_banker[static_cast<std::size_t>(n)] != 0) ++count;
  if (count > main_count) {
    r.overflow = true;
    for (int n = 1; n <= n_max; ++n) m.main_banker[static_cast<std::size_t>(n)] = 0;
    r.text.clear();
  }
  return r;
}

std::array<std::uint8_t, 100> preset_flags_of(const std::array<std::int32_t, number_capacity + 1>& flags,
                                              int main_max) {
  std::array<std::uint8_t, 100> out{};
  const int n_max = std::min(main_max, number_capacity);
  // Shifts the index by one: number 33 is flags[33] but byte 32 of the result. Any non-zero flag
  // becomes 1, so the model's -1 does too.
  for (int n = 1; n <= n_max; ++n) out[static_cast<std::size_t>(n - 1)] = flags[static_cast<std::size_t>(n)] != 0 ? 1 : 0;
  return out;
}

bool slot_row_visible(const condition_slot& s, int main_count) {
  // A row the run would ignore for this kind is not offered at all.
  if (!s.applies_to(main_count)) return false;
  return !s.hidden || main_count == 7;
}

}  // namespace tesmira
