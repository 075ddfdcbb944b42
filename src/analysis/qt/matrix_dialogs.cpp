/*
 * Provides the dialog for designing a number matrix and the one that asks where to save it. The
 * first keeps a fixed 10 by 10 grid of boxes and shows only the top left part that the two size
 * boxes ask for; every size change runs resize_matrix, which empties the hidden cells and lays the
 * window out again. After OK the caller takes the result through design(), which reads just the
 * visible part. The second dialog only offers its choices and leaves the saving to the caller.
 */
#include "analysis/qt/matrix_dialogs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include "platform/conversion.h"
#include "platform/gbk.h"
#include "platform/qt/control_rows.h"
#include "platform/qt/named.h"

namespace tesmira {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

constexpr int cell_pitch_x = 60;
constexpr int cell_pitch_y = 35;

combo_box* size_box(QWidget* parent, const char* name) {
  auto* c = named(new combo_box(parent, false), name);
  for (int i = 1; i <= 10; ++i) c->add_item_u8(std::to_string(i));
  c->set_text_u8("6");
  return c;
}

// The clamp keeps the size within the 10 by 10 array of cells that resize_matrix and design index.
int box_number(const combo_box* c) { return std::clamp(to_int(c->text_u8()), 1, 10); }

}  // namespace

Tf_jzset::Tf_jzset(dialogs& d, QWidget* parent) : form(d, parent, Qt::Dialog) {
  setObjectName("f_jzset");
  setWindowTitle(u8("矩阵设置"));
  panel = named(new QWidget(this), "Panel1");
  // A hundred boxes of a hundred and one values each, made at every start:
  // one insertion per box, not ten thousand.
  QStringList values{u8("空")};
  // Index 0 is the empty entry, so value v sits at index v + 1: 7 is written "07" and has index 8.
  for (int v = 0; v <= matrix_value_max; ++v) values.append(QString::asprintf("%02d", v));
  for (int j = 0; j < 10; ++j) {
    for (int i = 0; i < 10; ++i) {
      auto* c = named(new combo_box(panel, false), "cb_jz_" + std::to_string(j) + "_" + std::to_string(i));
      c->addItems(values);
      c->set_item_index(0);
      c->setGeometry(i * cell_pitch_x + 2, j * cell_pitch_y + 2, 50, 25);
      // The first index is the row and the second the column, as in the object name.
      cells[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = c;
    }
  }
  group = named(new QGroupBox(this), "GroupBox1");
  cb_jz_c = size_box(group, "cb_jz_c");
  cb_jz_r = size_box(group, "cb_jz_r");
  e_qm = named(new edit(group), "e_qm");
  b_reset = named(new button(u8("重置"), group), "b_reset");
  // close_with_results is not called on this pair, because OK must check the name before it may
  // set a result.
  const ok_cancel_row ok_cancel = make_ok_cancel(group);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;
  auto* row = new QHBoxLayout(group);
  row->addWidget(cb_jz_c);
  row->addWidget(new QLabel(u8("列  X"), group));
  row->addWidget(cb_jz_r);
  row->addWidget(new QLabel(u8("行"), group));
  row->addSpacing(12);
  row->addWidget(new QLabel(u8("名称："), group));
  row->addWidget(e_qm, 1);
  row->addWidget(b_reset);
  ok_cancel.add_to(row);
  set_default_button(b_ok);
  // The name is the first line of a GBK matrix file and a line of
  // hnssort.txt: one GBK cannot hold is refused, the dialog stays open.
  b_ok->on_click = [this] {
    if (const std::string fault = outside_gbk_message("矩阵名称", e_qm->text_u8()); !fault.empty()) {
      get_dialogs().message(fault);
      e_qm->setFocus();
      return;
    }
    set_modal_result(modal_result::ok);
  };
  bind_modal_button(b_cancel, modal_result::cancel);
  b_reset->on_click = [this] { b_resetClick(); };
  cb_jz_c->on_change = [this] { resize_matrix(); };
  cb_jz_r->on_change = [this] { resize_matrix(); };
  on_show = [this] { resize_matrix(); };
  // Runs last, since it needs all the cells and the size hint of the filled group.
  resize_matrix();
}

void Tf_jzset::resize_matrix() {
  const int cols = box_number(cb_jz_c);
  const int rows = box_number(cb_jz_r);
  for (int j = 0; j < 10; ++j) {
    for (int i = 0; i < 10; ++i) {
      combo_box* c = cells[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
      const bool inside = i < cols && j < rows;
      // A cell that drops out of the matrix loses its value, so making the matrix larger again
      // brings it back empty.
      if (!inside) c->set_item_index(0);
      c->setVisible(inside);
    }
  }
  // The pitch times the count, less part of the last gap. For 6 columns this is 354: the last box
  // starts at 302 and ends at 352, which leaves the same margin of 2 as on the left. The height
  // works alike, 204 for 6 rows.
  const int pw = cols * cell_pitch_x - 6;
  const int ph = rows * cell_pitch_y - 6;
  // The wider of grid and button group decides, with 10 on either side; a narrow grid is centred
  // above the group by the next line.
  const int width = std::max(pw + 20, group->sizeHint().width() + 20);
  panel->setGeometry((width - pw) / 2, 10, pw, ph);
  group->setGeometry(10, 10 + ph + 10, width - 20, group->sizeHint().height());
  setFixedSize(width, group->geometry().bottom() + 10);
}

// texts holds d.rows rows of d.columns entries each, and an unset cell comes through as the text
// of the empty entry, not as an empty string.
matrix_design Tf_jzset::design() const {
  matrix_design d;
  d.name = e_qm->text_u8();
  d.columns = box_number(cb_jz_c);
  d.rows = box_number(cb_jz_r);
  for (int j = 0; j < d.rows; ++j) {
    std::vector<std::string> row;
    for (int i = 0; i < d.columns; ++i) row.push_back(cells[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]->text_u8());
    d.texts.push_back(row);
  }
  return d;
}

// Empties the cells only; the matrix size and the name stay.
void Tf_jzset::b_resetClick() {
  for (auto& row : cells)
    for (combo_box* c : row) c->set_item_index(0);
}

Tf_hns_save::Tf_hns_save(dialogs& d, QWidget* parent) : form(d, parent, Qt::Dialog) {
  setObjectName("f_hns_save");
  setWindowTitle(u8("保存"));
  rb_1 = named(new radio_button(u8("存储为内置行列式"), this), "rb_1");
  rb_2 = named(new radio_button(u8("另存为"), this), "rb_2");
  rb_3 = named(new radio_button(u8("暂时不保存"), this), "rb_3");
  cb_sort = named(new combo_box(this, false), "cb_sort");
  static const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  for (const char* n : numerals) cb_sort->add_item_u8(std::string("内置行列式") + n);
  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;
  // A button group is exclusive by default, so checking one of the three clears the others.
  auto* group = new QButtonGroup(this);
  for (radio_button* r : {rb_1, rb_2, rb_3}) group->addButton(r);
  auto* layout = new QVBoxLayout(this);
  auto* first = new QHBoxLayout;
  first->addWidget(rb_1);
  first->addWidget(cb_sort, 1);
  layout->addLayout(first);
  layout->addWidget(rb_2);
  layout->addWidget(rb_3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_cancel.add_to(buttons);
  layout->addLayout(buttons);
  bind_modal_button(b_ok, modal_result::ok);
  bind_modal_button(b_cancel, modal_result::cancel);
  // Each show starts again from the first choice and the first slot, so nothing carries over from
  // an earlier use of the dialog.
  on_show = [this] {
    cb_sort->set_item_index(0);
    rb_1->set_checked(true);
  };
  rb_1->set_checked(true);
}

}  // namespace tesmira
