/*
 * Asks for one formula and its name in a modal dialog and returns both trimmed, or nothing if it
 * ends otherwise than by 确定. ask() fills the edits and waits in show_modal(); meanwhile
 * b_fzsrClick() may replace the formula and b_okClick() checks both texts. Only when both pass is
 * modal_result::ok set, which ask() tests before it reads the edits. Checking and returning trim
 * in the same way, so the caller gets exactly the texts that were checked.
 */
#include "indicators/qt/tf_addselfzb.h"
#include "platform/qt/control_rows.h"
#include "platform/conversion.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/app_context.h"
#include "core/formula.h"
#include "indicators/custom_indicators.h"

namespace tesmira {

Tf_addselfzb::Tf_addselfzb(app_context& ctx, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ctx_(ctx) {
  setObjectName("f_addselfzb");
  setWindowTitle(QString::fromUtf8("添加自定义指标"));
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel(QString::fromUtf8("自定义指标公式："), this);
  Label1->setObjectName("Label1");
  Edit1 = new edit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setMinimumWidth(360);
  b_fzsr = new button(QString::fromUtf8("辅助输入"), this);
  b_fzsr->setObjectName("b_fzsr");
  Label2 = new QLabel(QString::fromUtf8("自定义指标命名："), this);
  Label2->setObjectName("Label2");
  Edit2 = new edit(this);
  Edit2->setObjectName("Edit2");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(b_fzsr, 0, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;
  ok_cancel.add_to(row);
  grid->addLayout(row, 2, 0, 1, 3);
  b_fzsr->on_click = [this] { b_fzsrClick(); };
  // 确定 goes through a handler because it must be able to refuse; 取消 needs no check and is bound
  // straight to its result.
  b_ok->on_click = [this] { b_okClick(); };
  bind_modal_button(b_cancel, modal_result::cancel);
}

std::optional<std::pair<std::string, std::string>> Tf_addselfzb::ask(const std::string& caption,
                                                                    const std::string& formula,
                                                                    const std::string& name) {
  setWindowTitle(QString::fromStdString(caption));
  Edit1->set_text_u8(formula);
  Edit2->set_text_u8(name);
  if (show_modal() != modal_result::ok) return std::nullopt;
  return std::make_pair(trimmed(Edit1->text_u8()), trimmed(Edit2->text_u8()));
}

void Tf_addselfzb::b_fzsrClick() {
  // Calling an empty std::function throws, so the button does nothing until the callback is set. A
  // callback that returns nothing leaves the typed formula alone.
  if (!input_formula) return;
  if (auto f = input_formula()) Edit1->set_text_u8(trimmed(*f));
}

void Tf_addselfzb::b_okClick() {
  // gs_check shows its own message; the dialog then stays open.
  if (!gs_check(ctx_, trimmed(Edit1->text_u8()))) return;
  // An empty fault means the name is accepted. The name is checked only after the formula passed,
  // so the user sees one message at a time.
  if (const std::string fault = custom_indicator_name_fault(trimmed(Edit2->text_u8())); !fault.empty()) {
    get_dialogs().message(fault);
    return;
  }
  set_modal_result(modal_result::ok);
}

}  // namespace tesmira
