/*
 * Builds and runs two tabs that work on the same three indicator codes: one charts a single shape
 * over the draws, the other tabulates shapes over a chosen issue range. The constructor creates
 * the controls of both sheets, ties each indicator edit to its twin on the other tab, then fills
 * the combination lists. From there a handler adjusts which controls are enabled, reads the codes
 * and the shape kind back from the controls, and redraws the chart or refills the table. The table
 * tab paints from the shared `table` member, so that has to be set before the grid is resized or
 * repainted.
 */
#include "analysis/qt/tab_shape.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCursor>
#include <QVBoxLayout>

#include "analysis/common_combinations.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/issue_lists.h"
#include "analysis/qt/tf_fxd.h"
#include "analysis/series_chart.h"
#include "charts/qt/chart_view.h"
#include "conditions/qt/tf_xtqz.h"
#include "core/app_context.h"
#include "core/shape_names.h"
#include "platform/conversion.h"
#include "platform/qt/named.h"

namespace tesmira {

namespace {

// A click on an indicator edit opens 辅助输入 for it.
class click_filter : public QObject {
 public:
  click_filter(QObject* parent, std::function<void(edit*)> on_click) : QObject(parent), on_click_(std::move(on_click)) {}
  // Reacts to the release of whichever mouse button and then hands the event to the base class,
  // which does not consume it, so the edit still does its own click handling.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease)
      if (auto* e = qobject_cast<edit*>(watched)) run_guarded(e, [&] { on_click_(e); });
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(edit*)> on_click_;
};

// Replaces the old items, so an earlier selection is lost and the first line becomes the current
// one. With no lines the box is left empty and no index is set.
void fill_style(combo_box* c, const std::vector<std::string>& lines) {
  c->clear();
  for (const std::string& l : lines) c->addItem(QString::fromStdString(l));
  if (!lines.empty()) c->set_item_index(0);
}

}  // namespace

// The trend sheet is the QObject parent and so owns this object. The trend sheet must be built
// first, because build_table copies the starting texts out of its edits.
shape_tabs::shape_tabs(Tf_fxd& w, QWidget* trend_sheet, QWidget* table_sheet) : QObject(trend_sheet), w_(w) {
  setObjectName("shape_tabs");
  build_trend(trend_sheet);
  build_table(table_sheet);
  // One filter serves all six edits. It is a child of this object, so the callback's `this` does
  // not outlive its target.
  auto* clicks = new click_filter(this, [this](edit* e) { edit_click(e); });
  for (int i = 0; i < 3; ++i) {
    for (edit* e : {e_zbzhxt_zb[static_cast<std::size_t>(i)], e_zhxtdb_zb[static_cast<std::size_t>(i)]})
      e->installEventFilter(clicks);
    edit* a = e_zbzhxt_zb[static_cast<std::size_t>(i)];
    edit* b = e_zhxtdb_zb[static_cast<std::size_t>(i)];
    // Each pair is tied in both directions, so typing on either tab reaches the other. copy_edit
    // stops the echo.
    a->on_change = [this, a, b] { copy_edit(a, b); };
    b->on_change = [this, a, b] { copy_edit(b, a); };
  }
  // Needs both style boxes, so it comes after the two build calls.
  refill_styles();
}

// The sheet must already carry a QVBoxLayout, as Tf_fxd gives it: the cast is not checked, and a
// null layout would be dereferenced further down.
void shape_tabs::build_trend(QWidget* sheet) {
  auto* layout = static_cast<QVBoxLayout*>(sheet->layout());
  auto* top = new QHBoxLayout;
  // The count radios share the sheet as parent, and a group of their own makes them exclusive
  // among themselves, whatever other radios the sheet holds.
  auto* count_group = new QButtonGroup(this);
  rb_zbzhxt_2 = named(new radio_button(QString::fromUtf8("两个指标组合"), sheet), "rb_zbzhxt_2");
  rb_zbzhxt_3 = named(new radio_button(QString::fromUtf8("三个指标组合"), sheet), "rb_zbzhxt_3");
  count_group->addButton(rb_zbzhxt_2);
  count_group->addButton(rb_zbzhxt_3);
  rb_zbzhxt_3->setChecked(true);
  top->addWidget(rb_zbzhxt_2);
  top->addWidget(rb_zbzhxt_3);
  top->addWidget(new QLabel(QString::fromUtf8("指标组："), sheet));
  const char* edit_names[] = {"e_zbzhxt_zb1", "e_zbzhxt_zb2", "e_zbzhxt_zb3"};
  const char* edit_texts[] = {"z_num1_w", "z_num2_w", "z_num3_w"};
  for (int i = 0; i < 3; ++i) {
    edit* e = named(new edit(sheet), edit_names[i]);
    e->setText(QString::fromUtf8(edit_texts[i]));
    e->setMaximumWidth(160);
    e_zbzhxt_zb[static_cast<std::size_t>(i)] = e;
    top->addWidget(e);
  }
  b_zbzhxt_refresh = named(new button(QString::fromUtf8("更新"), sheet), "b_zbzhxt_refresh");
  top->addWidget(b_zbzhxt_refresh);
  view = new chart_view(w_.context().draw_store, sheet, "i_zbzhxt", "sb_zbzhxt_h");
  // The view supplies this choice control, but it is placed in the top row, while the view itself
  // goes in at the bottom of the sheet.
  top->addWidget(view->add_shown_choice("cb_zbzhxt_qs", sheet));
  b_zbzhxt_zbpx = named(new button(QString::fromUtf8("指标剖析"), sheet), "b_zbzhxt_zbpx");
  b_zbzhxt_filterset = named(new button(QString::fromUtf8("过滤设置"), sheet), "b_zbzhxt_filterset");
  top->addWidget(b_zbzhxt_zbpx);
  top->addWidget(b_zbzhxt_filterset);
  top->addStretch(1);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  auto* kinds = named(new QGroupBox(sheet), "GroupBox12");
  auto* kind_grid = new QGridLayout(kinds);
  kind_grid->setContentsMargins(4, 2, 4, 2);
  kind_grid->setVerticalSpacing(0);
  auto* kind_group = new QButtonGroup(this);
  for (int k = 0; k < shape_kind_count; ++k) {
    const shape_kind_radio& r = shape_kind_radios()[static_cast<std::size_t>(k)];
    auto* rb = named(new radio_button(QString::fromUtf8(r.caption), kinds), r.name);
    kind_group->addButton(rb);
    // Fills the grid column by column, two rows deep: kind 5 lands in row 1, column 2.
    kind_grid->addWidget(rb, k % 2, k / 2);
    kind_radios[static_cast<std::size_t>(k)] = rb;
    // The members are read when the click comes, so it does not matter that rb_morezhzb and
    // cb_morezhzb are created after this loop. Clicking a plain kind unchecks rb_morezhzb through
    // the group, which disables its list here.
    rb->on_click = [this] {
      cb_morezhzb->setEnabled(rb_morezhzb->checked());
      draw_shape_charts();
    };
  }
  rb_morezhzb = named(new radio_button(QString::fromUtf8("更多组合指标"), kinds), "rb_morezhzb");
  // Joins the same group as the plain kinds, so one choice at a time holds across both, and kind()
  // can stop at the first checked radio.
  kind_group->addButton(rb_morezhzb);
  // The first column after the plain kinds when their number is even: 14 kinds fill columns 0 to
  // 6, and this goes into column 7.
  kind_grid->addWidget(rb_morezhzb, 0, shape_kind_count / 2);
  cb_morezhzb = named(new combo_box(kinds, false), "cb_morezhzb");
  for (const std::string& s : more_combination_items()) cb_morezhzb->addItem(QString::fromStdString(s));
  cb_morezhzb->set_item_index(0);
  cb_morezhzb->setEnabled(false);
  kind_grid->addWidget(cb_morezhzb, 1, shape_kind_count / 2);
  kind_radios[0]->setChecked(true);
  middle->addWidget(kinds);
  auto* common = new QGroupBox(QString::fromUtf8("常用指标组合"), sheet);
  auto* common_row = new QHBoxLayout(common);
  cb_zbzhxt_style = named(new combo_box(common, false), "cb_zbzhxt_style");
  cb_zbzhxt_style->setMinimumContentsLength(16);
  b_zbzhxt_set = named(new button(QString::fromUtf8("设置"), common), "b_zbzhxt_set");
  common_row->addWidget(cb_zbzhxt_style);
  common_row->addWidget(b_zbzhxt_set);
  middle->addWidget(common);
  middle->addStretch(1);
  layout->addLayout(middle);

  m_zbzhxt = named(new memo(sheet), "m_zbzhxt");
  m_zbzhxt->setReadOnly(true);
  m_zbzhxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Room for three lines of text in the memo's font plus 10 pixels: a line spacing of 16 gives 58.
  m_zbzhxt->setFixedHeight(QFontMetrics(m_zbzhxt->font()).lineSpacing() * 3 + 10);
  layout->addWidget(m_zbzhxt);
  layout->addWidget(view, 1);

  // The codes and the kind are read each time the view asks for a scene, so a redraw picks up the
  // current controls without anything being passed to it.
  view->scene_for = [this](chart_view::size image, std::int32_t shown) {
    const std::vector<std::string> codes = trend_codes();
    const int k = kind();
    const std::string formula = shape_formula(codes, k);
    const series_cycle c = series_cycle_of_key(w_.context(), shape_key(codes, k));
    return series_chart_scene(c, shown, formula, formula + "振幅", image.width, image.height);
  };

  b_zbzhxt_refresh->on_click = [this] { draw_shape_charts(); };
  rb_zbzhxt_2->on_click = [this] { rb_zbzhxt_2Click(); };
  rb_zbzhxt_3->on_click = [this] { rb_zbzhxt_3Click(); };
  rb_morezhzb->on_click = [this] { rb_morezhzbClick(); };
  cb_morezhzb->on_change = [this] { draw_shape_charts(); };
  cb_zbzhxt_style->on_change = [this] { cb_zbzhxt_styleChange(); };
  b_zbzhxt_set->on_click = [this] { w_.edit_shape_combinations(); };
  b_zbzhxt_zbpx->on_click = [this] { b_zbzhxt_zbpxClick(); };
  b_zbzhxt_filterset->on_click = [this] { b_zbzhxt_filtersetClick(); };
}

void shape_tabs::build_table(QWidget* sheet) {
  auto* layout = static_cast<QVBoxLayout*>(sheet->layout());
  sg_zhxtdb = named(new string_grid(sheet), "sg_zhxtdb");
  // Sized for three indicators to match the radio checked below; fill_shape_table sets the real
  // column count.
  sg_zhxtdb->set_col_count(shape_table_header(3).size());
  sg_zhxtdb->set_row_count(2);
  sg_zhxtdb->set_fixed_rows(1);
  sg_zhxtdb->default_drawing = false;
  // The grid asks for its texts here. Row 0 is the header and grid row r is table.rows[r - 1], so
  // row 5 reads rows[4]. Both indexes are checked because the grid keeps at least two rows even
  // when the table has none.
  sg_zhxtdb->text_source = [this](int c, int r) -> std::string {
    if (r == 0) return c < static_cast<int>(table.header.size()) ? table.header[static_cast<std::size_t>(c)] : "";
    if (r - 1 >= static_cast<int>(table.rows.size())) return {};
    const auto& cells = table.rows[static_cast<std::size_t>(r - 1)];
    return c < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c)] : std::string();
  };
  sg_zhxtdb->on_draw_cell = [this](int c, int r, const rect& cell, const grid_draw_state&, canvas& cv) {
    draw_table_cell(c, r, cell, cv);
  };
  layout->addWidget(sg_zhxtdb, 1);

  auto* group = named(new QGroupBox(sheet), "gb_zhxtdb");
  auto* row = new QHBoxLayout(group);
  cb_zhxtdb_startfrom = named(new combo_box(group), "cb_zhxtdb_startfrom");
  cb_zhxtdb_to = named(new combo_box(group), "cb_zhxtdb_to");
  for (combo_box* c : {cb_zhxtdb_startfrom, cb_zhxtdb_to}) c->setMinimumContentsLength(8);
  row->addWidget(cb_zhxtdb_startfrom);
  row->addWidget(new QLabel(QString::fromUtf8("<=分析区域<="), group));
  row->addWidget(cb_zhxtdb_to);
  auto* count_group = new QButtonGroup(this);
  rb_zhxtdb_2zb = named(new radio_button(QString::fromUtf8("两个指标组合"), group), "rb_zhxtdb_2zb");
  rb_zhxtdb_3zb = named(new radio_button(QString::fromUtf8("三个指标组合"), group), "rb_zhxtdb_3zb");
  count_group->addButton(rb_zhxtdb_2zb);
  count_group->addButton(rb_zhxtdb_3zb);
  rb_zhxtdb_3zb->setChecked(true);
  row->addWidget(rb_zhxtdb_2zb);
  row->addWidget(rb_zhxtdb_3zb);
  const char* edit_names[] = {"e_zhxtdb_zb1", "e_zhxtdb_zb2", "e_zhxtdb_zb3"};
  for (int i = 0; i < 3; ++i) {
    edit* e = named(new edit(group), edit_names[i]);
    // Starts equal to its twin, since the mirroring is wired up only after both sheets are built.
    e->setText(e_zbzhxt_zb[static_cast<std::size_t>(i)]->text());
    e->setMaximumWidth(140);
    e_zhxtdb_zb[static_cast<std::size_t>(i)] = e;
    row->addWidget(e);
  }
  b_zhxtdb_refresh = named(new button(QString::fromUtf8("更新"), group), "b_zhxtdb_refresh");
  row->addWidget(b_zhxtdb_refresh);
  cb_zhxtdb_style = named(new combo_box(group, false), "cb_zhxtdb_style");
  cb_zhxtdb_style->setMinimumContentsLength(16);
  b_zhxtdb_set = named(new button(QString::fromUtf8("设置"), group), "b_zhxtdb_set");
  row->addWidget(cb_zhxtdb_style);
  row->addWidget(b_zhxtdb_set);
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  centred->addWidget(group);
  centred->addStretch(1);
  layout->addLayout(centred);

  b_zhxtdb_refresh->on_click = [this] { fill_shape_table(); };
  for (combo_box* c : {cb_zhxtdb_startfrom, cb_zhxtdb_to})
    c->on_change = [this, c] {
      // Text that incomplete_integer reports does not start a refill; the table keeps its last
      // content until the next change.
      if (incomplete_integer(c->text_u8())) return;
      fill_shape_table();
    };
  // This count is separate from the one on the trend tab. The third edit is disabled but keeps its
  // text, so going back to three indicators brings the code back.
  rb_zhxtdb_2zb->on_click = [this] {
    e_zhxtdb_zb[2]->setEnabled(false);
    fill_shape_table();
  };
  rb_zhxtdb_3zb->on_click = [this] {
    e_zhxtdb_zb[2]->setEnabled(true);
    fill_shape_table();
  };
  cb_zhxtdb_style->on_change = [this] { cb_zhxtdb_styleChange(); };
  b_zhxtdb_set->on_click = [this] { w_.edit_shape_combinations(); };
}

// Anything but a checked rb_zbzhxt_2 counts as three.
int shape_tabs::values() const { return rb_zbzhxt_2->checked() ? 2 : 3; }

// Plain kinds come first, then the extra list counted on from more_combination_first: item 5 gives
// 14 + 5 = 19. A list with no selection (-1) is taken as item 0, and with no radio checked the
// result is kind 0.
int shape_tabs::kind() const {
  for (int k = 0; k < shape_kind_count; ++k)
    if (kind_radios[static_cast<std::size_t>(k)]->checked()) return k;
  if (rb_morezhzb->checked()) return more_combination_first + std::max(cb_morezhzb->item_index(), 0);
  return 0;
}

// Returns exactly values() codes, as typed and unchecked; in two-indicator mode the text left in
// the third edit is not used.
std::vector<std::string> shape_tabs::trend_codes() const {
  std::vector<std::string> codes;
  for (int i = 0; i < values(); ++i) codes.push_back(e_zbzhxt_zb[static_cast<std::size_t>(i)]->text_u8());
  return codes;
}

// The common end of the trend handlers. The legend is rewritten with the chart so that both speak
// of the same kind; the focus moves to the legend, with its caret at the start.
void shape_tabs::draw_shape_charts() {
  m_zbzhxt->set_text_u8(shape_legend(values(), kind()));
  m_zbzhxt->setFocus();
  m_zbzhxt->moveCursor(QTextCursor::Start);
  view->redraw();
}

// Unlike draw_shape_charts, this leaves the focus alone and calls show_chart instead of redraw.
void shape_tabs::ts_zbzhxtShow() {
  m_zbzhxt->set_text_u8(shape_legend(values(), kind()));
  m_zbzhxt->moveCursor(QTextCursor::Start);
  view->show_chart();
}

void shape_tabs::rb_zbzhxt_2Click() {
  e_zbzhxt_zb[2]->setEnabled(false);
  // The extra combinations are offered for three indicators only. The choice must fall back to
  // kind 0 before the radio is disabled and the chart drawn, or kind() would still return an extra
  // kind with just two codes.
  if (rb_morezhzb->checked()) kind_radios[0]->set_checked(true);
  rb_morezhzb->setEnabled(false);
  cb_morezhzb->setEnabled(false);
  draw_shape_charts();
}

void shape_tabs::rb_zbzhxt_3Click() {
  e_zbzhxt_zb[2]->setEnabled(true);
  rb_morezhzb->setEnabled(true);
  // The list follows its radio. After a spell with two indicators that radio may be unchecked, and
  // the list then stays disabled until it is clicked.
  cb_morezhzb->setEnabled(rb_morezhzb->checked());
  draw_shape_charts();
}

void shape_tabs::rb_morezhzbClick() {
  cb_morezhzb->setEnabled(rb_morezhzb->checked());
  draw_shape_charts();
}

// The formula is handed over as built; only the copy inside the name is trimmed.
void shape_tabs::b_zbzhxt_zbpxClick() {
  if (!analyse) return;
  const std::string formula = shape_formula(trend_codes(), kind());
  analyse(formula, "指标组合形态" + trimmed(formula));
}

// Exports the current choice as a custom indicator. Extra kinds go to edit_custom, while plain
// shapes go through the value dialog and then append_custom. The analysis window is closed first
// on both routes, even if the route then ends because its target is unset.
void shape_tabs::b_zbzhxt_filtersetClick() {
  if (close_analysis) close_analysis();
  const int k = kind();
  const std::vector<std::string> codes = trend_codes();
  const std::string formula = shape_formula(codes, k);
  if (k >= more_combination_first) {
    // A value, not a shape: the user gives its values on the combination page.
    if (edit_custom) edit_custom(formula);
    return;
  }
  if (!f_xtqz) return;
  // The dialog takes its value names and key from these two settings, so they are made before it
  // is shown. The names depend on the indicator count as well as on the kind.
  f_xtqz->set_shape_names(shape_value_items(values(), k));
  f_xtqz->shape_key = shape_key(codes, k);
  if (show_dialog(*f_xtqz) != modal_result::ok) return;
  tseqlist chosen;
  for (int code : f_xtqz->ticked_values()) chosen.add(code);
  // An unset append_custom and a refused entry both end here, so the success message below appears
  // only after the entry was accepted.
  if (!append_custom || !append_custom(formula, f_xtqz->cb_xtqz_rc->checked(), chosen)) return;
  w_.get_dialogs().message("指标组合形态设置现已成功导出到超强组号的自定义指标中");
}

// Writes the picked combination into the tab's edits and presses that tab's own refresh button.
// combination_codes must return at least three entries, as they are indexed unchecked; the third
// edit is written even while it is disabled.
void shape_tabs::pick_style(combo_box* style, std::array<edit*, 3>& edits, button* refresh) {
  const std::vector<std::string> codes = combination_codes(style->text_u8(), 3);
  for (std::size_t i = 0; i < 3; ++i) edits[i]->set_text_u8(codes[i]);
  refresh->run_click();
}

void shape_tabs::cb_zbzhxt_styleChange() { pick_style(cb_zbzhxt_style, e_zbzhxt_zb, b_zbzhxt_refresh); }
void shape_tabs::cb_zhxtdb_styleChange() { pick_style(cb_zhxtdb_style, e_zhxtdb_zb, b_zhxtdb_refresh); }

// Also runs when the user's combination list changes, whichever tab's 设置 button was used, so the
// two boxes keep the same items.
void shape_tabs::refill_styles() {
  fill_style(cb_zbzhxt_style, w_.shape_combinations);
  fill_style(cb_zhxtdb_style, w_.shape_combinations);
}

// Setting the target's text can call its on_change, which is copy_edit in the other direction. The
// flag ends that nested call at once, and equal texts are not written again.
void shape_tabs::copy_edit(edit* from, edit* to) {
  if (copying_ || from->text() == to->text()) return;
  copying_ = true;
  to->setText(from->text());
  copying_ = false;
}

// A disabled edit, such as the third with two indicators, is left alone, and a cancelled input
// keeps the old text.
void shape_tabs::edit_click(edit* e) {
  if (!formula_input || !e->isEnabled()) return;
  if (const auto f = formula_input()) e->set_text_u8(*f);
}

// The issue lists must be filled first: fill_shape_table takes an empty start list to mean no
// draws and reads its range from both boxes.
void shape_tabs::ts_zhxtdbShow() {
  fill_issue_lists(w_.context(), cb_zhxtdb_startfrom, cb_zhxtdb_to);
  fill_shape_table();
}

void shape_tabs::fill_shape_table() {
  std::vector<std::string> codes;
  const int n = rb_zhxtdb_2zb->checked() ? 2 : 3;
  for (int i = 0; i < n; ++i) codes.push_back(e_zhxtdb_zb[static_cast<std::size_t>(i)]->text_u8());
  if (cb_zhxtdb_startfrom->count() == 0) {
    // No draws: the columns only.
    table = shape_table{};
    table.values = n;
    // Two leading columns plus one for each indicator: three indicators give 5, so columns 2 to 4
    // hold values and the shapes start at column 5.
    table.fixed = n + 2;
    table.header = shape_table_header(n);
  } else {
    // The start of the range is passed both as text and as list index, the end as index only.
    table = build_shape_table(w_.context(), codes, cb_zhxtdb_startfrom->text_u8(), cb_zhxtdb_startfrom->item_index(),
                              cb_zhxtdb_to->item_index());
  }
  string_grid* g = sg_zhxtdb;
  g->set_col_count(static_cast<int>(table.header.size()));
  // At least the fixed header and one body row; text_source returns empty text for a body row the
  // table lacks.
  g->set_row_count(std::max(table.row_count, 2));
  g->set_fixed_rows(1);
  g->set_fixed_cols(table.fixed);
  const QFontMetrics fm(g->font());
  // Widths are measured from sample texts in the grid's own font, so they follow a font change at
  // the next fill.
  g->set_col_width(0, fm.horizontalAdvance(QStringLiteral(" 2020001 ")) + 8);
  g->set_col_width(1, fm.horizontalAdvance(QString::fromUtf8(" 01 02 03 04 05 06 07 | 08 ")));
  const int value_width = fm.horizontalAdvance(QString::fromUtf8(" 指标一 "));
  for (int c = 2; c < table.fixed; ++c) g->set_col_width(c, value_width);
  const int shape_width = fm.horizontalAdvance(QString::fromUtf8(" 尾数大中小 "));
  for (int c = table.fixed; c < g->col_count(); ++c) g->set_col_width(c, shape_width);
  // The grid pulls its texts from `table` while painting, so new content of the same size needs an
  // explicit repaint.
  g->viewport()->update();
  // Selects the last row at the first shape column. With 5 fixed columns out of 12 that is column
  // 5; if there were no shape columns, the minimum keeps the index at the last existing one.
  g->select_cell(std::min(table.fixed, g->col_count() - 1), g->row_count() - 1);
  g->setFocus();
}

// Default drawing is off, so the background and the text are both painted here, and an empty cell
// still gets its background.
void shape_tabs::draw_table_cell(int c, int r, const rect& cell, canvas& cv) {
  cv.set_brush_color(r == 0 ? rgb(255, 203, 179) : colors::white);
  cv.fill_rect(cell);
  const std::string text = sg_zhxtdb->text(c, r);
  if (text.empty()) return;
  // Clears the brush so that the text is drawn over the filled cell without a background of its
  // own.
  cv.set_brush_style(brush_style::clear);
  const std::int32_t top = cell.top + 4;
  if (r > 0 && c >= table.fixed) {
    // Each character of a shape in its own colour, at the pitch of "邻".
    const std::int32_t pitch = cv.text_width("邻");
    const std::vector<std::string> chars = utf8_characters(text);
    // Centres by the width of the whole text, while the characters advance by `pitch`; the two
    // agree for full-width characters. In a cell 100 wide, three characters of 16 start at 26 and
    // follow at 42 and 58.
    const std::int32_t start = cell.left + (cell.right - cell.left - cv.text_width(text)) / 2;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      cv.set_font_color(shape_character_colour(chars[i]));
      cv.text_out(start + static_cast<std::int32_t>(i) * pitch, top, chars[i]);
    }
    return;
  }
  // Both colour tests need r > 0, so the header stays black in the first two columns as well.
  color ink = colors::black;
  if (r > 0 && c == 0) ink = colors::blue;
  if (r > 0 && c == 1) ink = colors::red;
  cv.set_font_color(ink);
  cv.text_out(cell.left + (cell.right - cell.left - cv.text_width(text)) / 2, top, text);
}

// Tf_fxd runs this once for both tabs, when either is first opened, after its sheets and lists
// exist. The trend sheet owns the object, so the callbacks stored in the page hold a plain pointer
// that is valid as long as that sheet.
void build_shape_tabs(Tf_fxd& w) {
  auto* tabs = new shape_tabs(w, w.sheets[fxd_zbzhxt], w.sheets[fxd_zhxtdb]);
  w.tab_show[fxd_zbzhxt] = [tabs] { tabs->ts_zbzhxtShow(); };
  w.tab_show[fxd_zhxtdb] = [tabs] { tabs->ts_zhxtdbShow(); };
  w.on_shape_combinations_changed = [tabs] { tabs->refill_styles(); };
}

}  // namespace tesmira
