#pragma once
// The two settings dialogs of the indicator trend: Tf_largerset asks how
// many points its charts show, Tf_zsdset edits their display and statistics
// settings. Both are shown modally; the page reads them after 确定 through
// apply_to, which maps the controls onto the charts' shared window.

#include <QGroupBox>
#include <QLabel>

#include "core/draw_store.h"
#include "analysis/indicator_trend.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

class Tf_largerset : public form {
  Q_OBJECT

 public:
  explicit Tf_largerset(dialogs& d, QWidget* parent = nullptr);

  // The typed count becomes the count of points shown when it is above 1
  // and not above `last` (the right edge stays); false when it is outside.
  // A text that is no integer raises conversion_error.
  bool apply_to(trend_window& window, std::int32_t last) const;

  QLabel* Label1;
  combo_box* ComboBox1;
  button* b_ok;
  button* b_cancel;
};

class Tf_zsdset : public form {
  Q_OBJECT

 public:
  explicit Tf_zsdset(dialogs& d, QWidget* parent = nullptr);

  // Fills both range boxes with every issue of the store, first to last.
  void fill_issues(const t_s_dm& store);
  // Grid, mouse tracking, value labels, statistics range and its bounds, y
  // mode and (in mode 2) the y limit. A y limit that is no integer raises
  // conversion_error before any field changes.
  void apply_to(trend_window& chart) const;

  void rb_y_maxClick();
  void rb_cgxsClick();
  void rb_jcxsClick();

  QGroupBox* GroupBox1;
  check_box* cb_web;
  check_box* cb_mousecatch;
  check_box* cb_signal;
  QGroupBox* GroupBox2;
  radio_button* rb_all;
  radio_button* rb_show;
  radio_button* rb_setfw;
  combo_box* cb_fxtj_from;
  QLabel* Label1;
  combo_box* cb_fxtj_to;
  QGroupBox* GroupBox3;
  radio_button* rb_cgxs;
  radio_button* rb_jcxs;
  radio_button* rb_y_max;
  combo_box* cb_y_max;
  button* b_ok;
  button* b_cancel;
};

}  // namespace tesmira
