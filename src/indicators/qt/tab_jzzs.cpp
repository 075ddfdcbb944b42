// 均值走势图: the controls of the tab and the scene of its chart; the view does
// the drawing, the scrolling and the crosshair.

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "core/app_context.h"
#include "indicators/mean_chart.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

// Puts the tab's legend, check boxes and buttons on its sheet and hooks the chart into the view
// and the window. A click on a box stores nothing and only asks for a redraw; scene_for then reads
// the boxes, the window's range and the number of draws shown, so each scene follows their present
// state. The window reaches the tab through tab_show and tab_scroll, which pass straight on to the
// view.
struct line_box {
  const char* name;
  const char* caption;
  bool checked;
};
// A row's position is its index in mean_chart_options::lines: row 2, 三期均值, starts unchecked, so
// lines[2] starts false. A larger mean_line_count without a new row would leave null texts here.
constexpr line_box line_boxes[mean_line_count] = {
    {"cb_cgx", "常规线", true},        {"cb_twojz", "二期均值", true},  {"cb_threejz", "三期均值", false},
    {"cb_fourjz", "四期均值", false}, {"cb_fivejz", "五期均值", false}, {"cb_tenjz", "十期均值", false},
};

}  // namespace

void build_mean_chart_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_jzzs];
  chart_view* view = w.views[tab_jzzs];
  // The legend above the boxes, so that the row never widens the window
  // beyond the screen.
  auto* legend = new QLabel(QString::fromUtf8("黑色:常规线    绿色：二期均值    紫色：三期均值    橙色：四期均值    "
                                              "红色:五期均期    蓝色:十期均期   "),
                            sheet);
  legend->setObjectName("Label1");
  sheet->layout()->addWidget(legend);
  auto* row = new QHBoxLayout;
  // Shared because scene_for still needs the array after this function has returned; its copy
  // keeps the array alive.
  auto boxes = std::make_shared<std::array<check_box*, mean_line_count>>();
  for (int k = 0; k < mean_line_count; ++k) {
    auto* b = new check_box(QString::fromUtf8(line_boxes[k].caption), sheet);
    b->setObjectName(line_boxes[k].name);
    b->setChecked(line_boxes[k].checked);
    b->on_click = [view] { view->redraw(); };
    (*boxes)[static_cast<std::size_t>(k)] = b;
    row->addWidget(b);
  }
  row->addWidget(view->add_shown_choice("cb_jzzsshowqs", sheet));
  auto* b_dczbz = new button(QString::fromUtf8("导出指标值"), sheet);
  b_dczbz->setObjectName("b_dczbz");
  b_dczbz->on_click = [&w] { b_dczbzClick(w); };
  row->addWidget(b_dczbz);
  row->addStretch(1);
  sheet->layout()->addItem(row);

  app_context& ctx = w.context();
  // w and ctx are held by reference, so both must outlive the view's use of this callback.
  view->scene_for = [&w, &ctx, boxes](chart_view::size image, std::int32_t shown) {
    mean_chart_options o;
    o.range_low = w.range_low;
    o.range_high = w.range_high;
    o.shown = shown;
    for (int k = 0; k < mean_line_count; ++k) o.lines[static_cast<std::size_t>(k)] = (*boxes)[static_cast<std::size_t>(k)]->checked();
    return mean_chart_at_cursor(ctx, o, image.width, image.height);
  };
  w.tab_show[tab_jzzs] = [view] { view->show_chart(); };
  w.tab_scroll[tab_jzzs] = [view](int step) { view->step(step); };
}

}  // namespace tesmira
