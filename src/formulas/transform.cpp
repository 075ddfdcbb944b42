/*
 * Replaces the drawn main numbers by labels taken from ranking rows, and turns labels back into
 * numbers. A change of transform first converts the forecast row and the picks to numbers under
 * the old map and mode, then reloads the drawn history, rebuilds and shuffles the map, relabels
 * the store and sets the new mode. That order matters, because the map must be built from drawn
 * numbers and the old labels can be read only while the old map stands. The remaining functions
 * turn the store into grid text and look numbers up in it.
 */
#include "formulas/transform.h"

#include <algorithm>

#include "core/app_context.h"
#include "platform/record_file.h"

namespace tesmira {

// Worked through for 5, 3, 8 with s = 3: the first swap gives 8, 3, 5; then k = 1 has j = 2 + 7 %
// 2 = 3, which swaps places 2 and 3 and gives 8, 5, 3.
std::vector<std::int32_t> transform_shuffle(std::vector<std::int32_t> a, int s) {
  const int n = static_cast<int>(a.size());
  // Lists too short and s outside the list come back unchanged, so kinds with fewer than three
  // main numbers keep their drawn order.
  if (n < 3 || s < 1 || s > n) return a;
  std::swap(a[0], a[static_cast<std::size_t>(s - 1)]);
  for (int k = 1; k <= n - 2; ++k) {
    const int j = 2 + (a[static_cast<std::size_t>(k - 1)] - 1) % (n - 1);
    // A number 0 gives j = 1; anything else outside the list stays put.
    if (j >= 1 && j <= n) std::swap(a[static_cast<std::size_t>(k)], a[static_cast<std::size_t>(j - 1)]);
  }
  return a;
}

// The store must hold drawn numbers, not labels, when this runs. With numbers 1 .. 5 and the
// shuffled draws 1: 2, 5 and 2: 5, 1, row 3 becomes 5, 1, 2, 3, 4.
void transform_build_map(app_context& ctx) {
  t_s_dm& map = ctx.transform_map_store;
  const t_s_dm& ds = ctx.draw_store;
  const int m = ctx.kind.main_count;
  const int low = ctx.kind.main_min;
  const int high = ctx.kind.main_max;
  // Field 0 of a record is not a number field, so a row has room for at most draw_record_fields -
  // 1 numbers.
  const int width = std::min(high, draw_record_fields - 1);
  map.reset();
  const int count = ds.count();
  // First pass: each draw's numbers in their shuffled order, once each.
  std::vector<std::vector<std::int32_t>> shuffled(static_cast<std::size_t>(count + 1));
  for (int r = 1; r <= count; ++r) {
    std::vector<std::int32_t> numbers;
    for (int f = 1; f <= m; ++f) numbers.push_back(ds.record(r)[f]);
    std::vector<std::int32_t> once;
    for (std::int32_t v : transform_shuffle(numbers, 3))
      if (std::find(once.begin(), once.end(), v) == once.end()) once.push_back(v);
    shuffled[static_cast<std::size_t>(r)] = std::move(once);
  }
  // Second pass: row a ranks by the draws a - 1, a - 2, .. 1; once every
  // number is ranked the earlier draws add nothing.
  map.set_count(count);
  const int range = high - low + 1;
  std::vector<char> seen(static_cast<std::size_t>(std::max(range, 0) + 1));
  for (int a = 1; a <= count; ++a) {
    std::fill(seen.begin(), seen.end(), 0);
    std::vector<std::int32_t> row;
    // Newest draw first; seen keeps a number at its most recent place only. Row 1 has no earlier
    // draw and comes out purely ascending.
    for (int b = a - 1; b >= 1 && static_cast<int>(row.size()) < range; --b)
      for (std::int32_t v : shuffled[static_cast<std::size_t>(b)])
        if (v >= low && v <= high && !seen[static_cast<std::size_t>(v - low)]) {
          seen[static_cast<std::size_t>(v - low)] = 1;
          row.push_back(v);
        }
    for (int v = low; v <= high; ++v)
      if (!seen[static_cast<std::size_t>(v - low)]) row.push_back(v);
    draw_record& rec = map.record(a);
    rec = draw_record{};
    for (int p = 1; p <= width && p <= static_cast<int>(row.size()); ++p) rec[p] = row[static_cast<std::size_t>(p - 1)];
  }
  map.last();
}

void transform_shuffle_rows(app_context& ctx, int index) {
  if (index < 2) return;
  t_s_dm& map = ctx.transform_map_store;
  const int width = std::min<int>(ctx.kind.main_max, draw_record_fields - 1);
  for (int r = 1; r <= map.count(); ++r) {
    std::vector<std::int32_t> row;
    for (int p = 1; p <= width; ++p) row.push_back(map.record(r)[p]);
    // Index 2 gives s = 1, where the opening swap does nothing and only the chained swaps act;
    // index 4 gives s = 3. The shuffle keeps the length, so the copy back stays in range.
    row = transform_shuffle(row, index - 1);
    for (int p = 1; p <= width; ++p) map.record(r)[p] = row[static_cast<std::size_t>(p - 1)];
  }
}

std::int32_t label_number(const app_context& ctx, int record, std::int32_t label) {
  if (ctx.transform_mode == 0) return label;
  const t_s_dm& map = ctx.transform_map_store;
  // Draw d is relabelled by ranking row d - 1; draw 1 keeps its numbers.
  const int row = record - 1;
  // Whatever has no ranking field comes back unchanged. Otherwise label 3 of record 5 is field 3
  // of row 4.
  if (row < 1 || row > map.count() || label < 1 || label >= draw_record_fields) return label;
  return map.record(row)[label];
}

namespace {

// The position in ranking row `row` that holds number v (v itself when none).
std::int32_t label_of(const t_s_dm& map, int row, std::int32_t v, int width) {
  // The reverse of the lookup in label_number, by linear search.
  for (int p = 1; p <= width; ++p)
    if (map.record(row)[p] == v) return p;
  return v;
}

}  // namespace

transform_result apply_transform(app_context& ctx, int index, const std::vector<std::int32_t>& picked_labels) {
  t_s_dm& ds = ctx.draw_store;
  const t_s_dm& map = ctx.transform_map_store;
  const int m = ctx.kind.main_count;
  const int width = std::min<int>(ctx.kind.main_max, draw_record_fields - 1);
  // The forecast row and the picks back to numbers, in the space in force.
  bool had_forecast = false;
  std::vector<std::int32_t> forecast_numbers;
  if (ds.count() > 0 && ds.record(ds.count())[0] == forecast_issue) {
    had_forecast = true;
    for (int f = 1; f <= m; ++f) forecast_numbers.push_back(label_number(ctx, ds.count(), ds.record(ds.count())[f]));
    // Ascending labels do not stand for ascending numbers, so the numbers are sorted again.
    std::sort(forecast_numbers.begin(), forecast_numbers.end());
  }
  // Picks go through the last ranking row, the one for the draw after the last record, while the
  // forecast record itself is read through the row before that.
  std::vector<std::int32_t> picked_numbers;
  for (std::int32_t label : picked_labels) {
    if (ctx.transform_mode == 0 || map.count() == 0 || label < 1 || label >= draw_record_fields)
      picked_numbers.push_back(label);
    else
      picked_numbers.push_back(map.record(map.count())[label]);
  }

  // The history again from its file; the file is read once aside first, so
  // a file that cannot be read leaves the store as it stands.
  {
    t_s_dm probe;
    probe.set_number_fields(ds.number_fields());
    probe.set_file_name(ds.file_name());
    if (!file_exists(ds.file_name()) || !probe.open())
      throw io_error("开奖数据文件" + ds.file_name() + "无法读取，数据变换没有进行", ds.file_name());
  }
  // Reloading replaces the labels by the drawn numbers and drops the forecast row, which is why
  // its numbers were saved above.
  ds.open();
  if (had_forecast) {
    ds.append();
    draw_record& rec = ds.record(ds.count());
    rec = draw_record{};
    rec[0] = forecast_issue;
    for (int f = 1; f <= m; ++f) rec[f] = forecast_numbers[static_cast<std::size_t>(f - 1)];
    // The two fields after the main numbers get 1 and 2 whatever the old forecast row held there.
    rec[m + 1] = 1;
    rec[m + 2] = 2;
  }
  transform_build_map(ctx);
  transform_shuffle_rows(ctx, index);

  if (index != 0) {
    const cursor_guard keep(ds);
    std::vector<std::vector<std::int32_t>> work(static_cast<std::size_t>(ds.count() + 1));
    // Draw 1 has no ranking row before it and keeps its numbers, as label_number expects.
    for (int d = 2; d <= ds.count(); ++d) {
      std::vector<std::int32_t> labels;
      // If the row begins 5, 1, 2, the drawn numbers 2 and 5 become the labels 3 and 1, stored as
      // 1, 3. Field f therefore no longer matches the f-th drawn number.
      for (int f = 1; f <= m; ++f) labels.push_back(label_of(map, d - 1, ds.record(d)[f], width));
      std::sort(labels.begin(), labels.end());
      work[static_cast<std::size_t>(d)] = std::move(labels);
    }
    for (int d = 2; d <= ds.count(); ++d)
      for (int f = 1; f <= m; ++f) ds.record(d)[f] = work[static_cast<std::size_t>(d)][static_cast<std::size_t>(f - 1)];
  }
  // Set only after the last use of the old mode; a failed read has thrown before this and leaves
  // it unchanged.
  ctx.transform_mode = static_cast<std::uint8_t>(index);

  transform_result out;
  // The new last row turns each picked number into its label; under index 0 the picks stay
  // numbers.
  for (std::int32_t v : picked_numbers)
    out.picks.push_back(index != 0 && map.count() > 0 ? label_of(map, map.count(), v, width) : v);
  std::sort(out.picks.begin(), out.picks.end());
  return out;
}

std::string transform_caption(const std::string& kind_name, int index) {
  return index == 0 ? kind_name + "(原始数据)" : kind_name + "(变换数据" + std::to_string(index) + ")";
}

}  // namespace tesmira

#include "core/kinds.h"

namespace tesmira {

std::vector<transform_grid_row> transform_grid_rows(const app_context& ctx, bool with_special) {
  const t_s_dm& ds = ctx.draw_store;
  const int m = ctx.kind.main_count;
  const int s = ctx.kind.special_count;
  std::vector<transform_grid_row> rows;
  rows.reserve(static_cast<std::size_t>(ds.count()));
  for (int r = 1; r <= ds.count(); ++r) {
    const draw_record& rec = ds.record(r);
    transform_grid_row row;
    row.head = rec[0] == forecast_issue ? "预测区" : std::to_string(rec[0]);
    // The fields are shown as the store holds them, so under a transform these are labels. A row
    // reads like "03 07 12 | 05,08,".
    for (int f = 1; f <= m; ++f) row.text += num_two_digits(rec[f]) + " ";
    if (with_special) {
      row.text += "| ";
      for (int f = m + 1; f <= m + s; ++f) row.text += num_two_digits(rec[f]) + ",";
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool transform_row_holds(const std::string& text, std::int32_t number) {
  // Main and special numbers both match. The separators keep a match from spanning two items: "30"
  // is not found in "03 07 ".
  return text.find(num_two_digits(number)) != std::string::npos;
}

bool transform_row_special(const std::string& text, std::int32_t number) {
  const std::string n = num_two_digits(number);
  return text.find("| " + n) != std::string::npos || text.find("," + n) != std::string::npos;
}

// For 35 numbers in 4 zones, size is 8 and longer is 3, so the zones end at 8, 17, 26 and 35, and
// 17 falls in zone 2. Numbers above main_max go to the last zone.
int transform_zone(std::int32_t number, int main_max, int zones) {
  if (zones < 1) zones = 1;
  const int size = main_max / zones;
  const int longer = main_max % zones;
  int bound = 0;
  for (int k = 1; k <= zones; ++k) {
    bound += size + (k > zones - longer ? 1 : 0);
    if (bound >= number) return k;
  }
  return zones;
}

}  // namespace tesmira
