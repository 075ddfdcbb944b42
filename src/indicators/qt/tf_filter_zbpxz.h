#pragma once
// The dialog 过滤设置 (f_filter_zbpxz) of the 信号图 tab: which rise/fall,
// parity and prime rules thin the range, the range itself, 是否容错, and the
// zone the condition goes to.

#include <cstdint>

#include <QGroupBox>

#include "indicators/signal_chart.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/masked_edit.h"

namespace tesmira {

struct app_context;

class Tf_filter_zbpxz : public form {
  Q_OBJECT
 public:
  Tf_filter_zbpxz(app_context& ctx, dialogs& d);

  // 0 main zone, else the kind's special count (1 blue, 2 secondary).
  std::uint8_t export_target = 0;

  check_box *cb_updown, *cb_jo, *cb_zh, *cb_rc;
  radio_button *rb_up, *rb_down, *rb_js, *rb_os, *rb_zs, *rb_hs;
  masked_edit *me_qzfwfrom, *me_qzfwto;
  button *b_zqgl, *b_fqgl, *b_cancel;

  void FormShow();
  void cb_updownClick();
  void cb_joClick();
  void cb_zhClick();
  void b_zqglClick();
  void b_fqglClick();

  // The rules as the boxes stand.
  signal_filter_rules rules() const;

 private:
  app_context& ctx_;
};

}  // namespace tesmira
