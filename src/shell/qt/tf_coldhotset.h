#pragma once
// 冷热号设置 (f_coldhotset): one set of cold/warm/hot thresholds, for the
// main numbers or the special numbers.

#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "shell/coldhot_settings.h"

namespace tesmira {

struct app_context;
class settings_store;

class Tf_coldhotset : public form {
  Q_OBJECT
 public:
  Tf_coldhotset(app_context& ctx, dialogs& d, settings_store& settings);

  edit* e_qsfield;
  edit* e_cold;
  edit* e_hot;
  button* b_ok;
  button* b_cancel;

  void b_okClick();

  // The callers' order: the zone's values as coldhot_offered gives them
  // into the edits, shown modally, and on OK stored in ctx.coldhot and the
  // settings (those changed in the dialog). True when
  // new values were taken, also when the settings file could not be
  // written (the box says they hold for this run only).
  bool edit_settings(coldhot_zone zone);

 private:
  coldhot_texts texts() const;
  app_context& ctx_;
  settings_store& settings_;
};

}  // namespace tesmira
