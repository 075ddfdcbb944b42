#include "shell/qt/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include "combine/condition_file.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/draw_store.h"
#include "core/kind_file.h"
#include "core/kinds.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "app/app_windows.h"
#include "shell/qt/banner_windows.h"
#include "app/placeholder_pages.h"
#include "shell/qt/settings_page.h"
#include "shell/startup.h"
#include "shell/qt/http_fixture.h"
#include "shell/qt/http_get.h"
#include "shell/qt/tf_gxsjq.h"
#include "shell/kind_switch.h"
#include "platform_qt/tab_keys.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace tesmira {
namespace {

namespace fs = std::filesystem;

// The scripted boxes, each noting whether the wait banner stood over the
// screen when it came.
struct watched_dialogs : scripted_dialogs {
  std::function<bool()> banner_up;
  std::vector<bool> banner_at_box;
  void note() { banner_at_box.push_back(banner_up && banner_up()); }
  void box_message(const std::string& text) override {
    note();
    scripted_dialogs::box_message(text);
  }
  void box_error(const std::string& text) override {
    note();
    scripted_dialogs::box_error(text);
  }
  modal_result box_question(const std::string& text, const std::string& title, question_buttons buttons) override {
    note();
    return scripted_dialogs::box_question(text, title, buttons);
  }
};

struct main_window_fixture : ::testing::Test, testing::with_qt_app {
  QTemporaryDir dir;
  std::string app_dir = dir.path().toStdString() + "/app/";
  std::string config = dir.path().toStdString() + "/config";
  app_context ctx;
  shell_state shell;
  recording_message_sink sink;
  watched_dialogs boxes;
  settings_store settings{config};
  std::unique_ptr<app_windows> w;
  bool ended = false;
  std::vector<std::string> opened_links;
  std::vector<std::string> opened_files;
  std::vector<std::string> started;

  void SetUp() override {
    fs::create_directories(app_dir);
    ctx.messages = &sink;
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  }
  void TearDown() override {
    EXPECT_TRUE(boxes.all_answered());
    w.reset();
  }
  void create() {
    w = std::make_unique<app_windows>(ctx, shell, boxes, settings, app_dir);
    boxes.banner_up = [this] { return w && w->f_showpic->is_shown(); };
    Tf_main* m = w->f_main;
    m->end_application = [this] { ended = true; };
    m->fetch_page = [](const std::string&) { return std::optional<std::string>(); };
    m->open_link = [this](const std::string& u) {
      opened_links.push_back(u);
      return true;
    };
    m->open_file = [this](const std::string& f) {
      opened_files.push_back(f);
      return true;
    };
    m->run_program = [this](const std::string& p) {
      started.push_back(p);
      return true;
    };
    w->f_informdownload->open_link = m->open_link;
  }
  void start(int screen_width = 1280) {
    create();
    shell.screen_width = screen_width;
    w->f_main->show_window();
    testing::process_events();
  }
  Tf_main& main() { return *w->f_main; }
  void click(const char* item) {
    QAction* a = main().findChild<QAction*>(item);
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
  void set_notice_address(const std::string& url) {
    settings.open_key(settings_key, true);
    settings.write_string(notice_address_value, url);
    settings.close_key();
  }
  // The real fetch, with bounds short enough for a test.
  void fetch_for_real(int stall_ms = 500, int total_ms = 1200) {
    http_limits limits;
    limits.stall_timeout_ms = stall_ms;
    limits.total_timeout_ms = total_ms;
    main().fetch_page = [limits](const std::string& url) { return http_get(url, limits); };
  }
  // 数据更新 opened from the menu, `inside` done while it is up, then closed.
  void in_data_window(const std::function<void(Tf_gxsjq&)>& inside) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* g = qobject_cast<Tf_gxsjq*>(w->find("f_gxsjq"));
      if (g) inside(*g);
      ran = g != nullptr;
      w->find("f_gxsjq")->set_modal_result(modal_result::cancel);
    });
    click("n_gxsjq");
    EXPECT_TRUE(ran);
  }
};

TEST_F(main_window_fixture, a_start_on_empty_folders_creates_the_files_and_defaults) {
  start();
  EXPECT_EQ(fs::file_size(app_dir + "database/cps.typ"), 3402u);
  ASSERT_EQ(fs::file_size(app_dir + "database/basedata0.rec"), 204u);
  const auto records = read_records<draw_record>(app_dir + "database/basedata0.rec");
  EXPECT_EQ(records[0][0], 2008001);
  EXPECT_EQ(records[0][10], 10);
  settings_store again(config);
  ASSERT_TRUE(again.open_key(settings_key, false));
  const std::pair<const char*, int> defaults[] = {{"qs", 30},   {"coldcs", 2},  {"hotcs", 8},
                                                  {"f_qs", 16}, {"f_coldcs", 0}, {"f_hotcs", 2}};
  for (const auto& [name, value] : defaults) EXPECT_EQ(again.read_integer(name), value) << name;
  EXPECT_FALSE(again.value_exists(notice_address_value));
  EXPECT_EQ(main().windowTitle().toStdString(), ctx.kind_table[0].name);
  EXPECT_FALSE(ctx.kind_table[0].name.empty());
  EXPECT_EQ(ctx.app_dir, app_dir);
  EXPECT_EQ(shell.component_table.size(), 8u);
  EXPECT_EQ(shell.component_table[7].name, "除四余数");
  EXPECT_EQ(ctx.layout_order[99], 100);
  EXPECT_EQ(shell.latest_draw[0], 1);
  // The first showing ends on the comprehensive page, its tab the only one.
  EXPECT_EQ(main().visible_tabs(), (std::vector<int>{sheet_fxd}));
  EXPECT_EQ(main().open_tab_count(), 1);
  EXPECT_EQ(main().status_text(), "综合分析");
  EXPECT_TRUE(w->find("f_fxd")->is_embedded());
  EXPECT_FALSE(w->f_showpic->is_shown());
  EXPECT_TRUE(w->f_informdownload->is_shown());
  EXPECT_EQ(w->f_informdownload->notice_label->text().toStdString(), "欢迎使用。");
}

// The wait banner stands while the start fetches the notice page, and only
// then: a start with no address to fetch waits for nothing.
TEST_F(main_window_fixture, the_start_shows_the_wait_banner_while_it_fetches_the_notice_page) {
  settings.open_key(settings_key, true);
  settings.write_string(notice_address_value, "http://notice.test/");
  settings.close_key();
  create();
  std::vector<std::string> fetched;
  bool banner_up = false;
  main().fetch_page = [&](const std::string& url) {
    fetched.push_back(url);
    banner_up = w->f_showpic->is_shown() && w->f_showpic->l_showpic->text() == "请稍候，正在更新数据.";
    return std::optional<std::string>();
  };
  shell.screen_width = 1280;
  main().show_window();
  testing::process_events();
  EXPECT_EQ(fetched, std::vector<std::string>{"http://notice.test/"});
  EXPECT_TRUE(banner_up);
  EXPECT_FALSE(w->f_showpic->is_shown());
}

// The page's draws the start's update refused are told once the banner is
// down, not in a box standing under it.
TEST_F(main_window_fixture, the_start_tells_the_refused_page_draws_once_the_banner_is_down) {
  settings.open_key(settings_key, true);
  settings.write_string(notice_address_value, "http://notice.test/");
  settings.close_key();
  create();
  main().fetch_page = [](const std::string&) {
    return std::optional<std::string>(
        testing::notice_page("", {{2026101, {1, 1, 1, 1, 1, 1, 1}}, {2026102, {3, 9, 12, 20, 27, 33, 5}}}));
  };
  boxes.expect_message(
      "在线更新取得的开奖数据中，1期不是本彩种的开奖数据，没有加入（第一期是期号2026101：主号01在一期中重复出现）。");
  shell.screen_width = 1280;
  main().show_window();
  testing::process_events();
  EXPECT_FALSE(w->f_showpic->is_shown());
  EXPECT_EQ(ctx.draw_store.count(), 1);
  EXPECT_EQ(ctx.draw_store.record(1)[0], 2026102);
}

// A failure of the fetch that is no error of the program's own (a plain
// English text) reaches the user under the Chinese lead line of every box,
// and the start goes on to the page.
TEST_F(main_window_fixture, a_failed_start_update_shows_its_error_in_the_chinese_box_and_the_start_goes_on) {
  settings.open_key(settings_key, true);
  settings.write_string(notice_address_value, "http://notice.test/");
  settings.close_key();
  create();
  main().fetch_page = [](const std::string&) -> std::optional<std::string> {
    throw std::runtime_error("connection reset by peer");
  };
  boxes.expect_error("程序发生意外错误，本次操作没有完成。\n详细信息：connection reset by peer");
  shell.screen_width = 1280;
  main().show_window();
  testing::process_events();
  EXPECT_FALSE(w->f_showpic->is_shown());
  EXPECT_EQ(main().status_text(), "综合分析");
  // The banner stays on top: it was gone before the box came.
  EXPECT_EQ(boxes.banner_at_box, std::vector<bool>{false});
}

TEST_F(main_window_fixture, existing_settings_are_read_not_overwritten) {
  settings.open_key(settings_key, true);
  settings.write_integer("qs", 50);
  settings.write_integer("f_hotcs", 3);
  settings.close_key();
  create();
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 50);
  EXPECT_EQ(ctx.coldhot.special_hot_min, 3);
  EXPECT_EQ(ctx.coldhot.cold_max, 2);
}

TEST_F(main_window_fixture, windows_are_created_once_in_order_with_the_main_window_first) {
  create();
  const auto order = w->creation_order();
  // 统计区, 定胆杀号 and 更多图表 are made at their first use.
  ASSERT_EQ(order.size(), 42u);
  EXPECT_EQ(order[0], "f_main");
  EXPECT_EQ(order[1], "f_gxsjq");
  EXPECT_EQ(order[7], "f_informdownload");
  EXPECT_EQ(order[9], "f_showpic");
  EXPECT_EQ(order[14], "f_set");
  EXPECT_EQ(order[41], "f_hint");
  EXPECT_EQ(w->find("f_fxd")->windowTitle().toStdString(), "走势分析");
  EXPECT_EQ(w->find("f_tdsh")->windowTitle().toStdString(), "提胆与杀号");
}

TEST_F(main_window_fixture, the_menu_tree_and_its_separators) {
  create();
  auto texts = [&](const char* menu) {
    std::vector<std::string> out;
    for (QAction* a : main().findChild<QMenu*>(menu)->actions())
      out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
  };
  EXPECT_EQ(texts("N1"), (std::vector<std::string>{"超强组号", "-", "综合分析", "更多图表", "蓝号分析", "-", "统计区", "-",
                                                   "指标管理", "-", "定胆杀号", "-", "数据变换", "-", "设置"}));
  EXPECT_EQ(texts("N2"), (std::vector<std::string>{"彩种选择", "-", "数据更新"}));
  EXPECT_EQ(texts("N7"), (std::vector<std::string>{"计算器", "记事本"}));
  EXPECT_EQ(texts("n9"), (std::vector<std::string>{"帮助主题"}));
  std::vector<std::string> top;
  for (QAction* a : main().MainMenu1->actions()) top.push_back(a->text().toStdString());
  EXPECT_EQ(top, (std::vector<std::string>{"组件", "数据维护", "工具", "帮助", "退出"}));
}

TEST_F(main_window_fixture, tabs_open_in_the_order_of_the_menu_clicks) {
  start();
  main().mi_closeClick();  // the comprehensive page's tab from the start
  EXPECT_EQ(main().open_tab_count(), 0);
  click("n_tjq");
  click("n_zh");
  click("n_fxd");
  EXPECT_EQ(main().visible_tabs(), (std::vector<int>{sheet_tjq, sheet_zh, sheet_fxd}));
  EXPECT_EQ(main().open_tab_count(), 3);
  EXPECT_EQ(main().pagecontrol1->currentWidget(), main().ts_fxd);
  // Close the second tab, then open another: it stands before the third.
  main().activate_sheet(main().ts_zh);
  main().mi_closeClick();
  EXPECT_TRUE(w->f_zh->is_shown());  // only the tab goes
  click("n_set");
  EXPECT_EQ(main().visible_tabs(), (std::vector<int>{sheet_tjq, sheet_set, sheet_fxd}));
  EXPECT_EQ(main().pagecontrol1->indexOf(main().ts_set), 2);
  EXPECT_EQ(main().status_text(), "设置");
  // A tab chosen by hand puts its caption in the status bar.
  main().pagecontrol1->setCurrentWidget(main().ts_tjq);
  EXPECT_EQ(main().status_text(), "统计区");
}

// The page the start opens and a page opened from the menu take the keys:
// the focus is on the page's first control, not on the tab row, and the
// row's keys and wheel pass over the sheets of the pages not open.
TEST_F(main_window_fixture, an_opened_page_has_the_focus_and_the_tab_row_passes_over_closed_pages) {
  start();
  auto focus_in = [this](QWidget* sheet) {
    QWidget* f = main().focusWidget();
    return f && sheet->isAncestorOf(f);
  };
  EXPECT_TRUE(focus_in(main().ts_fxd));
  testing::expect_keys_and_wheel_skip_hidden_tabs(main().pagecontrol1, "综合分析 alone");
  click("n_zh");
  EXPECT_TRUE(focus_in(main().ts_zh));
  click("n_set");
  EXPECT_TRUE(focus_in(main().ts_set));
  testing::expect_keys_and_wheel_skip_hidden_tabs(main().pagecontrol1, "three pages");
  // Opened again while another page is in front, with the focus on the row.
  main().pagecontrol1->tabBar()->setFocus();
  click("n_zh");
  EXPECT_TRUE(focus_in(main().ts_zh));
}

TEST_F(main_window_fixture, closing_the_tab_in_front_names_the_page_now_in_front_or_nothing) {
  start();
  click("n_tjq");
  main().n_bluefxdClick();
  ASSERT_EQ(main().status_text(), "蓝号的分析");
  ASSERT_EQ(main().visible_tabs(), (std::vector<int>{sheet_fxd, sheet_tjq, sheet_zbpxz}));
  main().mi_closeClick();
  EXPECT_EQ(main().pagecontrol1->currentWidget(), main().ts_tjq);
  EXPECT_EQ(main().status_text(), "统计区");
  main().mi_closeClick();
  // The comprehensive page's caption carries a leading blank on its tab only.
  EXPECT_EQ(main().status_text(), "综合分析");
  main().mi_closeClick();
  EXPECT_TRUE(main().visible_tabs().empty());
  EXPECT_EQ(main().status_text(), "");
  // With no tab left the item does nothing.
  main().set_status_text("设置");
  main().mi_closeClick();
  EXPECT_EQ(main().status_text(), "设置");
}

TEST_F(main_window_fixture, data_update_closes_every_page_before_its_window) {
  start();
  click("n_tjq");
  click("n_zh");
  click("n_moredb");
  bool checked = false;
  QTimer::singleShot(0, [&] {
    // The draw-data window is up: every page was closed and every tab hidden.
    EXPECT_TRUE(w->find("f_gxsjq")->is_modal_running());
    EXPECT_EQ(main().open_tab_count(), 0);
    EXPECT_TRUE(main().visible_tabs().empty());
    for (const char* p : {"f_fxd", "f_tjq", "f_zh", "f_moredb"}) EXPECT_FALSE(w->find(p)->is_shown()) << p;
    checked = true;
    w->find("f_gxsjq")->set_modal_result(modal_result::cancel);
  });
  click("n_gxsjq");
  EXPECT_TRUE(checked);
  click("n_tdsh");
  EXPECT_EQ(main().visible_tabs(), (std::vector<int>{sheet_tdsh}));
  EXPECT_EQ(main().pagecontrol1->indexOf(main().ts_tdsh), 0);
}

TEST_F(main_window_fixture, the_settings_page_shows_the_zones_of_the_current_kind) {
  start();
  click("n_set");
  const std::string text = w->f_set->Memo1->text_u8();
  EXPECT_EQ(text.rfind("(二区的分区设定)\n小区<1..16>" + std::string(10, ' ') + "大区<17..33>\n\n", 0), 0u);
  ctx.kind.main_max = 35;
  zone_build_tables(ctx);
  w->f_set->Button1->run_click();
  EXPECT_NE(w->f_set->Memo1->text_u8().find("小区<1..17>"), std::string::npos);
  w->f_set->pc_set->setCurrentWidget(w->f_set->TabSheet1);
  EXPECT_EQ(w->f_set->m_xtsm->text_u8().rfind("两个指标组合的单选形态\n      0=  偶偶", 0), 0u);
}

TEST_F(main_window_fixture, closing_writes_exitset_and_deletes_the_restore_points) {
  start();
  for (int n = 0; n < 5; ++n) std::ofstream(app_dir + "hfset" + std::to_string(n) + ".zh") << "x";
  main().close();
  EXPECT_EQ(fs::file_size(app_dir + "exitset.zh"), main_condition_file_size);
  for (int n = 0; n < 5; ++n) EXPECT_FALSE(fs::exists(app_dir + "hfset" + std::to_string(n) + ".zh"));
  EXPECT_TRUE(ended);
  EXPECT_TRUE(opened_links.empty());
}

TEST_F(main_window_fixture, a_failed_exitset_write_is_told_the_program_ends_and_the_restore_points_stay) {
  start();
  fs::create_directories(app_dir + "exitset.zh/blocked");  // a folder where the file should go
  std::ofstream(app_dir + "hfset2.zh") << "x";
  boxes.expect_message();
  main().close();
  ASSERT_FALSE(boxes.shown().empty());
  const std::string text = boxes.shown().back().text;
  EXPECT_NE(text.find("exitset.zh"), std::string::npos);
  // Only the point that is there is named, with its folder.
  EXPECT_NE(text.find("\n最近的过滤条件仍保存在文件夹 " + app_dir + " 的 hfset2.zh 中。"), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(app_dir + "hfset2.zh"));
  EXPECT_TRUE(ended);
}

// A folder where nothing could be written (no run saved a point either): the
// box sends the user to no restore point.
TEST_F(main_window_fixture, a_failed_exitset_write_with_no_restore_point_says_none_is_kept) {
  start();
  fs::create_directories(app_dir + "exitset.zh/blocked");
  boxes.expect_message();
  main().close();
  ASSERT_FALSE(boxes.shown().empty());
  const std::string text = boxes.shown().back().text;
  EXPECT_EQ(text.rfind("退出时未能保存当前过滤条件（" + app_dir + "exitset.zh）：", 0), 0u) << text;
  EXPECT_NE(text.find("\n最近的过滤条件没有保存在任何恢复点文件中。"), std::string::npos) << text;
  EXPECT_EQ(text.find("hfset"), std::string::npos) << text;
  EXPECT_TRUE(ended);
}

// 标准差 ticked on the combination page with both its bounds empty.
void tick_standard_deviation_without_bounds(QWidget& page) {
  auto* cb = page.findChild<check_box*>("cb_bzc");
  ASSERT_NE(cb, nullptr);
  cb->set_checked(true);
}

TEST_F(main_window_fixture, a_bound_that_is_no_integer_asks_and_no_keeps_the_window_open_with_its_restore_points) {
  start();
  std::ofstream(app_dir + "hfset0.zh") << "x";
  tick_standard_deviation_without_bounds(*w->f_zh);
  const std::string asked = std::string("标准差不能为空\n") + exit_unsaved_question;
  // No error box after the answer: the question said it all.
  boxes.expect_yes_no(false, asked, "退出提示");
  EXPECT_FALSE(main().close_window());
  EXPECT_TRUE(main().is_shown());
  EXPECT_TRUE(fs::exists(app_dir + "hfset0.zh"));
  EXPECT_FALSE(ended);

  // 退出 → 是 asks the same; yes ends the program and the exitset.zh of the
  // last run stays as it was.
  std::ofstream(app_dir + "exitset.zh") << "last run";
  boxes.expect_yes_no(true, exit_question, "退出提示").expect_yes_no(true, asked, "退出提示");
  main().n_exitClick();
  EXPECT_TRUE(ended);
  std::ifstream kept(app_dir + "exitset.zh");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "last run");
  EXPECT_TRUE(fs::exists(app_dir + "hfset0.zh"));
}

TEST_F(main_window_fixture, exit_opens_only_web_links_when_the_page_asked) {
  start();
  main().online().open_page = "是";
  main().online().download_links = "http://a.test/1$file:///etc/passwd$https://b.test/2$http://c.test/3";
  main().close();
  EXPECT_EQ(opened_links, (std::vector<std::string>{"http://a.test/1", "https://b.test/2"}));
}

// A page listing 300 links opens a few browser windows at exit, not 300.
TEST_F(main_window_fixture, exit_opens_only_the_first_few_of_a_long_list_of_links) {
  start();
  main().online().open_page = "是";
  std::string links;
  for (int i = 1; i <= 300; ++i) links += "http://a.test/" + std::to_string(i) + "$";
  main().online().download_links = links;
  main().close();
  EXPECT_EQ(opened_links, (std::vector<std::string>{"http://a.test/1", "http://a.test/2", "http://a.test/3"}));
}

TEST_F(main_window_fixture, exit_from_the_menu_asks_first) {
  start();
  boxes.expect_yes_no(false, exit_question, "退出提示");
  click("n_exit");
  EXPECT_FALSE(ended);
  EXPECT_TRUE(main().is_shown());
  boxes.expect_yes_no(true, exit_question, "退出提示");
  click("n_exit");
  EXPECT_TRUE(ended);
}

// 帮助主题 opens one page, the help topics, from the program's folder.
TEST_F(main_window_fixture, help_topics_open_one_page_from_the_program_folder) {
  start();
  fs::create_directories(app_dir + "database");
  std::ofstream(app_dir + "help.htm") << "<html></html>";
  boxes.expect_message(help_missing_message);
  click("n_help");
  EXPECT_TRUE(opened_files.empty());
  std::ofstream(app_dir + "database/help.htm") << "<html></html>";
  click("n_help");
  EXPECT_EQ(opened_files, (std::vector<std::string>{app_dir + "database/help.htm"}));
  // No program opens it: said, naming the file.
  main().open_file = [](const std::string&) { return false; };
  boxes.expect_message(no_help_viewer_message + app_dir + "database/help.htm");
  click("n_help");
}

TEST_F(main_window_fixture, the_calculator_is_started_from_path_or_its_absence_told) {
  start();
  main().path_variable = [] { return std::string("/nonexistent-bin"); };
  boxes.expect_message(no_calculator_message);
  click("n_jsq");
  EXPECT_TRUE(started.empty());
  const std::string bin = dir.path().toStdString() + "/bin";
  fs::create_directories(bin);
  for (const char* prog : {"xcalc", "mousepad"}) {
    std::ofstream(bin + "/" + prog) << "#!/bin/sh\n";
    fs::permissions(bin + "/" + prog, fs::perms::owner_all);
  }
  // Relative entries (the current folder) are never searched.
  main().path_variable = [bin] { return std::string(".:") + bin; };
  click("n_jsq");
  click("n_jsb");
  EXPECT_EQ(started, (std::vector<std::string>{bin + "/xcalc", bin + "/mousepad"}));
}

TEST_F(main_window_fixture, a_narrow_screen_is_warned_after_the_notice_popup) {
  boxes.expect_message(narrow_screen_message);
  start(800);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(main_window_fixture, a_leftover_forecast_row_goes_from_memory_only) {
  fs::create_directories(app_dir + "database");
  const auto draws = testing::ssq_draws(3);
  std::vector<draw_record> recs;
  for (const auto& d : draws) {
    draw_record r;
    r[0] = d.issue;
    for (std::size_t i = 0; i < d.numbers.size(); ++i) r[static_cast<int>(i) + 1] = d.numbers[i];
    recs.push_back(r);
  }
  draw_record forecast;
  forecast[0] = forecast_issue;
  recs.push_back(forecast);
  write_records(app_dir + "database/basedata0.rec", recs);
  start();
  EXPECT_EQ(ctx.draw_store.count(), 3);
  EXPECT_EQ(fs::file_size(app_dir + "database/basedata0.rec"), 4u * 204u);
  EXPECT_EQ(shell.latest_draw[0], draws[2].numbers[0]);
  EXPECT_EQ(shell.latest_draw[6], draws[2].numbers[6]);
}

TEST_F(main_window_fixture, the_notice_popup_shows_plain_text_for_eight_seconds_and_opens_links) {
  create();
  shell.screen_width = 1280;
  std::uint64_t now = 1000;
  Tf_informdownload& popup = *w->f_informdownload;
  popup.clock = [&] { return now; };
  main().online().notice = "<b>注意</b><img src=x>";
  main().online().download_links = "http://a.test/new$ftp://b.test/x$";
  popup.show_window();
  EXPECT_EQ(popup.notice_label->textFormat(), Qt::PlainText);
  EXPECT_EQ(popup.notice_label->text().toStdString(), "<b>注意</b><img src=x>");
  // At the right edge of the screen, even when the width taken at start is
  // more than this screen has.
  EXPECT_EQ(popup.x() + popup.width(), std::min(1280, free_screen_area(popup).right() + 1));
  now += 8000;
  popup.Timer1Timer();
  EXPECT_TRUE(popup.is_shown());
  now += 1;
  popup.Timer1Timer();
  EXPECT_FALSE(popup.is_shown());
  popup.show_window();
  popup.Button1->click();
  EXPECT_FALSE(popup.is_shown());
  EXPECT_EQ(opened_links, (std::vector<std::string>{"http://a.test/new"}));
}

TEST_F(main_window_fixture, the_wait_banner_fits_its_text) {
  create();
  Tf_showpic& banner = *w->f_showpic;
  banner.show_text("请稍候，正在更新数据.");
  const int text_width = QFontMetrics(banner.l_showpic->font()).horizontalAdvance(banner.l_showpic->text());
  EXPECT_EQ(banner.l_showpic->width(), text_width + 30);
  EXPECT_EQ(banner.width(), text_width + 60);
  EXPECT_EQ(banner.l_showpic->pos(), QPoint(11, 16));
  EXPECT_TRUE(banner.is_shown());
  banner.hide_window();
}

// While the banner stands, a click on the main window's menu opens nothing,
// then or once the banner is gone; afterwards the menu opens again.
TEST_F(main_window_fixture, input_while_the_wait_banner_stands_is_dropped) {
  start();
  QMenuBar* bar = main().MainMenu1;
  const QPoint at = bar->actionGeometry(main().findChild<QMenu*>("N2")->menuAction()).center();
  w->f_showpic->show_text("正在过滤中，请稍候...");
  QTest::mouseClick(bar, Qt::LeftButton, {}, at);
  QTest::keyClick(&main(), Qt::Key_Escape);
  w->f_showpic->show_text({});
  testing::process_events();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, at);
  EXPECT_NE(QApplication::activePopupWidget(), nullptr);
  if (QWidget* open = QApplication::activePopupWidget()) open->close();
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// --- what a start on unusable or odd files says ------------------------------------

TEST_F(main_window_fixture, a_start_in_a_folder_that_cannot_be_written_says_so_once_naming_folder_and_files) {
  // A plain file where the program folder's parent should be: nothing can
  // be created below it, whoever runs the test.
  const std::string blocked = dir.path().toStdString() + "/blocked";
  std::ofstream(blocked) << "x";
  app_dir = blocked + "/app/";
  create();
  ASSERT_EQ(sink.messages.size(), 1u);
  const std::string& m = sink.messages[0];
  for (const std::string& part : {app_dir, app_dir + "database/cps.typ", app_dir + "database/basedata0.rec"})
    EXPECT_NE(m.find(part), std::string::npos) << part << "\n" << m;
  EXPECT_EQ(ctx.draw_store.count(), 0);
}

TEST_F(main_window_fixture, impossible_kinds_and_draws_are_told_once_with_file_and_count) {
  fs::create_directories(app_dir + "database");
  std::array<tcpstyle, kind_count> kinds;
  for (int n = 0; n < kind_count; ++n) kinds[static_cast<std::size_t>(n)] = default_kind(n);
  kinds[0].main_min = 40;  // above main_max 33
  kinds[3].special_min = 20;
  kinds[3].special_max = 2;
  std::ofstream(app_dir + "database/cps.typ", std::ios::binary) << kind_file_bytes(kinds, 5);
  std::vector<draw_record> recs(3);
  for (int i = 0; i < 3; ++i) {
    recs[static_cast<std::size_t>(i)][0] = 2009001 + i;
    for (int k = 1; k <= 7; ++k) recs[static_cast<std::size_t>(i)][k] = k;
  }
  recs[1][3] = 60;
  recs[2][7] = 99;
  write_records(app_dir + "database/basedata0.rec", recs);
  create();
  ASSERT_EQ(sink.messages.size(), 1u);
  const std::string& m = sink.messages[0];
  EXPECT_NE(m.find(app_dir + "database/cps.typ 中有本软件不能使用的彩种：“自定义彩种0”（主号取值范围为 40..33，"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("、“自定义彩种3”（特别号取值范围为 20..2，"), std::string::npos) << m;
  // The two draws out of range are no draws of the kind: left out, and told in the same box.
  EXPECT_NE(m.find(app_dir + "database/basedata0.rec 共有 3 条记录，只读出了其中的 1 期开奖数据，其余的没有读入"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("有 2 条记录不是本彩种的开奖数据"), std::string::npos) << m;
  // The kind in force has a usable range.
  EXPECT_LE(ctx.kind.main_min, ctx.kind.main_max);
  EXPECT_EQ(ctx.kind_table[0].name, kinds[0].name);
  // The start-kind byte is kept for the next save of the kind file.
  EXPECT_EQ(ctx.start_kind, 5);
}

TEST_F(main_window_fixture, the_tabs_show_our_pictures) {
  fs::create_directories(app_dir + "pic");
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(QColor(255, 0, 0));
  ASSERT_TRUE(red.save(QString::fromStdString(app_dir + "pic/tab1.png")));
  create();
  const int zh = main().pagecontrol1->indexOf(main().ts_zh);
  const QImage shown = main().pagecontrol1->tabIcon(zh).pixmap(16, 16).toImage();
  EXPECT_EQ(shown.pixelColor(8, 8), QColor(255, 0, 0));
  // Without its picture a tab keeps a standard icon.
  EXPECT_FALSE(main().pagecontrol1->tabIcon(main().pagecontrol1->indexOf(main().ts_tjq)).isNull());
}

// A settings file that cannot be read (a folder in its place: as root even
// mode 000 reads) is named once among the start's problems, and the whole
// start and end of the program leave it as it was.
TEST_F(main_window_fixture, a_settings_file_that_cannot_be_read_is_told_once_and_never_written) {
  fs::create_directories(settings.file_path() + "/mine");
  start();
  ASSERT_EQ(sink.messages.size(), 1u);
  const std::string& m = sink.messages[0];
  EXPECT_NE(m.find("不能读取设置文件 " + settings.file_path()), std::string::npos) << m;
  EXPECT_EQ(m.find(settings.file_path()), m.rfind(settings.file_path())) << m;
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 30);
  EXPECT_TRUE(main().is_shown());
  main().close_window();
  EXPECT_TRUE(fs::is_directory(settings.file_path() + "/mine"));
  EXPECT_EQ(std::distance(fs::directory_iterator(config), fs::directory_iterator()), 1);
}

// An unreadable list of saved custom indicators is told in one box that
// names it, however many windows read it at start.
TEST_F(main_window_fixture, an_unreadable_custom_indicator_file_is_one_box_at_start) {
  fs::create_directories(app_dir + "save/selfzb.txt/mine");
  boxes.expect_error();
  start();
  ASSERT_EQ(boxes.shown().size(), 1u);
  const std::string& m = boxes.shown()[0].text;
  EXPECT_NE(m.find("不能读取自定义指标文件 " + app_dir + "save/selfzb.txt"), std::string::npos) << m;
  EXPECT_EQ(m.find(app_dir + "save/selfzb.txt"), m.rfind(app_dir + "save/selfzb.txt")) << m;
}

TEST_F(main_window_fixture, a_sound_start_says_nothing) {
  start();
  EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// --- 在线更新 pressed by hand, against servers of the test's own ---------------------

// A button the user pressed says what came of it: what was added, or why
// nothing was; the box comes once the wait banner is gone.
TEST_F(main_window_fixture, online_update_by_hand_says_what_came_of_it) {
  start();
  fetch_for_real();
  testing::http_fixture sound(testing::notice_page("21提示:A:21提示", testing::ssq_draws(3)), true, 200, 2);
  testing::http_fixture dead("", false, 200, 1);
  testing::http_fixture missing("<html>404</html>", true, 404, 1);
  const struct {
    std::string url;
    std::string said;
  } cases[] = {
      {sound.url(), "在线更新完成，新增 3 期开奖数据。"},
      {sound.url(), "在线更新完成，没有新的开奖数据。"},
      {dead.url(), "公告网页 " + dead.url() + " 没有应答（等待超时），没有更新开奖数据。"},
      {missing.url(), "公告网页 " + missing.url() + " 的服务器返回错误（HTTP 404），没有更新开奖数据。"},
      {testing::refusing_url(), "无法连接公告网页"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    set_notice_address(c.url);
    boxes.banner_at_box.clear();
    boxes.expect_message(c.said.rfind("无法", 0) == 0 ? std::string() : c.said);
    in_data_window([](Tf_gxsjq& g) { QTest::mouseClick(g.Button1, Qt::LeftButton); });
    EXPECT_EQ(boxes.banner_at_box, std::vector<bool>{false});
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_NE(boxes.shown().back().text.find(c.said), std::string::npos) << boxes.shown().back().text;
  }
  EXPECT_EQ(sound.requests(), 2);
  EXPECT_EQ(ctx.draw_store.count(), 3);
  // Another kind has no online update: said, and nothing fetched.
  switch_kind(ctx, 1, main().schemes);
  set_notice_address(sound.url());
  boxes.expect_message("在线更新只更新彩票种类“" + ctx.kind_table[0].name + "”的开奖数据，当前的彩票种类“" +
                       ctx.kind_table[1].name + "”没有在线更新。");
  in_data_window([](Tf_gxsjq& g) { QTest::mouseClick(g.Button1, Qt::LeftButton); });
  EXPECT_EQ(sound.requests(), 2);
}

// A history that cannot be saved with the page's draws is told in a box the
// banner does not cover.
TEST_F(main_window_fixture, a_failed_save_of_the_online_update_is_told_once_the_banner_is_gone) {
  start();
  fetch_for_real();
  testing::http_fixture sound(testing::notice_page("21提示:A:21提示", testing::ssq_draws(3)), true, 200, 1);
  set_notice_address(sound.url());
  std::ofstream(app_dir + "blocked") << "x";
  ctx.draw_store.set_file_name(app_dir + "blocked/basedata0.rec");
  boxes.expect_message();
  in_data_window([](Tf_gxsjq& g) { QTest::mouseClick(g.Button1, Qt::LeftButton); });
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_NE(boxes.shown().back().text.find("blocked"), std::string::npos) << boxes.shown().back().text;
  EXPECT_EQ(boxes.banner_at_box, std::vector<bool>{false});
  EXPECT_TRUE(sink.messages.empty());
}

// Clicks given while the banner of 在线更新 stands are dropped: a second
// press makes no second wait, and 清空 asks nothing, then or afterwards.
TEST_F(main_window_fixture, clicks_during_the_online_update_wait_are_dropped) {
  start();
  fetch_for_real(600, 1200);
  testing::http_fixture dead("", false, 200, 3);
  set_notice_address(dead.url());
  const int draws = ctx.draw_store.count();
  bool clicked_during_wait = false;
  boxes.expect_message("公告网页 " + dead.url() + " 没有应答（等待超时），没有更新开奖数据。");
  QElapsedTimer took;
  in_data_window([&](Tf_gxsjq& g) {
    QTimer::singleShot(250, [&] {
      clicked_during_wait = w->f_showpic->is_shown();
      QTest::mouseClick(g.Button1, Qt::LeftButton);
      QTest::mouseClick(g.Button1, Qt::LeftButton);
      QTest::mouseClick(g.Button4, Qt::LeftButton);
      QTest::keyClick(g.Button4, Qt::Key_Space);
    });
    took.start();
    QTest::mouseClick(g.Button1, Qt::LeftButton);
    EXPECT_LT(took.elapsed(), 3000);
    // Nothing left over runs once the wait is over.
    testing::run_events_for(300);
  });
  EXPECT_TRUE(clicked_during_wait);
  EXPECT_EQ(dead.requests(), 1);
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(ctx.draw_store.count(), draws);
}

// The start's own update: a click on the greyed main window's menu during
// its wait opens nothing, then or afterwards, and the start says nothing of
// the server that did not answer.
TEST_F(main_window_fixture, a_click_on_the_menu_during_the_start_wait_opens_nothing) {
  testing::http_fixture dead("", false, 200, 1);
  set_notice_address(dead.url());
  create();
  fetch_for_real(500, 1000);
  bool clicked_during_wait = false;
  QTimer::singleShot(200, [&] {
    clicked_during_wait = w->f_showpic->is_shown();
    QMenuBar* bar = main().MainMenu1;
    QAction* n2 = main().findChild<QMenu*>("N2")->menuAction();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(n2).center());
  });
  shell.screen_width = 1280;
  main().show_window();
  testing::run_events_for(300);
  EXPECT_TRUE(clicked_during_wait);
  EXPECT_EQ(dead.requests(), 1);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_FALSE(w->find("f_gxsjq")->is_shown());
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(main().status_text(), "综合分析");
}

// A notice of 200 KB: the popup stays on the free area of the screen, its
// start in view, the whole notice there to scroll; a click on the text is a
// click on the popup.
TEST_F(main_window_fixture, a_long_notice_scrolls_in_a_popup_that_stays_on_the_screen) {
  create();
  Tf_informdownload& popup = *w->f_informdownload;
  const QRect area = free_screen_area(popup);
  shell.screen_width = area.width();
  shell.screen_height = area.height();
  std::string notice;
  while (notice.size() < 200 * 1024) notice += "第" + std::to_string(notice.size()) + "行公告：新版本已经发布。";
  main().online().notice = notice;
  main().online().download_links = "http://a.test/1$http://a.test/2$http://a.test/3$http://a.test/4$";
  popup.show_window();
  testing::process_events();
  EXPECT_TRUE(area.contains(popup.geometry())) << popup.geometry().y() << " " << popup.height();
  EXPECT_EQ(popup.x() + popup.width(), area.right() + 1);
  EXPECT_EQ(popup.notice_label->text().toStdString(), notice);
  QScrollBar* bar = popup.notice_scroll->verticalScrollBar();
  EXPECT_EQ(bar->value(), 0);
  EXPECT_GT(bar->maximum(), 0);
  QTest::mouseClick(popup.notice_scroll->viewport(), Qt::LeftButton);
  EXPECT_FALSE(popup.is_shown());
  EXPECT_EQ(opened_links, (std::vector<std::string>{"http://a.test/1", "http://a.test/2", "http://a.test/3"}));
}

}  // namespace
}  // namespace tesmira
