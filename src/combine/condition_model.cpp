/*
 * Keeps the state behind the condition pages: bounded tables of custom, self-set and tail
 * conditions, and numbered switches with their chosen values. Entry numbers start at 1, and each
 * add or modify also rebuilds the entry's display line from what was stored, so the lines can be
 * shown as they are. Switching a condition off drops what it held, while the resets bring a whole
 * zone back to its starting state. The main and blue zones share the pool value_lists, so each
 * reset clears only its own part of it; the secondary zone has separate lists.
 */
#include "combine/condition_model.h"

#include <algorithm>
#include <string>

namespace tesmira {

namespace {

// A limit below 0 becomes 0, so a reset then marks no number as selectable; one above
// number_capacity is cut to the last number the flag arrays hold.
int clamp_number_range(int n) { return std::clamp(n, 0, number_capacity); }

// Two spaces follow each value, the last one too: 3 and 12 give "3  12  ", and an empty list gives
// an empty string. The line builders append their next word straight after it.
std::string decimal_list(const tseqlist& list) {
  std::string out;
  for (std::int32_t v : list) out += std::to_string(v) + "  ";
  return out;
}

// `count` must not exceed N, as nothing here checks it; fill_group returns a count that keeps this
// rule.
template <std::size_t N>
std::string decimal_bytes(const std::array<std::uint8_t, N>& bytes, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += std::to_string(bytes[static_cast<std::size_t>(k)]) + "  ";
  return out;
}

// Ascending, each once, within low .. high: what a check list reads back.
template <std::size_t N>
std::uint8_t fill_group(std::array<std::uint8_t, N>& out, const std::vector<int>& members, int low, int high) {
  // With the range 0 .. 9, the members 7, 2, 7, 12 lose the 12, sort to 2, 7, 7 and end as 2, 7
  // with a returned count of 2. Members out of range are dropped without an error.
  std::vector<int> sorted;
  for (int v : members)
    if (v >= low && v <= high) sorted.push_back(v);
  std::sort(sorted.begin(), sorted.end());
  // std::unique removes only neighbouring duplicates, so the sort has to come first.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // Past N members the smallest N stay, which keeps the copy below inside the array.
  if (sorted.size() > N) sorted.resize(N);
  // The unused tail is zero, but 0 is also a legal tail digit, so only the returned count tells
  // where the group ends.
  out.fill(0);
  for (std::size_t k = 0; k < sorted.size(); ++k) out[k] = static_cast<std::uint8_t>(sorted[k]);
  return static_cast<std::uint8_t>(sorted.size());
}

void copy_list(tseqlist& to, const tseqlist& from) {
  // Without this test, clearing the target would empty the source before it is read when an entry
  // is given its own list.
  if (&to == &from) return;
  to.clear();
  for (std::int32_t v : from) to.add(v);
}

template <class Table>
std::vector<std::string> lines_of(const Table& t) {
  std::vector<std::string> out;
  for (int e = 1; e <= t.count; ++e) out.push_back(t.entry(e).line);
  return out;
}

// Later entries move down one place over entry e.
template <class Table>
bool remove_entry(Table& t, int e) {
  // Removing entry 2 of 4 copies 3 to 2 and 4 to 3, then lowers the count to 3. Place 4 keeps its
  // old content, which the count now hides.
  if (e < 1 || e > t.count) return false;
  for (int k = e; k < t.count; ++k) t.entry(k) = t.entry(k + 1);
  --t.count;
  return true;
}

}  // namespace

std::string custom_indicator_label(const std::string& formula) { return "自定义指标条件 " + formula; }

std::string custom_indicator_line(const std::string& formula, bool tolerance, const tseqlist& values) {
  return formula + (tolerance ? "  容错" : "") + "  取值: " + decimal_list(values);
}

// Spacing differs from custom_indicator_line: formula F with tolerance and the value 5 gives "F 容错
// 取值:5  " here and "F  容错  取值: 5  " there. A later remove puts the remaining lines back into the
// other form.
std::string custom_indicator_modified_line(const std::string& formula, bool tolerance, const tseqlist& values) {
  return formula + (tolerance ? " 容错 取值:" : " 取值:") + decimal_list(values);
}

std::string self_condition_line(const self_condition& c) {
  std::string line = "号码组: " + decimal_bytes(c.numbers, c.count) + ";出现个数: " + decimal_list(c.counts);
  if (c.tolerance == 1) line += "容错";
  return line;
}

std::string tail_condition_line(const tail_condition& c) {
  std::string line = "尾号组: " + decimal_bytes(c.digits, c.count) + ";出现个数: " + decimal_list(c.counts);
  if (c.tolerance == 1) line += "容错";
  if (c.once == 1) line += "(相同尾数仅计算一次)";
  return line;
}

// ---- custom indicators ----

int custom_condition_list::capacity() const {
  // An indicator needs both a node and a value list at the same position, so the shorter of the
  // two spans sets the limit.
  return static_cast<int>(std::min(nodes_.size(), values_.size()));
}

bool custom_condition_list::add(const std::string& formula, bool tolerance, const tseqlist& values) {
  if (full()) return false;
  const int i = count_ + 1;
  // The parameter hides the member function of the same name, hence this->. The values are stored
  // before the line is built, because the line is made from the stored list.
  copy_list(this->values(i), values);
  tselfzbnode& n = node(i);
  n.formula = formula;
  n.tolerance = tolerance ? 1 : 0;
  n.line = custom_indicator_line(n.formula, tolerance, this->values(i));
  count_ = i;
  return true;
}

// The formula stays as it was; only the values, the tolerance and the line change.
bool custom_condition_list::modify(int i, const tseqlist& values, bool tolerance) {
  if (i < 1 || i > count_) return false;
  copy_list(this->values(i), values);
  tselfzbnode& n = node(i);
  n.tolerance = tolerance ? 1 : 0;
  n.line = custom_indicator_modified_line(n.formula, tolerance, this->values(i));
  return true;
}

bool custom_condition_list::remove(int i) {
  if (i < 1 || i > count_) return false;
  // Nodes and value lists are separate arrays and must move together, or a formula would end up
  // with its neighbour's values. Going upwards reads each place before it is overwritten.
  for (int k = i; k < count_; ++k) {
    node(k) = node(k + 1);
    copy_list(values(k), values(k + 1));
  }
  --count_;
  for (int k = 1; k <= count_; ++k)
    node(k).line = custom_indicator_line(node(k).formula, node(k).tolerance == 1, values(k));
  return true;
}

std::vector<std::string> custom_condition_list::lines() const {
  std::vector<std::string> out;
  for (int k = 1; k <= count_; ++k) out.push_back(nodes_[static_cast<std::size_t>(k - 1)].line);
  return out;
}

custom_condition_list condition_model::red_custom() {
  tselfzb& t = main.red_custom_indicators;
  // The values live in the model's shared pool, from custom_value_list_base + 1 on, so the
  // returned object must not outlive the model.
  return {t.nodes, std::span<tseqlist>(value_lists).subspan(custom_value_list_base + 1, custom_indicator_capacity),
          t.count};
}

// ---- self-set and tail conditions ----

bool self_condition_table::add(const std::vector<int>& numbers, const tseqlist& counts, bool tolerance) {
  if (full()) return false;
  // The count goes up first because modify refuses an entry number above it.
  ++count;
  return modify(count, numbers, counts, tolerance);
}

bool self_condition_table::modify(int e, const std::vector<int>& numbers, const tseqlist& counts, bool tolerance) {
  if (e < 1 || e > count) return false;
  self_condition& c = entry(e);
  // Numbers outside 1 .. number_capacity are dropped, not reported, so the stored group may be
  // smaller than the one given, or even empty.
  c.count = fill_group(c.numbers, numbers, 1, number_capacity);
  copy_list(c.counts, counts);
  c.tolerance = tolerance ? 1 : 0;
  c.line = self_condition_line(c);
  return true;
}

bool self_condition_table::remove(int e) {
  if (!remove_entry(*this, e)) return false;
  for (int k = 1; k <= count; ++k) entry(k).line = self_condition_line(entry(k));
  return true;
}

std::vector<std::string> self_condition_table::lines() const { return lines_of(*this); }

bool tail_condition_table::add(const std::vector<int>& digits, const tseqlist& counts, bool tolerance, bool once) {
  if (full()) return false;
  ++count;
  return modify(count, digits, counts, tolerance, once);
}

bool tail_condition_table::modify(int e, const std::vector<int>& digits, const tseqlist& counts, bool tolerance,
                                  bool once) {
  if (e < 1 || e > count) return false;
  tail_condition& c = entry(e);
  // The digit 0 is a valid member here, unlike in the number groups, which start at 1.
  c.count = fill_group(c.digits, digits, 0, 9);
  copy_list(c.counts, counts);
  c.tolerance = tolerance ? 1 : 0;
  c.once = once ? 1 : 0;
  c.line = tail_condition_line(c);
  return true;
}

bool tail_condition_table::remove(int e) {
  if (!remove_entry(*this, e)) return false;
  for (int k = 1; k <= count; ++k) entry(k).line = tail_condition_line(entry(k));
  return true;
}

std::vector<std::string> tail_condition_table::lines() const { return lines_of(*this); }

void self_condition_table::clear() {
  // Only the counts go to zero; the old members, value lists and lines remain behind them until
  // modify overwrites the entry when it is used again.
  for (auto& e : entries) e.count = 0;
  count = 0;
}

void tail_condition_table::clear() {
  for (auto& e : entries) e.count = 0;
  count = 0;
}

// The list index is slot − 1, with a gap at slot 4. The −1 for slot 4 and for unknown slots also
// tells callers that there is no such condition.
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

// The main reset skips the blue part of value_lists, so the blue reset is needed as well to start
// with that part empty.
condition_model::condition_model(int main_max, int special_max) {
  reset_main_conditions(main_max);
  reset_blue_conditions();
  reset_secondary_conditions(special_max);
}

// The pool is indexed by the condition's code, not by its slot. Null means an unknown slot or a
// condition without a value list.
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
  // Switching on keeps the tolerance and values as they are; only switching off goes on to clear
  // them.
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
  // The count alone hides the indicators; their value lists keep their content until they are
  // overwritten or the main zone is reset.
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
  // Slots 4 .. 8 take consecutive lists, so slot 6 uses blue_value_list_first + 2. The other blue
  // slots have none and get null.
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
    // Switching on a mean condition overwrites both bounds with the full range, "1" to "16" for a
    // special_max of 16, so bounds of one's own must be set after this call.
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
  // The pointer cannot be null here, since slots without a list have already returned above.
  secondary_values(slot)->clear();
}

void condition_model::reset_main_conditions(int main_max) {
  const int n_max = clamp_number_range(main_max);
  for (int n = 1; n <= number_capacity; ++n) {
    // −1 marks a selectable number and 0 the rest. With a main_max of 33, numbers 1 .. 33 get −1;
    // the loop still runs to number_capacity so that no flag from a wider range survives.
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
  // A fresh condition_switch replaces each old one, slot by slot, without going through
  // set_blue_condition; the bounds and lists are therefore cleared separately below.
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
  // This empties the whole array, including index 3, which secondary_list_of_slot gives to no
  // slot.
  for (auto& list : secondary_value_lists) list.clear();
  for (auto& c : secondary.conditions) c = condition_switch{};
  secondary.rcnum_limit = false;
  secondary.custom_on = false;
  secondary.secondary_custom_indicators.count = 0;
  for (auto& list : secondary.secondary_custom_indicators.values) list.clear();
}

}  // namespace tesmira
