#include "app/app_windows.h"

#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"
#include "shell/qt/banner_windows.h"
#include "shell/qt/main_window.h"
#include "app/placeholder_pages.h"
#include "shell/qt/settings_page.h"
#include "shell/qt/tf_coldhotset.h"
#include "shell/qt/tf_fzsr.h"
#include "shell/qt/tf_addsj.h"
#include "shell/qt/tf_gxsjq.h"
#include "shell/qt/tf_qh.h"
#include "conditions/qt/tf_checkreward.h"
#include "conditions/qt/tf_condchoice.h"
#include "conditions/qt/tf_groupfilter.h"
#include "conditions/qt/tf_hint.h"
#include "conditions/qt/tf_xgzh.h"
#include "conditions/qt/tf_zq_lczh.h"
#include "conditions/qt/tf_getchoiceextend.h"
#include "conditions/qt/result_list_view.h"

namespace tesmira {

namespace {

struct window_design {
  const char* class_name;
  const char* caption;
  bool page;  // a borderless page of a tab sheet, else a dialog
};

// The creation order. The captions of the windows whose owners have not
// filled them in yet name what they are for.
constexpr window_design designs[] = {
    {"Tf_main", "", false},
    {"Tf_tjq", "统计区", true},
    {"Tf_gxsjq", "数据更新", false},
    {"Tf_zh", "超强组号", true},
    {"Tf_fxd", "走势分析", true},
    {"Tf_selfcond", "自设条件", false},
    {"Tf_checkreward", "对奖", false},
    {"Tf_coldhotset", "冷温热设置", false},
    {"Tf_informdownload", "提示", false},
    {"Tf_xgzh", "修改组合", false},
    {"Tf_showpic", "", false},
    {"Tf_getchoiceextend", "选择取值", false},
    {"Tf_zbpx", "指标管理", true},
    {"Tf_zbpxz", "指标剖析", true},
    {"Tf_fzsr", "辅助输入", false},
    {"Tf_set", "设置", true},
    {"Tf_addselfzb", "自定义指标", false},
    {"Tf_tdsh", "提胆与杀号", true},
    {"Tf_getchoiceextend_plus", "选择取值", false},
    {"Tf_selfsh_set", "杀号设置", false},
    {"Tf_scfa", "方案", false},
    {"Tf_addsj", "添加数据", false},
    {"Tf_cpstyle", "彩种选择", false},
    {"Tf_zj1", "中奖", false},
    {"Tf_fqfw", "副区范围", false},
    {"Tf_zbzh_set", "指标组合设置", false},
    {"Tf_xtqz", "形态取值", false},
    {"Tf_tyzsd_modify", "修改", false},
    {"Tf_wsset", "尾数设置", false},
    {"Tf_collectgs", "收集公式", false},
    {"Tf_resultjq", "结果", false},
    {"Tf_moredb", "更多图表", true},
    {"Tf_filter_zbpxz", "过滤助手", false},
    {"Tf_condchoice", "条件选择", false},
    {"Tf_qh", "期号", false},
    {"Tf_groupfilter", "分组过滤", false},
    {"Tf_jzset", "矩阵设置", false},
    {"Tf_hns_save", "保存", false},
    {"Tf_largerset", "设置", false},
    {"Tf_zsdset", "设置", false},
    {"Tf_regularzbzh", "指标组合", false},
    {"Tf_regularzbzhset", "指标组合设置", false},
    {"Tf_bh", "数据变换", false},
    {"Tf_zq_lczh", "组合", false},
    {"Tf_hint", "提示", false},
};

std::string instance_name_of(const std::string& class_name) { return "f_" + class_name.substr(3); }

}  // namespace

app_windows::app_windows(app_context& ctx, dialogs& d, settings_store& settings, const std::string& app_dir) {
  for (const window_design& w : designs) {
    const std::string cls = w.class_name;
    std::unique_ptr<form> f;
    if (cls == "Tf_main") {
      auto m = std::make_unique<Tf_main>(ctx, d, settings, app_dir);
      f_main = m.get();
      f = std::move(m);
    } else if (cls == "Tf_zh") {
      auto z = std::make_unique<Tf_zh>(ctx, d);
      f_zh = z.get();
      f = std::move(z);
    } else if (cls == "Tf_set") {
      auto s = std::make_unique<Tf_set>(ctx, d);
      f_set = s.get();
      f = std::move(s);
    } else if (cls == "Tf_showpic") {
      auto s = std::make_unique<Tf_showpic>(d);
      f_showpic = s.get();
      f = std::move(s);
    } else if (cls == "Tf_informdownload") {
      auto s = std::make_unique<Tf_informdownload>(d, settings, f_main->online(), ctx.screen_width,
                                                   ctx.screen_height);
      f_informdownload = s.get();
      f = std::move(s);
    } else if (cls == "Tf_checkreward") {
      f = std::make_unique<Tf_checkreward>(ctx, d);
    } else if (cls == "Tf_coldhotset") {
      f = std::make_unique<Tf_coldhotset>(ctx, d, settings);
    } else if (cls == "Tf_xgzh") {
      f = std::make_unique<Tf_xgzh>(ctx, d);
    } else if (cls == "Tf_gxsjq") {
      f = std::make_unique<Tf_gxsjq>(ctx, d);
    } else if (cls == "Tf_addsj") {
      f = std::make_unique<Tf_addsj>(ctx, d);
    } else if (cls == "Tf_qh") {
      f = std::make_unique<Tf_qh>(ctx, d);
    } else if (cls == "Tf_fzsr") {
      f = std::make_unique<Tf_fzsr>(ctx, d);
    } else if (cls == "Tf_condchoice") {
      f = std::make_unique<Tf_condchoice>(d);
    } else if (cls == "Tf_groupfilter") {
      f = std::make_unique<Tf_groupfilter>(ctx, d);
    } else if (cls == "Tf_zq_lczh") {
      f = std::make_unique<Tf_zq_lczh>(ctx, d);
    } else if (cls == "Tf_getchoiceextend") {
      f = std::make_unique<Tf_getchoiceextend>(ctx, d);
    } else if (cls == "Tf_getchoiceextend_plus") {
      f = std::make_unique<Tf_getchoiceextend_plus>(ctx, d);
    } else if (cls == "Tf_hint") {
      f = std::make_unique<Tf_hint>(d);
    } else {
      f = std::make_unique<placeholder_window>(d, instance_name_of(cls), w.caption,
                                               w.page ? placeholder_window::role::page
                                                      : placeholder_window::role::dialog);
    }
    windows_.push_back(std::move(f));
  }

  // 滤除组号's 提示 uses the hint box, which is created after it.
  static_cast<Tf_zq_lczh*>(find("f_zq_lczh"))->f_hint = static_cast<Tf_hint*>(find("f_hint"));

  // 数据更新 uses the edit dialog, the graphical entry, the wait banner and
  // the online update, all made after it.
  auto* gxsjq = static_cast<Tf_gxsjq*>(find("f_gxsjq"));
  gxsjq->f_xgzh = static_cast<Tf_xgzh*>(find("f_xgzh"));
  gxsjq->f_addsj = static_cast<Tf_addsj*>(find("f_addsj"));
  gxsjq->show_wait_banner = [b = f_showpic](const std::string& text) { b->show_text(text); };
  gxsjq->hide_wait_banner = [b = f_showpic] { b->hide_window(); };
  gxsjq->run_web_update = [m = f_main] { m->run_web_update(); };

  main_pages p;
  p.f_fxd = find("f_fxd");
  p.f_moredb = find("f_moredb");
  p.f_tjq = find("f_tjq");
  p.f_zh = f_zh;
  p.f_zbpx = find("f_zbpx");
  p.f_zbpxz = find("f_zbpxz");
  p.f_tdsh = find("f_tdsh");
  p.f_set = f_set;
  p.f_gxsjq = find("f_gxsjq");
  p.f_bh = find("f_bh");
  p.f_cpstyle = find("f_cpstyle");
  p.f_showpic = f_showpic;
  p.f_informdownload = f_informdownload;
  f_main->attach_pages(p);
  f_main->save_main_conditions = [z = f_zh](const std::string& path) { z->save_main_conditions(path); };
  f_zh->set_status = [m = f_main](const std::string& text) { m->set_status_text(text); };
  f_zh->show_banner = [b = f_showpic](const std::string& text) { b->show_text(text); };
  f_zh->hide_banner = [b = f_showpic] { b->hide_window(); };

  // The page's pickers and result commands use dialogs created after it.
  f_zh->attach_value_dialogs(static_cast<Tf_getchoiceextend*>(find("f_getchoiceextend")),
                             static_cast<Tf_getchoiceextend_plus*>(find("f_getchoiceextend_plus")));
  result_list_view* results = f_zh->result_list();
  results->set_status_text = [m = f_main](const std::string& text) { m->set_status_text(text); };
  results->show_wait_banner = [b = f_showpic](const std::string& text) { b->show_text(text); };
  results->edit_combination = [&ctx, x = static_cast<Tf_xgzh*>(find("f_xgzh"))](
                                  const combination_edit_request& r) -> std::optional<std::string> {
    const tcpstyle& kind = ctx.kind_table[ctx.kind.index];
    x->set_kind_rows(kind.main_group_name + ":", kind.special_group_name + ":");
    x->setWindowTitle(QString::fromStdString(r.caption));
    // A combination has no issue and no special numbers.
    for (QWidget* w : std::initializer_list<QWidget*>{x->l_qs, x->e_qs, x->l_spec, x->e_spec}) w->hide();
    x->e_zh->set_text_u8(r.initial);
    if (x->show_modal() != modal_result::ok) return std::nullopt;
    std::string text = x->e_zh->text_u8();
    x->e_zh->clear_text();
    return text;
  };
  results->pick_exclude_lines = [z = static_cast<Tf_zq_lczh*>(find("f_zq_lczh"))]()
      -> std::optional<std::vector<std::string>> {
    if (z->show_modal() != modal_result::ok) return std::nullopt;
    return z->lines();
  };
  results->pick_issue = [q = static_cast<Tf_qh*>(find("f_qh"))]() -> std::optional<std::string> {
    if (q->show_modal() != modal_result::ok) return std::nullopt;
    return q->cb_qh->currentText().toStdString();
  };
}

app_windows::~app_windows() {
  // The pages live inside the main window's sheets: they go first, so the
  // main window never deletes a child that is still owned here.
  while (!windows_.empty()) windows_.pop_back();
}

form* app_windows::find(const std::string& instance_name) const {
  for (const auto& w : windows_)
    if (w->objectName().toStdString() == instance_name) return w.get();
  return nullptr;
}

std::vector<std::string> app_windows::creation_order() const {
  std::vector<std::string> out;
  for (const auto& w : windows_) out.push_back(w->objectName().toStdString());
  return out;
}

}  // namespace tesmira
