/*
 * Collects the settings for exporting a filter condition: three optional rules, a value range, the
 * 是否容错 choice and the target zone. FormShow() resets the check boxes at each show and fits the
 * export buttons to the current kind. While the dialog is open, each check box switches its own
 * pair of radio buttons on or off. Either export button stores export_target and closes with
 * modal_result::ok, after which rules() and the public controls give the caller the choices.
 */
#include "indicators/qt/tf_filter_zbpxz.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "platform/qt/named.h"

namespace tesmira {

Tf_filter_zbpxz::Tf_filter_zbpxz(app_context& ctx, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ctx_(ctx) {
  setObjectName("f_filter_zbpxz");
  setWindowTitle(QString::fromUtf8("过滤设置"));
  auto* g = new QGridLayout;
  // Each pair of choices in a group of its own, so the three pairs stay apart.
  auto pair = [this, g](int row, check_box*& box, const char* box_name, const char* caption, radio_button*& a,
                        const char* a_name, const char* a_caption, radio_button*& b, const char* b_name,
                        const char* b_caption) {
    // box, a and b are references to the member pointers, so this call is what sets them; the
    // handlers and FormShow() rely on all three pairs having been made.
    box = named(new check_box(QString::fromUtf8(caption), this), box_name);
    a = named(new radio_button(QString::fromUtf8(a_caption), this), a_name);
    b = named(new radio_button(QString::fromUtf8(b_caption), this), b_name);
    auto* group = new QButtonGroup(this);
    group->addButton(a);
    group->addButton(b);
    // The first choice starts checked, so a pair always has an answer: 升, 奇数 and 质数 unless the
    // user picks the other. rules() depends on this, as it reads only the first button of each
    // pair.
    a->setChecked(true);
    g->addWidget(box, row, 0);
    g->addWidget(a, row, 1);
    g->addWidget(b, row, 2);
  };
  pair(0, cb_updown, "cb_updown", "升降", rb_up, "rb_up", "升", rb_down, "rb_down", "降");
  pair(1, cb_jo, "cb_jo", "奇偶", rb_js, "rb_js", "奇数", rb_os, "rb_os", "偶数");
  pair(2, cb_zh, "cb_zh", "质合", rb_zs, "rb_zs", "质数", rb_hs, "rb_hs", "合数");

  me_qzfwfrom = named(new masked_edit("!9999;1;_", this), "me_qzfwfrom");
  me_qzfwto = named(new masked_edit("!9999;1;_", this), "me_qzfwto");
  auto* range = new QHBoxLayout;
  range->addWidget(me_qzfwfrom);
  range->addWidget(named(new QLabel(QString::fromUtf8("<=取值范围<="), this), "Label3"));
  range->addWidget(me_qzfwto);
  cb_rc = named(new check_box(QString::fromUtf8("是否容错"), this), "cb_rc");

  b_zqgl = named(new button(QString::fromUtf8("导出到主号过滤"), this), "b_zqgl");
  b_fqgl = named(new button(QString::fromUtf8("导出到副号过滤"), this), "b_fqgl");
  b_cancel = named(new button(QString::fromUtf8("取消"), this), "b_cancel");
  // Closes the dialog without a handler of its own, so export_target keeps its earlier value and
  // means something only after an ok result.
  b_cancel->set_modal_result(modal_result::cancel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(b_zqgl);
  buttons->addWidget(b_fqgl);
  buttons->addWidget(b_cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(g);
  layout->addLayout(range);
  layout->addWidget(cb_rc);
  layout->addLayout(buttons);
  // A fixed dialog: its size is what its controls need.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  set_default_button(b_zqgl);
  set_cancel_button(b_cancel);

  cb_updown->on_click = [this] { cb_updownClick(); };
  cb_jo->on_click = [this] { cb_joClick(); };
  cb_zh->on_click = [this] { cb_zhClick(); };
  b_zqgl->on_click = [this] { b_zqglClick(); };
  b_fqgl->on_click = [this] { b_fqglClick(); };
  on_show = [this] { FormShow(); };
  // Run once by hand because no click has happened yet: the boxes start unticked, and this
  // disables their radio buttons to match.
  cb_updownClick();
  cb_joClick();
  cb_zhClick();
}

void Tf_filter_zbpxz::FormShow() {
  // Looked up at each show, so the captions follow a change of kind between two uses. kind.index
  // must be a valid position in kind_table.
  const tcpstyle& k = ctx_.kind_table[ctx_.kind.index];
  b_zqgl->setText(QString::fromStdString("导出到" + k.main_group_name + "过滤"));
  b_fqgl->setText(QString::fromStdString("导出到" + k.special_group_name + "过滤"));
  // A kind without special numbers has no second zone to export to, so its button is disabled.
  b_fqgl->setEnabled(ctx_.kind.special_count != 0);
  // Unticked whatever they were, each handler run so its pair is disabled;
  // the chosen radio buttons and the range stay.
  for (check_box* b : {cb_updown, cb_jo, cb_zh}) {
    b->setChecked(false);
  }
  cb_updownClick();
  cb_joClick();
  cb_zhClick();
  cb_rc->setChecked(false);
  me_qzfwfrom->setFocus();
}

// Only the enabled state changes. With 降 chosen, unticking and ticking 升降 again within one show
// brings 降 back.
void Tf_filter_zbpxz::cb_updownClick() {
  rb_up->setEnabled(cb_updown->checked());
  rb_down->setEnabled(cb_updown->checked());
}
void Tf_filter_zbpxz::cb_joClick() {
  rb_js->setEnabled(cb_jo->checked());
  rb_os->setEnabled(cb_jo->checked());
}
void Tf_filter_zbpxz::cb_zhClick() {
  rb_zs->setEnabled(cb_zh->checked());
  rb_hs->setEnabled(cb_zh->checked());
}

void Tf_filter_zbpxz::b_zqglClick() {
  export_target = 0;
  set_modal_result(modal_result::ok);
}

void Tf_filter_zbpxz::b_fqglClick() {
  // Clamped before the cast because a std::uint8_t wraps: 256 would become 0, the code of the main
  // zone, while the clamp gives 255. Counts of 1 and 2 pass unchanged. The target is stored before
  // the result that ends the dialog.
  export_target = static_cast<std::uint8_t>(std::clamp(ctx_.kind.special_count, 0, 255));
  set_modal_result(modal_result::ok);
}

// The second flag of each pair counts only when the first is set: with 奇偶 unticked and 奇数 still
// checked, odd_even is false and odd is true. A false rise, odd or is_prime under a ticked box
// means the other choice. The range, 是否容错 and the target are not part of the result.
signal_filter_rules Tf_filter_zbpxz::rules() const {
  signal_filter_rules r;
  r.rise_fall = cb_updown->checked();
  r.rise = rb_up->checked();
  r.odd_even = cb_jo->checked();
  r.odd = rb_js->checked();
  r.prime = cb_zh->checked();
  r.is_prime = rb_zs->checked();
  return r;
}

}  // namespace tesmira
