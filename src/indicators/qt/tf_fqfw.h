#pragma once
// The dialog f_fqfw 取值范围及分区: lists how the analysed value range splits
// into zones, for the counts 2 .. 15 or for one chosen count, and lets the
// user change the range. Whatever range it holds when it closes becomes the
// analysis window's range.

#include <cstdint>
#include <utility>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/masked_edit.h"

namespace tesmira {

class Tf_fqfw : public form {
  Q_OBJECT
 public:
  explicit Tf_fqfw(dialogs& d);

  // The range as last applied.
  std::int32_t range_from = 0;
  std::int32_t range_to = 0;

  // The opener's steps: the boxes and the applied range take the window's
  // range, the dialog shows modally, and its range comes back. The applied
  // range starts as the window's own, so an 应用 that fails on a range the
  // boxes cannot hold leaves the window's range, never an earlier one.
  std::pair<std::int32_t, std::int32_t> pick_range(std::int32_t low, std::int32_t high);

  void FormShow();
  // 应用 (also the click of both radio buttons and of the count list). A box
  // that is no number ends it with the conversion box and changes neither bound.
  void b_applyClick();

  memo* Memo1;
  masked_edit *me_zbqzfrom, *me_zbqzto;
  button *b_apply, *b_close;
  radio_button *rb_regu_fq, *rb_zd_fq;
  combo_box* cb_zd_fq;
};

}  // namespace tesmira
