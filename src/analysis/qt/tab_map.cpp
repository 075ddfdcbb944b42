// 红号分布图: the distribution map, the grading choice, the two views and the
// cold/hot thresholds. The grid and its controller are the map's whole state;
// every drawing fills the grid from them and paints it.

#include "analysis/qt/tab_map.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QPoint>

#include "analysis/distribution_map.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "shell/qt/tf_coldhotset.h"

namespace tesmira {

namespace {

map_click_rules distribution_rules(const app_context& ctx) {
  map_click_rules r;
  r.picks = map_click_rules::pick_mode::limited;
  r.pick_limit = ctx.kind.main_count;
  r.any_button_highlights = false;
  r.middle_picks = true;
  return r;
}

}  // namespace

fbd_map::fbd_map(Tf_fxd& w, QWidget* sheet)
    : grid_map_view(sheet, "fbd_map", "fbd", map_grid_columns, map_grid_rows, &w.context().ball_pics,
                    distribution_rules(w.context())),
      w_(w),
      ctx_(w.context()) {
  fill = [this](canvas& cv, std::int32_t width, std::int32_t height) {
    map_look look;
    look.coldhot = rb_fbd_lwr->checked();
    look.item = std::max(cb_fbd->item_index(), 0);
    look.display_mode = w_.display_mode;
    look.draw_column_width = cv.text_width(map_draw_width_text);
    // The pick limit is the main count of the kind current now.
    map.set_rules(distribution_rules(ctx_));
    fill_distribution_map(ctx_, grid, map, look, width, height);
    return std::string();
  };
  in_front = [this] { return w_.active_tab() == fxd_fbd; };
  on_press = [this](mouse_button b, int x, int y, const map_controller::click_result& r) { opened_menu(b, x, y, r); };
}

fbd_map::~fbd_map() = default;

void fbd_map::draw_distribution_map() { paint(); }

void fbd_map::ts_fbdShow() {
  // The sheet may only now be laid out for the page's size.
  if (QLayout* l = w_.sheets[fxd_fbd]->layout()) l->activate();
  draw_distribution_map();
  focus_pixel_bar();
}

void fbd_map::opened_menu(mouse_button, int x, int y, const map_controller::click_result& r) {
  QMenu* menu = r.open == map_controller::menu::draw_row   ? w_.pm1
                : r.open == map_controller::menu::pick_row ? w_.pm2
                                                           : nullptr;
  if (menu) menu->popup(image->mapToGlobal(QPoint(x + 5, y)));
}

Tf_coldhotset& fbd_map::coldhot_dialog() {
  if (!coldhot_dialog_) coldhot_dialog_ = std::make_unique<Tf_coldhotset>(ctx_, w_.get_dialogs(), w_.settings());
  return *coldhot_dialog_;
}

void fbd_map::b_fbd_lwrClick() {
  coldhot_dialog().edit_settings(coldhot_zone::main);
  draw_distribution_map();
}

void build_map_tab(Tf_fxd& w) {
  QWidget* sheet = w.sheets[fxd_fbd];
  auto* t = new fbd_map(w, sheet);

  t->gb_fbd = new QGroupBox(sheet);
  t->gb_fbd->setObjectName("gb_fbd");
  auto* row = new QHBoxLayout(t->gb_fbd);
  t->cb_fbd = new combo_box(t->gb_fbd, false);
  t->cb_fbd->setObjectName("cb_fbd");
  for (const char* item : map_item_texts()) t->cb_fbd->add_item_u8(item);
  t->cb_fbd->set_item_index(map_item_pairs_and_runs);
  row->addWidget(t->cb_fbd);
  t->b_fbd_refresh = new button(QString::fromUtf8("更新"), t->gb_fbd);
  t->b_fbd_refresh->setObjectName("b_fbd_refresh");
  row->addWidget(t->b_fbd_refresh);
  t->rb_fbd_gl = new radio_button(QString::fromUtf8("关联分布"), t->gb_fbd);
  t->rb_fbd_gl->setObjectName("rb_fbd_gl");
  t->rb_fbd_gl->setChecked(true);
  row->addWidget(t->rb_fbd_gl);
  t->rb_fbd_lwr = new radio_button(QString::fromUtf8("冷温热分布"), t->gb_fbd);
  t->rb_fbd_lwr->setObjectName("rb_fbd_lwr");
  row->addWidget(t->rb_fbd_lwr);
  t->b_fbd_lwr = new button(QString::fromUtf8("红号冷热设置   "), t->gb_fbd);
  t->b_fbd_lwr->setObjectName("b_fbd_lwr");
  t->b_fbd_lwr->setEnabled(false);
  row->addWidget(t->b_fbd_lwr);
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  centred->addWidget(t->gb_fbd);
  centred->addStretch(1);
  sheet->layout()->addItem(centred);

  t->b_fbd_refresh->on_click = [t] { t->draw_distribution_map(); };
  t->cb_fbd->on_change = [t] { t->draw_distribution_map(); };
  t->rb_fbd_gl->on_click = [t] {
    t->b_fbd_lwr->setEnabled(false);
    t->cb_fbd->setEnabled(true);
    t->draw_distribution_map();
  };
  t->rb_fbd_lwr->on_click = [t] {
    t->b_fbd_lwr->setEnabled(true);
    t->cb_fbd->setEnabled(false);
    t->draw_distribution_map();
  };
  t->b_fbd_lwr->on_click = [t] { t->b_fbd_lwrClick(); };

  w.tab_show[fxd_fbd] = [t] { t->ts_fbdShow(); };
  w.tab_refresh[fxd_fbd] = [t] { t->draw_distribution_map(); };
  w.tab_wheel[fxd_fbd] = [t](int direction) { t->step(direction); };
  w.tab_scroll[fxd_fbd] = [t](int direction) { t->step(direction); };
  // Another history: the map opens on its last draws, without the picks of
  // the old ones (a kind of another main count could never take them).
  w.tab_history_changed[fxd_fbd] = [t] { t->reset(); };
  w.map_picks = [t, &w] { return map_picked_numbers(w.context(), t->map); };
  // Every pick goes, whichever column holds it.
  w.map_clear_picks = [t] { t->map.clear_picks(); };
  w.map_refresh = [t] { t->draw_distribution_map(); };
}

}  // namespace tesmira
