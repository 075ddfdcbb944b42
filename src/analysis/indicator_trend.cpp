#include "analysis/indicator_trend.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "core/indicators.h"

namespace tesmira {

namespace {

// key, blanks, name: the key is what stands before the first blank once the
// leading blanks are gone, the name the rest trimmed at both ends.
trend_indicator split_item(const std::string& item) {
  const auto start = item.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  const std::string t = item.substr(start);
  const auto blank = t.find(' ');
  if (blank == std::string::npos) return {"", t};
  const auto b = t.find_first_not_of(' ', blank);
  const auto e = t.find_last_not_of(' ');
  return {b == std::string::npos ? std::string() : t.substr(b, e - b + 1), t.substr(0, blank)};
}

}  // namespace

std::vector<trend_category> indicator_trend_tree(const std::vector<std::vector<std::string>>& lists,
                                                 const std::string& special_group_name) {
  const std::vector<std::string> names = {"常规系列", "和值系列", "振幅系列", "遗漏系列",
                                          "遗漏振幅", "振幅遗漏", "线和线差", "尾数系列",
                                          special_group_name + "系列", "保存的自定义指标"};
  std::vector<trend_category> tree;
  for (std::size_t c = 0; c < names.size(); ++c) {
    trend_category cat;
    cat.name = names[c];
    if (c < lists.size())
      for (const std::string& item : lists[c]) cat.items.push_back(split_item(item));
    tree.push_back(std::move(cat));
  }
  return tree;
}

const std::vector<std::string>& trend_feature_items() {
  static const std::vector<std::string> items = {"奇偶", "质合", "012路", "尾数", "振幅", "遗漏", "遗漏振幅"};
  return items;
}

std::string trend_feature_name(const trend_feature& f) {
  switch (f.kind) {
    case trend_feature_kind::big_small: return "大小";
    case trend_feature_kind::remainder: return "除" + std::to_string(f.divisor) + "余数";
    case trend_feature_kind::listed: break;
  }
  const auto& items = trend_feature_items();
  return f.item >= 0 && f.item < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(f.item)]
                                                                : items.front();
}

namespace {

void name_values(t_s_zsd& chart, std::vector<std::string> names) {
  chart.named_values = !names.empty();
  chart.label_count = static_cast<std::int32_t>(names.size());
  for (std::size_t k = 0; k < names.size() && k + 1 < chart.label_texts.size(); ++k)
    chart.label_texts[k + 1] = std::move(names[k]);
}

// The omission of every point as t_s_zsd::gap counts it (points back to the
// same value, index - 1 when it never came), in one pass.
std::vector<std::int32_t> gaps(const t_s_zsd& chart) {
  std::vector<std::int32_t> out(static_cast<std::size_t>(chart.last) + 1, 0);
  std::unordered_map<std::int32_t, std::int32_t> seen;
  for (std::int32_t i = 1; i <= chart.last; ++i) {
    const std::int32_t v = chart.value(i);
    const auto it = seen.find(v);
    out[static_cast<std::size_t>(i)] = it == seen.end() ? i - 1 : i - 1 - it->second;
    seen[v] = i;
  }
  return out;
}

}  // namespace

void fill_trend_charts(const std::vector<std::int32_t>& values, const std::vector<std::int32_t>& issues,
                       const std::string& name, const trend_feature& feature, t_s_zsd& indicator,
                       t_s_zsd& feature_chart) {
  const auto n = static_cast<std::int32_t>(std::min(values.size(), issues.size()));
  for (t_s_zsd* c : {&indicator, &feature_chart}) {
    c->points.assign(static_cast<std::size_t>(n) + 1, zsd_point{});
    c->last = n;
  }
  name_values(indicator, {});
  std::vector<std::string> names;
  if (feature.kind == trend_feature_kind::big_small) names = {"小", "大"};
  else if (feature.kind == trend_feature_kind::listed && feature.item == 0) names = {"偶", "奇"};
  else if (feature.kind == trend_feature_kind::listed && feature.item == 1) names = {"合", "质"};
  else if (feature.kind == trend_feature_kind::listed && feature.item == 2) names = {"0", "1", "2"};
  name_values(feature_chart, std::move(names));
  indicator.title = name;
  feature_chart.title = name + "的" + trend_feature_name(feature);

  for (std::int32_t i = 1; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    // The smallest value has no absolute value of its own.
    const std::int32_t raw = values[at];
    indicator.points[static_cast<std::size_t>(i)] = {issues[at], raw == INT32_MIN ? INT32_MAX : std::abs(raw)};
  }
  std::vector<std::int32_t> gap;
  if (feature.kind == trend_feature_kind::listed && (feature.item == 5 || feature.item == 6)) gap = gaps(indicator);
  const std::int32_t divisor = feature.divisor == 0 ? 1 : feature.divisor;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t v = indicator.value(i);
    std::int32_t f = 0;
    if (feature.kind == trend_feature_kind::big_small) {
      f = v < feature.middle ? 1 : 2;
    } else if (feature.kind == trend_feature_kind::remainder) {
      f = v % divisor;
    } else {
      switch (feature.item) {
        case 0: f = v % 2 + 1; break;
        case 1: f = zb_is_prime(v) ? 2 : 1; break;
        case 2: f = v % 3 + 1; break;
        case 3: f = v % 10; break;
        case 4: f = indicator.change(i); break;
        case 5: f = gap[static_cast<std::size_t>(i)]; break;
        case 6: f = std::abs(gap[static_cast<std::size_t>(i)] - (i <= 1 ? 0 : gap[static_cast<std::size_t>(i - 1)])); break;
        default: f = v % 2 + 1; break;
      }
    }
    feature_chart.points[static_cast<std::size_t>(i)] = {indicator.points[static_cast<std::size_t>(i)].issue, f};
  }
}

namespace {

// Points first .. the last one shown.
std::int32_t last_shown(const t_s_zsd& c) { return std::min(c.last, c.first_shown + c.points_shown - 1); }

void y_range(t_s_zsd& c, std::int32_t main_count) {
  std::int32_t from = 1, to = c.last;
  if (c.y_mode == 1) {
    from = c.first_shown;
    to = last_shown(c);
  }
  std::int32_t lo = 0, hi = 0;
  c.min_max(std::max(from, 1), to, lo, hi);
  if (lo > hi) lo = hi = 0;  // no point at all
  if (c.y_mode == 1 && lo == hi) hi = lo + main_count - 1;
  if (c.y_mode == 2) hi = c.y_limit;
  c.ymin = lo;
  c.ymax = hi;
}

}  // namespace

bool prepare_trend_ranges(t_s_zsd& indicator, t_s_zsd& feature, std::int32_t main_count) {
  if (indicator.first_shown == 0) indicator.first_shown = std::max(indicator.last - indicator.points_shown + 1, 1);
  feature.first_shown = indicator.first_shown;
  y_range(indicator, main_count);
  y_range(feature, main_count);
  bool inaccessible = false;
  if (indicator.last > 0 && indicator.ymin == 999 && indicator.ymax == 999) {
    indicator.ymin = 0;
    inaccessible = true;
  }
  if (feature.named_values) {
    feature.ymin = 0;
    feature.ymax = feature.label_count + 1;
  }
  return inaccessible;
}

void place_trend_charts(t_s_zsd& indicator, t_s_zsd& feature, trend_show show, std::int32_t width,
                        std::int32_t height, std::int32_t text_height) {
  indicator.line_colour = colors::blue;
  feature.line_colour = colors::red;
  feature.marker_colour = colors::red;
  indicator.enabled = show != trend_show::feature_only;
  feature.enabled = show != trend_show::indicator_only;
  const auto target = [](std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return rect{left, top, std::max(right, left + 1), std::max(bottom, top + 1)};
  };
  if (show == trend_show::both) {
    indicator.bitmap_rect = target(10, 10, width - 20, height / 2 - 20);
    feature.bitmap_rect = target(10, height / 2 + 10, width - 20, height - 20);
  } else {
    indicator.bitmap_rect = feature.bitmap_rect = target(10, 10, width - 20, height - 20);
  }
  for (t_s_zsd* c : {&indicator, &feature}) {
    const std::int32_t top = c->x_label_position == 2 ? 2 * text_height + 15 : text_height + 10;
    const std::int32_t w = c->bitmap_rect.width(), h = c->bitmap_rect.height();
    c->plot = rect{30, top, std::max(w - 10, 31), std::max(h - text_height - 10, top + 1)};
    c->prepare();
  }
}

trend_span trend_statistics_span(const t_s_zsd& indicator) {
  switch (indicator.statistics_range) {
    case 1: return {indicator.first_shown, last_shown(indicator)};
    case 2: return {indicator.statistics_from, indicator.statistics_to};
    default: return {1, indicator.last};
  }
}

std::string trend_statistics_line(const t_s_zsd& chart, const trend_span& span) {
  std::int32_t lo = 0, hi = 0;
  chart.min_max(span.from, span.to, lo, hi);
  const auto runs = [](const char* a, const char* b, const char* c, const zsd_runs& r) {
    return std::string("（") + a + std::to_string(r.min) + "；" + b + std::to_string(r.max) + "；" + c +
           std::to_string(r.current) + "）；";
  };
  return chart.title + "统计结果：" + "（最小值：" + std::to_string(lo) + "；最大值：" + std::to_string(hi) +
         "；中间值：" + std::to_string((static_cast<std::int64_t>(lo) + hi) / 2) + "）；" +
         runs("最小遗传：", "最大遗传：", "当前遗传：", chart.equal_runs(span.from, span.to)) +
         runs("最小升序：", "最大升序：", "当前升序：", chart.rise_runs(span.from, span.to)) +
         runs("最小降序：", "最大降序：", "当前降序：", chart.fall_runs(span.from, span.to));
}

std::vector<std::string> trend_statistics(const t_s_zsd& indicator, const t_s_zsd& feature) {
  const trend_span span = trend_statistics_span(indicator);
  const auto issue = [&indicator](std::int32_t i) {
    return i >= 1 && i <= indicator.last ? std::to_string(indicator.points[static_cast<std::size_t>(i)].issue)
                                         : std::string();
  };
  return {trend_statistics_line(indicator, span), trend_statistics_line(feature, span),
          "（统计范围：从" + issue(span.from) + "至" + issue(span.to) + "）"};
}

}  // namespace tesmira
