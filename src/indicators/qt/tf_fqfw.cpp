#include "indicators/qt/tf_fqfw.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCursor>

#include "indicators/zone_listing.h"
#include "platform/conversion.h"
#include "platform/qt/desktop.h"
#include "platform/qt/number_items.h"

namespace tesmira {

Tf_fqfw::Tf_fqfw(dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName("f_fqfw");
  setWindowTitle(QString::fromUtf8("取值范围及分区"));
  auto* grid = new QGridLayout(this);
  Memo1 = new memo(this);
  Memo1->setObjectName("Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setMinimumSize(560, 320);
  grid->addWidget(Memo1, 0, 0, 1, 2);

  auto* range = new QHBoxLayout;
  me_zbqzfrom = new masked_edit("!999;1;_", this);
  me_zbqzfrom->setObjectName("me_zbqzfrom");
  me_zbqzto = new masked_edit("!999;1;_", this);
  me_zbqzto->setObjectName("me_zbqzto");
  for (masked_edit* e : {me_zbqzfrom, me_zbqzto}) e->setFixedWidth(e->fontMetrics().horizontalAdvance("0000") + 12);
  range->addWidget(me_zbqzfrom);
  range->addWidget(new QLabel(QString::fromUtf8("<=指标取值范围<="), this));
  range->addWidget(me_zbqzto);
  b_apply = new button(QString::fromUtf8("应用"), this);
  b_apply->setObjectName("b_apply");
  range->addWidget(b_apply);
  range->addStretch(1);
  grid->addLayout(range, 1, 0, 1, 2);

  auto* zones = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  rb_regu_fq = new radio_button(QString::fromUtf8("显示常用分区"), this);
  rb_regu_fq->setObjectName("rb_regu_fq");
  rb_zd_fq = new radio_button(QString::fromUtf8("显示指定分区"), this);
  rb_zd_fq->setObjectName("rb_zd_fq");
  group->addButton(rb_regu_fq);
  group->addButton(rb_zd_fq);
  rb_regu_fq->setChecked(true);
  cb_zd_fq = new combo_box(this, true);
  cb_zd_fq->setObjectName("cb_zd_fq");
  cb_zd_fq->addItems(number_items(2, 1000));
  cb_zd_fq->set_text_u8("20");
  b_close = new button(QString::fromUtf8("关闭"), this);
  b_close->setObjectName("b_close");
  b_close->set_modal_result(modal_result::ok);
  zones->addWidget(rb_regu_fq);
  zones->addWidget(rb_zd_fq);
  zones->addWidget(cb_zd_fq);
  zones->addStretch(1);
  zones->addWidget(b_close);
  grid->addLayout(zones, 2, 0, 1, 2);

  b_apply->on_click = [this] { b_applyClick(); };
  rb_regu_fq->on_click = [this] { b_applyClick(); };
  rb_zd_fq->on_click = [this] { b_applyClick(); };
  cb_zd_fq->on_change = [this] { b_applyClick(); };
  on_show = [this] { FormShow(); };
  setFixedSize(sizeHint());
}

std::pair<std::int32_t, std::int32_t> Tf_fqfw::pick_range(std::int32_t low, std::int32_t high) {
  // The boxes hold three digits and no sign: a bound they cannot show stays
  // empty rather than cut to other digits, so the first 应用 fails and the
  // window keeps its range instead of taking a wrong one.
  auto shown = [](std::int32_t v) { return v >= 0 && v <= 999 ? std::to_string(v) : std::string(); };
  me_zbqzfrom->set_text_u8(shown(low));
  me_zbqzto->set_text_u8(shown(high));
  range_from = low;
  range_to = high;
  // Closed by 关闭 or by the title bar: the range is read either way.
  show_modal();
  return {range_from, range_to};
}

void Tf_fqfw::FormShow() {
  // By the frame, once shown: a hidden window has none to centre by.
  place_centred(free_screen_area(*this));
  if (rb_regu_fq->checked()) b_applyClick();
  else rb_regu_fq->set_checked(true);  // its click applies
}

void Tf_fqfw::b_applyClick() {
  Memo1->set_text_u8("");
  // Both bounds read before either is kept: a bad end leaves the start as well.
  const std::int32_t from = to_int(trimmed(me_zbqzfrom->text_u8()));
  const std::int32_t to = to_int(trimmed(me_zbqzto->text_u8()));
  range_from = from;
  range_to = to;
  std::vector<std::string> lines;
  if (rb_zd_fq->checked()) {
    const std::string typed = cb_zd_fq->text_u8();
    lines = zone_listing_lines(from, to, to_int(trimmed(typed)), typed);
  } else {
    lines = usual_zone_listing(from, to);
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\n";
    text += lines[i];
  }
  Memo1->set_text_u8(text);
  Memo1->setFocus();
  QTextCursor c = Memo1->textCursor();
  c.movePosition(QTextCursor::Start);
  Memo1->setTextCursor(c);
}

}  // namespace tesmira
