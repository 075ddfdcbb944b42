/*
 * Builds the program's windows from one table, keeps them by name and connects them to each other.
 * The constructor makes the rows not marked at_first_use in table order; wire then hands out
 * pointers and callbacks, which is how a window can use one made after it. Marked rows are made by
 * find when first asked for, and the steps left with when_made then run on them. The table,
 * windows_ and on_made_ share one index, while order_ records the order in which windows were
 * really made. The destructor goes through the table backwards and stops further making.
 */
#include "app/app_windows.h"

#include "app/analysis_wiring.h"
#include "app/matrix_wiring.h"
#include "app/window_links.h"
#include "app/zone_wiring.h"

#include "app/condition_menu_wiring.h"
#include "app/placeholder_pages.h"
#include "analysis/qt/matrix_dialogs.h"
#include "analysis/qt/matrix_tab.h"
#include "analysis/qt/tf_fxd.h"
#include "stats/qt/tf_moredb.h"
#include "stats/qt/tf_tjq.h"
#include "analysis/qt/tf_zbzh_set.h"
#include "app/fxd_shape_wiring.h"
#include "analysis/qt/tf_regularzbzh.h"
#include "app/fxd_frame_wiring.h"
#include "app/fxd_wiring.h"
#include "app/fxd_conversion_wiring.h"
#include "app/fxd_trend_wiring.h"
#include "app/moredb_wiring.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/panel_logic.h"
#include "conditions/qt/tf_checkreward.h"
#include "conditions/qt/tf_condchoice.h"
#include "conditions/qt/tf_getchoiceextend.h"
#include "conditions/qt/tf_groupfilter.h"
#include "conditions/qt/tf_hint.h"
#include "conditions/qt/tf_selfcond.h"
#include "conditions/qt/tf_selfsh_set.h"
#include "conditions/qt/tf_wsset.h"
#include "conditions/qt/tf_xgzh.h"
#include "conditions/qt/tf_xtqz.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zone_tabs.h"
#include "conditions/qt/tf_zq_lczh.h"
#include "core/app_context.h"
#include "analysis/qt/chart_dialogs.h"
#include "core/shell_state.h"
#include "indicators/qt/tf_addselfzb.h"
#include "indicators/qt/tf_fqfw.h"
#include "indicators/qt/tf_filter_zbpxz.h"
#include "indicators/qt/tf_zbpx.h"
#include "indicators/qt/tf_tyzsd_modify.h"
#include "indicators/qt/tf_zbpxz.h"
#include "indicators/qt/tf_zj1.h"
#include "shell/qt/banner_windows.h"
#include "shell/qt/kind_switch_windows.h"
#include "shell/qt/main_window.h"
#include "shell/qt/settings_page.h"
#include "shell/qt/tf_addsj.h"
#include "shell/qt/tf_coldhotset.h"
#include "shell/qt/tf_cpstyle.h"
#include "shell/scheme_files.h"
#include "shell/qt/tf_fzsr.h"
#include "formulas/qt/tf_bh.h"
#include "formulas/qt/tf_collectgs.h"
#include "formulas/qt/tf_scfa.h"
#include "formulas/qt/tf_tdsh.h"
#include "shell/qt/tf_gxsjq.h"
#include "shell/qt/tf_qh.h"

namespace tesmira {

namespace {

using source = window_sources;

// Factories by what the window's constructor takes.
template <class T>
std::unique_ptr<form> with_boxes(source& s) {
  return std::make_unique<T>(s.boxes);
}
template <class T>
std::unique_ptr<form> with_context(source& s) {
  return std::make_unique<T>(s.ctx, s.boxes);
}
template <class T>
std::unique_ptr<form> with_shell(source& s) {
  return std::make_unique<T>(s.ctx, s.shell, s.boxes);
}

// The main window takes the application directory besides the context, shell, boxes and settings,
// so none of the templates above fits it.
std::unique_ptr<form> make_main(source& s) {
  return std::make_unique<Tf_main>(s.ctx, s.shell, s.boxes, s.settings, s.app_dir);
}
std::unique_ptr<form> make_coldhotset(source& s) {
  return std::make_unique<Tf_coldhotset>(s.ctx, s.boxes, s.settings);
}
std::unique_ptr<form> make_moredb(source& s) {
  return std::make_unique<Tf_moredb>(s.ctx, s.shell, s.boxes, s.settings);
}
std::unique_ptr<form> make_tjq(source& s) {
  return std::make_unique<Tf_tjq>(s.ctx, s.shell, s.boxes, s.settings);
}
std::unique_ptr<form> make_fxd(source& s) {
  return std::make_unique<Tf_fxd>(s.ctx, s.shell, s.boxes, s.settings);
}
std::unique_ptr<form> make_zj1(source& s) { return std::make_unique<Tf_zj1>(s.shell, s.boxes); }
// Looks up the main window while the constructor's loop is still running, so f_main has to stand
// earlier in the table than this row.
std::unique_ptr<form> make_informdownload(source& s) {
  // The popup keeps the main window's online values and the screen size it took.
  return std::make_unique<Tf_informdownload>(s.boxes, s.settings, s.windows.window<Tf_main>("f_main").online(),
                                             s.shell.screen_width, s.shell.screen_height);
}

}  // namespace

// A row gives the name, the caption, whether it is a page, the factory and, where present, the
// at_first_use mark. The row number is also the index into windows_ and on_made_, and the name has
// to equal the object name the window gives itself, or make throws. Moving a row changes both
// creation and destruction order.
const std::vector<window_design>& window_table() {
  // The creation order; a window whose factory is null is the placeholder of
  // a page or dialog not built yet, captioned with what it is for.
  static const std::vector<window_design> table = {
      {"f_main", "", false, make_main},
      {"f_tjq", "统计区", true, make_tjq, true},
      {"f_gxsjq", "数据更新", false, with_shell<Tf_gxsjq>},
      {"f_zh", "超强组号", true, with_shell<Tf_zh>},
      {"f_fxd", "走势分析", true, make_fxd},
      {"f_selfcond", "自设条件", false, with_shell<Tf_selfcond>},
      {"f_checkreward", "对奖", false, with_context<Tf_checkreward>},
      {"f_coldhotset", "冷温热设置", false, make_coldhotset},
      {"f_informdownload", "提示", false, make_informdownload},
      {"f_xgzh", "修改组合", false, with_context<Tf_xgzh>},
      {"f_showpic", "", false, with_boxes<Tf_showpic>},
      {"f_getchoiceextend", "选择取值", false, with_shell<Tf_getchoiceextend>},
      {"f_zbpx", "指标管理", true, with_shell<Tf_zbpx>},
      {"f_zbpxz", "指标剖析", true, with_shell<Tf_zbpxz>},
      {"f_fzsr", "辅助输入", false, with_context<Tf_fzsr>},
      {"f_set", "设置", true, with_context<Tf_set>},
      {"f_addselfzb", "添加自定义指标", false, with_context<Tf_addselfzb>},
      {"f_tdsh", "提胆与杀号", true, with_context<Tf_tdsh>, true},
      {"f_getchoiceextend_plus", "选择取值", false, with_shell<Tf_getchoiceextend_plus>},
      {"f_selfsh_set", "杀号设置", false, with_context<Tf_selfsh_set>},
      {"f_scfa", "优化方案", false, with_context<Tf_scfa>},
      {"f_addsj", "添加数据", false, with_context<Tf_addsj>},
      {"f_cpstyle", "彩种选择", false, with_context<Tf_cpstyle>},
      {"f_zj1", "组件", false, make_zj1},
      {"f_fqfw", "取值范围及分区", false, with_boxes<Tf_fqfw>},
      {"f_zbzh_set", "指标组合设置", false, with_boxes<Tf_zbzh_set>},
      {"f_xtqz", "形态取值", false, with_context<Tf_xtqz>},
      {"f_tyzsd_modify", "田野走势图修改", false, with_boxes<Tf_tyzsd_modify>},
      {"f_wsset", "尾数设置", false, with_shell<Tf_wsset>},
      {"f_collectgs", "收集公式", false, with_context<Tf_collectgs>},
      {"f_resultjq", "结果", false, nullptr},
      {"f_moredb", "更多图表", true, make_moredb, true},
      {"f_filter_zbpxz", "过滤设置", false, with_context<Tf_filter_zbpxz>},
      {"f_condchoice", "条件选择", false, with_boxes<Tf_condchoice>},
      {"f_qh", "期号", false, with_context<Tf_qh>},
      {"f_groupfilter", "分组过滤", false, with_context<Tf_groupfilter>},
      {"f_jzset", "矩阵设置", false, with_boxes<Tf_jzset>},
      {"f_hns_save", "保存", false, with_boxes<Tf_hns_save>},
      {"f_largerset", "设置", false, with_boxes<Tf_largerset>},
      {"f_zsdset", "设置", false, with_boxes<Tf_zsdset>},
      {"f_regularzbzh", "指标组合", false, with_boxes<Tf_regularzbzh>},
      {"f_regularzbzhset", "指标组合设置", false, with_boxes<Tf_regularzbzhset>},
      {"f_bh", "数据变换", false, with_context<Tf_bh>},
      {"f_zq_lczh", "组合", false, with_context<Tf_zq_lczh>},
      {"f_hint", "提示", false, with_boxes<Tf_hint>},
  };
  return table;
}

// The sources are built from the member app_dir_, not from the parameter, and carry this object
// too, so that a factory can look up windows made before its own.
app_windows::app_windows(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings,
                         const std::string& app_dir)
    : app_dir_(app_dir), sources_{ctx, shell, d, settings, app_dir_, *this} {
  const std::vector<window_design>& table = window_table();
  // Both lists get their full size before the first make, which writes windows_[index] and reads
  // on_made_[index].
  windows_.resize(table.size());
  on_made_.resize(table.size());
  for (std::size_t i = 0; i < table.size(); ++i)
    if (!table[i].at_first_use) make(i);
  // These shortcuts are taken after the loop, when the five windows exist, and before wire, which
  // uses them throughout.
  f_main = &window<Tf_main>("f_main");
  f_set = &window<Tf_set>("f_set");
  f_showpic = &window<Tf_showpic>("f_showpic");
  f_informdownload = &window<Tf_informdownload>("f_informdownload");
  f_zh = &window<Tf_zh>("f_zh");
  wire(ctx);
}

// Runs once, after the loop, so each window not marked at_first_use can be looked up here whatever
// its place in the table. The marked ones (f_tjq, f_tdsh, f_moredb) are reached through when_made,
// made or make_page instead, because a plain lookup would build them at start. Windows are
// captured as pointers and this object owns them, so the callbacks are good for as long as it
// lives.
void app_windows::wire(app_context& ctx) {
  // 滤除组号's 提示 uses the hint box, which is created after it.
  window<Tf_zq_lczh>("f_zq_lczh").f_hint = &window<Tf_hint>("f_hint");

  // 数据更新 uses the edit dialog, the graphical entry, the wait banner and
  // the online update, all made after it.
  auto& gxsjq = window<Tf_gxsjq>("f_gxsjq");
  gxsjq.f_xgzh = &window<Tf_xgzh>("f_xgzh");
  gxsjq.f_addsj = &window<Tf_addsj>("f_addsj");
  gxsjq.show_wait_banner = banner_show_of(f_showpic);
  gxsjq.hide_wait_banner = banner_hide_of(f_showpic);
  // The pointer f_main is copied into the callback, which therefore does not depend on this
  // object's member.
  gxsjq.run_web_update = [m = f_main] { return m->run_web_update(); };

  // Gathers the pages the main window switches between. Those looked up with find are passed as
  // plain forms, and each of them exists by now, so find builds nothing here.
  main_pages p;
  p.f_fxd = find("f_fxd");
  p.f_zh = f_zh;
  p.f_zbpx = find("f_zbpx");
  p.f_zbpxz = find("f_zbpxz");
  p.f_set = f_set;
  p.f_gxsjq = &gxsjq;
  p.f_bh = find("f_bh");
  p.f_cpstyle = find("f_cpstyle");
  p.f_showpic = f_showpic;
  p.f_informdownload = f_informdownload;
  // Called for its effect: find makes a page on first request, and the pointer it returns is
  // dropped. For a page already made the call changes nothing.
  p.make_page = [this](const std::string& name) { find(name); };
  f_main->attach_pages(p);
  f_main->save_main_conditions = [z = f_zh](const std::string& path) { z->save_main_conditions(path); };
  // The kind switch's steps on the other windows; the banker/kill page
  // resets its formula lists and edits to the reloaded schemes and shows
  // its special-number tabs by the new kind.
  f_main->on_kind_switched = [&ctx, m = f_main, z = f_zh, x = &window<Tf_xgzh>("f_xgzh"),
                              s = &window<Tf_selfcond>("f_selfcond"), this](const kind_values& before) {
    // The values from before the switch travel with the windows, since ctx is the one shared
    // context and cannot supply both the old and the new kind.
    kind_switch_windows k;
    k.f_zh = z;
    k.f_xgzh = x;
    k.before = before;
    // The returned text is held back until the remaining refresh steps have run, and is then
    // passed to the main window.
    std::string dropped = apply_kind_to_windows(ctx, k);
    s->refresh_kind();
    // Taken again from the store, so that the shell's latest draw belongs to the kind now in use.
    m->shell().latest_draw = latest_draw_of(ctx.draw_store);
    // A banker/kill page not made yet reads the kind when it is.
    if (auto* t = dynamic_cast<Tf_tdsh*>(made("f_tdsh"))) t->kind_switched();
    return dropped;
  };
  // Passes a change of the draws on to the windows made so far, the late pages included once they
  // exist.
  f_main->on_history_changed = [this] { history_changed(); };
  analysis_windows aw;
  aw.f_main = f_main;
  aw.f_zbpx = &window<Tf_zbpx>("f_zbpx");
  aw.f_zbpxz = &window<Tf_zbpxz>("f_zbpxz");
  aw.f_addselfzb = &window<Tf_addselfzb>("f_addselfzb");
  aw.f_fzsr = &window<Tf_fzsr>("f_fzsr");
  aw.f_showpic = f_showpic;
  aw.f_getchoiceextend = &window<Tf_getchoiceextend>("f_getchoiceextend");
  aw.f_getchoiceextend_plus = &window<Tf_getchoiceextend_plus>("f_getchoiceextend_plus");
  aw.f_xtqz = &window<Tf_xtqz>("f_xtqz");
  aw.f_filter_zbpxz = &window<Tf_filter_zbpxz>("f_filter_zbpxz");
  aw.f_zh = f_zh;
  // The struct is a local, which is enough because its pointers are copied out during the call.
  attach_analysis_windows(aw);
  attach_matrix_tab(window<Tf_fxd>("f_fxd"), &window<Tf_jzset>("f_jzset"), &window<Tf_hns_save>("f_hns_save"), f_zh,
                    [m = f_main] { m->n_zhClick(); }, aw.f_zbpxz->port());
  // What the banker/kill page's creation step does for kind 0: its scheme
  // files read (created when missing), as the kind switch does for the others.
  f_main->schemes = load_kind_schemes(ctx.app_dir, ctx.kind.index);
  // The data transform dialog reports its mode here: the main window's title is rebuilt from it,
  // and 数据更新 can be used in mode 0 alone. The kind's name is read at each call, so the title is
  // right after a kind switch too.
  auto& bh = window<Tf_bh>("f_bh");
  bh.modal_area = modal_area_of(*f_main);
  bh.on_transform_changed = [&ctx, m = f_main](int mode) {
    m->setWindowTitle(QString::fromStdString(transform_caption(ctx.kind_table[ctx.kind.index].name, mode)));
    m->n_gxsjq->setEnabled(mode == 0);
  };
  Tf_fzsr* fzsr = &window<Tf_fzsr>("f_fzsr");
  // The step waits until the banker/kill page is first asked for, which may be after kind
  // switches; it therefore reads f_main->schemes when it runs and not now. The two dialogs it
  // looks up are made at start. The cast holds because the table's f_tdsh row makes a Tf_tdsh.
  when_made("f_tdsh", [this, fzsr](form& f) {
    auto& tdsh = static_cast<Tf_tdsh&>(f);
    // The schemes of the kind current when the page is made.
    tdsh.attach_schemes(f_main->schemes);
    tdsh.f_scfa = &window<Tf_scfa>("f_scfa");
    tdsh.f_collectgs = &window<Tf_collectgs>("f_collectgs");
    tdsh.input_formula = formula_input_of(fzsr);
  });
  // The kill settings dialog, the condition panel and the banker/kill page all get their formula
  // input from the same f_fzsr window.
  window<Tf_selfsh_set>("f_selfsh_set").formula_input = formula_input_of(fzsr);
  f_zh->set_status = [m = f_main](const std::string& text) { m->set_status_text(text); };
  // The page routes its result list's banner through these: an empty text hides it.
  f_zh->show_banner = banner_show_of(f_showpic);
  f_zh->hide_banner = banner_hide_of(f_showpic);

  // The page's pickers and result commands use dialogs created after it.
  f_zh->attach_value_dialogs(&window<Tf_getchoiceextend>("f_getchoiceextend"),
                             &window<Tf_getchoiceextend_plus>("f_getchoiceextend_plus"));
  // The list tabs of the condition panel: the self-set and tail dialogs (their
  // counts picked in the same value dialog), 辅助输入 and the analysis window.
  condition_panel& panel = *f_zh->panel();
  auto& selfcond = window<Tf_selfcond>("f_selfcond");
  auto& wsset = window<Tf_wsset>("f_wsset");
  panel.f_selfcond = &selfcond;
  panel.f_wsset = &wsset;
  // Both dialogs take the panel's picker as it stands at this moment; assigning a new one to the
  // panel later would not reach them.
  selfcond.pick_values = wsset.pick_values = panel.pick_values;
  panel.formula_input = formula_input_of(fzsr);
  auto* analysis = &window<Tf_zbpxz>("f_zbpxz");
  analysis->f_tyzsd_modify = &window<Tf_tyzsd_modify>("f_tyzsd_modify");
  // The range dialog is asked through a callback, so the analysis window needs no pointer to it.
  analysis->pick_range = [f = &window<Tf_fqfw>("f_fqfw")](std::int32_t low, std::int32_t high) {
    return f->pick_range(low, high);
  };
  analysis->f_zj1 = &window<Tf_zj1>("f_zj1");
  // Has to be set before the zone dialogs are attached, because the next call passes it on
  // together with panel.formula_input.
  panel.close_analysis_window = [analysis] { analysis->close_analysis(); };
  attach_zone_dialogs(*f_zh, ctx, &window<Tf_xgzh>("f_xgzh"), &window<Tf_checkreward>("f_checkreward"),
                      panel.formula_input, panel.close_analysis_window);
  // The casts to the common base give the braced list one element type; the two dialogs are of
  // different classes and could not stand in it otherwise.
  for (group_condition_dialog* g : {static_cast<group_condition_dialog*>(&selfcond),
                                    static_cast<group_condition_dialog*>(&wsset)})
    g->open_analysis = analysis->port();
  result_list_view* results = f_zh->result_list();
  results->set_status_text = [m = f_main](const std::string& text) { m->set_status_text(text); };
  // Borrows the draw-editing dialog f_xgzh, which 数据更新 also uses, to edit one combination. The
  // result is empty (nullopt) when the dialog is cancelled, which the caller can tell from a
  // confirmed but blank text.
  results->edit_combination = [&ctx, x = &window<Tf_xgzh>("f_xgzh")](
                                  const combination_edit_request& r) -> std::optional<std::string> {
    // The kind is looked up at each call, so the row labels follow a kind switch.
    const tcpstyle& kind = ctx.kind_table[ctx.kind.index];
    x->set_kind_rows(kind.main_group_name + ":", kind.special_group_name + ":");
    x->setWindowTitle(QString::fromStdString(r.caption));
    // A combination has no issue and no special numbers.
    for (QWidget* w : std::initializer_list<QWidget*>{x->l_qs, x->e_qs, x->l_spec, x->e_spec}) w->hide();
    x->e_zh->set_text_u8(r.initial);
    if (x->show_ticket_modal() != modal_result::ok) return std::nullopt;
    // The text is copied out before the edit is cleared, so the shared dialog does not keep this
    // combination after it was confirmed.
    std::string text = x->e_zh->text_u8();
    x->e_zh->clear_text();
    return text;
  };
  // A cancelled dialog gives nullopt and a confirmed one its lines, so cancelling differs from
  // confirming with no lines.
  results->pick_exclude_lines = [z = &window<Tf_zq_lczh>("f_zq_lczh")]()
      -> std::optional<std::vector<std::string>> {
    if (z->show_modal() != modal_result::ok) return std::nullopt;
    return z->lines();
  };
  results->pick_issue = issue_pick_of(window<Tf_qh>("f_qh"));
  wire_condition_menu(*f_zh, window<Tf_qh>("f_qh"), window<Tf_condchoice>("f_condchoice"),
                      window<Tf_groupfilter>("f_groupfilter"));
  // The shape tabs of 走势分析 need windows from several areas, so they are passed as one struct. It
  // is filled completely before the call below, which is the one place it is used.
  fxd_shape_windows shapes;
  shapes.f_zbzh_set = &window<Tf_zbzh_set>("f_zbzh_set");
  shapes.f_xtqz = &window<Tf_xtqz>("f_xtqz");
  shapes.f_zbpx = &window<Tf_zbpx>("f_zbpx");
  shapes.f_zbpxz = analysis;
  shapes.f_zh = f_zh;
  shapes.f_fzsr = &window<Tf_fzsr>("f_fzsr");
  shapes.f_main = f_main;
  wire_fxd_shape_tabs(window<Tf_fxd>("f_fxd"), shapes);
  // The calls from here on each connect another part of 走势分析; it is made at start, so they can act
  // on it directly, unlike the f_moredb step further down.
  wire_fxd_frame(window<Tf_fxd>("f_fxd"), window<Tf_regularzbzhset>("f_regularzbzhset"),
                 window<Tf_regularzbzh>("f_regularzbzh"), window<Tf_fzsr>("f_fzsr"), *f_zh);
  wire_fxd_hand_overs(window<Tf_fxd>("f_fxd"), window<Tf_zbpx>("f_zbpx"), *f_zh, window<Tf_fzsr>("f_fzsr"));
  wire_fxd_trend_tabs(window<Tf_fxd>("f_fxd"), window<Tf_zbpx>("f_zbpx"), *analysis, window<Tf_largerset>("f_largerset"),
                      window<Tf_zsdset>("f_zsdset"));
  wire_fxd_conversion_tab(ctx, window<Tf_fxd>("f_fxd"), *analysis);
  // The chart page is made on first use, so its links wait in a step. The step captures this for
  // the lookups it does later and the analysis window as a pointer. It is registered before the
  // loop below, so the page is wired before the main window adopts it.
  when_made("f_moredb", [this, analysis](form& f) {
    wire_moredb_grid_tabs(static_cast<Tf_moredb&>(f), *analysis, window<Tf_selfsh_set>("f_selfsh_set"),
                          window<Tf_getchoiceextend_plus>("f_getchoiceextend_plus"), *f_zh);
  });
  // Wired, the pages made at their first use take their places in the main
  // window.
  for (const window_design& d : window_table())
    if (d.at_first_use && d.page) when_made(d.name, [m = f_main](form& page) { m->adopt_page(page); });
}

app_windows::~app_windows() {
  // The pages live inside the main window's sheets: they go first, so the
  // main window never deletes a child that is still owned here. Nothing is
  // made any more: a step run by a window's going finds no window it had not.
  tearing_down_ = true;
  // The plain pointers go first, so that none is left pointing at a destroyed window; a
  // history_changed call during the teardown then finds an empty list. The loop after it removes
  // windows from the back, which makes f_main, row 0, the last to go.
  order_.clear();
  while (!windows_.empty()) windows_.pop_back();
}

// Makes the window of one row, stores it and runs the steps waiting for it. It is const because
// find is, though it fills windows_ and order_. The caller has to make sure that the row is still
// empty: a second call would replace the window and leave its old pointer in order_.
form* app_windows::make(std::size_t index) const {
  const window_design& w = window_table()[index];
  std::unique_ptr<form> f;
  if (w.make) {
    // The cast is needed because sources_ is const inside a const method while the factories take
    // it by plain reference.
    f = w.make(const_cast<window_sources&>(sources_));
    // The table's name is the one every lookup uses: a window that names
    // itself otherwise would never be found.
    if (f->objectName().toStdString() != w.name)
      throw std::logic_error(std::string("window ") + w.name + " names itself " + f->objectName().toStdString());
  } else {
    f = std::make_unique<placeholder_window>(sources_.boxes, w.name, w.caption,
                                             w.page ? placeholder_window::role::page
                                                    : placeholder_window::role::dialog);
  }
  form* made_now = f.get();
  // Stored before the steps run, so a step that looks up this same window finds it and does not
  // start making it again.
  windows_[index] = std::move(f);
  order_.push_back(made_now);
  // Windows made in the constructor's loop have no step yet, since wire registers them afterwards;
  // when_made runs those at once instead.
  if (on_made_[index]) on_made_[index](*made_now);
  return made_now;
}

// Returns the window of that name and makes it first if its row is marked at_first_use. An unknown
// name gives null, and so does an unmarked window whose turn in the constructor's loop has not
// come yet. The bound on windows_.size() matters during destruction, when that list is shorter
// than the table.
form* app_windows::find(const std::string& instance_name) const {
  const std::vector<window_design>& table = window_table();
  for (std::size_t i = 0; i < table.size() && i < windows_.size(); ++i) {
    if (instance_name != table[i].name) continue;
    if (windows_[i]) return windows_[i].get();
    // During teardown a missing page stays missing, so a closing window cannot bring a new one to
    // life.
    return table[i].at_first_use && !tearing_down_ ? make(i) : nullptr;
  }
  return nullptr;
}

// Looks up without making anything, for callers that have work to do just if the page exists
// already, as the kind switch has with f_tdsh.
form* app_windows::made(const std::string& instance_name) const {
  const std::vector<window_design>& table = window_table();
  for (std::size_t i = 0; i < table.size() && i < windows_.size(); ++i)
    if (instance_name == table[i].name) return windows_[i].get();
  return nullptr;
}

// Runs the step on the window now if it exists, else as soon as it is made. A window is made once,
// so the step runs at most once. It may run long after this call, so whatever it captures has to
// last that long.
void app_windows::when_made(const std::string& instance_name, std::function<void(form&)> step) {
  const std::vector<window_design>& table = window_table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (instance_name != table[i].name) continue;
    if (windows_[i]) {
      step(*windows_[i]);
    } else {
      // Steps are chained in the order they were registered. For f_tdsh the schemes and dialogs
      // are attached first, and the main window's adopt_page, registered at the end of wire, comes
      // second.
      std::function<void(form&)> before = std::move(on_made_[i]);
      on_made_[i] = [before = std::move(before), step = std::move(step)](form& f) {
        if (before) before(f);
        step(f);
      };
    }
    return;
  }
  // A misspelt name stops the start with an exception, where find would return null and the step
  // would be lost unnoticed.
  throw std::logic_error("no window named " + instance_name);
}

// Qt's meta object gives the name of the object's actual class, not of form, as long as that class
// declares Q_OBJECT.
std::string app_windows::class_name_of(const form& f) { return f.metaObject()->className(); }

void app_windows::history_changed() {
  // A window made by a history_changed joins the list: it reads the new
  // history itself.
  const std::vector<form*> made_so_far = order_;
  // Going through the copy also keeps the loop valid: a page made meanwhile is appended to order_,
  // which may move that vector's storage.
  for (form* w : made_so_far) w->history_changed();
}

// Pages made at first use come after those made at start, in the order they were asked for, so the
// result can differ from the table. A page not asked for yet is absent.
std::vector<std::string> app_windows::creation_order() const {
  std::vector<std::string> out;
  for (const form* w : order_) out.push_back(w->objectName().toStdString());
  return out;
}

}  // namespace tesmira
