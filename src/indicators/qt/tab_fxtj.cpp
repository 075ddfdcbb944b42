// 分项统计: the controls of the tab, its counting and its chart scene; the view
// draws and resets the crosshair.

#include <memory>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "indicators/itemized_stats.h"
#include "indicators/occurrence_chart.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tab_controls.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

struct itemized_tab {
  itemized_counts counts;
  itemized_choice choice;
  radio_button *rb_fxtj_xscs, *rb_fxtj_xsbfb, *rb_jo, *rb_zh, *rb_fq, *rb_ys, *rb_fxtj_nearqs, *rb_fxtj_self;
  combo_box *combo_fq, *combo_ys, *combo_fxtj_nearqs, *cb_fxtj_from, *cb_fxtj_to;
  button* b_fxtj_fqfw;
  near_bar* sb_fxtj;
  QLabel* l_fxtj;
  stretch_row stretch;
};

}  // namespace

void build_itemized_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_fxtj];
  chart_view* view = w.views[tab_fxtj];
  app_context& ctx = w.context();
  t_s_dm& ds = ctx.draw_store;
  auto t = std::make_shared<itemized_tab>();
  itemized_tab* p = t.get();

  auto* gb_fxtj = new QGroupBox(sheet);
  gb_fxtj->setObjectName("gb_fxtj");
  auto* rows = new QVBoxLayout(gb_fxtj);
  auto* row = new QHBoxLayout;
  rows->addLayout(row);
  auto* figures = new QButtonGroup(gb_fxtj);
  p->rb_fxtj_xscs = add_radio(gb_fxtj, row, figures, "rb_fxtj_xscs", "显示次数");
  p->rb_fxtj_xsbfb = add_radio(gb_fxtj, row, figures, "rb_fxtj_xsbfb", "显示百分比例");
  auto* gb_items = new QGroupBox(QString::fromUtf8("分项选择"), gb_fxtj);
  gb_items->setObjectName("gb_fxxz");
  auto* items = new QHBoxLayout(gb_items);
  auto* item_group = new QButtonGroup(gb_items);
  p->rb_jo = add_radio(gb_items, items, item_group, "rb_jo", "奇偶");
  p->rb_zh = add_radio(gb_items, items, item_group, "rb_zh", "质合");
  p->rb_fq = add_radio(gb_items, items, item_group, "rb_fq", "分区");
  p->combo_fq = add_combo(gb_items, items, "combo_fq", 3);
  p->rb_ys = add_radio(gb_items, items, item_group, "rb_ys", "除");
  p->combo_ys = add_combo(gb_items, items, "combo_ys", 3);
  items->addWidget(new QLabel(QString::fromUtf8("余数"), gb_items));
  for (int i = 2; i <= 35; ++i) {
    p->combo_fq->add_item_u8(std::to_string(i));
    p->combo_ys->add_item_u8(std::to_string(i));
  }
  row->addWidget(gb_items);
  p->b_fxtj_fqfw = new button(QString::fromUtf8("分区及范围  "), gb_fxtj);
  p->b_fxtj_fqfw->setObjectName("b_fxtj_fqfw");
  row->addWidget(p->b_fxtj_fqfw);
  row->addStretch(1);

  row = new QHBoxLayout;
  rows->addLayout(row);
  p->stretch = add_stretch_row(gb_fxtj, row,
                               {"rb_fxtj_nearqs", "combo_fxtj_nearqs", "sb_fxtj", "rb_fxtj_self", "cb_fxtj_from",
                                "cb_fxtj_to", "l_fxtj"});
  p->rb_fxtj_nearqs = p->stretch.near;
  p->combo_fxtj_nearqs = p->stretch.near_count;
  p->sb_fxtj = p->stretch.bar;
  p->rb_fxtj_self = p->stretch.custom;
  p->cb_fxtj_from = p->stretch.from;
  p->cb_fxtj_to = p->stretch.to;
  p->l_fxtj = p->stretch.note;
  row->addStretch(1);
  p->rb_fxtj_xscs->setChecked(true);
  p->rb_jo->setChecked(true);
  sheet->layout()->addWidget(gb_fxtj);
  sheet->layout()->setAlignment(gb_fxtj, Qt::AlignHCenter);

  auto issue_of = [](combo_box* c) { return to_int(c->text_u8()); };
  auto near_count = [&ds](const std::string& n) { return n == all_draws ? ds.count() : to_int(n); };
  // Counting and drawing are one step: every handler ends in it.
  auto draw = [&w, &ctx, p, view, issue_of, near_count] {
    itemized_choice& c = p->choice;
    c.zones = to_int(p->combo_fq->text_u8());
    c.divisor = to_int(p->combo_ys->text_u8());
    c.item = p->rb_zh->checked()   ? itemized_item::prime
             : p->rb_fq->checked() ? itemized_item::zone
             : p->rb_ys->checked() ? itemized_item::remainder
                                   : itemized_item::parity;
    c.range_low = w.range_low;
    c.range_high = w.range_high;
    itemized_stretch s;
    // With no draws the issue lists are empty and there is nothing to count.
    s.custom = p->rb_fxtj_self->checked();
    if (s.custom && p->cb_fxtj_from->count() == 0) {
      s.custom = false;
      s.near = 0;
    } else if (s.custom) {
      s.from_issue = issue_of(p->cb_fxtj_from);
      s.to_issue = issue_of(p->cb_fxtj_to);
    } else {
      s.near = near_count(p->combo_fxtj_nearqs->text_u8());
    }
    count_itemized(ctx, c, s, p->counts);
    view->redraw();
    std::string status = analysis_tab_status(w.caption(), tab_fxtj);
    const std::string note = itemized_note(p->counts);
    if (!note.empty()) status += "（" + note + "）";
    w.set_status_text(status);
  };
  auto stretch_label = [&ds, p, issue_of] {
    if (p->cb_fxtj_from->count() == 0) return;
    const std::int32_t n = stretch_draw_count(ds, issue_of(p->cb_fxtj_from), issue_of(p->cb_fxtj_to));
    p->l_fxtj->setText(QString::fromUtf8("共") + QString::number(n) + QString::fromUtf8("期"));
  };

  // The tab's state lives as long as its view.
  view->scene_for = [t](chart_view::size image, std::int32_t) {
    return itemized_chart_scene(t->counts, t->choice, t->rb_fxtj_xsbfb->checked(), image.width, image.height);
  };

  w.tab_window_shown[tab_fxtj] = [&w, p] {
    p->combo_fq->set_text_u8(w.show_state.zone_count_text);
    p->combo_ys->set_text_u8(w.show_state.divisor_text);
    for (combo_box* c : {p->cb_fxtj_from, p->cb_fxtj_to}) {
      c->clear();
      for (std::int32_t issue : w.issues) c->add_item_u8(std::to_string(issue));
    }
    const int n = static_cast<int>(w.issues.size());
    if (n > 0) {
      p->cb_fxtj_from->set_item_index(start_issue_index(n));
      p->cb_fxtj_to->set_item_index(n - 1);
    }
  };
  w.tab_show[tab_fxtj] = [&ds, p, draw, near_count] {
    p->sb_fxtj->set_draws(ds.count());
    // A position that moves redraws through the bar's move; one that stays
    // draws here.
    if (!p->sb_fxtj->move_to(near_count(p->combo_fxtj_nearqs->text_u8()))) draw();
  };
  p->sb_fxtj->on_move = [p, draw](std::int32_t n) {
    p->combo_fxtj_nearqs->set_text_u8(std::to_string(n));
    draw();
  };
  // The boxes act on every change; an empty box or a lone sign is a number
  // still being typed, not one to refuse.
  p->combo_fxtj_nearqs->on_change = [p, draw] {
    const std::string n = p->combo_fxtj_nearqs->text_u8();
    if (incomplete_integer(n)) return;
    if (!p->sb_fxtj->move_to(n == all_draws ? p->sb_fxtj->most() : to_int(n))) draw();
  };
  p->rb_fxtj_nearqs->on_click = [p, draw] {
    p->stretch.use_near();
    draw();
  };
  p->rb_fxtj_self->on_click = [p, draw, stretch_label] {
    p->stretch.use_custom();
    stretch_label();
    draw();
  };
  for (combo_box* c : {p->cb_fxtj_from, p->cb_fxtj_to})
    c->on_change = [c, draw, stretch_label] {
      if (incomplete_integer(c->text_u8())) return;
      stretch_label();
      draw();
    };
  for (radio_button* r : {p->rb_fxtj_xscs, p->rb_fxtj_xsbfb, p->rb_jo, p->rb_zh, p->rb_fq, p->rb_ys}) r->on_click = draw;
  p->combo_fq->on_change = [p, draw] {
    if (p->rb_fq->checked() && !incomplete_integer(p->combo_fq->text_u8())) draw();
  };
  p->combo_ys->on_change = [p, draw] {
    if (p->rb_ys->checked() && !incomplete_integer(p->combo_ys->text_u8())) draw();
  };
  p->b_fxtj_fqfw->on_click = [&w, draw] {
    w.b_fqfwClick();
    draw();
  };
}

}  // namespace tesmira
