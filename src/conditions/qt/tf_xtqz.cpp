/*
 * Lets the user tick the allowed values of a shape indicator, where an item's position in the list
 * is its code. set_shape_names builds the items, the three tick buttons change them, and
 * ticked_values turns them back into codes. Each showing starts without ticks or tolerance. The
 * helper button passes shape_key to the analysis window and works just while open_analysis can
 * show modally.
 */
#include "conditions/qt/tf_xtqz.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "conditions/indicator_choice.h"
#include "core/app_context.h"

namespace tesmira {

namespace {

// Calls f with each item in list order; f may change an item but must not add or remove any, since
// the index runs on against count().
template <class F>
void for_each_item(QListWidget* list, F f) {
  for (int i = 0; i < list->count(); ++i) f(list->item(i));
}

}  // namespace

Tf_xtqz::Tf_xtqz(app_context& ctx, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint), ctx_(ctx) {
  setObjectName("f_xtqz");
  setWindowTitle("形态取值");
  resize(622, 305);
  auto* layout = new QVBoxLayout(this);
  cb_xtqz = new QListWidget(this);
  cb_xtqz->setObjectName("cb_xtqz");
  // Three columns, filled top to bottom as a multi-column check list is.
  cb_xtqz->setFlow(QListView::TopToBottom);
  cb_xtqz->setWrapping(true);
  cb_xtqz->setResizeMode(QListView::Adjust);
  cb_xtqz->setGridSize(QSize(200, 20));
  layout->addWidget(cb_xtqz, 1);
  cb_xtqz_rc = new check_box("容错", this);
  cb_xtqz_rc->setObjectName("cb_xtqz_rc");
  layout->addWidget(cb_xtqz_rc);
  auto* buttons = new QHBoxLayout;
  // Holds the address of the member pointer, so one loop can create the six buttons and fill b_all
  // to b_cancel in their order on screen.
  struct design {
    button** b;
    const char* name;
    const char* caption;
  };
  for (const design& x : {design{&b_all, "b_all", "全选"}, design{&b_allnot, "b_allnot", "全不选"},
                          design{&b_reverse, "b_reverse", "反选"}, design{&b_glzs, "b_glzs", "过滤助手"},
                          design{&b_ok, "b_ok", "确定"}, design{&b_cancel, "b_cancel", "返回"}}) {
    *x.b = new button(x.caption, this);
    (*x.b)->setObjectName(x.name);
    buttons->addWidget(*x.b);
  }
  layout->addLayout(buttons);

  b_all->on_click = [this] { b_allClick(); };
  b_allnot->on_click = [this] { b_allnotClick(); };
  b_reverse->on_click = [this] { b_reverseClick(); };
  b_glzs->on_click = [this] { b_glzsClick(); };
  bind_modal_button(b_ok, modal_result::ok);
  bind_modal_button(b_cancel, modal_result::cancel);
  on_show = [this] { FormShow(); };
}

void Tf_xtqz::set_shape_names(const std::vector<std::string>& names) {
  cb_xtqz->clear();
  for (const std::string& n : names) {
    // Giving the list as parent appends the item and hands its ownership to the list, so the
    // clear() above also deletes the items of an earlier filling.
    auto* item = new QListWidgetItem(QString::fromStdString(n), cb_xtqz);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A check state must be set for the box to appear at all; the checkable flag alone does not
    // draw it.
    item->setCheckState(Qt::Unchecked);
  }
}

// Walks from the top, which makes the codes ascending: ticks on the first and fourth item give 0
// and 3. No ticks give an empty vector.
std::vector<int> Tf_xtqz::ticked_values() const {
  std::vector<int> out;
  for (int i = 0; i < cb_xtqz->count(); ++i)
    if (cb_xtqz->item(i)->checkState() == Qt::Checked) out.push_back(i);
  return out;
}

void Tf_xtqz::FormShow() {
  // Drops the ticks of the last showing, so a caller that wants some ticked has to set them after
  // this has run.
  b_allnotClick();
  cb_xtqz_rc->set_checked(false);
  // Read at each showing, because the port may be set after the dialog was constructed.
  b_glzs->setEnabled(open_analysis.can_show(analysis_show::modal));
}

void Tf_xtqz::b_allClick() {
  for_each_item(cb_xtqz, [](QListWidgetItem* i) { i->setCheckState(Qt::Checked); });
}

void Tf_xtqz::b_allnotClick() {
  for_each_item(cb_xtqz, [](QListWidgetItem* i) { i->setCheckState(Qt::Unchecked); });
}

void Tf_xtqz::b_reverseClick() {
  for_each_item(cb_xtqz, [](QListWidgetItem* i) {
    i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
}

void Tf_xtqz::b_glzsClick() {
  // The port is asked again, since it may have changed after FormShow and this public method can
  // be called without the button.
  if (!open_analysis.can_show(analysis_show::modal)) return;
  hand_over(ctx_, shape_helper_handover(shape_key), open_analysis);
}

}  // namespace tesmira
