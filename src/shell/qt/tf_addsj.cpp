/*
 * Runs a dialog in which a draw is entered by clicking numbers on a pad, then added under an issue
 * number. The choices live in entry_, which showing the dialog builds anew for the current kind.
 * Clicks and resets change entry_ first and then call refresh, which derives the pad colours,
 * enabled states and slot texts from it. Adding hands the issue text and entry_ to add_pad_draw,
 * and the dialog ends with ok only when the draw was saved.
 */
#include "shell/qt/tf_addsj.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/kinds.h"

namespace tesmira {

void pad_label::enterEvent(QEnterEvent*) {
  if (on_enter) on_enter();
}
void pad_label::leaveEvent(QEvent*) {
  if (on_leave) on_leave();
}
void pad_label::mousePressEvent(QMouseEvent*) {
  if (on_click) run_guarded(this, on_click);
}

namespace {
// A cell of 30 at a pitch of 35 leaves a gap of 5 pixels between neighbours.
constexpr int cell = 30;
constexpr int pitch = 35;
constexpr int per_row = 10;
}  // namespace

Tf_addsj::Tf_addsj(app_context& ctx, dialogs& d) : form(d, nullptr, Qt::Dialog), ctx_(ctx) {
  setObjectName("f_addsj");
  setWindowTitle("添加数据");
  Label1 = new QLabel("请在下面的数字中选择开奖号", this);
  Label1->setObjectName("Label1");
  pad = new QWidget(this);
  pad->setObjectName("pad");
  Label2 = new QLabel("已选择好的号码", this);
  Label2->setObjectName("Label2");
  slot_row = new QWidget(this);
  slot_row->setObjectName("slot_row");
  Label3 = new QLabel("期数:", this);
  Label3->setObjectName("Label3");
  e_qs = new masked_edit(issue_mask, this);
  e_qs->setObjectName("e_qs");
  b_add = new button("添加", this);
  b_add->setObjectName("b_add");
  b_reset = new button("重置", this);
  b_reset->setObjectName("b_reset");
  b_cancel = new button("取消", this);
  b_cancel->setObjectName("b_cancel");
  bind_modal_button(b_cancel, modal_result::cancel);

  // Every label is made once and starts hidden; FormShow then shows just those in the current
  // range. The array index is the number itself, so numbers[7] shows 07.
  for (int n = 0; n < pad_labels; ++n) {
    auto* l = new pad_label(pad);
    l->setObjectName(QString::fromStdString("pad_" + num_two_digits(n)));
    l->setText(QString::fromStdString(num_two_digits(n)));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(0, 0, cell, cell);
    l->hide();
    l->on_enter = [this, n] {
      // Tests the colour last painted, so a chosen number does not take the hover mark. Qt still
      // sends enter events to disabled labels, which is why refresh also asks whether the number
      // is open before using the hover colour.
      if (pad_colours_[static_cast<std::size_t>(n)] == pad_normal_colour) {
        hovered_ = n;
        refresh();
      }
    };
    l->on_leave = [this, n] {
      // Clears the mark only while it still belongs to this label, so a leave cannot wipe the
      // highlight of another one.
      if (hovered_ == n) {
        hovered_ = -1;
        refresh();
      }
    };
    l->on_click = [this, n] { number_click(n); };
    numbers[static_cast<std::size_t>(n)] = l;
  }
  for (int k = 0; k < slot_labels; ++k) {
    auto* l = new QLabel(slot_row);
    l->setObjectName(QString::fromStdString("slot_" + std::to_string(k + 1)));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(0, 0, cell, cell);
    l->hide();
    slot_boxes[static_cast<std::size_t>(k)] = l;
  }

  auto* issue_row = new QHBoxLayout;
  issue_row->addWidget(Label3);
  issue_row->addWidget(e_qs);
  issue_row->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(b_add);
  buttons->addWidget(b_reset);
  buttons->addWidget(b_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(pad);
  layout->addWidget(Label2);
  layout->addWidget(slot_row);
  layout->addLayout(issue_row);
  layout->addLayout(buttons);

  b_reset->on_click = [this] { b_resetClick(); };
  b_add->on_click = [this] { b_addClick(); };
  on_show = [this] { FormShow(); };
}

void Tf_addsj::FormShow() {
  // The kind may have changed since the last showing: the pad follows its ranges.
  entry_.emplace(ctx_);
  for (pad_label* l : numbers) l->hide();
  const int low = entry_->pad_low();
  // Row a and column b count from 1. With low 1, i = 12 is number 13 in row 2, column 3, placed at
  // x = 105 - 33 = 72 and y = 70 - 33 = 37.
  for (int i = 0; i < entry_->pad_size(); ++i) {
    const int a = i / per_row + 1, b = i % per_row + 1;
    pad_label* l = numbers[static_cast<std::size_t>(low + i)];
    l->move(pitch * b - 33, pitch * a - 33);
    l->show();
  }
  // Rounds up so that a part-filled last row gets its height: 33 numbers need (33 + 9) / 10 = 4
  // rows, which makes the pad 349 by 139.
  const int rows = (entry_->pad_size() + per_row - 1) / per_row;
  pad->setFixedSize(pitch * per_row - 1, pitch * rows - 1);
  b_resetClick();
}

void Tf_addsj::b_resetClick() {
  // Lets a reset work before the first showing, when no entry exists yet.
  if (!entry_) entry_.emplace(ctx_);
  entry_->reset();
  hovered_ = -1;
  const int n = entry_->slot_count();
  // Walks all the slot labels, not just the n in use, so slots left over from a kind with more of
  // them are hidden. With a main_count of 6, k = 0 to 5 get the main colour and later ones the
  // special colour.
  for (int k = 0; k < slot_labels; ++k) {
    QLabel* l = slot_boxes[static_cast<std::size_t>(k)];
    l->clear();
    l->setVisible(k < n);
    l->move(pitch * (k + 1) - 33, 2);
    paint(l, k < entry_->main_count() ? slot_main_colour : slot_special_colour);
  }
  // Without slots the formula gives -1, so the width is held at 1 or more.
  slot_row->setFixedSize(std::max(pitch * n - 1, 1), 34);
  refresh();
}

void Tf_addsj::number_click(int d) {
  // A click that the entry refuses changes nothing on screen.
  if (!entry_ || !entry_->click(d)) return;
  // A number still open after the click goes back to the normal colour until the pointer enters it
  // again.
  hovered_ = -1;
  refresh();
}

void Tf_addsj::b_addClick() {
  if (!entry_) return;
  const entry_outcome r = add_pad_draw(ctx_, e_qs->text_u8(), *entry_);
  // The message is shown whether or not the draw was saved. Unless it was saved, the dialog stays
  // open with its choices kept.
  if (!r.message.empty()) get_dialogs().message(r.message);
  if (r.saved) set_modal_result(modal_result::ok);
}

void Tf_addsj::refresh() {
  for (int d = 0; d < pad_labels; ++d) {
    pad_label* l = numbers[static_cast<std::size_t>(d)];
    const bool chosen = entry_ && entry_->chosen_now(d);
    const bool open = entry_ && entry_->can_choose(d);
    // Chosen wins over hovered, and hovered counts only for an open number. The result is stored
    // because the enter handler reads it.
    const color c = chosen ? pad_selected_colour : (open && hovered_ == d ? pad_hover_colour : pad_normal_colour);
    pad_colours_[static_cast<std::size_t>(d)] = c;
    // Chosen numbers stay enabled even when they cannot be chosen again, since a disabled label
    // would receive no mouse press.
    l->setEnabled(open || chosen);
    paint(l, c);
  }
  // Slots count from 1 in the entry but from 0 in the array.
  for (int k = 0; k < slot_labels; ++k)
    slot_boxes[static_cast<std::size_t>(k)]->setText(
        QString::fromStdString(entry_ ? entry_->slot_text(k + 1) : std::string()));
}

void Tf_addsj::paint(QLabel* l, color c) {
  l->setStyleSheet(QString("background-color: rgb(%1,%2,%3);")
                       .arg(color_red(c))
                       .arg(color_green(c))
                       .arg(color_blue(c)));
}

}  // namespace tesmira
