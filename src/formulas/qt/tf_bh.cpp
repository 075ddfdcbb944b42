/*
 * Shows the draws as a grid of numbers, original or transformed, and lets the user pick numbers
 * for the forecast row. transform_grid_rows fills rows_, which draw_cell paints, and the bottom
 * grid row shows pick_flags, which clicks toggle. A change of transform, display or forecast row
 * goes through build_grid, which refills rows_ and resizes the grid together, while a change of
 * picks alone needs only a repaint. The constructor builds and wires the controls; the grid gets
 * its first content when FormShow runs.
 */
#include "formulas/qt/tf_bh.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/balls.h"
#include "core/forecast_row.h"
#include "core/kinds.h"
#include "platform/conversion.h"
#include "platform/qt/desktop.h"
#include "platform/qt/named.h"

namespace tesmira {

Tf_bh::Tf_bh(app_context& ctx, dialogs& d) : form(d, nullptr, Qt::Dialog), ctx_(ctx) {
  setObjectName("f_bh");
  setWindowTitle(QString::fromUtf8("数据变换"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QString::fromUtf8("开奖数据类型"), this));
  cb_bhstyle = named(new combo_box(this, false), "cb_bhstyle");
  // The position in this list is the transform index handed to apply_transform and set from
  // transform_mode, so the order must not change.
  for (const char* item : {"原始数据", "变换1", "变换2", "变换3", "变换4"}) cb_bhstyle->add_item_u8(item);
  cb_bhstyle->set_item_index(0);
  top->addWidget(cb_bhstyle);
  top->addWidget(new QLabel(QString::fromUtf8("分区"), this));
  cb_fq = named(new combo_box(this), "cb_fq");
  for (int z = 2; z <= 15; ++z) cb_fq->add_item_u8(std::to_string(z));
  // Set before the handlers are attached further down, so building the form does not reach
  // build_grid.
  cb_fq->set_text_u8("3");
  top->addWidget(cb_fq);
  rb_show_zh = named(new radio_button(QString::fromUtf8("红号"), this), "rb_show_zh");
  rb_show_zhspec = named(new radio_button(QString::fromUtf8("红号和蓝号"), this), "rb_show_zhspec");
  rb_show_zh->setChecked(true);
  top->addWidget(rb_show_zh);
  top->addWidget(rb_show_zhspec);
  cb_yshm = named(new check_box(QString::fromUtf8("显示原始号码"), this), "cb_yshm");
  cb_yshm->hide();
  top->addStretch(1);
  b_cancel = named(new button(QString::fromUtf8("返回"), this), "b_cancel");
  bind_modal_button(b_cancel, modal_result::cancel);
  top->addWidget(b_cancel);
  layout->addLayout(top);
  sg_bhdb = named(new string_grid(this), "sg_bhdb");
  // draw_cell paints the cells itself; text_source supplies only their text.
  sg_bhdb->default_drawing = false;
  sg_bhdb->set_fixed_rows(1);
  sg_bhdb->set_fixed_cols(1);
  sg_bhdb->set_default_row_height(22);
  sg_bhdb->on_draw_cell = [this](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
    draw_cell(c, r, cell, cv);
  };
  sg_bhdb->on_mouse_down = [this](mouse_button b, int x, int y) {
    run_guarded(get_dialogs(), [&] { sg_bhdbMouseDown(b, x, y); });
  };
  layout->addWidget(sg_bhdb, 1);

  pm2 = named(new QMenu(this), "pm2");
  auto item = [this](const char* name, const char* caption, void (Tf_bh::*handler)()) {
    QAction* a = pm2->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    // The generic parameters swallow the checked flag that triggered sends, so the handlers can
    // take no arguments.
    connect(a, &QAction::triggered, this, guard([this, handler](auto&&...) { (this->*handler)(); }));
    return a;
  };
  n_clearxh = item("n_clearxh", "清除选号区", &Tf_bh::n_clearxhClick);
  n_xhtoyc = item("n_xhtoyc", "将选号导入到预测区", &Tf_bh::n_xhtoycClick);
  n_clearyc = item("n_clearyc", "清除预测区", &Tf_bh::n_clearycClick);

  auto on = [this](auto f) { return guarded(get_dialogs(), f); };
  cb_bhstyle->on_change = on([this] { cb_bhstyleChange(); });
  // These controls change which rows or colours are shown; build_grid leaves pick_flags alone, so
  // the picks survive.
  cb_fq->on_change = on([this] { build_grid(); });
  rb_show_zh->on_click = on([this] { build_grid(); });
  rb_show_zhspec->on_click = on([this] { build_grid(); });
  cb_yshm->on_click = on([this] { build_grid(); });
  on_show = [this] { FormShow(); };
}

void Tf_bh::FormShow() {
  // modal_area may be unset, and an empty rectangle also leaves the form where it is.
  if (modal_area) {
    const QRect area = modal_area();
    if (!area.isEmpty()) place_by_frame(area.topLeft(), area.size());
  }
  // Picks do not outlive a showing, and the list follows the mode held in ctx_ rather than the
  // last choice made here.
  pick_flags.fill(false);
  cb_bhstyle->set_item_index(ctx_.transform_mode);
  build_grid();
}

std::vector<std::int32_t> Tf_bh::picked() const {
  std::vector<std::int32_t> labels;
  // The labels come out ascending, whatever the order of the clicks. Index 0 is not used.
  for (int l = 1; l <= 49; ++l)
    if (pick_flags[static_cast<std::size_t>(l)]) labels.push_back(l);
  return labels;
}

void Tf_bh::cb_bhstyleChange() {
  const int index = cb_bhstyle->item_index();
  transform_result r;
  try {
    // The current picks go in and r.picks replaces them below. The flags are cleared only after
    // success, so a throw leaves the user's picks as they were.
    r = apply_transform(ctx_, index, picked());
  } catch (...) {
    // Nothing was applied: the list names the data in force again.
    cb_bhstyle->set_item_index(ctx_.transform_mode);
    // Passed on so that the guarded wrapper attached in the constructor still receives the error.
    throw;
  }
  pick_flags.fill(false);
  for (std::int32_t l : r.picks)
    if (l >= 1 && l <= 49) pick_flags[static_cast<std::size_t>(l)] = true;
  // Told only after a successful change, with the new picks already in place.
  if (on_transform_changed) on_transform_changed(index);
  build_grid();
}

void Tf_bh::build_grid() {
  // Refilled before the grid is resized, because text_source and draw_cell look rows_ up by grid
  // row.
  rows_ = transform_grid_rows(ctx_, rb_show_zhspec->isChecked());
  const int n = ctx_.kind.main_max - ctx_.kind.main_min + 1;
  // Column 0 holds the issue, 1 to n the numbers and n + 1 the row's text, so numbers 1 to 33 make
  // 35 columns. The rows are a header, the entries of rows_ and the pick row, so grid row r shows
  // entry r - 1.
  sg_bhdb->set_col_count(n + 2);
  sg_bhdb->set_row_count(static_cast<int>(rows_.size()) + 2);
  sg_bhdb->set_fixed_rows(1);
  sg_bhdb->set_fixed_cols(1);
  // n is captured by value while rows_ is read live, so the source is set anew on each build to
  // match the column count.
  sg_bhdb->text_source = [this, n](int c, int r) -> std::string {
    if (r == 0) return c == 0 ? "期号" : c <= n ? num_two_digits(ctx_.kind.main_min + c - 1) : std::string();
    // The pick row has no entry in rows_ and must be answered before the lookup below.
    if (r == static_cast<int>(rows_.size()) + 1) return c == 0 ? "选号区" : std::string();
    const transform_grid_row& row = rows_[static_cast<std::size_t>(r - 1)];
    if (c == 0) return row.head;
    if (c == n + 1) return row.text;
    const std::int32_t number = ctx_.kind.main_min + c - 1;
    return transform_row_holds(row.text, number) ? num_two_digits(number) : std::string();
  };
  const int h = sg_bhdb->row_height(1);
  // Number columns are as wide as a row is high, which gives the balls square cells.
  for (int c = 1; c <= n; ++c) sg_bhdb->set_col_width(c, h);
  sg_bhdb->set_col_width(0, 80);
  sg_bhdb->set_col_width(n + 1, QFontMetrics(sg_bhdb->font()).horizontalAdvance("01 02 03 04 05 06 07 08") + 20);
  // Puts the selection on the pick row, the one row whose clicks have an effect.
  sg_bhdb->select_cell(1, sg_bhdb->row_count() - 1);
  sg_bhdb->setFocus();
  sg_bhdb->viewport()->update();
}

void Tf_bh::draw_cell(int col, int row, const tesmira::rect& cell, canvas& cv) {
  const int n = ctx_.kind.main_max - ctx_.kind.main_min + 1;
  const std::string text = sg_bhdb->text(col, row);
  auto centred = [&](const std::string& t, color c) {
    // With a clear brush the text goes over the fill or ball already painted; the fills below
    // therefore set their own brush first.
    cv.set_brush_style(brush_style::clear);
    cv.set_font_color(c);
    cv.text_out(cell.left + (cell.right - cell.left - cv.text_width(t)) / 2, cell.top + 4, t);
  };
  if (row == 0) {
    cv.set_brush(brush{rgb(255, 203, 179), brush_style::solid});
    cv.fill_rect(cell);
    centred(text, colors::black);
    return;
  }
  cv.set_brush(brush{colors::white, brush_style::solid});
  cv.fill_rect(cell);
  if (col == 0) return centred(text, colors::blue);
  if (col == n + 1) return centred(text, colors::green);
  const std::int32_t number = ctx_.kind.main_min + col - 1;
  // Text that is no integer, or a count outside 2 to 15, falls back to 3 zones, so the grid can be
  // drawn whatever the box holds.
  const auto zones = try_to_int(cb_fq->text_u8());
  const int zone = transform_zone(number, ctx_.kind.main_max, zones && *zones >= 2 && *zones <= 15 ? *zones : 3);
  // Odd and even zones alternate between two tints, which makes neighbouring zones distinct for
  // any permitted count.
  cv.set_brush(brush{zone % 2 ? rgb(255, 219, 247) : rgb(231, 239, 255), brush_style::solid});
  cv.fill_rect(cell);
  // This row lies one past the last entry of rows_, so it is finished here before the lookup. Only
  // picked numbers get a ball.
  const bool pick_row = row == sg_bhdb->row_count() - 1;
  if (pick_row) {
    if (number >= 1 && number <= 49 && pick_flags[static_cast<std::size_t>(number)]) {
      draw_sprite(cv, ctx_.ball_pics, cell, 1, 0);
      centred(num_two_digits(number), colors::white);
    }
    return;
  }
  const std::string& row_text = rows_[static_cast<std::size_t>(row - 1)].text;
  if (transform_row_holds(row_text, number)) {
    // The second ball picture is used only while special numbers are displayed; otherwise each
    // held number gets the first.
    const bool special = rb_show_zhspec->isChecked() && transform_row_special(row_text, number);
    draw_sprite(cv, ctx_.ball_pics, cell, 1, special ? 1 : 0);
    centred(num_two_digits(number), rgb(252, 254, 216));
  } else {
    centred(text, rgb(53, 96, 142));
  }
}

void Tf_bh::sg_bhdbMouseDown(mouse_button b, int x, int y) {
  int col = -1;
  int row = -1;
  if (!sg_bhdb->mouse_to_cell(x, y, col, row)) return;
  const int n = ctx_.kind.main_max - ctx_.kind.main_min + 1;
  // Clicks count only on the number cells of the pick row; the header, the draws and the two outer
  // columns are ignored.
  if (row != sg_bhdb->row_count() - 1 || col < 1 || col > n) return;
  if (b == mouse_button::left) {
    const std::int32_t label = ctx_.kind.main_min + col - 1;
    // A second click takes the pick back. The number of picks is not limited here but checked on
    // import.
    if (label >= 1 && label <= 49) pick_flags[static_cast<std::size_t>(label)] = !pick_flags[static_cast<std::size_t>(label)];
    sg_bhdb->viewport()->update();
  } else if (b == mouse_button::right) {
    popup_at_cursor(pm2, 5, 0);
  }
}

void Tf_bh::n_clearxhClick() {
  // Only the flags change, so a repaint is enough and rows_ can stay.
  pick_flags.fill(false);
  sg_bhdb->viewport()->update();
}

void Tf_bh::n_xhtoycClick() {
  const std::vector<std::int32_t> labels = picked();
  const int m = ctx_.kind.main_count;
  // The count must match exactly: where a draw has 6 main numbers, 5 or 7 picks are refused and no
  // forecast row is written.
  if (static_cast<int>(labels.size()) != m) {
    get_dialogs().message("选号区红号个数应为" + std::to_string(m) + "个");
    return;
  }
  write_forecast_row(ctx_, labels);
  // A repaint alone would draw the old rows_, so they are read again to show the new forecast. The
  // picks stay set.
  build_grid();
}

void Tf_bh::n_clearycClick() {
  // Rebuilds only when the call reports a removal.
  if (remove_forecast_row(ctx_)) build_grid();
}

}  // namespace tesmira
