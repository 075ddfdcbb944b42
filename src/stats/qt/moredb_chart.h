#pragma once
// One chart tab of the more-charts page (特性分布, 扩展图表, 田野走势图): its
// grid and map controller, the image with its two scroll bars and the
// option box below. The tab gives the function that fills the grid; clicks,
// scrolling, the wheel, automatic scrolling and 清除选号区 are the same on all
// three. It lives on its sheet, so Qt frees it with the page.

#include <functional>
#include <string>

#include <QGroupBox>
#include <QHBoxLayout>

#include "charts/qt/grid_map_view.h"
#include "stats/moredb_charts.h"

namespace tesmira {

class Tf_moredb;

class moredb_chart : public grid_map_view {
  Q_OBJECT
 public:
  // Object names: image i_<name>, bars sb_<name>_v and sb_<name>_h, the box gb_<name>.
  moredb_chart(Tf_moredb& w, int tab, const char* object_name, const std::string& name);

  // The tab's refresh: fills the grid for the image's size and paints it,
  // then sets the bars. A chart that does not fit says why in a box.
  void draw();
  // The tab's show: the sheet laid out, then drawn.
  void show();
  void lay_out();
  // draw() without the box; false when the chart does not fit.
  bool paint_chart();
  void redraw() override { paint_chart(); }
  // The option buttons: a fresh chart on its last page, no highlight, no picks.
  void reset_and_draw();
  void clear_picks();

  // Fills the grid; empty or why the chart does not fit.
  std::function<std::string(const chart_request&)> fill_chart;

  QGroupBox* box = nullptr;
  QHBoxLayout* options = nullptr;  // the box's row of controls
  // The last refusal, for tests and so that a refused chart says so once per action.
  std::string refused;

 private:
  Tf_moredb& w_;
  int tab_;
};

}  // namespace tesmira
