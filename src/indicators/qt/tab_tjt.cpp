// 出现次数统计图: the controls of the tab, its counting and its chart scene;
// the view draws and resets the crosshair.

#include <memory>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "indicators/occurrence_chart.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tab_controls.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

// Counts occurrences over a stretch of draws into a bar model and shows them as counts or shares.
// The stretch is either the latest N draws, set by a box and a bar that follow each other, or the
// draws between two chosen issues. Handlers that change the stretch run count and then draw, since
// the scene reads only the stored result; changes of figures, order or page need no new count.
// Each show of the window refills the issue lists and counts before the tab itself is shown.
struct occurrence_tab {
  bar_chart_model counts{occurrence_capacity};
  // Set together with counts, so the scene gets the number of draws these bars were counted from,
  // even if the boxes have changed since.
  std::int32_t counted_draw_count = 0;
  button *b_tjtpriorpage, *b_tjtnextpage, *b_tjtprior, *b_tjtnext;
  button *b_upsort, *b_downsort, *b_cgxs;
  radio_button *rb_xscs, *rb_xsbfb, *rb_tjt_nearqs, *rb_tjt_self;
  combo_box *combo_tjt_nearqs, *me_from, *me_to;
  near_bar* sb_tjt;
  QLabel* l_tjt;
  stretch_row stretch;
};

}  // namespace

void build_occurrence_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_tjt];
  chart_view* view = w.views[tab_tjt];
  app_context& ctx = w.context();
  t_s_dm& ds = ctx.draw_store;
  auto t = std::make_shared<occurrence_tab>();

  auto* gb_tjt = new QGroupBox(sheet);
  gb_tjt->setObjectName("gb_tjt");
  // Two rows, so that the group never widens the window beyond the screen:
  // paging, order and figures; then the stretch counted.
  auto* rows = new QVBoxLayout(gb_tjt);
  auto* row = new QHBoxLayout;
  rows->addLayout(row);
  t->b_tjtpriorpage = add_button(gb_tjt, row, "b_tjtpriorpage", "上一页");
  t->b_tjtnextpage = add_button(gb_tjt, row, "b_tjtnextpage", "下一页");
  t->b_tjtprior = add_button(gb_tjt, row, "b_tjtprior", "上一条");
  t->b_tjtnext = add_button(gb_tjt, row, "b_tjtnext", "下一条");
  t->b_upsort = add_button(gb_tjt, row, "b_upsort", "升序显示  ");
  t->b_downsort = add_button(gb_tjt, row, "b_downsort", "降序显示  ");
  t->b_cgxs = add_button(gb_tjt, row, "b_cgxs", "常规显示  ");
  auto* figures = new QButtonGroup(gb_tjt);
  t->rb_xscs = add_radio(gb_tjt, row, figures, "rb_xscs", "显示次数");
  t->rb_xsbfb = add_radio(gb_tjt, row, figures, "rb_xsbfb", "显示百分比例");
  row->addStretch(1);
  row = new QHBoxLayout;
  rows->addLayout(row);
  t->stretch = add_stretch_row(
      gb_tjt, row, {"rb_tjt_nearqs", "combo_tjt_nearqs", "sb_tjt", "rb_tjt_self", "me_from", "me_to", "l_tjt"});
  t->rb_tjt_nearqs = t->stretch.near;
  t->combo_tjt_nearqs = t->stretch.near_count;
  t->sb_tjt = t->stretch.bar;
  t->rb_tjt_self = t->stretch.custom;
  t->me_from = t->stretch.from;
  t->me_to = t->stretch.to;
  t->l_tjt = t->stretch.note;
  row->addStretch(1);
  t->rb_xscs->setChecked(true);
  // Connected after the first setChecked, so building the tab leaves w.show_counts alone. The
  // toggled signal also comes when the other radio button takes over, which a click handler on
  // this one would miss.
  QObject::connect(t->rb_xscs, &QRadioButton::toggled, gb_tjt, [&w](bool on) { w.show_counts = on; });
  sheet->layout()->addWidget(gb_tjt);

  occurrence_tab* p = t.get();
  auto issue_of = [](combo_box* c) { return to_int(c->text_u8()); };
  // The custom radio button alone decides which boxes are read. In the near case the all_draws
  // text becomes the store's present count, while another text is converted as a number.
  auto count = [&ctx, p, issue_of] {
    occurrence_stretch s;
    s.custom = p->rb_tjt_self->checked();
    if (s.custom) {
      s.from_issue = issue_of(p->me_from);
      s.to_issue = issue_of(p->me_to);
    } else {
      const std::string n = p->combo_tjt_nearqs->text_u8();
      s.near = n == all_draws ? ctx.draw_store.count() : to_int(n);
    }
    p->counted_draw_count = count_occurrences(ctx, p->counts, s);
  };
  auto draw = [view] { view->redraw(); };
  auto stretch_label = [&ds, p, issue_of] {
    const std::int32_t n =
        stretch_draw_count(ds, issue_of(p->me_from), issue_of(p->me_to));
    p->l_tjt->setText(QString::fromUtf8("共") + QString::number(n) + QString::fromUtf8("期"));
  };

  // The tab's state lives as long as its view.
  view->scene_for = [&w, t](chart_view::size image, std::int32_t) {
    const occurrence_tab* p = t.get();
    occurrence_options o;
    o.range_low = w.range_low;
    o.range_high = w.range_high;
    o.shares = p->rb_xsbfb->checked();
    o.draws = p->counted_draw_count;
    return occurrence_chart_scene(p->counts, o, image.width, image.height);
  };

  // Every show of the window: the first page from the low end, the issue
  // lists refilled, the counting made anew.
  w.tab_window_shown[tab_tjt] = [&w, p, count] {
    // The starting bar and page size come from the window's show state, so paging done earlier
    // does not carry over into a new show.
    p->counts.first = w.show_state.count_chart_first;
    p->counts.page = w.show_state.count_chart_page;
    for (combo_box* c : {p->me_from, p->me_to}) {
      c->clear();
      for (std::int32_t issue : w.issues) c->add_item_u8(std::to_string(issue));
    }
    const int n = static_cast<int>(w.issues.size());
    if (n > 0) {
      // The list index equals the index in w.issues, so n - 1 selects the last issue: with 100
      // issues that is index 99. With no issues both lists stay empty and nothing is selected.
      p->me_from->set_item_index(start_issue_index(n));
      p->me_to->set_item_index(n - 1);
    }
    count();
  };
  w.tab_show[tab_tjt] = [&ds, p, draw] {
    // The bar learns the store's size before it is moved, so the position is set against the
    // present number of draws.
    p->sb_tjt->set_draws(ds.count());
    const std::string n = p->combo_tjt_nearqs->text_u8();
    // A position that moves counts anew through the bar's move.
    p->sb_tjt->move_to(n == all_draws ? ds.count() : to_int(n));
    draw();
  };
  p->sb_tjt->on_move = [p, count, draw](std::int32_t n) {
    // The text must be written before count, which takes its number from this box and not from the
    // bar. Moving to 30 writes "30", and the near stretch then counts 30 draws.
    p->combo_tjt_nearqs->set_text_u8(std::to_string(n));
    count();
    draw();
  };
  // The boxes act on every change; an empty box or a lone sign is a number
  // still being typed, not one to refuse.
  p->combo_tjt_nearqs->on_change = [p, count, draw] {
    const std::string n = p->combo_tjt_nearqs->text_u8();
    if (incomplete_integer(n)) return;
    // A move of the bar already counts through on_move. The count below also covers a bar that
    // stays put, as when 30 is entered while it stands at 30.
    p->sb_tjt->move_to(n == all_draws ? p->sb_tjt->most() : to_int(n));
    count();
    draw();
  };
  p->rb_tjt_nearqs->on_click = [p, count, draw] {
    // The mode is switched before count, because count looks at the radio button to choose its
    // stretch.
    p->stretch.use_near();
    count();
    draw();
  };
  p->rb_tjt_self->on_click = [p, count, draw, stretch_label] {
    p->stretch.use_custom();
    stretch_label();
    count();
    draw();
  };
  for (combo_box* c : {p->me_from, p->me_to})
    c->on_change = [c, count, draw, stretch_label] {
      if (incomplete_integer(c->text_u8())) return;
      // The label follows the two issues in either mode. While the near mode is selected, count
      // still takes its number from the near box.
      stretch_label();
      count();
      draw();
    };
  // Both radio buttons change only how the stored counts are shown, so a redraw is enough.
  p->rb_xscs->on_click = draw;
  p->rb_xsbfb->on_click = draw;
  // The accessor returns a reference, so the buttons sort and page the very model the scene reads,
  // not a copy.
  wire_bar_buttons({p->b_tjtpriorpage, p->b_tjtnextpage, p->b_tjtprior, p->b_tjtnext, p->b_upsort, p->b_downsort,
                    p->b_cgxs},
                   w, [p]() -> bar_chart_model& { return p->counts; }, draw);
}

}  // namespace tesmira
