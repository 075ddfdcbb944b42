/*
 * Lets the user pick integers from a range, either one at a time or by ticking number tests and
 * applying them together. The base class builds the test controls and the button row, and does its
 * bulk marking through the hooks value_marked and mark_value. The marks live in the widgets
 * themselves, as a cell colour or a check state, so there is no second copy to keep in step. A
 * caller sets the range and the source of the pre-marked values, shows the dialog, and then reads
 * the marks back with chosen_values.
 */
#include "conditions/qt/tf_getchoiceextend.h"

#include <algorithm>

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

#include "combine/condition_model.h"
#include "core/app_context.h"
#include "core/catalogue.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/shell_state.h"

namespace tesmira {

namespace {

// Unpacks 0xRRGGBB with red in the top byte: 0x35BFCA gives 53, 191, 202. Marks are recognised by
// comparing colours, so setting and testing a mark must both go through this function.
QColor qcolor(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

const char* const check_hint = "设置好条件后,请点击'按条件选择'按钮";

template <class W>
W* place(W* w, const char* name, int x, int y, int width, int height) {
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(x, y, width, height);
  return w;
}

// The shared hint matters because ticking a test marks nothing by itself; the marks change when
// the 按条件选择 button is pressed.
check_box* test_box(QWidget* parent, const char* name, const char* caption, int x, int y, int width = 80) {
  auto* b = place(new check_box(QString::fromUtf8(caption), parent), name, x, y, width, 20);
  b->setToolTip(QString::fromUtf8(check_hint));
  return b;
}

QLabel* text_label(QWidget* parent, const char* caption, int x, int y, int width) {
  auto* l = new QLabel(QString::fromUtf8(caption), parent);
  l->setGeometry(x, y, width, 20);
  return l;
}

// The two radio buttons of one test on a panel of their own, so that each
// pair is exclusive only within itself.
std::pair<radio_button*, radio_button*> radio_pair(QWidget* parent, const char* n1, const char* c1, const char* n2,
                                                   const char* c2, int x, int y) {
  auto* panel = new QWidget(parent);
  panel->setGeometry(x, y, 130, 20);
  auto* a = place(new radio_button(QString::fromUtf8(c1), panel), n1, 0, 0, 62, 20);
  auto* b = place(new radio_button(QString::fromUtf8(c2), panel), n2, 64, 0, 62, 20);
  // Disabled with the first button checked is the same state radio_click restores when the test is
  // switched off.
  a->setEnabled(false);
  b->setEnabled(false);
  a->set_checked(true);
  return {a, b};
}

// The pair of bound edits of 振幅 / 取值范围 / 二期均值 with the label between.
template <class E>
std::pair<E*, E*> bound_edits(QWidget* parent, E* from, E* to, const char* n1, const char* n2, const char* caption,
                              int x, int y, int edit_width, int label_width) {
  // The edits arrive without a parent, so they are attached first; that gives them an owner and
  // makes their coordinates relative to it. With x 75, edit width 32 and label width 60, the label
  // starts at 111 and the second edit at 175.
  from->setParent(parent);
  to->setParent(parent);
  place(from, n1, x, y, edit_width, 20);
  text_label(parent, caption, x + edit_width + 4, y, label_width);
  place(to, n2, x + edit_width + 8 + label_width, y, edit_width, 20);
  from->setEnabled(false);
  to->setEnabled(false);
  return {from, to};
}

// The two overloads let the bounds_click template empty both the masked edits and the plain edits
// of 二期均值.
void clear_edit(masked_edit* e) { e->clear_text(); }
void clear_edit(edit* e) { e->set_text_u8(std::string()); }

// The handler of a test with two bound edits: enables or disables them and
// empties them either way.
template <class A, class B>
void bounds_click(bool on, A* from, B* to) {
  from->setEnabled(on);
  to->setEnabled(on);
  clear_edit(from);
  clear_edit(to);
}

// Unchecks a test box and runs its click handler (once, whether or not the
// state changed).
void reset_box(check_box* b) {
  // A box that is already unticked still has its handler run, because the handler is what empties
  // the bounds or puts a radio pair back on its first choice.
  if (b->checked())
    b->set_checked(false);
  else if (b->on_click)
    b->on_click();
}

// `boxes` must hold at least k entries, one per remainder 0 .. k-1. Switching the test off also
// unticks them, so a test that is switched on again starts with no remainder chosen.
void remainder_click(check_box* head, check_box* const* boxes, int k) {
  for (int r = 0; r < k; ++r) {
    boxes[r]->setEnabled(head->checked());
    if (!head->checked()) boxes[r]->set_checked(false);
  }
}

// The first button is checked on both switching on and switching off, so the test starts from 奇数
// or 质数 and not from the previous choice.
void radio_click(check_box* head, radio_button* first, radio_button* second) {
  first->setEnabled(head->checked());
  second->setEnabled(head->checked());
  first->set_checked(true);
}

}  // namespace

// A non-empty key wins over the formula. The key is loaded before the caption is built because the
// caption takes its name from ctx.indicator_info; if that is null, the key itself is shown.
handover_request filter_helper_handover(app_context& ctx, const std::string& analysed_key,
                                        const std::string& analysed_formula) {
  const bool by_key = !analysed_key.empty();
  handover_request r;
  const std::string text = by_key ? analysed_key : analysed_formula;
  if (by_key) zb_load_info(ctx, text);
  r.caption = (by_key && ctx.indicator_info ? ctx.indicator_info->name : text) + "（过滤助手）";
  r.show = analysis_show::modal;
  r.series = formula_series{text, by_key};
  r.keep_analysed = true;
  return r;
}

// --- what both dialogs share ---------------------------------------------------

value_choice_dialog::value_choice_dialog(app_context& ctx, shell_state& shell, dialogs& d, QWidget* parent,
                                         Qt::WindowFlags flags, int last_divisor)
    : form(d, parent, flags), ctx_(ctx), shell_(shell), last_divisor_(last_divisor) {
  // Only a default: both derived constructors replace it with their own FormShow, which calls
  // centre itself.
  on_show = [this] { centre(); };
}

// y moves down as rows are added. For the small dialog it starts at 20 with a pitch of 25:
// divisors 3 .. 5 sit at 45, 70 and 95, the 振幅 row at 120 and the 二期均值 row at 148, so 174 is
// returned. Callers place what follows from that result, so a new row must advance y too.
int value_choice_dialog::build_tests(QWidget* host, int x, int y, int row_pitch, int amplitude_digits,
                                     int range_digits) {
  cb_jo = test_box(host, "cb_jo", "奇偶", x, y, 60);
  std::tie(rb_js, rb_os) = radio_pair(host, "rb_js", "奇数", "rb_os", "偶数", x + 65, y);
  cb_zh = test_box(host, "cb_zh", "质合", x + 230, y, 60);
  std::tie(rb_zs, rb_hs) = radio_pair(host, "rb_zs", "质数", "rb_hs", "合数", x + 295, y);
  cb_jo->on_click = [this] { radio_click(cb_jo, rb_js, rb_os); };
  cb_zh->on_click = [this] { radio_click(cb_zh, rb_zs, rb_hs); };
  // True only for the dialog built with divisor limit 9. In the other one cb_ws and e_ws stay
  // null, so any use of them has to test cb_ws first.
  if (last_divisor_ > 5) {
    cb_ws = test_box(host, "cb_ws", "尾数", x + 440, y, 60);
    e_ws = place(new edit(host), "e_ws", x + 505, y, 200, 20);
    e_ws->set_text_u8("0 1 2 3 4 5 6 7 8 9");
    e_ws->setEnabled(false);
    // Unlike the bound edits, this field is only enabled or disabled. The digits typed into it
    // survive unticking and also a reset.
    cb_ws->on_click = [this] { e_ws->setEnabled(cb_ws->checked()); };
  }
  for (int k = 3; k <= last_divisor_; ++k) {
    y += row_pitch;
    const std::string name = "cb_c" + std::to_string(k) + "ys";
    const std::string caption = "除" + std::to_string(k) + "余数";
    check_box* head = test_box(host, name.c_str(), caption.c_str(), x, y, 80);
    // Indexed by the divisor itself, so entries 0 .. 2 stay null and loops over this array start
    // at 3.
    cb_cys[static_cast<std::size_t>(k)] = head;
    for (int r = 0; r < k; ++r) {
      const std::string n = "cb_c" + std::to_string(k) + "y" + std::to_string(r);
      const std::string c = "除" + std::to_string(k) + "余" + std::to_string(r);
      auto* b = place(new check_box(QString::fromUtf8(c), host), n.c_str(), x + 85 + r * 80, y, 78, 20);
      b->setEnabled(false);
      remainder_boxes[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] = b;
    }
    // k and head are captured by value because both are loop locals that are gone when the click
    // arrives. The row pointer is taken from the member array at click time.
    head->on_click = [this, head, k] { remainder_click(head, remainder_boxes[static_cast<std::size_t>(k)].data(), k); };
  }
  // Mask and field width both follow the number of digits: 2 digits give "!99;1;_" and 32 pixels,
  // 4 digits give four nines and 48 pixels.
  const auto mask = [](int digits) { return "!" + std::string(static_cast<std::size_t>(digits), '9') + ";1;_"; };
  const auto width = [](int digits) { return 16 + 8 * digits; };
  y += row_pitch;
  cb_change = test_box(host, "cb_change", "振幅", x, y, 60);
  std::tie(me_changefrom, me_changeto) =
      bound_edits(host, new masked_edit(mask(amplitude_digits)), new masked_edit(mask(amplitude_digits)),
                  "me_changefrom", "me_changeto", "<=振幅<=", x + 65, y, width(amplitude_digits), 60);
  cb_qzfw = test_box(host, "cb_qzfw", "取值范围", x + 280, y, 80);
  std::tie(me_qzfwfrom, me_qzfwto) =
      bound_edits(host, new masked_edit(mask(range_digits)), new masked_edit(mask(range_digits)), "me_qzfwfrom",
                  "me_qzfwto", "<=取值范围<=", x + 365, y, width(range_digits), 84);
  y += 28;
  cb_twojz = test_box(host, "cb_twojz", "二期均值", x, y, 80);
  // These are plain edits despite their me_ names, so no mask limits what can be typed.
  std::tie(me_twojzfrom, me_twojzto) = bound_edits(host, new edit, new edit, "me_twojzfrom", "me_twojzto",
                                                   "<=二期均期<=", x + 85, y, 44, 84);
  b_tjxz = place(new button(QString::fromUtf8(" 按条件选择  "), host), "b_tjxz", x + 460, y - 3, 120, 26);
  cb_change->on_click = [this] { bounds_click(cb_change->checked(), me_changefrom, me_changeto); };
  cb_qzfw->on_click = [this] { bounds_click(cb_qzfw->checked(), me_qzfwfrom, me_qzfwto); };
  cb_twojz->on_click = [this] { bounds_click(cb_twojz->checked(), me_twojzfrom, me_twojzto); };
  b_tjxz->on_click = [this] { b_tjxzClick(); };
  return y + 26;
}

// One loop creates each button, stores it in its field through a member pointer and binds its
// handler. 确定 and 取消 have no handler in the table; they get a modal result after the loop, once
// their fields are filled.
void value_choice_dialog::build_buttons(QWidget* host, int x, int y) {
  struct entry {
    const char* name;
    const char* caption;
    button* value_choice_dialog::*member;
    void (value_choice_dialog::*handler)();
  };
  static const entry table[] = {
      {"b_reset", "重置", &value_choice_dialog::b_reset, &value_choice_dialog::b_resetClick},
      {"b_allnotsel", "全不选", &value_choice_dialog::b_allnotsel, &value_choice_dialog::b_allnotselClick},
      {"b_reverse", "反选", &value_choice_dialog::b_reverse, &value_choice_dialog::b_reverseClick},
      {"b_allsel", "全选", &value_choice_dialog::b_allsel, &value_choice_dialog::b_allselClick},
      {"b_ok", "确定", &value_choice_dialog::b_ok, nullptr},
      {"b_cancel", "取消", &value_choice_dialog::b_cancel, nullptr},
      {"b_filterzs", "过滤助手", &value_choice_dialog::b_filterzs, &value_choice_dialog::b_filterzsClick},
  };
  for (int i = 0; i < 7; ++i) {
    const entry& e = table[i];
    button* b = place(new button(QString::fromUtf8(e.caption), host), e.name, x + i * 85, y, 78, 26);
    this->*e.member = b;
    if (e.handler) b->on_click = [this, h = e.handler] { (this->*h)(); };
  }
  bind_modal_button(b_ok, modal_result::ok);
  bind_modal_button(b_cancel, modal_result::cancel);
}

// The port is tested at showing time because callers set open_analysis after construction.
// b_filterzs is used without a null test, so build_buttons must have run before the first showing.
void value_choice_dialog::centre() {
  place_centred(QRect(0, 0, shell_.screen_width, shell_.screen_height));
  if (!open_analysis.can_show(analysis_show::modal)) b_filterzs->setEnabled(false);
}

// Each test goes through reset_box so that its own handler disables and resets the dependent
// controls. A new test added to build_tests needs a line here as well, or it would keep its state
// across resets.
void value_choice_dialog::b_resetClick() {
  b_allnotselClick();
  reset_box(cb_jo);
  if (cb_ws) reset_box(cb_ws);
  reset_box(cb_zh);
  for (int k = 3; k <= last_divisor_; ++k) reset_box(cb_cys[static_cast<std::size_t>(k)]);
  reset_box(cb_change);
  reset_box(cb_twojz);
  reset_box(cb_qzfw);
}

// Touches just the offered range. With the initial range 0 .. -1 the loop does not run at all.
void value_choice_dialog::b_allselClick() {
  for (std::int32_t v = low_value; v <= high_value; ++v) mark_value(v, true);
}

void value_choice_dialog::b_allnotselClick() {
  for (std::int32_t v = low_value; v <= high_value; ++v) mark_value(v, false);
}

// Each value is read before it is written and does not depend on the others, so one pass is
// enough.
void value_choice_dialog::b_reverseClick() {
  for (std::int32_t v = low_value; v <= high_value; ++v) mark_value(v, !value_marked(v));
}

// Copies every operand whether or not its test is ticked; the on flags tell which tests count.
// `odd` false means 偶数 and `prime` false means 合数. Bounds are passed on as raw text, and without
// cb_ws the tail fields keep their defaults.
choice_tests value_choice_dialog::read_tests() const {
  choice_tests t;
  t.odd_even = cb_jo->checked();
  t.odd = rb_js->checked();
  t.prime_composite = cb_zh->checked();
  t.prime = rb_zs->checked();
  if (cb_ws) {
    t.tail = cb_ws->checked();
    t.tail_text = e_ws->text_u8();
  }
  for (int k = 3; k <= last_divisor_; ++k) {
    auto& rt = t.remainder[static_cast<std::size_t>(k)];
    rt.on = cb_cys[static_cast<std::size_t>(k)]->checked();
    for (int r = 0; r < k; ++r)
      rt.ticked[static_cast<std::size_t>(r)] =
          remainder_boxes[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)]->checked();
  }
  t.amplitude = cb_change->checked();
  t.amplitude_from = me_changefrom->text_u8();
  t.amplitude_to = me_changeto->text_u8();
  t.range = cb_qzfw->checked();
  t.range_from = me_qzfwfrom->text_u8();
  t.range_to = me_qzfwto->text_u8();
  t.two_mean = cb_twojz->checked();
  t.two_mean_from = me_twojzfrom->text_u8();
  t.two_mean_to = me_twojzto->text_u8();
  return t;
}

// Clears first, so the result replaces earlier marks and does not add to them. When a message
// comes back it is shown and the range stays unmarked.
void value_choice_dialog::b_tjxzClick() {
  b_allnotselClick();
  const choice_outcome out = choose_by_tests(read_tests(), low_value, high_value, current_value);
  if (!out.message.empty()) {
    get_dialogs().message(out.message);
    return;
  }
  for (std::int32_t v : out.values) mark_value(v, true);
}

// The port is tested again although the button may be disabled, because this handler is public and
// can be called directly.
void value_choice_dialog::b_filterzsClick() {
  if (!open_analysis.can_show(analysis_show::modal)) return;
  const handover_result out = hand_over(
      ctx_, filter_helper_handover(ctx_, shell_.analysed_indicator_code, shell_.analysed_formula), open_analysis);
  if (!out.ok) get_dialogs().message(out.message);
}

// Marks outside low_value .. high_value are ignored. A pre-marked 50 with the range 0 .. 33 is
// therefore not returned.
std::vector<std::int32_t> value_choice_dialog::chosen_values() const {
  std::vector<std::int32_t> out;
  for (std::int32_t v = low_value; v <= high_value; ++v)
    if (value_marked(v)) out.push_back(v);
  return out;
}

// --- Tf_getchoiceextend -------------------------------------------------------

Tf_getchoiceextend::Tf_getchoiceextend(app_context& ctx, shell_state& shell, dialogs& d, QWidget* parent)
    : value_choice_dialog(ctx, shell, d, parent, Qt::Dialog | Qt::WindowStaysOnTopHint, 5) {
  setObjectName(QStringLiteral("f_getchoiceextend"));
  setWindowTitle(QString::fromUtf8("取值选择"));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 220, 192));  // clMoneyGreen
  setPalette(pal);
  setAutoFillBackground(true);

  // One label per possible value is created once and reused for every range, with its index equal
  // to its value. lay_out later shows the ones that are offered.
  for (int v = 0; v <= choice_small_max; ++v) {
    auto* l = new QLabel(QString::number(v), this);
    l->setObjectName(QStringLiteral("value_label_%1").arg(v));
    l->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its Window colour, and that colour is the visible
    // mark.
    l->setAutoFillBackground(true);
    l->resize(25, 25);
    // QLabel has no click signal, so mouse presses are caught by eventFilter.
    l->installEventFilter(this);
    l->hide();
    labels_[static_cast<std::size_t>(v)] = l;
    // Gives the cell the exact unmarked colour. label_click compares against it, so with a default
    // palette the first click would not mark the cell.
    mark_value(v, false);
  }

  GroupBox1 = new QGroupBox(QString::fromUtf8("按条件选择"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  // build_tests returns 174 here, which makes the box 180 high.
  GroupBox1->resize(608, build_tests(GroupBox1, 10, 20, 25, 2, 3) + 6);
  gb_oper = new QGroupBox(this);
  gb_oper->setObjectName(QStringLiteral("gb_oper"));
  gb_oper->resize(608, 46);
  build_buttons(gb_oper, 8, 12);
  on_show = [this] { FormShow(); };

  // Gives the window a valid size and layout before a caller sets a range. It must come last,
  // since lay_out moves the labels and both group boxes.
  choice_set_range(0, 0);
}

// Values without a cell are dropped silently, so FormShow can pass stored lists without filtering
// them.
void Tf_getchoiceextend::mark_value(std::int32_t v, bool on) {
  if (v < 0 || v > choice_small_max) return;
  QLabel* l = labels_[static_cast<std::size_t>(v)];
  QPalette p = l->palette();
  p.setColor(QPalette::Window, qcolor(on ? choice_marked_rgb : choice_unmarked_rgb));
  l->setPalette(p);
}

// The background colour is the stored state. The marked and unmarked colours must therefore
// differ, and no other code may recolour a cell.
bool Tf_getchoiceextend::value_marked(std::int32_t v) const {
  if (v < 0 || v > choice_small_max) return false;
  return labels_[static_cast<std::size_t>(v)]->palette().color(QPalette::Window) == qcolor(choice_marked_rgb);
}

// Places 20 cells per row, 30 pixels apart. For the range 10 .. 35, value 35 has offset 25 and
// lands in row 1, column 5, at (155, 35). The next box then starts at 75; without the tests the
// window becomes 131 high. The bounds must already be clamped, because they index labels_
// directly.
void Tf_getchoiceextend::lay_out(bool with_tests) {
  // Cells of an earlier, wider range would otherwise stay visible.
  for (QLabel* l : labels_) l->hide();
  int last_top = 5;
  for (std::int32_t v = low_value; v <= high_value; ++v) {
    QLabel* l = labels_[static_cast<std::size_t>(v)];
    last_top = ((v - low_value) / 20) * 30 + 5;
    l->move(((v - low_value) % 20) * 30 + 5, last_top);
    l->show();
  }
  if (with_tests) {
    GroupBox1->move(5, last_top + 40);
    GroupBox1->show();
    gb_oper->move(5, GroupBox1->y() + GroupBox1->height() + 10);
  } else {
    GroupBox1->hide();
    gb_oper->move(5, last_top + 40);
  }
  setFixedSize(618, gb_oper->y() + gb_oper->height() + 10);
}

// Hides the tests and leaves current_value as it was.
void Tf_getchoiceextend::choice_set_range(std::int32_t first, std::int32_t last) {
  const choice_range r = clamp_choice_range(first, last, choice_small_max);
  low_value = r.first;
  high_value = r.last;
  lay_out(false);
}

// Shows the tests and stores last_value, which b_tjxzClick hands to choose_by_tests along with the
// range.
void Tf_getchoiceextend::choice_set_range_cond(std::int32_t first, std::int32_t last, std::int32_t last_value) {
  const choice_range r = clamp_choice_range(first, last, choice_small_max);
  low_value = r.first;
  high_value = r.last;
  current_value = last_value;
  lay_out(true);
}

void Tf_getchoiceextend::FormShow() {
  centre();
  // Has to precede the pre-marking below, which it would otherwise wipe out.
  b_resetClick();
  const std::int32_t l = list_index;
  // An index outside the lists marks nothing, so a stale list_index opens the dialog without
  // pre-marks.
  const auto mark_list = [this](const std::vector<tseqlist>& lists_of, std::int32_t i) {
    if (i < 0 || i >= static_cast<std::int32_t>(lists_of.size())) return;
    for (std::int32_t v : lists_of[static_cast<std::size_t>(i)]) mark_value(v, true);
  };
  if (l >= 0) {
    if (lists) mark_list(lists->value_lists, l);
  } else if (l == -3) {
    // zone_item counts from 1 while the lists count from 0, so zone 1 reads the first list.
    if (lists) mark_list(lists->secondary_value_lists, zone_item - 1);
  } else if (l == -1 || l == -2) {
    // Flag i-1 belongs to number i, so value 0 is not pre-marked from here. The loop stops at the
    // smallest of main_max, the 100 flags and the highest cell; main_max 35 reads flags 0 .. 34.
    for (int i = 1; i <= ctx_.kind.main_max && i <= static_cast<int>(preset_flags.size()) && i <= choice_small_max; ++i)
      if (preset_flags[static_cast<std::size_t>(i - 1)] != 0) mark_value(i, true);
  }
}

// Toggles one cell. v is not range-checked here, so it must be a valid index into labels_.
void Tf_getchoiceextend::label_click(std::int32_t v) {
  const QColor c = labels_[static_cast<std::size_t>(v)]->palette().color(QPalette::Window);
  mark_value(v, c == qcolor(choice_unmarked_rgb));
}

bool Tf_getchoiceextend::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    // The position found is the value itself, because labels_ is filled in value order. A handled
    // press is consumed; other events go on to the base class.
    const auto it = std::find(labels_.begin(), labels_.end(), o);
    if (it != labels_.end()) {
      label_click(static_cast<std::int32_t>(it - labels_.begin()));
      return true;
    }
  }
  return form::eventFilter(o, e);
}

// --- Tf_getchoiceextend_plus --------------------------------------------------

Tf_getchoiceextend_plus::Tf_getchoiceextend_plus(app_context& ctx, shell_state& shell, dialogs& d, QWidget* parent)
    : value_choice_dialog(ctx, shell, d, parent, Qt::Dialog, 9) {
  setObjectName(QStringLiteral("f_getchoiceextend_plus"));
  setWindowTitle(QString::fromUtf8("取值选择"));
  setFixedSize(1000, 664);

  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  CheckListBox1->setGeometry(5, 5, 990, 390);
  // Filled column by column, 20 columns across the box.
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  CheckListBox1->setUniformItemSizes(true);
  CheckListBox1->setGridSize(QSize(48, 18));
  for (int v = 0; v <= choice_plus_max; ++v) {
    auto* item = new QListWidgetItem(QString::number(v), CheckListBox1);
    // Without ItemIsEnabled the items cannot be ticked by the user until set_range enables the
    // offered ones. Items are added in order, so row v is value v.
    item->setFlags(Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // Starting at 402 with a pitch of 22, the seven divisor rows and the two below them end at 632.
  // The buttons then take 636 .. 662 of the fixed height of 664.
  const int bottom = build_tests(this, 10, 402, 22, 3, 4);
  build_buttons(this, 200, bottom + 4);
  on_show = [this] { FormShow(); };
}

bool Tf_getchoiceextend_plus::value_marked(std::int32_t v) const {
  if (v < 0 || v > choice_plus_max) return false;
  return CheckListBox1->item(v)->checkState() == Qt::Checked;
}

void Tf_getchoiceextend_plus::mark_value(std::int32_t v, bool on) {
  if (v < 0 || v > choice_plus_max) return;
  CheckListBox1->item(v)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Walks all items and not just the new range, so ticks from an earlier range disappear and its
// items are disabled again.
void Tf_getchoiceextend_plus::set_range(std::int32_t first, std::int32_t last, std::int32_t last_value) {
  const choice_range r = clamp_choice_range(first, last, choice_plus_max);
  low_value = r.first;
  high_value = r.last;
  current_value = last_value;
  for (int v = 0; v <= choice_plus_max; ++v) {
    QListWidgetItem* item = CheckListBox1->item(v);
    item->setCheckState(Qt::Unchecked);
    const bool offered = v >= low_value && v <= high_value;
    item->setFlags(offered ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsUserCheckable);
  }
  // The tests are reset here and not in FormShow. Ticks set between this call and the showing are
  // kept, so set_range has to come before them.
  b_reset->run_click();
}

// Adds ticks without clearing any, and relies on set_range for a clean start. Negative list_index
// codes pre-mark nothing in this dialog.
void Tf_getchoiceextend_plus::FormShow() {
  centre();
  if (list_index >= 0 && lists && list_index < static_cast<std::int32_t>(lists->value_lists.size()))
    for (std::int32_t v : lists->value_lists[static_cast<std::size_t>(list_index)]) mark_value(v, true);
}

}  // namespace tesmira
