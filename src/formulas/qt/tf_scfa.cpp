/*
 * Runs a formula search in short slices on a window timer and hands the results to the page that
 * opened it. FormShow lays the window out from scheme_mode and wanted_count, so the caller sets
 * these before showing it. b_beginscClick turns the controls into search_settings and makes a
 * formula_search, Timer1Timer drives it and copies its finds out, and stop_generation ends the
 * run, whether it is finished, stopped by hand, failed or hidden. running_ decides if the start
 * button starts or stops. The caller reads found_formulas from index 1 up to accepted_count.
 */
#include "formulas/qt/tf_scfa.h"

#include <chrono>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/catalogue.h"
#include "formulas/backtest.h"
#include "platform/conversion.h"
#include "platform/qt/named.h"

namespace tesmira {

namespace {

// The indicators a candidate may use, in the list's order.
constexpr const char* search_keys[] = {
    "z_num1", "z_num2", "z_num3", "z_num4", "z_num5", "z_num6", "z_pd", "z_sd", "z_aver", "z_dsgs", "z_jsgs",
    "z_zsgs", "z_cmgs", "z_wzgs", "z_lmzs", "z_nmzs", "z_ac", "f_num1", "z_hz", "z_hw", "z_wh", "z_jshe", "z_oshe",
    "z_zshe", "z_hshe", "z_dxqdshe", "z_dxqxshe", "z_dzxqdshe", "z_dzxqzshe", "z_dzxqxshe", "z_c3yshe", "z_c4yshe",
    "z_c5yshe", "z_0lhe", "z_1lhe", "z_2lhe", "z_num1zf", "z_num2zf", "z_num3zf", "z_num4zf", "z_num5zf", "z_hzzf",
    "z_whzf", "z_ylhzzf", "f_num1zf", "z_num1yl", "z_num2yl", "z_num3yl", "z_num4yl", "z_num5yl", "z_pdyl", "z_sdyl",
    "z_averyl", "z_hzyl", "z_hwyl", "z_whyl", "z_ylhz", "f_num1yl", "xh21", "xh32", "xh43", "xh54", "xh31", "xh42",
    "xh53", "xh41", "xh52", "xh51", "xc21", "xc32", "xc43", "xc54", "xc31", "xc42", "xc53", "xc41", "xc52", "xc51"};

// A key, blanks to the 22nd character, and its name.
std::string search_item(const app_context& ctx, const char* key) {
  std::string item = key;
  // At least one blank follows the key, which read_settings needs to cut the key off again. "z_hw"
  // has 4 characters, so max(5, 21) pads it with 17 blanks and the name starts at the 22nd; a key
  // of 21 or more characters would still get one.
  item.resize(std::max<std::size_t>(item.size() + 1, 21), ' ');
  // A key the catalogue does not know stays in the list, with no name behind it.
  const catalogue_entry* e = catalogue_find(key);
  return item + (e ? catalogue_name(ctx, *e) : std::string());
}

void fill_numbers(combo_box* box, int last, const char* text) {
  for (int n = 1; n <= last; ++n) box->add_item_u8(std::to_string(n));
  box->set_text_u8(text);
}

}  // namespace

Tf_scfa::Tf_scfa(app_context& ctx, dialogs& d) : form(d, nullptr, Qt::Dialog), ctx_(ctx) {
  setObjectName("f_scfa");
  setWindowTitle(QString::fromUtf8("优化方案"));
  auto* g = new QGridLayout(this);
  // The call that places the last widget of a line also moves row on, so a widget added at the end
  // of a line has to take over the row++.
  int row = 0;
  auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

  cb_gszb = named(new combo_box(this, false), "cb_gszb");
  for (const char* key : search_keys) cb_gszb->add_item_u8(search_item(ctx, key));
  // The index counts from zero in search_keys, so a key inserted before z_hw would shift this
  // default to another indicator.
  cb_gszb->set_item_index(19);  // z_hw
  g->addWidget(named(label("公式所用指标："), "Label4"), row, 0);
  g->addWidget(cb_gszb, row++, 1, 1, 4);

  e_hsqs = named(new edit(this), "e_hsqs");
  e_hsqs->set_text_u8("6");
  g->addWidget(named(label("回溯期数："), "Label7"), row, 0);
  g->addWidget(e_hsqs, row++, 1);

  e_qzfrom = named(new edit(this), "e_qzfrom");
  e_qzto = named(new edit(this), "e_qzto");
  e_qzfrom->set_text_u8("1");
  e_qzto->set_text_u8("10");
  g->addWidget(e_qzfrom, row, 0);
  g->addWidget(named(label("=<取值范围<="), "Label8"), row, 1);
  g->addWidget(e_qzto, row++, 2);

  rb_randsc = named(new radio_button(QString::fromUtf8("随机生成"), this), "rb_randsc");
  rb_sssc = named(new radio_button(QString::fromUtf8("搜索生成"), this), "rb_sssc");
  rb_sssc->setChecked(true);
  g->addWidget(rb_randsc, row, 0);
  g->addWidget(rb_sssc, row++, 1);

  e_mbzqlfrom = named(new edit(this), "e_mbzqlfrom");
  e_mbzqlto = named(new edit(this), "e_mbzqlto");
  e_mbzqlfrom->set_text_u8("80");
  e_mbzqlto->set_text_u8("100");
  g->addWidget(e_mbzqlfrom, row, 0);
  g->addWidget(named(label("<=方案中公式的目标准确率<="), "Label1"), row, 1);
  g->addWidget(e_mbzqlto, row, 2);
  g->addWidget(label("%"), row++, 3);

  cb_ssfw_from = named(new combo_box(this), "cb_ssfw_from");
  cb_ssfw_to = named(new combo_box(this), "cb_ssfw_to");
  g->addWidget(cb_ssfw_from, row, 0);
  g->addWidget(named(label("=<搜索范围<="), "Label10"), row, 1);
  g->addWidget(cb_ssfw_to, row, 2);
  g->addWidget(label("期"), row++, 3);

  cb_quick = named(new check_box(QString::fromUtf8("加速"), this), "cb_quick");
  cb_quick->setChecked(true);
  g->addWidget(cb_quick, row++, 0);

  cb_contwrong = named(new check_box(QString::fromUtf8("方案中公式允许最大连错<="), this), "cb_contwrong");
  combo_contwrong = named(new combo_box(this), "combo_contwrong");
  fill_numbers(combo_contwrong, 20, "3");
  g->addWidget(cb_contwrong, row, 0);
  g->addWidget(combo_contwrong, row++, 1);

  cb_fa_contwrong = named(new check_box(QString::fromUtf8("方案允许最大连错<="), this), "cb_fa_contwrong");
  combo_fa_contwrong = named(new combo_box(this), "combo_fa_contwrong");
  fill_numbers(combo_fa_contwrong, 20, "3");
  l_fa_contwrong = named(label("适用公式个数"), "l_fa_contwrong");
  cb_gsgs = named(new combo_box(this), "cb_gsgs");
  fill_numbers(cb_gsgs, 100, "5");
  g->addWidget(cb_fa_contwrong, row, 0);
  g->addWidget(combo_fa_contwrong, row, 1);
  g->addWidget(l_fa_contwrong, row, 2);
  g->addWidget(cb_gsgs, row++, 3);

  cb_fags_lastlc = named(new check_box(QString::fromUtf8("方案中公式最后连错的期数>="), this), "cb_fags_lastlc");
  combo_fags_lastlc = named(new combo_box(this), "combo_fags_lastlc");
  fill_numbers(combo_fags_lastlc, 20, "1");
  l_fags_lastlc_gsgs = named(label("适用公式个数"), "l_fags_lastlc_gsgs");
  combo_fags_lastlc_gsgs = named(new combo_box(this), "combo_fags_lastlc_gsgs");
  fill_numbers(combo_fags_lastlc_gsgs, 100, "5");
  g->addWidget(cb_fags_lastlc, row, 0);
  g->addWidget(combo_fags_lastlc, row, 1);
  g->addWidget(l_fags_lastlc_gsgs, row, 2);
  g->addWidget(combo_fags_lastlc_gsgs, row++, 3);

  cb_wronggs_per_qs = named(new check_box(QString::fromUtf8("每一期同时发生错误的公式数<="), this), "cb_wronggs_per_qs");
  combo_wronggs_per_qs = named(new combo_box(this), "combo_wronggs_per_qs");
  fill_numbers(combo_wronggs_per_qs, 20, "1");
  l_wronggs_per_qs = named(label("适用公式个数"), "l_wronggs_per_qs");
  combo_wronggs_gsgs = named(new combo_box(this), "combo_wronggs_gsgs");
  fill_numbers(combo_wronggs_gsgs, 100, "5");
  g->addWidget(cb_wronggs_per_qs, row, 0);
  g->addWidget(combo_wronggs_per_qs, row, 1);
  g->addWidget(l_wronggs_per_qs, row, 2);
  g->addWidget(combo_wronggs_gsgs, row++, 3);

  e_contwrong = named(new edit(this), "e_contwrong");
  e_contwrong->hide();
  pb1 = named(new QProgressBar(this), "pb1");
  g->addWidget(pb1, row++, 0, 1, 5);
  b_beginsc = named(new button(QString::fromUtf8("开始生成"), this), "b_beginsc");
  b_apply = named(new button(QString::fromUtf8("应用"), this), "b_apply");
  b_cancel = named(new button(QString::fromUtf8("取消"), this), "b_cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (button* b : {b_beginsc, b_apply, b_cancel}) buttons->addWidget(b);
  g->addLayout(buttons, row++, 0, 1, 5);
  bind_modal_button(b_apply, modal_result::ok);
  bind_modal_button(b_cancel, modal_result::cancel);
  set_default_button(b_beginsc);

  Timer1 = new timer(this, 10);
  Timer1->setObjectName("Timer1");
  Timer1->on_timer = [this] { Timer1Timer(); };
  seed_source = [] {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // Folds the upper half of the nanosecond count into the lower, so both halves reach the 32-bit
    // seed. With upper half 2 and lower half 5 the seed is 5 ^ 2 = 7.
    return static_cast<std::uint32_t>(ns ^ (ns >> 32));
  };

  auto guard_click = [this](auto f) { return guarded(get_dialogs(), f); };
  b_beginsc->on_click = guard_click([this] { b_beginscClick(); });
  // Choosing how to generate changes which edits apply: the accuracy bounds are open for rb_sssc
  // alone, so both radio buttons work the enabling out again.
  rb_randsc->on_click = [this] { set_settings_enabled(true); };
  rb_sssc->on_click = [this] { set_settings_enabled(true); };
  for (check_box* c : {cb_contwrong, cb_fa_contwrong, cb_fags_lastlc, cb_wronggs_per_qs})
    c->on_click = [this] { set_settings_enabled(true); };
  // This touches nearly all the input controls, so it has to come after the last of them is made.
  // The condition boxes start unchecked, so their lists start disabled.
  set_settings_enabled(true);
  on_show = [this] { FormShow(); };
}

// Works in two layers: the main settings and the switches follow on alone, while a dependent
// control also needs its own switch checked. Nothing has to be remembered over a run, since
// set_settings_enabled(true) rebuilds the state from the check marks.
void Tf_scfa::set_settings_enabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{cb_gszb, e_hsqs, e_qzfrom, e_qzto, rb_randsc, rb_sssc,
                                                    cb_ssfw_from, cb_ssfw_to, cb_quick, cb_contwrong, cb_fa_contwrong,
                                                    cb_fags_lastlc, cb_wronggs_per_qs})
    w->setEnabled(on);
  e_mbzqlfrom->setEnabled(on && rb_sssc->isChecked());
  e_mbzqlto->setEnabled(on && rb_sssc->isChecked());
  combo_contwrong->setEnabled(on && cb_contwrong->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{combo_fa_contwrong, cb_gsgs})
    w->setEnabled(on && cb_fa_contwrong->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{combo_fags_lastlc, combo_fags_lastlc_gsgs})
    w->setEnabled(on && cb_fags_lastlc->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{combo_wronggs_per_qs, combo_wronggs_gsgs})
    w->setEnabled(on && cb_wronggs_per_qs->isChecked());
}

void Tf_scfa::FormShow() {
  const bool scheme = scheme_mode == 1;
  setWindowTitle(QString::fromUtf8(scheme ? "优化方案" : "单个公式搜索"));
  // A single search wants one formula, whatever count the caller left here.
  if (!scheme) wanted_count = 1;
  // These controls make sense for a group of formulas only. combo_fags_lastlc is not among them,
  // as its condition also holds for one formula; just the count beside it goes.
  for (QWidget* w : std::initializer_list<QWidget*>{cb_fa_contwrong, combo_fa_contwrong, l_fa_contwrong, cb_gsgs,
                                                    cb_wronggs_per_qs, combo_wronggs_per_qs, l_wronggs_per_qs,
                                                    combo_wronggs_gsgs, l_fags_lastlc_gsgs, combo_fags_lastlc_gsgs, pb1})
    w->setVisible(scheme);
  e_contwrong->clear();
  // The range lists offer the drawn issues: a forecast row the user made on
  // another page stays where it is.
  const std::vector<std::int32_t> issues = backtest_start_issues(ctx_.draw_store);
  for (combo_box* box : {cb_ssfw_from, cb_ssfw_to}) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (std::int32_t issue : issues) box->add_item_u8(std::to_string(issue));
  }
  // Without drawn issues both lists stay empty and no index is set. With 200 issues the end list
  // stands on index 199, the newest.
  if (!issues.empty()) {
    cb_ssfw_from->set_item_index(backtest_start_index(static_cast<int>(issues.size())));
    cb_ssfw_to->set_item_index(static_cast<int>(issues.size()) - 1);
  }
  // Formulas of an earlier search may still lie in found_formulas, so they cannot be applied until
  // a search of this showing has ended; stop_generation opens the button again.
  b_apply->setEnabled(false);
  // The bar tells of the search to come, not of the last one.
  pb1->setRange(0, std::max(1, scheme ? wanted_count : 1));
  pb1->setValue(0);
}

// Collects the inputs without changing the window. Disabled controls are read as well, so the
// accuracy bounds are passed on even for random generation; the captions given to to_int name the
// field concerned.
search_settings Tf_scfa::read_settings() {
  search_settings s;
  s.scheme_mode = scheme_mode == 1;
  s.target_kind = target_kind;
  // The bounds match the slots 1 to 100 of found_formulas: a wanted count of 0 becomes 1, and 250
  // becomes 100.
  s.wanted = std::clamp(wanted_count, 1, 100);
  const std::string item = cb_gszb->text_u8();
  // Cuts the key from the front of the list text, up to the first blank that search_item put
  // there.
  s.indicator = item.substr(0, item.find(' '));
  s.terms = to_int(trimmed(e_hsqs->text_u8()), "回溯期数");
  s.from = to_int(trimmed(e_qzfrom->text_u8()), "取值范围");
  s.to = to_int(trimmed(e_qzto->text_u8()), "取值范围");
  s.random_only = rb_randsc->isChecked();
  s.accuracy_from = to_int(trimmed(e_mbzqlfrom->text_u8()), "目标准确率");
  s.accuracy_to = to_int(trimmed(e_mbzqlto->text_u8()), "目标准确率");
  s.start_issue = to_int(cb_ssfw_from->text_u8(), "搜索范围");
  s.end_issue = to_int(cb_ssfw_to->text_u8(), "搜索范围");
  s.quick = cb_quick->isChecked();
  // This condition has no list for a number of formulas, so its last value is a fixed 0.
  s.a = {cb_contwrong->isChecked(), to_int(combo_contwrong->text_u8(), "最大连错"), 0};
  s.c = {cb_fags_lastlc->isChecked(), to_int(combo_fags_lastlc->text_u8(), "最后连错的期数"),
         to_int(combo_fags_lastlc_gsgs->text_u8(), "适用公式个数")};
  // B and D bound a scheme: their controls are hidden for one formula.
  if (s.scheme_mode) {
    s.b = {cb_fa_contwrong->isChecked(), to_int(combo_fa_contwrong->text_u8(), "方案允许最大连错"),
           to_int(cb_gsgs->text_u8(), "适用公式个数")};
    s.d = {cb_wronggs_per_qs->isChecked(), to_int(combo_wronggs_per_qs->text_u8(), "同时发生错误的公式数"),
           to_int(combo_wronggs_gsgs->text_u8(), "适用公式个数")};
  }
  return s;
}

void Tf_scfa::b_beginscClick() {
  if (running_) {
    stop_generation();
    return;
  }
  // Reading the settings and building the search come before any change of state, so leaving early
  // needs nothing undone. make_unique assigns only on success, so a refused search also leaves the
  // former search_ in place.
  const search_settings s = read_settings();
  try {
    search_ = std::make_unique<formula_search>(ctx_, s, seed_source ? seed_source() : 0u);
  } catch (const std::invalid_argument& e) {
    get_dialogs().message(e.what());
    return;
  }
  // The old formulas stay in their slots; the count alone tells how many are valid.
  accepted_count = 0;
  pb1->setRange(0, s.wanted);
  pb1->setValue(0);
  b_beginsc->setText(QString::fromUtf8("停止生成"));
  // Has to be set before the timer starts and before the direct call below, because Timer1Timer
  // returns at once while it is false.
  running_ = true;
  set_settings_enabled(false);
  b_apply->setEnabled(false);
  b_cancel->setEnabled(false);
  setWindowTitle(QString::fromUtf8("正在生成中，请稍候"));
  Timer1->set_enabled(true);
  // A search can be finished as soon as it is built; the direct call then ends it without waiting
  // for a tick.
  if (search_->finished()) Timer1Timer();
}

// Copies the whole list on each tick instead of keeping track of what is new. Indices shift by
// one: found[0] goes to slot 1 and found[99] to slot 100, where copying stops, as the array ends
// there.
void Tf_scfa::take_found() {
  const std::vector<std::string>& found = search_->found();
  accepted_count = static_cast<std::int32_t>(found.size());
  for (std::size_t i = 0; i < found.size() && i + 1 < found_formulas.size(); ++i) found_formulas[i + 1] = found[i];
  pb1->setValue(accepted_count);
}

void Tf_scfa::Timer1Timer() {
  // Makes a tick outside a run harmless, also before the first search exists.
  if (!running_ || !search_) return;
  try {
    // A batch within a few milliseconds, then the window gets its turn.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(8);
    while (!search_->finished() && std::chrono::steady_clock::now() < until) search_->run(16);
    // Comes before the test for the end, so that the finds of the last batch are counted too.
    take_found();
  } catch (...) {
    // The search ends here and the window is usable again before the box.
    stop_generation();
    throw;
  }
  if (search_->finished()) {
    // Stopping first turns the timer off and frees the window before the message opens.
    stop_generation();
    if (!search_->error().empty()) get_dialogs().message(search_->error());
  }
}

// Leaves search_ and the formulas already copied alone, so a search stopped halfway can still be
// applied. The apply button opens even when nothing was found, so the caller has to look at
// accepted_count.
void Tf_scfa::stop_generation() {
  Timer1->set_enabled(false);
  running_ = false;
  b_beginsc->setText(QString::fromUtf8("开始生成"));
  set_settings_enabled(true);
  b_apply->setEnabled(true);
  b_cancel->setEnabled(true);
  setWindowTitle(QString::fromUtf8("搜索完毕"));
}

void Tf_scfa::hideEvent(QHideEvent* e) {
  // A search goes no further once its window is gone.
  if (running_) stop_generation();
  form::hideEvent(e);
}

}  // namespace tesmira
