#include "combine/condition_model.h"

#include <algorithm>
#include <string>

namespace tesmira {

namespace {

int clamp_number_range(int n) { return std::clamp(n, 0, number_capacity); }

}  // namespace

void self_condition_table::clear() {
  for (auto& e : entries) e.count = 0;
  count = 0;
}

void tail_condition_table::clear() {
  for (auto& e : entries) e.count = 0;
  count = 0;
}

int secondary_list_of_slot(int slot) {
  switch (slot) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 8: return 7;
    default: return -1;
  }
}

condition_model::condition_model(int main_max, int special_max) {
  reset_main_conditions(main_max);
  reset_blue_conditions();
  reset_secondary_conditions(special_max);
}

tseqlist* condition_model::classic_values(int slot) {
  const condition_slot* s = find_condition_slot(slot);
  if (s == nullptr || !s->has_value_list()) return nullptr;
  return &value_lists[static_cast<std::size_t>(s->code)];
}

const tseqlist* condition_model::classic_values(int slot) const {
  const condition_slot* s = find_condition_slot(slot);
  if (s == nullptr || !s->has_value_list()) return nullptr;
  return &value_lists[static_cast<std::size_t>(s->code)];
}

void condition_model::set_classic(int slot, bool on) {
  if (find_condition_slot(slot) == nullptr) return;
  condition_switch& c = main.classic[static_cast<std::size_t>(slot)];
  c.enabled = on;
  if (on) return;
  c.tolerance = false;
  if (tseqlist* list = classic_values(slot)) list->clear();
  if (slot == standard_deviation_slot) {
    main.bzc_from.clear();
    main.bzc_to.clear();
  } else if (slot == variation_slot) {
    main.lsxs_from.clear();
    main.lsxs_to.clear();
  }
}

void condition_model::set_custom_on(bool on) {
  main.custom_on = on;
  if (!on) main.red_custom_indicators.count = 0;
}

void condition_model::set_self_conditions_on(bool on) {
  main.self_conditions_on = on;
  if (!on) main.self_conditions.clear();
}

void condition_model::set_tail_conditions_on(bool on) {
  main.tail_conditions_on = on;
  if (!on) main.tail_conditions.clear();
}

tseqlist* condition_model::blue_values(int slot) {
  if (slot < 4 || slot > 8) return nullptr;
  return &value_lists[static_cast<std::size_t>(blue_value_list_first + slot - 4)];
}

const tseqlist* condition_model::blue_values(int slot) const {
  if (slot < 4 || slot > 8) return nullptr;
  return &value_lists[static_cast<std::size_t>(blue_value_list_first + slot - 4)];
}

void condition_model::set_blue_condition(int slot, bool on, int special_max) {
  if (slot < 1 || slot > blue_condition_count) return;
  condition_switch& c = blue.conditions[static_cast<std::size_t>(slot)];
  c.enabled = on;
  const auto i = static_cast<std::size_t>(slot);
  if (on) {
    if (slot >= 9) {
      blue.mean_from[i].assign(1, '1');  // not = "1": GCC 12 warns falsely on that assignment
      blue.mean_to[i] = std::to_string(special_max);
    }
    return;
  }
  c.tolerance = false;
  if (tseqlist* list = blue_values(slot)) list->clear();
  if (slot >= 9) {
    blue.mean_from[i].clear();
    blue.mean_to[i].clear();
  }
}

tseqlist* condition_model::secondary_values(int slot) {
  const int list = secondary_list_of_slot(slot);
  return list < 0 ? nullptr : &secondary_value_lists[static_cast<std::size_t>(list)];
}

const tseqlist* condition_model::secondary_values(int slot) const {
  const int list = secondary_list_of_slot(slot);
  return list < 0 ? nullptr : &secondary_value_lists[static_cast<std::size_t>(list)];
}

void condition_model::set_secondary_condition(int slot, bool on) {
  if (secondary_list_of_slot(slot) < 0) return;
  condition_switch& c = secondary.conditions[static_cast<std::size_t>(slot)];
  c.enabled = on;
  if (on) return;
  c.tolerance = false;
  secondary_values(slot)->clear();
}

void condition_model::reset_main_conditions(int main_max) {
  const int n_max = clamp_number_range(main_max);
  for (int n = 1; n <= number_capacity; ++n) {
    main.main_selectable[static_cast<std::size_t>(n)] = n <= n_max ? -1 : 0;
    main.main_banker[static_cast<std::size_t>(n)] = 0;
  }
  main.rcnum_limit = false;
  main.not_history = false;
  for (const condition_slot& s : classic_condition_slots()) set_classic(s.slot, false);
  main.bzc_from.clear();
  main.bzc_to.clear();
  main.lsxs_from.clear();
  main.lsxs_to.clear();
  set_self_conditions_on(false);
  set_tail_conditions_on(false);
  set_custom_on(false);
  // 44 .. 50 belong to the blue zone and are left to its reset.
  for (int code = 0; code < value_list_count; ++code)
    if (code < 44 || code > 50) value_lists[static_cast<std::size_t>(code)].clear();
}

void condition_model::reset_blue_conditions() {
  for (auto& c : blue.conditions) c = condition_switch{};
  for (auto& t : blue.mean_from) t.clear();
  for (auto& t : blue.mean_to) t.clear();
  blue.custom_on = false;
  blue.blue_custom_indicators.count = 0;
  for (auto& list : blue.blue_custom_indicators.values) list.clear();
  for (int code = 44; code <= 50; ++code) value_lists[static_cast<std::size_t>(code)].clear();
}

void condition_model::reset_secondary_conditions(int special_max) {
  const int s_max = clamp_number_range(special_max);
  for (int n = 1; n <= number_capacity; ++n) {
    secondary.selectable[static_cast<std::size_t>(n)] = n <= s_max ? -1 : 0;
    secondary.banker[static_cast<std::size_t>(n)] = 0;
  }
  for (auto& list : secondary_value_lists) list.clear();
  for (auto& c : secondary.conditions) c = condition_switch{};
  secondary.rcnum_limit = false;
  secondary.custom_on = false;
  secondary.secondary_custom_indicators.count = 0;
  for (auto& list : secondary.secondary_custom_indicators.values) list.clear();
}

}  // namespace tesmira
