/*
 * Lays out a small modal dialog whose list is rebuilt through the on_show hook set in the
 * constructor, and whose text is handed back only when the dialog closes with OK.
 */
#include "shell/qt/tf_qh.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "shell/draw_maintenance.h"

namespace tesmira {

Tf_qh::Tf_qh(app_context& ctx, dialogs& d) : form(d, nullptr, Qt::Dialog), ctx_(ctx) {
  setObjectName("f_qh");
  setWindowTitle("选择期号");
  Label1 = new QLabel("期号", this);
  Label1->setObjectName("Label1");
  cb_qh = new combo_box(this, true);
  cb_qh->setObjectName("cb_qh");
  cb_qh->setMinimumWidth(120);
  b_ok = new button("确定", this);
  b_ok->setObjectName("b_ok");
  bind_modal_button(b_ok, modal_result::ok);
  auto* row = new QHBoxLayout;
  row->addWidget(Label1);
  row->addWidget(cb_qh, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(b_ok, 0, Qt::AlignRight);
  resize(260, 100);
  on_show = [this] { FormShow(); };
}

void Tf_qh::FormShow() {
  // Filled anew at every showing: the history may have changed since.
  cb_qh->clear();
  for (const std::string& issue : picker_issues(ctx_)) cb_qh->add_item_u8(issue);
  if (cb_qh->count() > 0) cb_qh->set_item_index(cb_qh->count() - 1);
  else cb_qh->set_text_u8("");
}

// The text comes back unchecked: it is empty when the history is empty and nothing was typed, and
// typed text may match no issue, so the caller has to look it up.
std::optional<std::string> Tf_qh::ask_issue() {
  if (show_modal() != modal_result::ok) return std::nullopt;
  return cb_qh->currentText().toStdString();
}

}  // namespace tesmira
