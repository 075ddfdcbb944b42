/*
 * Maintains the stored draws: typed and graphical entry, correction, deletion, clearing, import,
 * export and web update. Grid row r shows record r of ctx_.draw_store, with row 0 as the heading,
 * so the selected row serves directly as the record number. The handlers that change draws leave
 * the work to functions taking ctx_ and then call fill_grid, which rebuilds the whole grid and
 * keeps those numbers matching. FormShow adapts masks and captions to the current kind before the
 * first filling.
 */
#include "shell/qt/tf_gxsjq.h"

#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "conditions/qt/tf_xgzh.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "platform/grid_cell_text.h"
#include "platform/qt/named.h"
#include "platform/qt/qt_canvas.h"
#include "shell/qt/tf_addsj.h"

namespace tesmira {

void dbl_click_group::mouseDoubleClickEvent(QMouseEvent*) {
  if (on_dbl_click) run_guarded(this, on_dbl_click);
}

namespace {

// Asked anew for each file dialog, so it follows a working directory changed during the run.
std::string current_dir() { return QDir::currentPath().toStdString(); }

}  // namespace

Tf_gxsjq::Tf_gxsjq(app_context& ctx, const shell_state& shell, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ctx_(ctx), shell_(shell) {
  setObjectName("f_gxsjq");
  setWindowTitle(gxsjq_caption);

  sg_sjk = named(new string_grid(this), "sg_sjk");
  // The grid paints nothing of its own in the cells; draw_cell has to supply both background and
  // text.
  sg_sjk->default_drawing = false;
  sg_sjk->set_fixed_rows(1);
  sg_sjk->set_fixed_cols(1);
  sg_sjk->on_draw_cell = [this](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
    draw_cell(c, r, cell, cv);
  };

  b_modify = named(new button("修改", this), "b_modify");
  b_delete = named(new button("删除", this), "b_delete");
  Button4 = named(new button("清空", this), "Button4");
  b_adddr = named(new button("追加导入", this), "b_adddr");
  b_overlapdr = named(new button("覆盖导入", this), "b_overlapdr");
  b_dc = named(new button("导出", this), "b_dc");
  Button1 = named(new button("在线更新", this), "Button1");

  GroupBox2 = named(new dbl_click_group("数据添加", this), "GroupBox2");
  Label1 = named(new QLabel("期数:", GroupBox2), "Label1");
  e_qs = named(new masked_edit(issue_mask, GroupBox2), "e_qs");
  l_zh = named(new QLabel(GroupBox2), "l_zh");
  // Created without a mask: how many numbers it takes depends on the current kind, so FormShow
  // sets it, as it does for e_spec.
  e_zh = named(new masked_edit(GroupBox2), "e_zh");
  l_spec = named(new QLabel(GroupBox2), "l_spec");
  e_spec = named(new masked_edit(GroupBox2), "e_spec");
  Button2 = named(new button("添加", GroupBox2), "Button2");
  b_picadd = named(new button("图形化添加", GroupBox2), "b_picadd");
  // Stays out of sight until a double click on the group box shows it.
  b_picadd->hide();
  auto* entry = new QVBoxLayout(GroupBox2);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, e_qs, l_zh, e_zh, l_spec, e_spec, Button2, b_picadd})
    entry->addWidget(w);
  entry->addStretch(1);

  auto* top = new QHBoxLayout;
  top->addWidget(sg_sjk, 1);
  top->addWidget(GroupBox2);
  auto* bottom = new QHBoxLayout;
  for (button* b : {b_modify, b_delete, Button4, b_adddr, b_overlapdr, b_dc, Button1}) bottom->addWidget(b);
  bottom->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  setFixedSize(880, 560);

  Button2->on_click = [this] { Button2Click(); };
  b_modify->on_click = [this] { b_modifyClick(); };
  b_delete->on_click = [this] { b_deleteClick(); };
  Button4->on_click = [this] { Button4Click(); };
  b_adddr->on_click = [this] { b_adddrClick(false); };
  b_overlapdr->on_click = [this] { b_adddrClick(true); };
  b_dc->on_click = [this] { b_dcClick(); };
  Button1->on_click = [this] { Button1Click(); };
  b_picadd->on_click = [this] { b_picaddClick(); };
  GroupBox2->on_dbl_click = [this] { GroupBox2DblClick(); };
  on_show = [this] { FormShow(); };
}

// The row is tested first, so the corner cell at column 0, row 0 gets the heading colour and not
// the issue colour.
color Tf_gxsjq::cell_colour(int col, int row) {
  if (row == 0) return grid_heading_colour;
  return col == 0 ? grid_issue_colour : grid_number_colour;
}

color Tf_gxsjq::text_colour(int col, int row) { return row > 0 && col == 0 ? colors::blue : colors::black; }

// The solid fill must come first. The brush is then set to clear, so that the text is written
// without a box of its own over the cell's colour.
void Tf_gxsjq::draw_cell(int c, int r, const tesmira::rect& cell, canvas& cv) {
  cv.set_brush_color(cell_colour(c, r));
  cv.fill_rect(cell);
  cv.set_font(sg_sjk->cell_font);
  cv.set_font_color(text_colour(c, r));
  cv.set_brush_style(brush_style::clear);
  const std::string& text = sg_sjk->cell(c, r);
  draw_cell_text(cv, cell, text);
}

void Tf_gxsjq::FormShow() {
  // Set at every showing, because the kind can have changed since the last one and with it the
  // count of numbers to type.
  e_zh->set_edit_mask(entry_mask(ctx_.kind.main_count));
  e_spec->set_edit_mask(entry_mask(ctx_.kind.special_count));
  const tcpstyle& kind = ctx_.kind_table[ctx_.kind.index];
  l_zh->setText(QString::fromStdString(kind.main_group_name));
  l_spec->setText(QString::fromStdString(kind.special_group_name));
  place_centred(QRect(0, 0, shell_.screen_width, shell_.screen_height));
  fill_grid();
  // The draws listed are what a damaged file gave: the user is told before
  // a change here saves over it.
  if (const draw_file_damage& d = ctx_.draw_store.damage(); d.damaged()) get_dialogs().message(damaged_draw_file_message(d));
}

void Tf_gxsjq::fill_grid() {
  t_s_dm& s = ctx_.draw_store;
  // The store's current record is remembered here and restored at the end, so a refill does not
  // leave the store at another record.
  const int recno = s.recno();
  const int cols = grid_col_count(ctx_);
  sg_sjk->clear_cells();
  sg_sjk->set_col_count(cols);
  // One row more for the heading: 120 draws need 121 rows, and the last row is record 120. An
  // empty store leaves the heading alone.
  sg_sjk->set_row_count(s.count() + 1);
  sg_sjk->set_fixed_rows(1);
  // Number columns are measured for a sample heading: the group name with one numeral, and a blank
  // on either side. Column 0, the issue, keeps its own width.
  const int number_width =
      QFontMetrics(to_qfont(sg_sjk->cell_font))
          .horizontalAdvance(QString::fromStdString(" " + ctx_.kind_table[ctx_.kind.index].main_group_name + "一 "));
  for (int c = 0; c < cols; ++c) {
    sg_sjk->set_cell(c, 0, grid_heading(ctx_, c));
    if (c > 0) sg_sjk->set_col_width(c, number_width);
  }
  for (int r = 1; r <= s.count(); ++r)
    for (int c = 0; c < cols; ++c) sg_sjk->set_cell(c, r, grid_cell_text(ctx_, r, c));
  // The last record is selected, in the first number column. With a single column, min(1, 0) = 0
  // picks the issue instead. An empty store selects nothing, as there is no record row.
  if (s.count() > 0) sg_sjk->select_cell(std::min(1, cols - 1), s.count());
  sg_sjk->setFocus();
  s.go_to(recno);
}

// The message and clear_edits are judged separately. When the edits are not to be cleared, the
// typed texts stay for correction and the grid is not refilled.
void Tf_gxsjq::Button2Click() {
  const entry_outcome r = add_draw(ctx_, {e_qs->text_u8(), e_zh->text_u8(), e_spec->text_u8()});
  if (!r.message.empty()) get_dialogs().message(r.message);
  if (r.clear_edits) {
    e_qs->clear_text();
    e_zh->clear_text();
    e_spec->clear_text();
    fill_grid();
  }
}

// Borrows the shared dialog f_xgzh, fills it with prefill and lets take judge the three texts. The
// result is true only when the dialog ended with OK, and false when no dialog is set.
bool Tf_gxsjq::run_edit_dialog(const draw_entry_texts& prefill,
                               const std::function<std::string(const draw_entry_texts&)>& take) {
  if (!f_xgzh) return false;
  f_xgzh->setWindowTitle(modify_caption);
  // The masks follow the current kind, whichever kind the dialog last served.
  const tcpstyle& kind = ctx_.kind_table[ctx_.kind.index];
  f_xgzh->set_kind_rows(kind.main_group_name + ":", kind.special_group_name + ":");
  // The mask goes on before the text, so that the special numbers are entered under the current
  // kind's mask and not under one left from an earlier use.
  f_xgzh->e_spec->set_edit_mask(entry_mask(ctx_.kind.special_count));
  f_xgzh->e_qs->set_text_u8(prefill.issue);
  f_xgzh->e_zh->set_text_u8(prefill.main);
  f_xgzh->e_spec->set_text_u8(prefill.special);
  // Shown explicitly, so that the issue and special rows are there even if another use of the
  // dialog hid them.
  for (QWidget* w : std::initializer_list<QWidget*>{f_xgzh->l_qs, f_xgzh->e_qs, f_xgzh->l_spec, f_xgzh->e_spec})
    w->show();
  // take is captured by reference, which holds because the modal call returns before this method
  // does.
  const bool taken = f_xgzh->show_taking_modal([this, &take] {
                       return take({f_xgzh->e_qs->text_u8(), f_xgzh->e_zh->text_u8(), f_xgzh->e_spec->text_u8()});
                     }) == modal_result::ok;
  // Emptied however the dialog ended, so that its next user does not find this draw's texts.
  f_xgzh->e_qs->clear_text();
  f_xgzh->e_zh->clear_text();
  f_xgzh->e_spec->clear_text();
  return taken;
}

void Tf_gxsjq::b_modifyClick() {
  const int row = sg_sjk->row();
  t_s_dm& s = ctx_.draw_store;
  // Only a row that shows a record counts: the heading row, or the one left
  // selected in an empty grid, is no choice.
  if (row < 1 || row > s.count()) {
    get_dialogs().message(modify_no_row_message);
    return;
  }
  s.go_to(row);
  // Judged and saved while the dialog stands: a refused correction (another
  // draw's issue, a number twice) leaves the user in the dialog with what
  // was typed, to mend it or cancel.
  const bool saved = run_edit_dialog(draw_texts_of(ctx_, row), [this, row](const draw_entry_texts& t) {
    return modify_draw(ctx_, row, t).message;
  });
  // A cancelled correction changed nothing, so the grid and its selection are left alone.
  if (saved) fill_grid();
}

void Tf_gxsjq::b_deleteClick() {
  const int row = sg_sjk->row();
  // With 3 draws, rows 1 to 3 can be deleted. The row is tested before the question, so the user
  // is not asked about a deletion that cannot happen.
  if (row < 1 || row > ctx_.draw_store.count()) {
    get_dialogs().message(delete_no_row_message);
    return;
  }
  if (!get_dialogs().ask_yes_no(delete_question, delete_title)) return;
  delete_draw(ctx_, row);
  // Deleting can renumber the draws after this one, so the rows must be rebuilt before another is
  // chosen. The selection moves to the last record.
  fill_grid();
}

void Tf_gxsjq::Button4Click() {
  if (get_dialogs().ask(clear_question, clear_title, question_buttons::yes_no) == modal_result::no) return;
  clear_draws(ctx_);
  fill_grid();
}

void Tf_gxsjq::b_adddrClick(bool overwrite) {
  const std::optional<std::string> path = get_dialogs().open_file(
      {import_filter, overwrite ? overwrite_import_title : append_import_title, current_dir()});
  if (!path) return;
  // Asked before the file is read, because the answer decides how import_draw_file takes its
  // lines.
  const bool with_special = get_dialogs().ask_yes_no(import_special_question(ctx_), choice_title);
  const import_outcome r =
      import_draw_file(ctx_, *path, overwrite ? import_mode::overwrite : import_mode::append, with_special);
  // The grid shows the imported draws behind the box that tells what came in.
  fill_grid();
  // The report belongs to a saved import; otherwise the message is shown in its place.
  get_dialogs().message(r.saved ? r.report : r.message);
}

// Export leaves the draws as they are, so no refill follows.
void Tf_gxsjq::b_dcClick() {
  const std::optional<std::string> path = get_dialogs().save_file({export_filter, export_title, current_dir(), ".txt"});
  if (!path) return;
  const bool with_special = get_dialogs().ask_yes_no(export_special_question(ctx_), choice_title);
  export_draw_file(ctx_, *path, with_special);
}

// The banner and the update are callbacks that may be unset. Without run_web_update, r keeps its
// default value and web_update_report judges that.
void Tf_gxsjq::Button1Click() {
  if (show_wait_banner) show_wait_banner(web_update_banner_text);
  web_update_result r;
  try {
    if (run_web_update) r = run_web_update();
  } catch (...) {
    // An exception must not leave the banner standing. The grid is refilled too, so it matches the
    // store whatever the update had done by then, and the exception goes on to the caller.
    if (hide_wait_banner) hide_wait_banner();
    fill_grid();
    throw;
  }
  if (hide_wait_banner) hide_wait_banner();
  fill_grid();
  // The user pressed the button: what came of it is said, once the banner
  // that would cover the box is gone.
  if (const std::string report = web_update_report(ctx_, r); !report.empty()) get_dialogs().message(report);
}

void Tf_gxsjq::GroupBox2DblClick() { b_picadd->show(); }

// The pad form saves draws itself while it is open, so the grid is refilled whatever result it
// closes with. Only its issue is cleared here beforehand.
void Tf_gxsjq::b_picaddClick() {
  if (!f_addsj) return;
  f_addsj->e_qs->clear_text();
  f_addsj->setWindowTitle(pad_add_caption);
  f_addsj->show_modal();
  fill_grid();
}

}  // namespace tesmira
