/*
 * Holds a fixed table of bars and turns the page in view into a chart panel, without drawing.
 * Sorting moves whole entries, so a position then no longer equals its key, and adding by value
 * has to be finished before it. The panel builder asks shown() for the positions and reads key and
 * figures of each through at().
 */
#include "charts/bar_chart.h"

#include <algorithm>
#include <cstdio>

#include "core/rounding.h"

namespace tesmira {

// At least one entry, so that capacity() - 1 stays a valid position.
bar_chart_model::bar_chart_model(int capacity) : entries_(static_cast<std::size_t>(std::max(capacity, 1))) {
  reset();
}

void bar_chart_model::reset() {
  // Replacing the whole entry also puts the second figure back to 0.
  for (std::size_t p = 0; p < entries_.size(); ++p) entries_[p] = {static_cast<std::int32_t>(p), 0};
  skipped_ = 0;
}

bool bar_chart_model::add(std::int32_t v, std::int32_t amount) {
  if (v < 0 || v >= capacity()) {
    ++skipped_;
    return false;
  }
  entries_[static_cast<std::size_t>(v)].figure += amount;
  return true;
}

bool bar_chart_model::set_figure(std::int32_t p, std::int32_t figure) {
  if (p < 0 || p >= capacity()) {
    ++skipped_;
    return false;
  }
  entries_[static_cast<std::size_t>(p)].figure = figure;
  return true;
}

bool bar_chart_model::set_second(std::int32_t p, std::int32_t figure) {
  if (p < 0 || p >= capacity()) {
    ++skipped_;
    return false;
  }
  entries_[static_cast<std::size_t>(p)].second = figure;
  return true;
}

const bar_entry& bar_chart_model::at(std::int32_t p) const {
  // A position outside the table reads as key -1 with zero figures; being static, the entry can be
  // returned by reference.
  static const bar_entry none{-1, 0};
  return p >= 0 && p < capacity() ? entries_[static_cast<std::size_t>(p)] : none;
}

void bar_chart_model::sort(std::int32_t low, std::int32_t high, bool ascending) {
  low = std::max<std::int32_t>(low, 0);
  high = std::min<std::int32_t>(high, capacity() - 1);
  if (low >= high) return;
  bool swapped = true;
  // Key and second figure travel with the figure. Descending, 2 5 3 becomes 5 2 3 after the first
  // pass and 5 3 2 after the second; the third finds nothing to swap and ends the loop.
  while (swapped) {
    swapped = false;
    for (std::int32_t j = high; j > low; --j) {
      bar_entry& a = entries_[static_cast<std::size_t>(j - 1)];
      bar_entry& b = entries_[static_cast<std::size_t>(j)];
      if (ascending ? a.figure > b.figure : a.figure < b.figure) {
        std::swap(a, b);
        swapped = true;
      }
    }
  }
}

void bar_chart_model::natural_order(std::int32_t low, std::int32_t high) {
  low = std::max<std::int32_t>(low, 0);
  high = std::min<std::int32_t>(high, capacity() - 1);
  // Position p takes the entry whose key is p, looked for to its right only, as the places before
  // it are settled: keys 2 0 1 become 0 2 1, then 0 1 2. A key lying outside the range is not
  // found and its place is left as it is.
  for (std::int32_t p = low; p < high; ++p) {
    for (std::int32_t q = p + 1; q <= high; ++q) {
      if (entries_[static_cast<std::size_t>(q)].key == p) {
        std::swap(entries_[static_cast<std::size_t>(p)], entries_[static_cast<std::size_t>(q)]);
        break;
      }
    }
  }
}

std::int32_t bar_chart_model::largest(std::int32_t low, std::int32_t high) const {
  low = std::max<std::int32_t>(low, 0);
  high = std::min<std::int32_t>(high, capacity() - 1);
  // Starting from 0 means that negative figures never lower the result below 0.
  std::int32_t m = 0;
  for (std::int32_t p = low; p <= high; ++p)
    m = std::max({m, entries_[static_cast<std::size_t>(p)].figure, entries_[static_cast<std::size_t>(p)].second});
  return m;
}

bool bar_chart_model::prior_page(std::int32_t low) {
  // A step that would pass the limit is refused whole, not shortened: with page 36 and low 0,
  // first = 20 stays, since 20 - 35 is below 0.
  if (first - (page - 1) < low) return false;
  first -= page - 1;
  return true;
}

bool bar_chart_model::next_page(std::int32_t high) {
  if (first + (page - 1) > high) return false;
  first += page - 1;
  return true;
}

bool bar_chart_model::prior_one(std::int32_t low) {
  if (first - 1 < low) return false;
  --first;
  return true;
}

bool bar_chart_model::next_one(std::int32_t high) {
  if (first + 1 > high) return false;
  ++first;
  return true;
}

std::vector<std::int32_t> bar_chart_model::shown(std::int32_t high) const {
  std::vector<std::int32_t> out;
  for (std::int32_t k = 1; k <= page - 1; ++k) {
    const std::int32_t p = first + k - 1;
    if (p > high || p >= capacity()) break;
    if (p >= 0) out.push_back(p);
  }
  return out;
}

std::string share_text(std::int32_t figure, std::int32_t n) {
  if (n <= 0) return "0%";
  // Three decimals of the share are a whole number of tenths of a percent,
  // rounded in integers: in doubles an exact half such as 203 of 400 (507.5)
  // lands a hair below and rounds the wrong way.
  const long long num = static_cast<long long>(figure) * 1000;
  long long t = num / n;
  long long r = num % n;
  // Division truncates towards zero, so a negative share is moved to the floor first: -1 of 3
  // gives t = -333, r = -1, then -334 and 2, and rounds to -333, "-33.3%".
  if (r < 0) {
    --t;
    r += n;
  }
  // For 203 of 400, t is 507 and r is 200, an exact half; 507 is odd, so it goes up to 508,
  // "50.8%".
  if (2 * r > n || (2 * r == n && t % 2 != 0)) ++t;
  char buf[48];
  if (t % 10 == 0) std::snprintf(buf, sizeof buf, "%lld%%", t / 10);
  else std::snprintf(buf, sizeof buf, "%s%lld.%lld%%", t < 0 && t > -10 ? "-" : "", t / 10, (t < 0 ? -t : t) % 10);
  return buf;
}

chart_panel bar_chart_panel(const chart_layout& layout, const bar_chart_model& m, std::int32_t high,
                            std::int32_t largest, const bar_chart_style& style) {
  chart_panel p;
  p.layout = layout;
  p.axes_over = true;
  p.y = y_tenths_of_max(largest);
  p.x.min = 1;
  // At least 2, so the x range from 1 is not empty.
  p.x.max = std::max<std::int32_t>(m.page, 2);
  p.x.grid_step = p.x.label_step = 1;
  p.x.label_metric = "35";
  const std::vector<std::int32_t> cols = m.shown(high);
  auto figure_text = [&](std::int32_t fig) { return style.shares ? share_text(fig, style.draws) : std::to_string(fig); };
  for (std::size_t i = 0; i < cols.size(); ++i) {
    const bar_entry& e = m.at(cols[i]);
    const auto k = static_cast<int>(i + 1);
    const auto key = static_cast<std::size_t>(e.key);
    // The label goes by key, not position, and so follows its bar through a sort.
    p.x.labels.push_back(key < style.key_labels.size() ? style.key_labels[key] : std::to_string(e.key));
    // Column k is centred on its label tick, one x unit wide.
    const double centre = bar_column_x(k);
    if (style.second_fill) {
      p.bars.push_back({centre - 0.5, centre, {{e.figure, style.fill}}, figure_text(e.figure)});
      p.bars.push_back({centre, centre + 0.5, {{e.second, *style.second_fill}}, figure_text(e.second)});
    } else {
      p.bars.push_back({centre - 0.5, centre + 0.5, {{e.figure, style.fill}}, figure_text(e.figure)});
    }
  }
  if (!style.skipped_note.empty()) p.texts.push_back({layout.x0, 2, style.skipped_note, colors::red});
  return p;
}

}  // namespace tesmira
