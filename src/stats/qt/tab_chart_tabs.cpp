// The chart tabs of the more-charts page: 特性分布 (a ball's tail, parity or
// primality by position), 扩展图表 (count indicators, zone counts, sum bins)
// and 田野走势图 (every ball projected onto the columns of a matrix file).

#include <memory>
#include <string>

#include <QLabel>
#include <QSignalBlocker>

#include "core/app_context.h"
#include "platform/qt/control_rows.h"
#include "platform/qt/named.h"
#include "platform/record_file.h"
#include "stats/moredb_charts.h"
#include "stats/qt/moredb_chart.h"
#include "stats/qt/moredb_tabs.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

namespace {

// Into the chart box's row of options.
radio_button* add_radio(moredb_chart& c, const char* name, const char* text) {
  // The qualifier is needed: within this unnamed namespace the plain name finds this helper first,
  // which takes other arguments. add_button below does the same.
  return tesmira::add_radio(c.box, c.options, nullptr, name, text);
}

button* add_button(moredb_chart& c, const char* name, const char* text) {
  return tesmira::add_button(c.box, c.options, name, text);
}

void add_label(moredb_chart& c, const char* text) { c.options->addWidget(new QLabel(QString::fromUtf8(text), c.box)); }

// The fill function reads the radio buttons each time it runs, so the handlers only have to ask
// for a drawing. A change of view goes through reset_and_draw, because picks made on one view do
// not carry over to another; the refresh button draws without that reset.
void build_feature_tab(Tf_moredb& w) {
  auto* c = new moredb_chart(w, moredb_whfb, "whfb_chart", "whfb");
  button* refresh = add_button(*c, "b_txfb_refresh", "刷新");
  radio_button* wh = add_radio(*c, "rb_txfb_wh", "尾号");
  radio_button* jo = add_radio(*c, "rb_txfb_jo", "奇偶");
  radio_button* zh = add_radio(*c, "rb_txfb_zh", "质合");
  wh->setChecked(true);
  static const char* const remainders[][2] = {{"rb_txfb_c3ys", "除三余数"}, {"rb_txfb_c4ys", "除四余数"},
                                              {"rb_txfb_c5ys", "除五余数"}, {"rb_txfb_c6ys", "除六余数"},
                                              {"rb_txfb_c7ys", "除七余数"}, {"rb_txfb_c8ys", "除八余数"},
                                              {"rb_txfb_c9ys", "除九余数"}};
  for (const auto& r : remainders) add_radio(*c, r[0], r[1])->setEnabled(false);

  app_context& ctx = w.context();
  c->fill_chart = [&ctx, c, wh, jo, zh](const chart_request& r) -> std::string {
    if (wh->checked()) return fill_feature_chart(ctx, c->grid, c->map, feature_view::tail, r);
    if (jo->checked()) return fill_feature_chart(ctx, c->grid, c->map, feature_view::odd_even, r);
    if (zh->checked()) return fill_feature_chart(ctx, c->grid, c->map, feature_view::prime_composite, r);
    // An empty text means no refusal, so with none of the three views checked nothing is reported.
    return {};
  };
  refresh->on_click = [c] { c->draw(); };
  for (radio_button* rb : {wh, jo, zh}) rb->on_click = [c] { c->reset_and_draw(); };
  w.tab_show[moredb_whfb] = [c] { c->show(); };
}

void build_extend_tab(Tf_moredb& w) {
  auto* c = new moredb_chart(w, moredb_extend, "extend_chart", "extend");
  button* refresh = add_button(*c, "b_extend_refresh", "刷新");
  radio_button* gsd = add_radio(*c, "rb_extend_gsd", "个数图");
  radio_button* fq = add_radio(*c, "rb_extend_fq", "分区出号个数");
  auto* zones = named(new combo_box(c->box, false), "cb_extend_fq");
  {
    // Filling the list and choosing the default of 3 would otherwise send change signals.
    const QSignalBlocker quiet(zones);
    for (int n = 2; n <= 11; ++n) zones->add_item_u8(std::to_string(n));
    zones->set_text_u8("3");
  }
  c->options->addWidget(zones);
  add_label(*c, "区");
  radio_button* hz = add_radio(*c, "rb_extend_hz", "和值分布");
  gsd->setChecked(true);

  app_context& ctx = w.context();
  c->fill_chart = [&ctx, c, gsd, fq, hz, zones](const chart_request& r) -> std::string {
    // The zone count is parsed before the view is known, so the box must hold a number for the
    // counts and sums views too; std::stoi throws on other text.
    const int n = std::stoi(zones->text_u8());
    if (gsd->checked()) return fill_extend_chart(ctx, c->grid, c->map, extend_view::counts, n, r);
    if (fq->checked()) return fill_extend_chart(ctx, c->grid, c->map, extend_view::zones, n, r);
    if (hz->checked()) return fill_extend_chart(ctx, c->grid, c->map, extend_view::sums, n, r);
    return {};
  };
  refresh->on_click = [c] { c->draw(); };
  for (radio_button* rb : {gsd, fq, hz}) rb->on_click = [c] { c->reset_and_draw(); };
  zones->on_change = [c, fq] {
    // Only the zones view is redrawn for a new zone count; under the other two a change here
    // leaves picks and scroll position alone.
    if (fq->checked()) c->reset_and_draw();
  };
  w.tab_show[moredb_extend] = [c] { c->show(); };
}

// What 田野走势图 keeps between its handlers: the matrix loaded last.
struct field_state {
  field_matrix matrix;
  field_state() {
    // Starts with 1 to 36 in a 6 by 6 block, so there is a matrix to draw before any style is
    // loaded. Cells lie 10 apart along one direction: k = 1 puts 2 in cell 10, k = 6 puts 7 in
    // cell 1, and k = 35 puts 36 in cell 55.
    for (int k = 0; k < 36; ++k) matrix.cells[static_cast<std::size_t>((k % 6) * 10 + k / 6)] = static_cast<std::uint8_t>(k + 1);
  }
};

void build_field_tab(Tf_moredb& w) {
  auto* c = new moredb_chart(w, moredb_tyzsd, "tyzsd_chart", "tyzsd");
  auto* style = named(new combo_box(c->box, true), "cb_tyzsd_style");
  style->setMinimumContentsLength(10);
  c->options->addWidget(style);
  add_label(*c, "名称：");
  auto* name = named(new edit(c->box), "e_tyzsd_qm");
  name->setReadOnly(true);
  name->setStyleSheet("color: red");
  c->options->addWidget(name);
  add_label(*c, "矩阵比例：");
  auto* columns = named(new combo_box(c->box, false), "cb_tyzsd_jz_c");
  auto* rows = named(new combo_box(c->box, false), "cb_tyzsd_jz_r");
  // These two boxes show the size of the loaded matrix and stay disabled. Item n - 1 holds n,
  // which load_style relies on when it selects by index.
  for (combo_box* cb : {columns, rows}) {
    const QSignalBlocker quiet(cb);
    for (int n = 1; n <= 10; ++n) cb->add_item_u8(std::to_string(n));
    cb->setEnabled(false);
  }
  c->options->addWidget(columns);
  add_label(*c, "列    X");
  c->options->addWidget(rows);
  add_label(*c, "行");
  auto* tail = named(new check_box(QString::fromUtf8("尾号分析"), c->box), "cb_tyzsd_wh");
  c->options->addWidget(tail);
  button* refresh = add_button(*c, "b_tyzsd_refresh", "刷新");
  button* modify = add_button(*c, "b_tyzsd_modify", "修改");
  add_button(*c, "b_tyzsd_saveas", "另存为")->setEnabled(false);
  add_button(*c, "b_tyzsd_load", "载入")->setEnabled(false);

  app_context& ctx = w.context();
  dialogs& boxes = w.get_dialogs();
  // The style list: written with its ten default names when missing, read
  // afterwards; the user may edit it outside the program.
  try {
    // A failed read is reported and the building goes on: the list stays empty and the starting
    // matrix of field_state remains in force.
    const std::vector<std::string> styles = load_field_styles(ctx.app_dir);
    const QSignalBlocker quiet(style);
    style->clear();
    for (const std::string& s : styles) style->add_item_u8(s);
    if (style->count() > 0) style->set_item_index(0);
  } catch (const io_error& e) {
    boxes.error(e.what());
  }

  // Shared by the fill function and the copies of load_style held in several handlers. They must
  // all see one matrix, and it has to outlive this function, so each holds a reference to the same
  // object.
  auto state = std::make_shared<field_state>();
  c->fill_chart = [&ctx, c, state, tail](const chart_request& r) {
    return fill_field_chart(ctx, c->grid, c->map, state->matrix, tail->checked(), r);
  };
  // Loading a style: its file (made when missing) read, the chart fresh.
  auto load_style = [&ctx, &boxes, c, state, style, name, columns, rows]() -> bool {
    const std::string text = style->text_u8();
    // findText gives -1 when the text matches no entry, and that value is passed on to
    // load_field_matrix as it is.
    const int n = style->findText(QString::fromStdString(text), Qt::MatchExactly);
    field_matrix_result loaded;
    try {
      loaded = load_field_matrix(ctx.app_dir, n, text);
    } catch (const io_error& e) {
      // The image keeps its previous drawing.
      boxes.error(e.what());
      return false;
    }
    if (!loaded.ok) {
      boxes.message(loaded.message);
      return false;
    }
    // The last check that can refuse, made on the loaded copy. Only after it are the matrix, the
    // name and the size boxes changed, so a style that fails at any of these steps leaves the
    // earlier matrix and its labels together.
    if (std::string why = field_chart_fits(ctx, loaded.matrix); !why.empty()) {
      boxes.message(why);
      return false;
    }
    state->matrix = loaded.matrix;
    name->set_text_u8(loaded.matrix.name);
    // A matrix of 6 columns selects item 5, whose text is "6".
    columns->set_item_index(loaded.matrix.columns - 1);
    rows->set_item_index(loaded.matrix.rows - 1);
    // Picks and scroll position belong to the matrix just replaced, hence the reset before
    // drawing.
    c->reset_and_draw();
    return true;
  };
  style->on_change = [load_style] { load_style(); };
  // Reads the chosen style's file again although the choice is unchanged, so its current contents
  // come in.
  modify->on_click = [load_style] { load_style(); };
  refresh->on_click = [c] { c->draw(); };
  // The matrix stays the same, so the chart is filled again with the new tail setting but without
  // a reset.
  tail->on_click = [c] { c->draw(); };
  w.tab_show[moredb_tyzsd] = [c, load_style] {
    c->focus_pixel_bar();
    // The layout has to be settled before the load, because the drawing that follows fills the
    // chart to the image's size.
    c->lay_out();
    // Showing the tab reloads the chosen style, which draws; one that cannot
    // be loaded leaves the matrix in force, drawn without a second box.
    if (!load_style()) c->paint_chart();
  };
  w.page_shown[moredb_tyzsd] = [style] {
    // An empty list, as after a failed read of the styles, has no first entry to select.
    if (style->count() > 0) style->set_item_index(0);
  };
}

}  // namespace

void build_chart_tabs(Tf_moredb& w) {
  build_feature_tab(w);
  build_extend_tab(w);
  build_field_tab(w);
}

}  // namespace tesmira
