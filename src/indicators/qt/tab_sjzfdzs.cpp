// 按期数分段走势: the three choices of the tab and its cut of the history; the
// view draws, keeps the window over the segments and resets the crosshair.

#include <memory>
#include <optional>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "core/app_context.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tf_zbpxz.h"
#include "indicators/segment_chart.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

constexpr const char* length_items[] = {"50", "45", "40", "35", "30", "25", "20", "15", "10",
                                        "9",  "8",  "7",  "6",  "5",  "4",  "3",  "2"};

struct segment_tab {
  std::vector<segment> segments;
  std::int32_t view = 0;
  combo_box *cb_qdcd, *cb_wztj, *cb_xslr;
};

combo_box* add_choice(QWidget* parent, QHBoxLayout* row, const char* name, const char* label) {
  row->addWidget(new QLabel(QString::fromUtf8(label), parent));
  auto* c = new combo_box(parent, true);
  c->setObjectName(name);
  row->addWidget(c);
  return c;
}

}  // namespace

void build_segment_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_sjzfdzs];
  chart_view* view = w.views[tab_sjzfdzs];
  app_context& ctx = w.context();
  auto t = std::make_shared<segment_tab>();
  segment_tab* p = t.get();


  auto* gb = new QGroupBox(sheet);
  gb->setObjectName("gb_sjzfdzs");
  auto* row = new QHBoxLayout(gb);
  p->cb_qdcd = add_choice(gb, row, "cb_qdcd", "区段长度：");
  for (const char* item : length_items) p->cb_qdcd->add_item_u8(item);
  p->cb_qdcd->set_text_u8("5");
  p->cb_wztj = add_choice(gb, row, "cb_wztj", "位置调节：");
  for (int d = 10; d >= -10; --d) p->cb_wztj->add_item_u8(std::to_string(d));
  p->cb_wztj->set_text_u8("1");
  p->cb_xslr = add_choice(gb, row, "cb_xslr", "显示内容：");
  p->cb_xslr->setEditable(false);
  for (const std::string& name : segment_statistic_names()) p->cb_xslr->add_item_u8(name);
  p->cb_xslr->set_item_index(0);
  row->addStretch(1);
  sheet->layout()->addWidget(gb);

  // A length below 1 would leave nothing to cut by (the remainder divides by
  // it): refused with a message, the segments of before stay.
  auto build = [&w, &ctx, p]() -> bool {
    const std::int32_t length = to_int(p->cb_qdcd->text_u8());
    const std::int32_t adjustment = to_int(p->cb_wztj->text_u8());
    if (const std::string e = segment_length_error(length); !e.empty()) {
      w.get_dialogs().message(e);
      return false;
    }
    p->segments = cut_segments_of_store(ctx, length, adjustment, p->cb_xslr->text_u8());
    return true;
  };
  auto count = [p] { return static_cast<std::int32_t>(p->segments.size()); };
  // The bar's range follows the cut; a view the cut no longer reaches is
  // brought back to the oldest segment.
  auto fit_scroll = [p, count, view] {
    const std::int32_t n = count();
    p->view = std::clamp(p->view, std::min(n, 1), std::max(n, 1));
    view->set_entries(n, segment_scroll_position(n, p->view));
  };
  auto draw = [view] { view->redraw(); };

  view->scene_for = [t](chart_view::size image, std::int32_t) {
    return segment_chart_scene(t->segments, t->view, image.width, image.height);
  };
  // Every show of the window cuts anew and shows the newest 20 segments. A
  // text left in the boxes that is no number leaves the cut of before: its
  // conversion box comes when the tab is shown, not in the middle of the
  // window's show.
  w.tab_window_shown[tab_sjzfdzs] = [&ctx, p, count] {
    const std::optional<std::int32_t> length = try_to_int(p->cb_qdcd->text_u8());
    const std::optional<std::int32_t> adjustment = try_to_int(p->cb_wztj->text_u8());
    if (!length || !adjustment || !segment_length_error(*length).empty()) return;
    p->segments = cut_segments_of_store(ctx, *length, *adjustment, p->cb_xslr->text_u8());
    p->view = std::min(count(), segments_per_view);
  };
  w.tab_show[tab_sjzfdzs] = [build, fit_scroll, draw] {
    if (!build()) return;
    fit_scroll();
    draw();
  };
  view->on_entry = [p, count](std::int32_t position) { p->view = segment_view_of_position(count(), position); };
  // The boxes act on every change: while the user is still typing a number
  // (an empty box, a lone sign) nothing is cut and no box interrupts him.
  auto on_change = [p, build, fit_scroll, draw] {
    if (incomplete_integer(p->cb_qdcd->text_u8()) || incomplete_integer(p->cb_wztj->text_u8())) return;
    if (!build()) return;
    fit_scroll();
    draw();
  };
  for (combo_box* c : {p->cb_qdcd, p->cb_wztj, p->cb_xslr}) c->on_change = on_change;
}

}  // namespace tesmira
