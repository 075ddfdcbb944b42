/*
 * Shows ten lines of text in a modal box and hands the edited lines back only after all ten were
 * accepted. edit_lines fills the boxes, waits in show_modal and then reads the boxes again. In
 * between, the confirm handler checks each line and sets the ok result only if none was refused.
 * Index i of e_tyd means line i + 1 throughout, wherever the box stands on screen.
 */
#include "indicators/qt/tf_tyzsd_modify.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/gbk.h"
#include "platform/qt/desktop.h"

namespace tesmira {

namespace {

constexpr const char* row_labels[10] = {"第一行：", "第二行：", "第三行：", "第四行：", "第五行：",
                                        "第六行：", "第七行：", "第八行：", "第九行：", "第十行："};

}  // namespace

Tf_tyzsd_modify::Tf_tyzsd_modify(dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName("f_tyzsd_modify");
  setWindowTitle(QString::fromUtf8("田野走势图修改"));
  auto* grid = new QGridLayout(this);
  // Line 10 at the top, line 1 at the bottom.
  for (int i = 9; i >= 0; --i) {
    const int row = 9 - i;
    auto* label = new QLabel(QString::fromUtf8(row_labels[i]), this);
    label->setObjectName(QString("Label%1").arg(i + 1));
    auto* e = new edit(this);
    e->setObjectName(QString("e_tyd_%1").arg(i + 1));
    e->setFixedWidth(600);
    grid->addWidget(label, row, 0);
    grid->addWidget(e, row, 1);
    // Stored by line index, not by grid row: i = 9 sits in row 0 yet stays e_tyd[9], so edit_lines
    // can copy index by index.
    e_tyd[static_cast<std::size_t>(i)] = e;
  }
  auto* buttons = new QHBoxLayout;
  b_tyd_modify = new button(QString::fromUtf8("确认修改"), this);
  b_tyd_modify->setObjectName("b_tyd_modify");
  set_default_button(b_tyd_modify);
  // The lines go to a GBK file: one it cannot hold is refused, naming the
  // character, and the dialog stays open with what was typed.
  b_tyd_modify->on_click = [this] {
    for (std::size_t i = 0; i < e_tyd.size(); ++i) {
      const std::string label = row_labels[i];
      // The full-width colon takes three bytes in UTF-8, so its own size is cut off, not 1: the 12
      // bytes of "第一行：" become the 9 of "第一行".
      const std::string fault = outside_gbk_message(label.substr(0, label.size() - std::string("：").size()),
                                                    e_tyd[i]->text_u8());
      if (!fault.empty()) {
        get_dialogs().message(fault);
        e_tyd[i]->setFocus();
        return;
      }
    }
    set_modal_result(modal_result::ok);
  };
  b_cancel = new button(QString::fromUtf8("取消"), this);
  b_cancel->setObjectName("b_cancel");
  b_cancel->set_modal_result(modal_result::cancel);
  buttons->addStretch(1);
  buttons->addWidget(b_tyd_modify);
  buttons->addWidget(b_cancel);
  buttons->addStretch(1);
  grid->addLayout(buttons, 10, 0, 1, 2);
  // Measured after the button row has joined the grid; taken earlier, the fixed size would leave
  // no room for it.
  setFixedSize(sizeHint());
  // By the frame, once shown: a hidden window has none to centre by.
  on_show = [this] { place_centred(free_screen_area(*this)); };
}

std::optional<std::array<std::string, 10>> Tf_tyzsd_modify::edit_lines(const std::array<std::string, 10>& lines) {
  // All ten boxes are overwritten on each call, so text left from a cancelled session does not
  // come back.
  for (std::size_t i = 0; i < lines.size(); ++i) e_tyd[i]->set_text_u8(lines[i]);
  if (show_modal() != modal_result::ok) return std::nullopt;
  std::array<std::string, 10> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = e_tyd[i]->text_u8();
  return out;
}

}  // namespace tesmira
