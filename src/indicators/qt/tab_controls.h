#pragma once
// Controls the tabs of the analysis window build alike, beside the named
// buttons and boxes of platform/qt/control_rows.h: the stretch row of the
// counting tabs (出现次数统计图, 分项统计), 近 N 期统计 with its bar or 自定义
// from <=统计区域<= to, and the paging buttons of a bar chart.

#include <functional>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>

#include "charts/qt/near_bar.h"
#include "platform/qt/control_rows.h"
#include "platform/qt/controls.h"

namespace tesmira {

class Tf_zbpxz;
class bar_chart_model;

// The items of the 近 N 期 box; the last counts every draw.
inline constexpr const char* near_items[] = {"5",  "10", "15",  "20",  "25",  "30",  "40",  "50",  "60",
                                             "70", "80", "90", "100", "150", "200", "250", "300", "所有"};
inline constexpr const char* all_draws = "所有";

struct stretch_row_names {
  const char *near, *near_count, *bar, *custom, *from, *to, *note;
};

struct stretch_row {
  radio_button* near = nullptr;
  combo_box* near_count = nullptr;
  near_bar* bar = nullptr;
  radio_button* custom = nullptr;
  combo_box* from = nullptr;
  combo_box* to = nullptr;
  QLabel* note = nullptr;

  // Only the controls of the chosen way are enabled; leaving 自定义 also
  // clears its note.
  void use_near() const;
  void use_custom() const;
};

// The row's controls, 近 100 期 chosen.
stretch_row add_stretch_row(QWidget* parent, QHBoxLayout* row, const stretch_row_names& names);

// The paging and order buttons of a bar chart tab.
struct bar_buttons {
  button *prior_page, *next_page, *prior_one, *next_one, *up, *down, *natural;
};
// 升序/降序/常规显示 reorder the bars over the window's range and redraw; the
// four paging buttons move the page and redraw only when it moved. `model`
// is asked anew on every click: a tab may hold its bars in a table it refills.
void wire_bar_buttons(const bar_buttons& b, Tf_zbpxz& w, std::function<bar_chart_model&()> model,
                      std::function<void()> draw);

}  // namespace tesmira
