/*
 * Builds the filter condition page and keeps its controls and the condition model in step. Control
 * handlers write user input into model_, and show_model goes the other way, filling the controls
 * from the model with showing_model_ set so that the edits do not write back. Pickers are reached
 * through the pick_values and formula_input callbacks; without them the buttons act as if the
 * dialog was cancelled. Classic rows are built from the slot table and found again by slot number,
 * while the three list tabs redraw their box from the model after a change.
 */
#include "conditions/qt/condition_panel.h"

#include <algorithm>
#include <map>

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "conditions/list_conditions.h"
#include "conditions/number_entry.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/shell_state.h"
#include "platform/qt/named.h"

namespace tesmira {

namespace {

// One outer tab. The kind decides which builder makes the page, and inner is looked at only for
// rows.
struct tab_design {
  const char* caption;
  std::vector<const char*> inner;  // empty: the rows lie on the tab itself
  enum class body { rows, self_conditions, tail_conditions, custom } kind = body::rows;
};

// The condition tabs in the order the page shows them.
const std::vector<tab_design>& tab_designs() {
  // The captions are also lookup keys: build_condition_tabs matches them against the tab and
  // inner_tab of each slot. Changing a text here without changing the slots leaves that page with
  // its headings and no rows.
  static const std::vector<tab_design> designs = {
      {"常规1", {}},
      {"常规2", {}},
      {"常规3", {}},
      {"常规4", {}},
      {"振幅系列", {"振幅系列一", "振幅系列二"}},
      {"自设条件", {}, tab_design::body::self_conditions},
      {"尾数设置", {}, tab_design::body::tail_conditions},
      {"线和", {"间隔一", "间隔二", "间隔三", "间隔四"}},
      {"线差", {"间隔一", "间隔二", "间隔三", "间隔四"}},
      {"余数", {"除三余数", "除四余数", "除五余数"}},
      {"和值系列", {"和值系列一", "和值系列二", "和值系列三"}},
      {"遗漏系列", {"遗漏系列一", "遗漏系列二"}},
      {"自定义指标", {}, tab_design::body::custom},
  };
  return designs;
}

constexpr const char* values_edit_hint = "先选中左边的指标,再点击右边的三点按钮即可设置取值";

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
// Object names are put together from the slot's stem: a stem abc gives cb_abc for the switch,
// cb_abcrc for its tolerance box, e_abc for the values and b_abc for the pick button.
QString name_of(const char* prefix, std::string_view stem, const char* suffix = "") {
  return QString::fromLatin1(prefix) + q(stem) + QString::fromLatin1(suffix);
}

// These two kinds take a typed from/to pair instead of a value list, so their rows have no e and
// no b. Code that touches a row's edit or button must ask this first or test the pointer.
bool is_band(const condition_slot& s) {
  return s.kind == slot_value_kind::standard_deviation || s.kind == slot_value_kind::coefficient_of_variation;
}

}  // namespace

// Builds the controls only. Neither show_model nor show_kind_rows runs here, so until one of them
// or reset_main is called the page shows its built-in defaults and not the contents of the model.
condition_panel::condition_panel(app_context& ctx, shell_state& shell, condition_model& model, dialogs& d,
                                 QWidget* parent)
    : QWidget(parent), ctx_(ctx), shell_(shell), model_(model), dialogs_(d) {
  setObjectName("condition_panel");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QWidget(this);
  build_left_column(left);
  layout->addWidget(left, 0);
  auto* right = new QWidget(this);
  auto* right_layout = new QVBoxLayout(right);
  right_layout->setContentsMargins(0, 0, 0, 0);
  right_layout->addWidget(new QLabel("设置过滤条件：", right));
  pc_cond = named(new QTabWidget(right), "pc_cond");
  right_layout->addWidget(pc_cond, 1);
  layout->addWidget(right, 1);
  build_condition_tabs();
}

// Creates the number memos, the run kind, the general switches and the run buttons from top to
// bottom. Initial states are set before the handlers are attached, so building the column writes
// nothing into the model.
void condition_panel::build_left_column(QWidget* host) {
  auto* col = new QVBoxLayout(host);
  col->setContentsMargins(0, 0, 0, 0);

  auto* numbers = new QGroupBox(host);
  auto* nl = new QGridLayout(numbers);
  b_zqkxhm = named(new button("可选号码", numbers), "b_zqkxhm");
  m_zqkxhm = named(new memo(numbers), "m_zqkxhm");
  b_zqdm = named(new button("红号胆码", numbers), "b_zqdm");
  m_zqdm = named(new memo(numbers), "m_zqdm");
  for (memo* m : {m_zqkxhm, m_zqdm}) {
    m->setReadOnly(true);
    m->setFixedHeight(60);
    // Qt delivers the mouse events of a scrolling text control to its viewport, not to the
    // control, so the filter has to sit there. eventFilter compares against the same two
    // viewports.
    m->viewport()->installEventFilter(this);
  }
  nl->addWidget(b_zqkxhm, 0, 0);
  nl->addWidget(m_zqkxhm, 0, 1);
  nl->addWidget(b_zqdm, 1, 0);
  nl->addWidget(m_zqdm, 1, 1);
  b_zqkxhm->on_click = [this] { b_zqkxhmClick(); };
  b_zqdm->on_click = [this] { b_zqdmClick(); };
  col->addWidget(numbers);

  auto* kind = new QGroupBox("组号类型", host);
  auto* kl = new QGridLayout(kind);
  rb_cgzh = named(new radio_button("常规组号", kind), "rb_cgzh");
  rb_xzjz = named(new radio_button("旋转矩阵", kind), "rb_xzjz");
  rb_jxzh = named(new radio_button("机选组号", kind), "rb_jxzh");
  me_jxzh = named(new masked_edit("!9999;1;_", kind), "me_jxzh");
  cb_xzjz = named(new combo_box(kind), "cb_xzjz");
  for (const char* w : {"中六保五", "中五保五", "中五保四", "中六保四", "中四保四"}) cb_xzjz->add_item_u8(w);
  cb_xzjz->set_text_u8("中六保五");
  rb_cgzh->setChecked(true);
  // The coverage wheels are offered: their runs ask before a wide wheel and
  // say what they cover.
  me_jxzh->setEnabled(false);
  cb_xzjz->setEnabled(false);
  kl->addWidget(rb_cgzh, 0, 0);
  kl->addWidget(rb_xzjz, 0, 1);
  kl->addWidget(cb_xzjz, 0, 2);
  kl->addWidget(rb_jxzh, 1, 0);
  kl->addWidget(me_jxzh, 1, 1);
  rb_cgzh->on_click = [this] { rb_cgzhClick(); };
  rb_xzjz->on_click = [this] { rb_xzjzClick(); };
  rb_jxzh->on_click = [this] { rb_jxzhClick(); };
  me_jxzh->on_change = [this] {
    // Handlers that set this text in code pass through here too, and that is how the default of
    // rb_jxzhClick reaches the model. Trimming turns the blanks of an unfilled mask into an empty
    // string.
    if (!showing_model_) model_.main.random_pick_count = trim_blanks(me_jxzh->text_u8());
  };
  col->addWidget(kind);

  auto* switches = new QGroupBox(host);
  auto* sl = new QGridLayout(switches);
  cb_nothistory = named(new check_box("不允许所有主号与历史完全相同", switches), "cb_nothistory");
  cb_notequaldist = named(new check_box("去除等间距组合", switches), "cb_notequaldist");
  cb_specnext = named(new check_box("去除特殊连号(两组三连号;三组二连号;四连号以上)", switches), "cb_specnext");
  cb_rcnumlimit = named(new check_box("总容错", switches), "cb_rcnumlimit");
  combo_rcnum_from = named(new combo_box(switches), "combo_rcnum_from");
  combo_rcnum_to = named(new combo_box(switches), "combo_rcnum_to");
  combo_rcnum_from->setEnabled(false);
  combo_rcnum_to->setEnabled(false);
  sl->addWidget(cb_nothistory, 0, 0, 1, 4);
  sl->addWidget(cb_notequaldist, 1, 0, 1, 4);
  sl->addWidget(cb_specnext, 2, 0, 1, 4);
  sl->addWidget(cb_rcnumlimit, 3, 0);
  sl->addWidget(combo_rcnum_from, 3, 1);
  sl->addWidget(new QLabel("至", switches), 3, 2);
  sl->addWidget(combo_rcnum_to, 3, 3);
  // The three plain switches have no dependent controls, so they copy their state straight into
  // the model. The tolerance switch below also has to enable its two combo boxes and gets a
  // handler of its own.
  cb_nothistory->on_click = [this] { model_.main.not_history = cb_nothistory->checked(); };
  cb_notequaldist->on_click = [this] { model_.main.not_equal_dist = cb_notequaldist->checked(); };
  cb_specnext->on_click = [this] { model_.main.spec_next = cb_specnext->checked(); };
  cb_rcnumlimit->on_click = [this] { cb_rcnumlimitClick(); };
  // The model follows the band texts whoever sets them (the user or the page).
  connect(combo_rcnum_from, &QComboBox::currentTextChanged, this,
          [this](const QString& t) {
            if (!showing_model_) model_.main.rcnum_from = t.toStdString();
          });
  connect(combo_rcnum_to, &QComboBox::currentTextChanged, this,
          [this](const QString& t) {
            if (!showing_model_) model_.main.rcnum_to = t.toStdString();
          });
  col->addWidget(switches);

  auto* run = new QGroupBox(host);
  auto* rl = new QGridLayout(run);
  b_filter = named(new button("常规过滤 ", run), "b_filter");
  b_contfilter = named(new button("继续过滤", run), "b_contfilter");
  b_xzsgl = named(new button("  过滤后旋转  ", run), "b_xzsgl");
  b_contfilter->setEnabled(false);
  b_xzsgl->setEnabled(false);
  cb_glqh = named(new combo_box(run, false), "cb_glqh");
  rl->addWidget(b_filter, 0, 0);
  rl->addWidget(b_contfilter, 0, 1);
  rl->addWidget(b_xzsgl, 0, 2);
  rl->addWidget(new QLabel("设置过滤期号：", run), 1, 0);
  rl->addWidget(cb_glqh, 1, 1, 1, 2);
  col->addWidget(run);
  col->addStretch(1);
}

// Lays out one grid row per slot: switch in column 0, values or band in column 1, pick button in
// column 2, tolerance in column 3. The same order indexes row_widgets, which show_kind_rows uses
// to hide a row as a whole. With hint set, the value edits get a tooltip.
QWidget* condition_panel::build_row_page(const std::vector<const condition_slot*>& members, bool hint) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel("设置", page), 0, 0);
  grid->addWidget(new QLabel("容错", page), 0, 3);
  int r = 1;
  for (const condition_slot* s : members) {
    classic_row row;
    row.slot = s;
    row.cb = new check_box(q(s->caption), page);
    row.cb->setObjectName(name_of("cb_", s->stem));
    row.rc = new check_box(QString(), page);
    row.rc->setObjectName(name_of("cb_", s->stem, "rc"));
    row.rc->setEnabled(false);
    grid->addWidget(row.cb, r, 0);
    grid->addWidget(row.rc, r, 3);
    // Handlers capture the slot number and look the row up when they run. The row variable here is
    // a local that is copied into rows_, so a captured reference to it would dangle.
    const int slot = s->slot;
    if (is_band(*s)) {
      const bool bzc = s->kind == slot_value_kind::standard_deviation;
      auto* band = new QWidget(page);
      auto* bl = new QHBoxLayout(band);
      bl->setContentsMargins(0, 0, 0, 0);
      auto* from = new masked_edit("!99;1;_", band);
      auto* to = new masked_edit("!99;1;_", band);
      from->setObjectName(bzc ? "me_bzcfrom" : "me_lsxsfrom");
      to->setObjectName(bzc ? "me_bzcto" : "me_lsxsto");
      // Two digits each: the bounds keep their size and the label stays between them.
      const int digits_width = QFontMetrics(from->font()).horizontalAdvance(QStringLiteral("0000")) + 12;
      from->setFixedWidth(digits_width);
      to->setFixedWidth(digits_width);
      bl->addWidget(from);
      bl->addWidget(new QLabel(bzc ? "<=标准差<=" : "<=离散系数<=", band));
      bl->addWidget(to);
      bl->addStretch(1);
      // The band covers the columns of both the edit and the button, so row_widgets[2] gets no
      // widget. That is why loops over row_widgets test each pointer.
      grid->addWidget(band, r, 1, 1, 2);
      row.row_widgets[1] = band;
      (bzc ? me_bzcfrom : me_lsxsfrom) = from;
      (bzc ? me_bzcto : me_lsxsto) = to;
      from->on_change = [this, from, bzc] {
        if (!showing_model_) (bzc ? model_.main.bzc_from : model_.main.lsxs_from) = trim_blanks(from->text_u8());
      };
      to->on_change = [this, to, bzc] {
        if (!showing_model_) (bzc ? model_.main.bzc_to : model_.main.lsxs_to) = trim_blanks(to->text_u8());
      };
    } else {
      row.e = new edit(page);
      row.e->setObjectName(name_of("e_", s->stem));
      row.e->setReadOnly(true);
      if (hint) row.e->setToolTip(values_edit_hint);
      row.b = new button("...", page);
      row.b->setObjectName(name_of("b_", s->stem));
      row.b->setEnabled(false);
      row.b->setFixedWidth(30);
      grid->addWidget(row.e, r, 1);
      grid->addWidget(row.b, r, 2);
      row.row_widgets[1] = row.e;
      row.row_widgets[2] = row.b;
      row.b->on_click = [this, slot] { classic_pick(slot); };
    }
    row.row_widgets[0] = row.cb;
    row.row_widgets[3] = row.rc;
    row.cb->on_click = [this, slot] { classic_click(slot); };
    check_box* rc = row.rc;
    row.rc->on_click = [this, slot, rc] { model_.main.classic[static_cast<std::size_t>(slot)].tolerance = rc->checked(); };
    // A hidden slot still gets its widgets, its grid row and its place in rows_. Showing it later
    // for another kind therefore needs no rebuilding and does not shift its neighbours.
    if (s->hidden)
      for (QWidget* w : row.row_widgets)
        if (w) w->setVisible(false);
    row.visible = !s->hidden;
    rows_.push_back(row);
    ++r;
  }
  // The empty row after the last slot takes all spare height and keeps the rows together at the
  // top.
  grid->setRowStretch(r, 1);
  return page;
}

// First sorts the slots into groups by tab and inner tab, then walks tab_designs to make the
// pages. The order of the tabs comes from the designs and the order within a page from each slot's
// row number, so the order of the slot table itself does not matter.
void condition_panel::build_condition_tabs() {
  rows_.reserve(classic_condition_count);
  // Slots of each (tab, inner tab), in row order.
  std::map<std::pair<std::string_view, std::string_view>, std::vector<const condition_slot*>> placed;
  for (const condition_slot& s : classic_condition_slots()) placed[{s.tab, s.inner_tab}].push_back(&s);
  for (auto& [where, members] : placed)
    std::sort(members.begin(), members.end(), [](const condition_slot* a, const condition_slot* b) { return a->row < b->row; });

  int tab_index = 0;
  for (const tab_design& t : tab_designs()) {
    QWidget* page = nullptr;
    switch (t.kind) {
      case tab_design::body::self_conditions:
        page = build_self_tab();
        break;
      case tab_design::body::tail_conditions:
        page = build_tail_tab();
        break;
      case tab_design::body::custom:
        page = build_custom_tab();
        break;
      case tab_design::body::rows:
        if (t.inner.empty()) {
          // Rows without an inner tab are filed under an empty inner name. Only the first three
          // tabs, index 0 to 2, pass the tooltip on. Indexing the map with a caption that no slot
          // uses creates an empty group, which gives a page without rows.
          page = build_row_page(placed[{t.caption, ""}], tab_index < 3);
        } else {
          auto* inner = new QTabWidget;
          for (const char* name : t.inner) inner->addTab(build_row_page(placed[{t.caption, name}], false), name);
          page = inner;
        }
        break;
    }
    pc_cond->addTab(page, t.caption);
    ++tab_index;
  }
}

// The page starts with its input controls greyed, matching an unticked switch. The list box and
// the read-only value edit are left out of that list: neither takes input that would change the
// model.
QWidget* condition_panel::build_custom_tab() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  lb_selfzb = named(new QListWidget(page), "lb_selfzb");
  cb_selfzb = named(new check_box("自定义指标", page), "cb_selfzb");
  e_selfzb = named(new edit(page), "e_selfzb");
  b_fzsr = named(new button(" 辅助输入 ", page), "b_fzsr");
  cb_selfzbrc = named(new check_box("容错", page), "cb_selfzbrc");
  e_selfzbqz = named(new edit(page), "e_selfzbqz");
  e_selfzbqz->setReadOnly(true);
  b_selfzb = named(new button("取值", page), "b_selfzb");
  b_addselfzb = named(new button("添加", page), "b_addselfzb");
  b_deleteselfzb = named(new button("删除", page), "b_deleteselfzb");
  b_selfzb_modify = named(new button("修改", page), "b_selfzb_modify");
  g->addWidget(lb_selfzb, 0, 0, 1, 4);
  g->addWidget(cb_selfzb, 1, 0);
  g->addWidget(new QLabel("自定义公式：", page), 2, 0);
  g->addWidget(e_selfzb, 2, 1, 1, 2);
  g->addWidget(b_fzsr, 2, 3);
  g->addWidget(new QLabel("自定义公式取值：", page), 3, 0);
  g->addWidget(e_selfzbqz, 3, 1, 1, 2);
  g->addWidget(b_selfzb, 3, 3);
  g->addWidget(cb_selfzbrc, 4, 0);
  g->addWidget(b_addselfzb, 4, 1);
  g->addWidget(b_deleteselfzb, 4, 2);
  g->addWidget(b_selfzb_modify, 4, 3);
  for (QWidget* w : std::initializer_list<QWidget*>{e_selfzb, b_fzsr, cb_selfzbrc, b_selfzb, b_addselfzb,
                                                    b_deleteselfzb, b_selfzb_modify})
    w->setEnabled(false);
  cb_selfzb->on_click = [this] { cb_selfzbClick(); };
  b_fzsr->on_click = [this] { b_fzsrClick(); };
  b_selfzb->on_click = [this] { b_selfzbClick(); };
  b_addselfzb->on_click = [this] { b_addselfzbClick(); };
  b_deleteselfzb->on_click = [this] { b_deleteselfzbClick(); };
  b_selfzb_modify->on_click = [this] { b_selfzb_modifyClick(); };
  return page;
}

// Builds the page for freely chosen number groups. The list box only mirrors the model's table:
// entries are changed in the model, and show_self_lines then fills the box again.
QWidget* condition_panel::build_self_tab() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  lb_selfcond = named(new QListWidget(page), "lb_selfcond");
  cb_selfcond = named(new check_box("自设条件", page), "cb_selfcond");
  b_addanyzh = named(new button("增加  ", page), "b_addanyzh");
  b_selfcondsub = named(new button("删除", page), "b_selfcondsub");
  b_selfcond_modify = named(new button("修改", page), "b_selfcond_modify");
  cb_selfcondrc = named(new check_box("容错", page), "cb_selfcondrc");
  b_addqczh = named(new button("增加相克组合  ", page), "b_addqczh");
  b_addbczh = named(new button("增加相生组合  ", page), "b_addbczh");
  for (QWidget* w : std::initializer_list<QWidget*>{cb_selfcondrc, b_addqczh, b_addbczh}) w->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{b_addanyzh, b_selfcondsub, cb_selfcondrc, b_addqczh, b_addbczh})
    w->setEnabled(false);
  g->addWidget(lb_selfcond, 0, 0, 1, 4);
  g->addWidget(cb_selfcond, 1, 0);
  g->addWidget(b_addanyzh, 1, 1);
  g->addWidget(b_selfcondsub, 1, 2);
  g->addWidget(b_selfcond_modify, 1, 3);
  cb_selfcond->on_click = [this] { cb_selfcondClick(); };
  b_addanyzh->on_click = [this] { b_addanyzhClick(); };
  b_selfcondsub->on_click = [this] { b_selfcondsubClick(); };
  b_selfcond_modify->on_click = [this] { b_selfcond_modifyClick(); };
  return page;
}

// Same pattern as the self-condition page, for groups of last digits: the handlers change
// model_.main.tail_conditions and show_tail_lines redraws the box.
QWidget* condition_panel::build_tail_tab() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  lb_wsset = named(new QListWidget(page), "lb_wsset");
  cb_wsset = named(new check_box("尾数设置", page), "cb_wsset");
  b_wsset_add = named(new button("增加  ", page), "b_wsset_add");
  b_wsset_delete = named(new button("删除", page), "b_wsset_delete");
  b_wsset_modify = named(new button("修改", page), "b_wsset_modify");
  b_wsset_add->setEnabled(false);
  b_wsset_delete->setEnabled(false);
  g->addWidget(lb_wsset, 0, 0, 1, 4);
  g->addWidget(cb_wsset, 1, 0);
  g->addWidget(b_wsset_add, 1, 1);
  g->addWidget(b_wsset_delete, 1, 2);
  g->addWidget(b_wsset_modify, 1, 3);
  cb_wsset->on_click = [this] { cb_wssetClick(); };
  b_wsset_add->on_click = [this] { b_wsset_addClick(); };
  b_wsset_delete->on_click = [this] { b_wsset_deleteClick(); };
  b_wsset_modify->on_click = [this] { b_wsset_modifyClick(); };
  return page;
}

// Gives null for a slot that no page placed, for example one whose tab text matches no design;
// callers check for it.
const condition_panel::classic_row* condition_panel::row_of(int slot) const {
  for (const classic_row& r : rows_)
    if (r.slot->slot == slot) return &r;
  return nullptr;
}

condition_panel::classic_row* condition_panel::row_by_slot(int slot) {
  // Casting const away is sound because this overload is called on a non-const panel, so the row
  // it finds is not a const object.
  return const_cast<classic_row*>(row_of(slot));
}

// Switches one condition on or off in the model, then brings the row in line. Switching off also
// empties the shown values and the tolerance; switching on only unlocks the controls, and the
// values follow from classic_pick or from typing into the band.
void condition_panel::classic_click(int slot) {
  classic_row* row = row_by_slot(slot);
  if (!row) return;
  const bool on = row->cb->checked();
  model_.set_classic(slot, on);
  if (is_band(*row->slot)) {
    // The band is told apart by slot number here and in show_model, but by value kind in
    // build_row_page. standard_deviation_slot must therefore stay the number of the slot with the
    // standard_deviation kind, or the two bands swap edits.
    const bool bzc = slot == standard_deviation_slot;
    masked_edit* from = bzc ? me_bzcfrom : me_lsxsfrom;
    masked_edit* to = bzc ? me_bzcto : me_lsxsto;
    if (!on) {
      // Clearing runs the edits' change handlers, so the bounds in the model become empty along
      // with the display.
      from->clear_text();
      to->clear_text();
    }
    from->setEnabled(on);
    to->setEnabled(on);
  } else {
    if (!on) row->e->set_text_u8(std::string());
    row->b->setEnabled(on);
  }
  // set_checked runs the box's handler, which also takes the tolerance out of the model. It comes
  // before the box is greyed.
  if (!on) row->rc->set_checked(false);
  row->rc->setEnabled(on);
}

// A panel without a picker behaves as if the user had cancelled: callers see nullopt in both cases
// and leave the model alone.
std::optional<std::vector<int>> condition_panel::pick(const value_pick_request& r) {
  if (!pick_values) return std::nullopt;
  return pick_values(r);
}

// Runs one value choice from start to end: refresh the latest draw, build the request, ask, store.
// Band rows have no value list and leave at once. On cancel both the list and the edit stay as
// they were.
void condition_panel::classic_pick(int slot) {
  classic_row* row = row_by_slot(slot);
  if (!row || !row->slot->has_value_list()) return;
  const condition_slot& s = *row->slot;
  // The current value is read at the last draw and 过滤助手 scrolls the
  // cursor: the page gets its place back however the dialog ends.
  const cursor_guard page_place(ctx_.draw_store);
  shell_.analysed_indicator_code = std::string(s.key);
  // The history or the kind may have changed since the last picker.
  shell_.latest_draw = latest_draw_of(ctx_.draw_store);
  const value_pick_request request = slot_pick_request(ctx_, model_, s, shell_.latest_draw);
  close_analysis();
  const auto chosen = pick(request);
  if (!chosen) return;
  // The bounds come from the request, so the answer is cut to exactly the range the dialog
  // offered.
  row->e->set_text_u8(apply_slot_choice(model_, s, *chosen, request.low, request.high));
}

void condition_panel::cb_rcnumlimitClick() {
  const bool on = cb_rcnumlimit->checked();
  model_.main.rcnum_limit = on;
  combo_rcnum_from->setEnabled(on);
  combo_rcnum_to->setEnabled(on);
}

// Shared by the selectable and the banker picker; list_index says which flags are pre-marked. It
// only returns the choice, and the caller decides how to store it.
std::optional<std::vector<int>> condition_panel::pick_numbers(int list_index) {
  t_s_dm& ds = ctx_.draw_store;
  const bool had_record = ds.count() > 0 && ds.recno() >= 1 && ds.recno() <= ds.count();
  // The place is remembered by issue, field 0 of the draw, and found again by issue after the
  // dialog. When the cursor stands on no record, as in an empty store, there is nothing to return
  // to.
  const std::int32_t issue = had_record ? ds.field(0) : 0;
  if (ds.count() > 0) ds.last();
  value_pick_request r;
  r.dialog = slot_dialog_kind::range_cond;
  r.low = 1;
  r.high = ctx_.kind.main_max;
  r.current = 0;
  r.list_index = list_index;
  r.number_picker = true;
  r.model = &model_;
  r.preset_flags = preset_flags_of(list_index == selectable_list_index ? model_.main.main_selectable
                                                                       : model_.main.main_banker,
                                   ctx_.kind.main_max);
  close_analysis();
  auto chosen = pick(r);
  // Done before the caller tests for a cancel, so the cursor returns in either case.
  if (had_record) ds.locate_issue(issue);
  return chosen;
}

void condition_panel::b_zqkxhmClick() {
  const auto chosen = pick_numbers(selectable_list_index);
  if (!chosen) return;
  m_zqkxhm->clear();
  m_zqkxhm->set_text_u8(apply_number_choice(model_.main.main_selectable, *chosen, ctx_.kind.main_max));
}

void condition_panel::b_zqdmClick() {
  const auto chosen = pick_numbers(banker_list_index);
  if (!chosen) return;
  // On overflow the model's bankers are already cleared and r.text is empty, so memo and model
  // agree before the notice appears. The user has to choose again from nothing.
  const banker_choice r = apply_banker_choice(model_.main, *chosen, ctx_.kind.main_count, ctx_.kind.main_max);
  m_zqdm->clear();
  m_zqdm->set_text_u8(r.text);
  if (r.overflow) dialogs_.message(banker_overflow_message(ctx_.kind.main_count));
}

// Returns to plain filtering: the wheel and random-pick inputs are greyed, the typed count is
// dropped from model and edit, and the follow-up button is locked.
void condition_panel::rb_cgzhClick() {
  model_.main.kind = group_kind::regular;
  model_.main.random_pick_count.clear();
  b_filter->setText("常规过滤");
  // The greyed button would still read "过滤后机选" from a random-pick run.
  b_xzsgl->setText("  过滤后旋转  ");
  b_xzsgl->setEnabled(false);
  me_jxzh->setEnabled(false);
  cb_xzjz->setEnabled(false);
  me_jxzh->clear_text();
}

void condition_panel::rb_xzjzClick() {
  // Acts only when this button is the one now selected. Otherwise the model would be switched to a
  // kind that the buttons do not show.
  if (!rb_xzjz->checked()) return;
  model_.main.kind = group_kind::wheel;
  model_.main.random_pick_count.clear();
  b_xzsgl->setEnabled(true);
  cb_xzjz->setEnabled(true);
  b_filter->setText("旋转缩水");
  me_jxzh->setEnabled(false);
  me_jxzh->clear_text();
  b_xzsgl->setText("过滤后旋转");
}

void condition_panel::rb_jxzhClick() {
  if (!rb_jxzh->checked()) return;
  model_.main.kind = group_kind::random_pick;
  me_jxzh->setEnabled(true);
  // Starts with a count of 10. Setting the text runs me_jxzh's change handler, which puts the
  // count into random_pick_count, so no separate assignment is needed.
  me_jxzh->set_text_u8("10");
  b_filter->setText("机选组号");
  cb_xzjz->setEnabled(false);
  b_xzsgl->setText("过滤后机选");
  b_xzsgl->setEnabled(true);
}

// Reads the kind from the model and not from the radio buttons, so it is right as soon as a model
// is loaded, even before show_run_kind has updated the buttons.
run_kind condition_panel::selected_run_kind() const {
  switch (model_.main.kind) {
    case group_kind::wheel: return run_kind::wheel;
    case group_kind::random_pick: return run_kind::random_pick;
    case group_kind::regular: break;
  }
  return run_kind::regular;
}

// Used by the click handler and by show_model, so a loaded model and a user's tick unlock the same
// set. A control added to the page that depends on the switch belongs in this list and in the one
// of build_custom_tab.
void condition_panel::enable_custom_controls(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{b_fzsr, b_selfzb, cb_selfzbrc, b_addselfzb, b_deleteselfzb,
                                                    e_selfzb, b_selfzb_modify})
    w->setEnabled(on);
}

// Unticking empties the page's inputs and the list box after the model was told through
// set_custom_on. Ticking only unlocks the controls and does not fill the list box.
void condition_panel::cb_selfzbClick() {
  const bool on = cb_selfzb->checked();
  model_.set_custom_on(on);
  enable_custom_controls(on);
  if (on) return;
  e_selfzb->set_text_u8(std::string());
  e_selfzbqz->set_text_u8(std::string());
  cb_selfzbrc->set_checked(false);
  lb_selfzb->clear();
}

void condition_panel::b_fzsrClick() {
  if (!formula_input) return;
  // A cancelled input dialog gives nullopt, and the formula typed so far stays.
  if (const auto text = formula_input()) e_selfzb->set_text_u8(*text);
}

void condition_panel::b_selfzbClick() {
  const cursor_guard page_place(ctx_.draw_store);  // as in classic_pick
  // The analysis looks at either an indicator or a formula. The code is cleared here so that the
  // formula set just below is the one that counts.
  shell_.analysed_indicator_code.clear();
  const std::string formula = trim_blanks(e_selfzb->text_u8());
  shell_.analysed_formula = formula;
  const int current = formula_value_at_last_draw(ctx_, formula);
  value_pick_request r;
  r.dialog = slot_dialog_kind::plus;
  r.low = 0;
  // A formula has no catalogue entry to take a range from, so a fixed 0 .. 1000 is offered. The
  // loop that collects the answer uses the same bounds and must be changed together with them.
  r.high = 1000;
  r.current = current;
  // The number pickers use -1 as well, but here number_picker stays false and the preset flags
  // stay zero, so no value is marked beforehand.
  r.list_index = -1;
  r.model = &model_;
  close_analysis();
  const auto chosen = pick(r);
  if (!chosen) return;
  // The values wait in this member until 添加 stores them with the formula; nothing reaches the
  // model yet. Counting upwards puts them in ascending order without duplicates, whatever the
  // order of the answer.
  pending_custom_values_.clear();
  for (int v = 0; v <= 1000; ++v)
    if (std::find(chosen->begin(), chosen->end(), v) != chosen->end()) pending_custom_values_.add(v);
  e_selfzbqz->set_text_u8(values_text(pending_custom_values_));
}

// An empty formula is ignored without a message. The full table is reported before the formula is
// tested, so the user is not asked to correct a formula that could not be added anyway.
void condition_panel::b_addselfzbClick() {
  const std::string formula = trim_blanks(e_selfzb->text_u8());
  if (formula.empty()) return;
  custom_condition_list list = model_.red_custom();
  if (list.full()) {
    dialogs_.message(custom_table_full_message());
    return;
  }
  if (!custom_formula_usable(formula)) return;
  list.add(formula, cb_selfzbrc->checked(), pending_custom_values_);
  show_custom_lines();
  e_selfzb->set_text_u8(std::string());
  e_selfzbqz->set_text_u8(std::string());
  cb_selfzbrc->set_checked(false);
}

void condition_panel::b_deleteselfzbClick() {
  // currentRow counts from 0 and gives -1 when nothing is selected, while the condition tables
  // count from 1. The first line, row 0, is therefore entry 1.
  const int selected = lb_selfzb->currentRow();
  if (selected < 0) {
    dialogs_.message("请先在自定义指标列表框中选择一项要删除的条件");
    return;
  }
  model_.red_custom().remove(selected + 1);
  show_custom_lines();
}

// Called on every click of the switch and from show_model, so the buttons follow model and tick
// alike.
void condition_panel::enable_self_controls(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{b_addqczh, b_addbczh, b_addanyzh, b_selfcondsub, cb_selfcondrc})
    w->setEnabled(on);
}

// The model is told first; when the switch goes off, the list box is emptied by hand instead of
// being read again from the table.
void condition_panel::cb_selfcondClick() {
  const bool on = cb_selfcond->checked();
  model_.set_self_conditions_on(on);
  enable_self_controls(on);
  if (on) return;
  lb_selfcond->clear();
  cb_selfcondrc->set_checked(false);
}

void condition_panel::b_selfcondsubClick() {
  const int selected = lb_selfcond->currentRow();
  if (selected < 0) {
    dialogs_.message("请先在中间的列表框中选择一项要删除的数据");
    return;
  }
  // The box is redrawn from the table after the removal. Its rows must keep the order of the
  // table, because the row number is the only link between a line and its entry.
  model_.main.self_conditions.remove(selected + 1);
  show_self_lines();
}

void condition_panel::enable_tail_controls(bool on) {
  b_wsset_add->setEnabled(on);
  b_wsset_delete->setEnabled(on);
}

// Works like cb_selfcondClick but has no tolerance box to reset.
void condition_panel::cb_wssetClick() {
  const bool on = cb_wsset->checked();
  model_.set_tail_conditions_on(on);
  enable_tail_controls(on);
  if (!on) lb_wsset->clear();
}

void condition_panel::b_wsset_deleteClick() {
  const int selected = lb_wsset->currentRow();
  if (selected < 0) {
    dialogs_.message("请先在中间的列表框中选择一项要删除的数据");
    return;
  }
  model_.main.tail_conditions.remove(selected + 1);
  show_tail_lines();
}

// Puts both model and controls back to the start for the current kind: all numbers selectable, no
// bankers, every condition off. The controls are cleared through their handlers, and these write
// to the model as well, so the model is reset once before and once after them.
void condition_panel::reset_main() {
  model_.reset_main_conditions(ctx_.kind.main_max);
  m_zqkxhm->clear();
  m_zqkxhm->set_text_u8(all_numbers_text(ctx_.kind.main_max));
  m_zqdm->clear();
  // 去除等间距组合 and 去除特殊连号 keep their state.
  combo_rcnum_to->setEnabled(false);
  combo_rcnum_from->setEnabled(false);
  cb_rcnumlimit->set_checked(false);
  cb_nothistory->set_checked(false);
  // Written directly because the handler does not run when the box was already unticked, and the
  // model may still hold true at that point.
  model_.main.rcnum_limit = false;
  model_.main.not_history = false;
  // Every switch unticked through its handler (a box already unticked runs none).
  for (classic_row& row : rows_) row.cb->set_checked(false);
  cb_selfcond->set_checked(false);
  cb_wsset->set_checked(false);
  cb_selfzb->set_checked(false);
  // Repeats the clearing for rows whose box was already unticked, since their click handler did
  // not run. Band rows have neither e nor b, hence the two tests.
  for (classic_row& row : rows_) {
    if (row.e) row.e->set_text_u8(std::string());
    if (row.b) row.b->setEnabled(false);
    row.rc->set_checked(false);
    row.rc->setEnabled(false);
  }
  // A band may hold typed digits although its box was never ticked, so the loop over the switches
  // does not reach them.
  for (masked_edit* m : {me_bzcfrom, me_bzcto, me_lsxsfrom, me_lsxsto}) m->clear_text();
  for (QWidget* w : std::initializer_list<QWidget*>{b_addqczh, b_addbczh, b_addanyzh, b_selfcondsub}) w->setEnabled(false);
  cb_selfzbrc->set_checked(false);
  cb_selfzbrc->setEnabled(false);
  cb_selfcondrc->set_checked(false);
  cb_selfcondrc->setEnabled(false);
  lb_selfcond->clear();
  lb_wsset->clear();
  lb_selfzb->clear();
  // The handlers above mirror the controls; the model's reset is the truth.
  model_.reset_main_conditions(ctx_.kind.main_max);
  // Comes last so that the four bounds end up empty whatever the edits' change handlers wrote
  // before.
  model_.main.bzc_from = model_.main.bzc_to = model_.main.lsxs_from = model_.main.lsxs_to = std::string();
}

namespace {

void show_lines(QListWidget* box, const std::vector<std::string>& lines) {
  box->clear();
  for (const std::string& l : lines) box->addItem(QString::fromStdString(l));
}

// A memo's text as the condition-file reader writes it: every flagged number
// as two digits followed by two blanks.
std::string flagged_numbers_text(const std::array<std::int32_t, number_capacity + 1>& flags, int main_max) {
  std::string out;
  // The flag array has number_capacity + 1 elements, so a larger main_max must not drive the
  // index. Flags on 3 and 12 give "03  12  ".
  for (int n = 1; n <= std::min(main_max, number_capacity); ++n)
    if (flags[static_cast<std::size_t>(n)] != 0) out += num_two_digits(n) + "  ";
  return out;
}

}  // namespace

void condition_panel::show_custom_lines() { show_lines(lb_selfzb, model_.red_custom().lines()); }
void condition_panel::show_self_lines() { show_lines(lb_selfcond, model_.main.self_conditions.lines()); }
void condition_panel::show_tail_lines() { show_lines(lb_wsset, model_.main.tail_conditions.lines()); }

// Sets the same button states as the three click handlers but leaves the kind and the count in the
// model alone. Calling those handlers instead would overwrite a loaded count, for example with the
// default 10.
void condition_panel::show_run_kind() {
  const main_conditions& m = model_.main;
  // Qt refuses to uncheck the selected button of an exclusive group; checking another one releases
  // it. Going from regular to random pick, the first call has no effect and the third moves the
  // mark, so the order of the three does not matter.
  rb_cgzh->setChecked(m.kind == group_kind::regular);
  rb_xzjz->setChecked(m.kind == group_kind::wheel);
  rb_jxzh->setChecked(m.kind == group_kind::random_pick);
  me_jxzh->setEnabled(m.kind == group_kind::random_pick);
  cb_xzjz->setEnabled(m.kind == group_kind::wheel);
  b_xzsgl->setEnabled(m.kind != group_kind::regular);
  switch (m.kind) {
    case group_kind::regular: b_filter->setText("常规过滤"); break;
    case group_kind::wheel:
      b_filter->setText("旋转缩水");
      b_xzsgl->setText("过滤后旋转");
      break;
    case group_kind::random_pick:
      b_filter->setText("机选组号");
      b_xzsgl->setText("过滤后机选");
      break;
  }
}

// Call this after the model was replaced or loaded. It covers the classic rows, the left column
// and the three list tabs, and takes the kind from ctx_, which must already be the right one,
// because the number memos are cut at its main_max.
void condition_panel::show_model() {
  // The edits' change handlers copy their texts into the model; what is shown
  // here comes from it and must not be copied back in the edits' own form.
  showing_model_ = true;
  const main_conditions& m = model_.main;
  for (classic_row& row : rows_) {
    const int slot = row.slot->slot;
    const condition_switch& c = m.classic[static_cast<std::size_t>(slot)];
    // Qt's own setChecked emits toggled but not clicked, unlike the set_checked used in
    // reset_main, which is there to run the handlers. Running them here would let the switch-off
    // branches clear what is about to be shown.
    row.cb->setChecked(c.enabled);
    row.rc->setChecked(c.enabled && c.tolerance);
    row.rc->setEnabled(c.enabled);
    if (is_band(*row.slot)) {
      const bool bzc = slot == standard_deviation_slot;
      masked_edit* from = bzc ? me_bzcfrom : me_lsxsfrom;
      masked_edit* to = bzc ? me_bzcto : me_lsxsto;
      from->set_text_u8(bzc ? m.bzc_from : m.lsxs_from);
      to->set_text_u8(bzc ? m.bzc_to : m.lsxs_to);
      // Unticked bands stay open for typing until their box is first unticked;
      // a model from a file or a reset leaves them as the reset does.
      from->setEnabled(c.enabled || from->isEnabled());
      to->setEnabled(c.enabled || to->isEnabled());
    } else {
      const tseqlist* list = model_.classic_values(slot);
      // Values of a condition that is off are not displayed even if its list still holds some. A
      // slot without a list shows an empty text.
      row.e->set_text_u8(c.enabled && list ? values_text(*list) : std::string());
      row.b->setEnabled(c.enabled);
    }
  }
  m_zqkxhm->set_text_u8(flagged_numbers_text(m.main_selectable, ctx_.kind.main_max));
  m_zqdm->set_text_u8(flagged_numbers_text(m.main_banker, ctx_.kind.main_max));
  cb_nothistory->setChecked(m.not_history);
  cb_notequaldist->setChecked(m.not_equal_dist);
  cb_specnext->setChecked(m.spec_next);
  cb_rcnumlimit->setChecked(m.rcnum_limit);
  combo_rcnum_from->setEnabled(m.rcnum_limit);
  combo_rcnum_to->setEnabled(m.rcnum_limit);
  combo_rcnum_from->set_text_u8(m.rcnum_from);
  combo_rcnum_to->set_text_u8(m.rcnum_to);
  show_run_kind();
  // Set while showing_model_ is still true, so the count goes to the edit only.
  me_jxzh->set_text_u8(m.random_pick_count);

  cb_selfzb->setChecked(m.custom_on);
  enable_custom_controls(m.custom_on);
  if (!m.custom_on) {
    e_selfzb->set_text_u8(std::string());
    e_selfzbqz->set_text_u8(std::string());
    cb_selfzbrc->setChecked(false);
  }
  show_custom_lines();
  cb_selfcond->setChecked(m.self_conditions_on);
  enable_self_controls(m.self_conditions_on);
  if (!m.self_conditions_on) cb_selfcondrc->setChecked(false);
  show_self_lines();
  cb_wsset->setChecked(m.tail_conditions_on);
  enable_tail_controls(m.tail_conditions_on);
  show_tail_lines();
  // Has to be reached on every path: a return added above would leave the flag set, and later
  // typing in the bands, the count and the tolerance combos would no longer reach the model.
  showing_model_ = false;
}

// Changes visibility only. A row that disappears keeps its tick and its entry in the model, and
// shows them again when a fitting kind returns.
void condition_panel::show_kind_rows(int main_count) {
  for (classic_row& row : rows_) {
    row.visible = slot_row_visible(*row.slot, main_count);
    for (QWidget* w : row.row_widgets)
      if (w) w->setVisible(row.visible);
  }
}

// Makes the two read-only memos act as buttons. Handled releases return true and go no further;
// other events take the normal way through QWidget.
bool condition_panel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // A click on a number memo opens its picker.
    if (watched == m_zqkxhm->viewport()) {
      // Going through the button's click keeps one path for both ways in, and Qt ignores click()
      // on a disabled button, so greying the button also stops the memo.
      b_zqkxhm->click();
      return true;
    }
    if (watched == m_zqdm->viewport()) {
      b_zqdm->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tesmira
