/*
 * Runs the combination window: conditions set on the tabs go into conditions_, a filter run reads
 * them, and engine_ keeps the results that result_list_ displays. The constructor builds the pages
 * and FormCreate puts controls and conditions in their start state. FormShow then fits tabs,
 * titles and the issue list to the current kind and draw history at each showing. Status line and
 * wait banner go out through callbacks that may be unset.
 */
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zone_pickers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "combine/condition_file.h"
#include "combine/fast_filter.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_getchoiceextend.h"
#include "conditions/qt/zone_tabs.h"
#include "conditions/qt/zh_condition_menu.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/shell_state.h"

namespace tesmira {

namespace {

// The last issue cb_glqh offers; the forecast and test rows lie above it.
constexpr std::int32_t last_offered_issue = 9999997;

// The remainder keeps the index inside the table: an index equal to kind_count would wrap to entry
// 0.
const tcpstyle& current_kind(const app_context& ctx) {
  return ctx.kind_table[static_cast<std::size_t>(ctx.kind.index % kind_count)];
}

}  // namespace

// conditions_ and engine_ are made in the initializer list because the panel, the result list and
// the zone tabs built below take references to them.
Tf_zh::Tf_zh(app_context& ctx, shell_state& shell, dialogs& d)
    : form(d, nullptr, Qt::Window),
      ctx_(ctx),
      shell_(shell),
      conditions_(std::make_unique<condition_model>(ctx.kind.main_max, ctx.kind.special_max)),
      engine_(std::make_unique<combination_engine>()) {
  setObjectName("f_zh");
  setWindowTitle("超强组号");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pc_zh = new tab_pages(this);
  pc_zh->setObjectName("pc_zh");
  layout->addWidget(pc_zh);

  ts_zqgl = new QWidget;
  ts_zqgl->setObjectName("ts_zqgl");
  auto* zq = new QVBoxLayout(ts_zqgl);
  panel_ = new condition_panel(ctx_, shell_, *conditions_, d, ts_zqgl);
  zq->addWidget(panel_, 3);
  result_list_ = new result_list_view(ctx_, *engine_, d, ts_zqgl);
  zq->addWidget(result_list_, 2);
  result_list_->set_status_text = [this](const std::string& t) { status(t); };
  // An empty text means hide the banner. Both callbacks are looked up at call time, so they can be
  // set after construction.
  result_list_->show_wait_banner = [this](const std::string& t) {
    if (t.empty()) {
      if (hide_banner) hide_banner();
    } else if (show_banner) {
      show_banner(t);
    }
  };
  // Loaded results can be filtered further without a run before them, so the continue button is
  // released here too.
  result_list_->on_results_loaded = [this] { panel_->b_contfilter->setEnabled(true); };
  pc_zh->addTab(ts_zqgl, "红号过滤");
  for (auto [sheet, name, caption] : {std::tuple{&ts_lhgl, "ts_lhgl", "蓝号过滤"}, std::tuple{&ts_fqgl, "ts_fqgl", "副区过滤"},
                                      std::tuple{&ts_sqzh, "ts_sqzh", "双区匹配"}}) {
    *sheet = new QWidget;
    (*sheet)->setObjectName(name);
    pc_zh->addTab(*sheet, caption);
  }
  // Comes after the loop above, which creates the three special sheets, and after the panel and
  // result list exist.
  build_zone_tabs(*this, ctx_, shell_, *conditions_, *engine_, d);

  panel_->b_filter->on_click = [this] { b_filterClick(panel_->b_filter); };
  // b_gl "过滤操作" and its menu pm_gl (found by its object name).
  new zh_condition_menu(*this, ctx_, d);
  // Shares its handler with b_filter; the sender passed along tells the two kinds of run apart.
  panel_->b_xzsgl->on_click = [this] { b_filterClick(panel_->b_xzsgl); };
  panel_->b_contfilter->on_click = [this] { b_contfilterClick(); };
  on_show = [this] { FormShow(); };
  FormCreate();
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
Tf_zh::~Tf_zh() = default;

void Tf_zh::FormCreate() {
  // The blue-zone combos belong to the blue filter's tab.
  for (combo_box* c : {panel_->combo_rcnum_from, panel_->combo_rcnum_to}) {
    c->clear();
    for (int i = 0; i <= 100; ++i) c->add_item_u8(std::to_string(i));
  }
  // These texts must stand before reset_main_conditions below copies them into conditions_, which
  // therefore starts with the band "0" to "3".
  panel_->combo_rcnum_from->set_text_u8("0");
  panel_->combo_rcnum_to->set_text_u8("3");
  // The ring, the weights (drawn by the engine) and the condition tables exist.
  engine_->main_results.clear(ctx_.kind.main_count);
  // The empty list's column titles follow the kind (主号7 on a 7-number kind).
  result_list_->show_result_page();
  reset_main_conditions();
  reset_zone_conditions(*this);
}

void Tf_zh::history_changed() { result_list_->show_result_page(); }

void Tf_zh::reset_main_conditions() {
  // The panel is reset first, then the values are read back from its controls, so conditions_ and
  // the screen agree.
  panel_->reset_main();
  // The band texts follow their combos, which the reset leaves as they are.
  conditions_->main.rcnum_from = panel_->combo_rcnum_from->text_u8();
  conditions_->main.rcnum_to = panel_->combo_rcnum_to->text_u8();
  conditions_->main.not_equal_dist = panel_->cb_notequaldist->checked();
  conditions_->main.spec_next = panel_->cb_specnext->checked();
}

void Tf_zh::FormShow() {
  const tcpstyle& kind = current_kind(ctx_);
  // Hiding a tab does not remove it, so these three indexes stay valid through the whole method.
  const int sheets[3] = {pc_zh->indexOf(ts_lhgl), pc_zh->indexOf(ts_fqgl), pc_zh->indexOf(ts_sqzh)};
  auto show_sheet = [&](int i, bool on) { pc_zh->setTabVisible(sheets[i], on); };
  switch (ctx_.kind.special_count) {
    case 2:
      show_sheet(0, false);
      show_sheet(1, true);
      show_sheet(2, true);
      break;
    case 1:
      show_sheet(0, true);
      show_sheet(2, true);
      show_sheet(1, false);
      break;
    case 0:
      for (int i = 0; i < 3; ++i) show_sheet(i, false);
      break;
    // Another special count leaves the tabs as the last showing had them.
    default:
      break;
  }
  // Must follow the switch, which shows the matching tab for one or two special numbers. With one
  // special number named 特别号, just the ts_lhgl tab of the three remains.
  if (kind.special_group_name == "特别号") show_sheet(2, false);
  pc_zh->setTabText(pc_zh->indexOf(ts_lhgl), QString::fromStdString(kind.special_group_name + "过滤"));
  pc_zh->setTabText(pc_zh->indexOf(ts_zqgl), QString::fromStdString(kind.main_group_name + "过滤"));
  panel_->b_wsset_add->setToolTip(QString::fromStdString("最多可添加" + std::to_string(tail_condition_capacity) + "注尾数条件"));
  panel_->b_addanyzh->setToolTip(QString::fromStdString("最多可添加" + std::to_string(self_condition_capacity) + "注自设条件"));
  panel_->b_addselfzb->setToolTip(
      QString::fromStdString("最多可添加" + std::to_string(custom_indicator_capacity) + "注自定义指标条件"));
  // And the special tabs show their conditions for the kind now current
  zone_tabs_shown(*this);
  t_s_dm& ds = ctx_.draw_store;
  // Remembers the current record by its issue so that it can be found again below. An empty store
  // or a position outside 1 to count() has no issue to return to.
  const bool had_record = ds.count() > 0 && ds.recno() >= 1 && ds.recno() <= ds.count();
  const std::int32_t issue = had_record ? ds.field(0) : 0;
  combo_box* glqh = panel_->cb_glqh;
  glqh->clear();
  for (int j = 1; j <= ds.count(); ++j) {
    const std::int32_t v = ds.record(j)[0];
    // Stopping at the first larger issue relies on the records being in ascending order. Issue
    // 9999997 is still offered, 9999998 ends the list.
    if (v > last_offered_issue) break;
    glqh->add_item_u8(std::to_string(v));
  }
  // Stands last and is selected, so each showing starts with no cut at an issue, whatever was
  // chosen before.
  glqh->add_item_u8(std::string(no_cut_issue_text));
  glqh->set_text_u8(std::string(no_cut_issue_text));
  if (had_record) ds.locate_issue(issue);
  // The history or the kind may have changed since the last showing.
  shell_.latest_draw = latest_draw_of(ctx_.draw_store);
  panel_->show_kind_rows(ctx_.kind.main_count);
}

void Tf_zh::status(std::string_view text) {
  if (set_status) set_status(std::string(text));
}

void Tf_zh::b_filterClick(QObject* sender) {
  // A click that arrives while a run is under way is dropped, so two runs never work on engine_ at
  // once.
  if (running_) return;
  run_hold hold(*this);

  run_options options;
  // regular_only_ overrides the kind of run selected on the panel.
  options.kind = regular_only_ ? run_kind::regular : panel_->selected_run_kind();
  options.button = sender == panel_->b_xzsgl ? run_button::filter_then : run_button::filter;
  options.back_test_issue = panel_->cb_glqh->text_u8();
  // The ring is a member passed by address, as is random below, so both carry their state from one
  // run to the next.
  options.restore_ring = &restore_ring_;
  options.app_dir = ctx_.app_dir;
  // Each text goes to the status line, but just the filtering text raises the banner.
  options.on_status = [this](std::string_view text) {
    status(text);
    if (text == filtering_banner_text && show_banner) show_banner(std::string(text));
  };
  options.wheel_text = panel_->cb_xzjz->text_u8();
  options.pick_count_text = panel_->me_jxzh->text_u8();
  options.random = &random;
  // Asked before the banner appears, like every other check of the run.
  options.confirm_wide_wheel = [this] {
    return get_dialogs().ask(std::string(wide_wheel_question), std::string(wide_wheel_caption),
                             question_buttons::ok_cancel) == modal_result::ok;
  };
  // Lives on the stack while options holds its address, so it must be declared here and outlast
  // run_filter.
  fast_filter fast;
  options.test = &fast;
  // The run works on the conditions as they were when it started.
  const condition_model snapshot = *conditions_;
  last_run_ = run_filter(ctx_, *engine_, snapshot, options);
  // A run can enable the button but not disable it: results loaded earlier keep it usable even
  // when this run leaves continue_enabled false.
  panel_->b_contfilter->setEnabled(panel_->b_contfilter->isEnabled() || engine_->continue_enabled);
  show_run_outcome();
}

void Tf_zh::attach_value_dialogs(Tf_getchoiceextend* small, Tf_getchoiceextend_plus* plus) {
  set_zone_pickers(*this, small, plus);
  // The main zone asks the same two dialogs as the special-zone tabs.
  panel_->pick_values = [pick = make_zone_picker(small, plus)](const value_pick_request& r) {
    return pick(zone_pick_request{r});
  };
}

void Tf_zh::save_main_conditions(const std::string& path) {
  // The qualified name is needed: inside the class, the member of the same name hides the free
  // function.
  tesmira::save_main_conditions(*conditions_, ctx_.kind.main_max, path);
}

void Tf_zh::show_condition_panel() {
  // The panel lies inside a tab page, so the page is found as its ancestor. The comparison with
  // panel_ covers the case where it is a page itself.
  for (int i = 0; i < pc_zh->count(); ++i)
    if (QWidget* w = pc_zh->widget(i); w == panel_ || w->isAncestorOf(panel_)) pc_zh->setCurrentIndex(i);
}

}  // namespace tesmira
