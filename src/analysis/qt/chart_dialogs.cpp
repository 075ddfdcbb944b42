/*
 * Builds two modal forms and turns what their controls hold into settings of a trend_window. Each
 * constructor creates the controls, sets the starting choices and wires the closing buttons; the
 * forms write nothing to a chart until the caller runs apply_to. The range boxes of the second
 * form start empty, so fill_issues has to run before a range can be picked, and the order in which
 * it adds the issues is what lets apply_to turn a list index into a record number.
 */
#include "analysis/qt/chart_dialogs.h"

#include <string>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/conversion.h"
#include "platform/qt/control_rows.h"
#include "platform/qt/control_label.h"
#include "platform/qt/named.h"

namespace tesmira {

namespace {

// 确定 and 取消 at the right of a row of their own.
QHBoxLayout* button_row(const ok_cancel_row& buttons) {
  // The row has no parent here; the dialog's layout takes it over when the caller passes it to
  // addLayout.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  buttons.add_to(row);
  return row;
}

}  // namespace

// --- Tf_largerset ---------------------------------------------------------------

Tf_largerset::Tf_largerset(dialogs& d, QWidget* parent) : form(d, parent, Qt::Dialog) {
  setObjectName("f_largerset");
  setWindowTitle(QString::fromUtf8("设置"));
  Label1 = named(new QLabel(QString::fromUtf8("一页最多显示的记录数："), this), "Label1");
  ComboBox1 = named(new combo_box(this), "ComboBox1");
  for (int i = 1; i <= 500; ++i) ComboBox1->add_item_u8(std::to_string(i));
  // A starting value only: apply_to reads the box's text, not its index.
  ComboBox1->set_text_u8("60");
  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  ok_cancel.close_with_results();
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;

  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(Label1);
  row->addWidget(ComboBox1);
  layout->addLayout(row);
  layout->addLayout(button_row(ok_cancel));
}

// The text is converted before set_points_shown is called, so a conversion error leaves the window
// untouched. The result of the range test is passed straight back for the caller to act on.
bool Tf_largerset::apply_to(trend_window& window, std::int32_t last) const {
  return window.set_points_shown(control_int(ComboBox1, ComboBox1->text_u8()), last);
}

// --- Tf_zsdset ------------------------------------------------------------------

Tf_zsdset::Tf_zsdset(dialogs& d, QWidget* parent) : form(d, parent, Qt::Dialog) {
  setObjectName("f_zsdset");
  setWindowTitle(QString::fromUtf8("图表属性设置"));

  GroupBox1 = named(new QGroupBox(QString::fromUtf8("图表属性"), this), "GroupBox1");
  cb_web = named(new check_box(QString::fromUtf8("网格"), GroupBox1), "cb_web");
  cb_mousecatch = named(new check_box(QString::fromUtf8("鼠标跟踪"), GroupBox1), "cb_mousecatch");
  cb_signal = named(new check_box(QString::fromUtf8("标识"), GroupBox1), "cb_signal");
  // Hidden from the user, but apply_to still copies its checked state to mouse_tracking.
  cb_mousecatch->setVisible(false);
  {
    auto* l = new QHBoxLayout(GroupBox1);
    l->addWidget(cb_web);
    l->addWidget(cb_mousecatch);
    l->addWidget(cb_signal);
    l->addStretch(1);
  }

  // Qt radio buttons exclude one another within one parent, so the range choice in this box and
  // the display mode in GroupBox3 stay independent.
  GroupBox2 = named(new QGroupBox(QString::fromUtf8("统计范围"), this), "GroupBox2");
  rb_all = named(new radio_button(QString::fromUtf8("全部记录"), GroupBox2), "rb_all");
  rb_show = named(new radio_button(QString::fromUtf8("当前显示的记录"), GroupBox2), "rb_show");
  rb_setfw = named(new radio_button(QString::fromUtf8("设定范围"), GroupBox2), "rb_setfw");
  cb_fxtj_from = named(new combo_box(GroupBox2, false), "cb_fxtj_from");
  Label1 = named(new QLabel(QString::fromUtf8("<=统计区域<="), GroupBox2), "Label1");
  cb_fxtj_to = named(new combo_box(GroupBox2, false), "cb_fxtj_to");
  rb_all->set_checked(true);
  {
    auto* l = new QGridLayout(GroupBox2);
    l->addWidget(rb_all, 0, 0);
    l->addWidget(rb_show, 0, 1);
    l->addWidget(rb_setfw, 1, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(cb_fxtj_from);
    range->addWidget(Label1);
    range->addWidget(cb_fxtj_to);
    l->addLayout(range, 1, 1);
  }

  GroupBox3 = named(new QGroupBox(QString::fromUtf8("显示模式"), this), "GroupBox3");
  rb_cgxs = named(new radio_button(QString::fromUtf8("常规显示"), GroupBox3), "rb_cgxs");
  rb_jcxs = named(new radio_button(QString::fromUtf8("紧凑显示"), GroupBox3), "rb_jcxs");
  rb_y_max = named(new radio_button(QString::fromUtf8("限制y轴最大值"), GroupBox3), "rb_y_max");
  cb_y_max = named(new combo_box(GroupBox3), "cb_y_max");
  for (const char* item : {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "120", "150", "200", "250",
                           "300", "350", "400", "500", "600", "700", "800", "900", "1000"})
    cb_y_max->add_item_u8(item);
  cb_y_max->set_text_u8("100");
  // Set by hand to match the starting choice below, since the click handlers are attached only
  // afterwards and do not run for it.
  cb_y_max->setEnabled(false);
  rb_cgxs->set_checked(true);
  rb_y_max->on_click = guard([this] { rb_y_maxClick(); });
  rb_cgxs->on_click = guard([this] { rb_cgxsClick(); });
  rb_jcxs->on_click = guard([this] { rb_jcxsClick(); });
  {
    auto* l = new QHBoxLayout(GroupBox3);
    l->addWidget(rb_cgxs);
    l->addWidget(rb_jcxs);
    l->addWidget(rb_y_max);
    l->addWidget(cb_y_max);
  }

  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  ok_cancel.close_with_results();
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  layout->addWidget(GroupBox3);
  layout->addLayout(button_row(ok_cancel));
}

// The limit box is usable only while its own mode is chosen, so each of the three modes has to set
// the enabled state; a new mode would need a handler too.
void Tf_zsdset::rb_y_maxClick() { cb_y_max->setEnabled(true); }
void Tf_zsdset::rb_cgxsClick() { cb_y_max->setEnabled(false); }
void Tf_zsdset::rb_jcxsClick() { cb_y_max->setEnabled(false); }

// Clearing first lets the lists be filled again without duplicates. Record n lands at index n - 1
// in both boxes, and apply_to depends on that, so no record may be skipped or reordered here.
void Tf_zsdset::fill_issues(const t_s_dm& store) {
  cb_fxtj_from->clear();
  cb_fxtj_to->clear();
  for (int n = 1; n <= store.count(); ++n) {
    const std::string issue = std::to_string(store.record(n)[0]);
    cb_fxtj_from->add_item_u8(issue);
    cb_fxtj_to->add_item_u8(issue);
  }
}

void Tf_zsdset::apply_to(trend_window& chart) const {
  // Mode 0 is the normal display and also what remains when neither of the other two buttons is
  // checked.
  std::uint8_t y_mode = 0;
  if (rb_jcxs->checked()) y_mode = 1;
  if (rb_y_max->checked()) y_mode = 2;
  // Converted first, so that a bad text leaves the chart as it was.
  const std::int32_t y_limit = y_mode == 2 ? control_int(cb_y_max, cb_y_max->text_u8()) : chart.y_limit;

  chart.grid = cb_web->checked();
  chart.mouse_tracking = cb_mousecatch->checked();
  chart.value_labels = cb_signal->checked();
  // 2 is a set range, 1 the records now shown, 0 all records.
  chart.statistics_range = rb_setfw->checked() ? 2 : rb_show->checked() ? 1 : 0;
  if (chart.statistics_range == 2) {
    // Turns the 0-based list index into a 1-based record number: the third issue has index 2 and
    // gives record 3. In the other two range modes the earlier bounds are kept.
    chart.statistics_from = cb_fxtj_from->item_index() + 1;
    chart.statistics_to = cb_fxtj_to->item_index() + 1;
  }
  chart.y_mode = y_mode;
  chart.y_limit = y_limit;
}

}  // namespace tesmira
