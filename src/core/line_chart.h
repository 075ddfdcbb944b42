#pragma once
// The owner-drawn line chart of one integer value per issue (the indicator
// trend of the comprehensive analysis page) with the statistics the page
// writes under it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace tesmira {

struct zsd_point {
  std::int32_t issue = 0;
  std::int32_t value = 0;
};

struct zsd_runs {
  std::int32_t min = 0;
  std::int32_t max = 0;
  std::int32_t current = 0;
};

class t_s_zsd {
 public:
  t_s_zsd() { reset(); }
  t_s_zsd(const t_s_zsd&) = delete;
  t_s_zsd& operator=(const t_s_zsd&) = delete;

  void reset();
  void choose_steps();
  void prepare();
  point to_pixel(std::int32_t index, std::int32_t value) const;
  void paint(canvas& cv);

  // Takes n as the count of points shown when 1 < n <= last, keeping the
  // point at the right edge of the window where it was; false otherwise.
  bool set_points_shown(std::int32_t n);

  // Statistics over points from .. to (indices outside the points are skipped).
  void min_max(std::int32_t from, std::int32_t to, std::int32_t& min, std::int32_t& max) const;
  zsd_runs equal_runs(std::int32_t from, std::int32_t to) const;
  zsd_runs rise_runs(std::int32_t from, std::int32_t to) const;
  zsd_runs fall_runs(std::int32_t from, std::int32_t to) const;
  std::int32_t gap(std::int32_t index) const;
  std::int32_t gap_change(std::int32_t index) const;
  std::int32_t change(std::int32_t index) const;

  // Value of point index, 0 for an index outside the points.
  std::int32_t value(std::int32_t index) const {
    return index >= 0 && index < static_cast<std::int32_t>(points.size()) ? points[static_cast<std::size_t>(index)].value
                                                                          : 0;
  }
  // The kept off-screen surface (null before the first paint).
  surface* offscreen() const { return offscreen_.get(); }

  std::vector<zsd_point> points;  // index 0 holds no point
  std::int32_t last = 0;
  std::int32_t first_shown = 0;
  bool named_values = false;
  std::int32_t label_count = 0;
  std::array<std::string, 101> label_texts;  // 1 .. 100
  rect plot;
  rect bitmap_rect;
  std::int32_t marker_size = 4;
  std::int32_t x_label_step = 1, y_label_step = 1, x_tick_step = 1, y_tick_step = 1;
  std::int32_t x_tick_count = 0, y_tick_count = 0, x_label_count = 0, y_label_count = 0;
  float y_tick_px = 0;
  float y_scale = 0, x_scale = 0;
  std::int32_t ymax = 0, ymin = 0;
  std::int32_t statistics_from = 0, statistics_to = 0;
  std::uint8_t statistics_range = 0;  // 0 all, 1 shown, 2 from .. to
  std::int32_t points_shown = 61;
  bool axes = true, grid = true, mouse_tracking = true, value_labels = true, enabled = true;
  color y_label_colour = colors::black, x_label_colour = colors::black, value_label_colour = colors::black,
        line_colour = colors::black, axis_colour = colors::black, marker_colour = colors::blue,
        grid_colour = rgb(230, 230, 230);
  std::uint8_t marker_style = 3;  // 1 filled circle, 2 filled square, 3 hollow circle, 4 hollow square
  std::uint8_t x_label_position = 1;  // 1 below the plot, 2 above
  std::string title;
  std::uint8_t y_mode = 0;  // 0 all points, 1 the points shown, 2 up to y_limit
  std::int32_t y_limit = 0;

 private:
  template <class step_test>
  zsd_runs runs(std::int32_t from, std::int32_t to, step_test belongs) const;
  std::string value_text(std::int32_t v) const;

  std::unique_ptr<surface> offscreen_;
};

}  // namespace tesmira
