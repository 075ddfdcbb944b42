// Input given at full speed ends as the same input given one at a time, on
// a real X server: chains through the program's dialogs that lost keys,
// clicks and a window manager's close where a window opened or closed
// inside a burst, and random chains over the same dialogs, opened by keys
// and by clicks and closed by Return, Escape and Alt+F4.

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QScreen>

#include "combine/result_list.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zh_condition_menu.h"
#include "core/test_history.h"
#include "input_oracle.h"
#include "program_windows.h"
#include "shell/qt/main_window.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::click_at_point;
using testing::click_on_control;
using testing::close_in_front;
using testing::input_chain;
using testing::move_pointer;
using testing::oracle_verdict;
using testing::oracle_world;
using testing::press;
using testing::run_events_until;
using testing::session;
using testing::turn_wheel;
using testing::type_text;

// The result list page of the combination page in a window of its own
// (the typed-ahead tests' page) over the whole screen, as the main window
// stands maximised: a click at full speed where a dialog of the chain is
// to come lands on the program's window. 结果处理 has the focus.
class page_world : public oracle_world {
 public:
  page_world() {
    page_.close_unanswered = false;
    page_.window.setObjectName("page");
    page_.window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    page_.view->sg_zqresult->set_row(1);
    page_.view->b_result->setFocus();
  }
  QWidget& anchor() override { return page_.window; }
  const app_context* context() const override { return &page_.ctx; }
  std::vector<std::string> answers() const override {
    std::vector<std::string> out;
    for (const auto& a : page_.answered) out.push_back(a ? *a : "(cancelled)");
    return out;
  }

 private:
  testing::list_window page_;
};

// The issues of the program's history: 2026085 .. 2026096.
constexpr std::int32_t first_issue = 2026085;
constexpr int draw_count = 12;

// The whole program on the folder, its main window shown maximised on
// 超强组号 with a list of twelve combinations, 结果处理 with the focus;
// what would reach the desktop (a browser, an editor) stays within.
class program_world : public oracle_world {
 public:
  explicit program_world(const std::string& folder) : p_(folder) {
    test::fill_history(p_.ctx, test::random_rows(p_.ctx, draw_count, 66), first_issue);
    p_.w->history_changed();
    Tf_main& main = p_.main();
    main.run_program = [](const std::string&) { return false; };
    main.open_file = [](const std::string&) { return false; };
    Tf_zh& zh = *p_.w->f_zh;
    zh.result_list()->open_text_file = [](const std::string&) { return false; };
    if (auto* menu = zh.findChild<zh_condition_menu*>("zh_condition_menu"))
      menu->open_text_file = [](const std::string&) { return false; };
    main.show_window();
    run_events_until([&] { return main.windowHandle() && main.windowHandle()->isExposed(); }, testing::hang_bound_ms);
    p_.w->f_informdownload->hide();
    main.n_zhClick();
    result_store& results = zh.engine().main_results;
    results.clear(6);
    for (const std::vector<std::int32_t>& row : list_rows()) add_result_row(results, row);
    zh.result_list()->show_result_page();
    zh.result_list()->b_result->setFocus();
  }
  QWidget& anchor() override { return p_.main(); }
  const app_context* context() const override { return &p_.ctx; }

  // The twelve combinations of the list (and of the list file 载入组号 reads).
  static std::vector<std::vector<std::int32_t>> list_rows() {
    std::vector<std::vector<std::int32_t>> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({1 + i, 3 + i, 8 + i, 12 + i, 17 + i, 21 + i});
    return rows;
  }

 private:
  testing::program_windows p_;
};

// The folder of a chain: the same path both ways, since the chain types
// it; emptied and given these files anew for each way.
std::string chain_folder() {
  return (std::filesystem::temp_directory_path() / ("tesmira-oracle-" + std::to_string(::getpid()))).string();
}
std::string draw_file(const std::string& folder) { return folder + "/ssq.txt"; }
std::string list_file(const std::string& folder) { return folder + "/zh12.txt"; }
std::string existing_file(const std::string& folder) { return folder + "/existing.txt"; }

void prepare(const std::string& folder) {
  std::filesystem::copy_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt", draw_file(folder));
  result_store twelve;
  twelve.clear(6);
  for (const auto& row : program_world::list_rows()) add_result_row(twelve, row);
  save_results(list_file(folder), twelve);
  std::ofstream(existing_file(folder)) << "old\n";
}

enum class world_kind { page, program };

testing::world_maker maker_of(world_kind k) {
  if (k == world_kind::page)
    return [](const std::string&) -> std::unique_ptr<oracle_world> { return std::make_unique<page_world>(); };
  return [](const std::string& folder) -> std::unique_ptr<oracle_world> { return std::make_unique<program_world>(folder); };
}

// The ways into the dialogs a user takes.
const input_chain draws_by_keys = press({"alt", "Right", "Down", "Down", "Return"});
const input_chain kinds_by_keys = press({"alt", "Right", "Down", "Return"});
input_chain result_menu_by_click(const std::string& window = "f_main") { return click_on_control(window, "b_result"); }
input_chain picker_by_keys() { return press({"space", "Up", "Return"}); }
input_chain edit_by_keys() { return press({"space", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"}); }
input_chain tabs(int n) { return press(std::vector<std::string>(static_cast<std::size_t>(n), "Tab")); }

struct oracle_row {
  const char* name;  // a test name
  world_kind world;
  std::function<input_chain(const std::string& folder)> chain;
  testing::full_speed given_so = {};
  bool without_window_manager = false;
};

// A typist's pace, and a program busy for a moment while the user goes on.
constexpr testing::full_speed typist{30, false};
constexpr testing::full_speed program_busy{0, true};

void PrintTo(const oracle_row& r, std::ostream* os) { *os << r.name; }

const oracle_row rows[] = {
    // 对奖 checked against an issue never typed: digits lost, the Up keys
    // meant for the page reaching the picker, its Return lost.
    {"prize_check_three_times_then_the_list_saved", world_kind::program,
     [](const std::string& folder) {
       input_chain c = result_menu_by_click() + press({"Escape"});
       for (int i = 0; i < 3; ++i) c = c + picker_by_keys() + type_text("2026092") + press({"Return", "Up", "Up", "Up"});
       return c + press({"space", "Down", "Return"}) + type_text(folder + "/hits.txt") + press({"Return"});
     }},
    // A correction saved a number never typed, the second one skipped or
    // made on the same draw.
    {"two_corrections_in_the_draw_window_then_it_again", world_kind::program,
     [](const std::string&) {
       return draws_by_keys + press({"Tab", "space"}) + type_text("2026097") + press({"Tab"}) +
              type_text("030507091113") + press({"Tab"}) + type_text("15") + press({"Return", "Up", "Tab", "space"}) +
              type_text("2026095") + press({"Tab"}) + type_text("020406081012") + press({"Tab"}) + type_text("14") +
              press({"Return", "Escape"}) + draws_by_keys;
     }},
    // The keys after the path's Return never arrived, and 否 answered the
    // question of the special numbers.
    {"overwrite_import_by_keys_then_the_draw_window_again", world_kind::program,
     [](const std::string& folder) {
       return draws_by_keys + tabs(5) + press({"space"}) + type_text(draw_file(folder)) +
              press({"Return", "Return", "Return", "Escape"}) + draws_by_keys;
     },
     typist},
    // Another kind current, Left or alt lost, the menu left open.
    {"a_kind_chosen_then_the_chooser_again", world_kind::program,
     [](const std::string&) {
       return kinds_by_keys + press({"Right", "Return", "Escape"}) + kinds_by_keys + press({"Left", "Return"});
     }},
    // Keys typed behind the path fell in the load's wait.
    {"a_list_loaded_then_the_picker", world_kind::program,
     [](const std::string& folder) {
       return press({"space", "Down", "Down", "Return"}) + type_text(list_file(folder)) +
              press({"Return", "space", "Up", "Return"});
     },
     typist},
    // The space lost, the Escape meant for the question closed 数据更新.
    {"clear_s_question_left_by_escape", world_kind::program,
     [](const std::string&) { return draws_by_keys + tabs(3) + press({"space", "Escape", "Escape"}); }},
    // The Return lost, the question left standing.
    {"clear_s_question_answered_yes", world_kind::program,
     [](const std::string&) { return draws_by_keys + tabs(3) + press({"space", "Return", "Escape"}); }},
    // A click right behind 对奖's keys reached the tab bar as a press.
    {"a_tab_clicked_behind_the_prize_check", world_kind::program,
     [](const std::string&) {
       return picker_by_keys() + type_text("2026092") + press({"Return"}) +
              click_on_control("f_main", "pagecontrol1/qt_tabwidget_tabbar", "综合分析");
     }},
    // A click on 数据维护 right behind them never opened its menu.
    {"a_menu_clicked_behind_the_prize_check", world_kind::program,
     [](const std::string&) {
       return picker_by_keys() + type_text("2026092") + press({"Return"}) +
              click_on_control("f_main", "MainMenu1", "数据维护");
     }},
    // The menu stands; the pointer's leave overtook the click's release:
    // the menu dropped its item.
    {"a_menu_item_clicked_and_the_pointer_gone", world_kind::program,
     [](const std::string&) {
       return result_menu_by_click() + testing::until_idle() + click_on_control("pm_result", "", "保存组号") +
              move_pointer({700, 500});
     },
     program_busy},
    // The window manager closed the window it had active when it read the
    // key: 数据更新, and the keys after went to the page's tab bar.
    {"alt_f4_at_the_end_of_a_chain", world_kind::program,
     [](const std::string&) { return draws_by_keys + press({"Tab", "space"}) + close_in_front() + press({"Up", "Up"}); }},

    // The window manager's close came after the keys typed behind Alt+F4:
    // they went to the picker it was to close (its Return answered it),
    // and the close then closed the main window.
    {"a_dialog_closed_by_the_window_manager_then_a_menu_by_keys", world_kind::program,
     [](const std::string&) {
       return picker_by_keys() + type_text("20260") + close_in_front() + kinds_by_keys + press({"Escape"});
     }},

    // Without a window manager nothing gives a window the focus once the
    // file dialog has gone: the release of the Return that answered it
    // found no window, and was told as input left for want of one.
    {"a_list_loaded_then_the_picker_without_a_window_manager", world_kind::program,
     [](const std::string& folder) {
       return press({"space", "Down", "Down", "Return"}) + type_text(list_file(folder)) +
              press({"Return", "space", "Up", "Return"});
     },
     {},
     true},

    // The typed-ahead table's chains.
    {"prize_check_then_keys_for_the_page", world_kind::page,
     [](const std::string&) { return picker_by_keys() + type_text("2026092") + press({"Return", "Up", "Up", "Up"}); }},
    {"prize_check_twice", world_kind::page,
     [](const std::string&) {
       return picker_by_keys() + type_text("2026092") + press({"Return"}) + picker_by_keys() + type_text("2026093") +
              press({"Return"});
     }},
    {"prize_check_left_by_escape_then_again", world_kind::page,
     [](const std::string&) {
       return picker_by_keys() + press({"Escape"}) + picker_by_keys() + type_text("2026092") + press({"Return"});
     }},
    {"combination_edit_then_prize_check", world_kind::page,
     [](const std::string&) {
       return edit_by_keys() + type_text("252627282930") + press({"Return"}) + picker_by_keys() + type_text("2026090") +
              press({"Return"});
     }},
    {"combination_digits_then_its_ok_clicked", world_kind::page,
     [](const std::string&) { return edit_by_keys() + type_text("121314151617") + click_on_control("f_xgzh", "b_ok"); }},
    {"list_saved_onto_an_existing_name", world_kind::page,
     [](const std::string& folder) {
       return press({"space", "Down", "Return"}) + type_text(existing_file(folder)) + press({"Return", "Return"});
     }},
    // The menu stands; digits given right after the click on its item were dropped.
    {"combination_added_by_clicks_its_digits_at_once", world_kind::page,
     [](const std::string&) {
       return result_menu_by_click("page") + testing::until_idle() + click_on_control("pm_result", "", "添加组号") +
              type_text("010203040506") + press({"Return"});
     }},
    {"correction_escape_then_the_kind_chooser", world_kind::program,
     [](const std::string&) {
       return draws_by_keys + click_on_control("f_gxsjq", "b_modify") + type_text("2026104") + press({"Tab"}) +
              type_text("010203040533") + press({"Tab"}) + type_text("11") + press({"Return", "Escape"}) + kinds_by_keys;
     }},
    {"overwrite_import_by_a_click", world_kind::program,
     [](const std::string& folder) {
       return draws_by_keys + click_on_control("f_gxsjq", "b_overlapdr") + type_text(draw_file(folder)) +
              press({"Return", "Return", "Return"});
     }},
    // A click into the draw window just opened landed on the label above
    // its box: the window manager was still framing it, and had it lower on
    // the server than the toolkit had it.
    {"a_correction_closed_by_the_window_manager_then_a_draw_added_by_a_click", world_kind::program,
     [](const std::string&) {
       return edit_by_keys() + type_text("121524272933") + close_in_front() + draws_by_keys +
              click_on_control("f_gxsjq", "GroupBox2/e_qs") + type_text("2026099") + press({"Tab"}) +
              type_text("091214182730") + press({"Tab"}) + type_text("08") +
              click_on_control("f_gxsjq", "GroupBox2/Button2") + press({"Return"}) + close_in_front();
     }},
    // The click on 确定 went where the toolkit had not yet heard the window
    // grown to: it missed the button, and the kind chosen was never kept.
    {"a_kind_chosen_and_its_ok_clicked_as_the_chooser_opens", world_kind::program,
     [](const std::string&) {
       return kinds_by_keys + press({"Right"}) + click_on_control("f_cpstyle", "b_ok") + kinds_by_keys +
              press({"Escape"});
     }},
    // The text 条件对错 shows came up behind the keys typed at it: they
    // went to the main window, whose menu took them for 彩种选择.
    {"keys_typed_at_the_text_the_condition_check_shows", world_kind::program,
     [](const std::string&) {
       return click_on_control("f_main", "b_gl") + click_on_control("pm_gl", "", "条件对错") +
              press({"Return", "Return", "alt", "Right", "Down", "Return"});
     }},
};

struct real_x_input_oracle : ::testing::TestWithParam<oracle_row> {
  void SetUp() override {
    if (!session->ok()) GTEST_SKIP() << session->why();
    if (!testing::xdotool("version >/dev/null")) GTEST_SKIP() << "xdotool is not installed";
  }
};

void expect_same_both_ways(const oracle_verdict& v, const input_chain& chain) {
  EXPECT_TRUE(v.same() && v.faultless()) << v.report(chain);
}

TEST_P(real_x_input_oracle, a_chain_given_at_full_speed_ends_as_given_one_input_at_a_time) {
  const oracle_row& row = GetParam();
  std::optional<testing::desktop_for_test> desktop;
  if (row.without_window_manager) {
    desktop.emplace(false);
    ASSERT_TRUE(desktop->ready());
  }
  const std::string folder = chain_folder();
  const input_chain chain = row.chain(folder);
  expect_same_both_ways(testing::run_both_ways(maker_of(row.world), chain, folder, prepare, row.given_so), chain);
}

INSTANTIATE_TEST_SUITE_P(chains, real_x_input_oracle, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<oracle_row>& i) { return std::string(i.param.name); });


// Random chains over the program's dialogs, from 超强组号 with 结果处理
// focused: each step opens a dialog by keys or by clicks, gives it what a
// user types there (right or wrong), and leaves it by Return, Escape,
// Alt+F4 or its button; what its answer opens (a question, a notice, the
// dialog again) is answered the same ways. The steps follow where the
// focus should be; a chain that strays from that is still one to give
// both ways.
class chain_maker {
 public:
  chain_maker(unsigned seed, std::string folder) : rng_(seed), folder_(std::move(folder)) {}

  input_chain make(int steps) {
    for (int i = 0; i < steps; ++i) {
      switch (pick(10)) {
        case 0: prize_check(); break;
        case 1: combination(true); break;
        case 2: combination(false); break;
        case 3: save_list(); break;
        case 4: load_list(); break;
        case 5:
        case 6: draws(); break;
        case 7: kinds(); break;
        case 8: condition_menu(); break;
        default: formula_input(); break;
      }
    }
    return out_;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return pick(100) < percent; }
  void add(const input_chain& c) { out_ = out_ + c; }
  std::string digits(int from, int to) { return two_digits(from + pick(to - from + 1)); }
  static std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

  // An issue as typed: of the history, past its end, too short.
  std::string issue() {
    switch (pick(5)) {
      case 0: return "2026001";
      case 1: return "20260";
      case 2: return std::to_string(first_issue + draw_count + pick(3));
      default: return std::to_string(first_issue + pick(draw_count));
    }
  }
  // Six numbers as the mask takes them: mostly a ticket, else one out of
  // range, one twice, or too few.
  std::string six_numbers() {
    std::vector<int> n;
    while (n.size() < 6) {
      const int v = 1 + pick(33);
      if (std::find(n.begin(), n.end(), v) == n.end()) n.push_back(v);
    }
    std::sort(n.begin(), n.end());
    switch (pick(8)) {
      case 0: n.back() = 34 + pick(60); break;
      case 1: n[1] = n[0]; break;
      case 2: n.resize(4); break;
      default: break;
    }
    std::string s;
    for (int v : n) s += two_digits(v);
    return s;
  }

  // Leaves the dialog in front: accepted by Return or by a click on its
  // button, or left by Escape or Alt+F4; whether it was accepted.
  bool leave(const std::string& window, const std::string& ok) {
    const int way = pick(10);
    if (way < 4) add(press({"Return"}));
    else if (way < 6) add(click_on_control(window, ok));
    else if (way < 8) add(press({"Escape"}));
    else add(close_in_front());
    return way < 6;
  }
  // A notice or a question that may have come: answered by Return mostly.
  void answer() {
    const int way = pick(10);
    if (way < 7) add(press({"Return"}));
    else if (way < 9) add(press({"Escape"}));
    else add(close_in_front());
  }

  // An item of 结果处理's menu, by keys from the button (Down to the n-th
  // item) or by clicks.
  void result_item(int n, const char* caption) {
    if (on_result_button_ && chance(60)) add(press({"space"}));
    else add(click_on_control("f_main", "b_result"));
    if (chance(60)) add(press(std::vector<std::string>(static_cast<std::size_t>(n), "Down")) + press({"Return"}));
    else add(click_on_control("pm_result", "", caption));
    // The dialog gone, the focus is back on the button.
    on_result_button_ = true;
  }

  void picker() {
    if (chance(20)) add(press({chance(50) ? "Up" : "Down"}));
    else if (chance(85)) add(type_text(issue()));
    if (leave("f_qh", "b_ok")) answer_if(chance(40));
  }
  void answer_if(bool likely) {
    if (likely) answer();
  }

  void prize_check() {
    if (on_result_button_ && chance(60)) add(press({"space", "Up", "Return"}));
    else result_item(11, "对奖");
    on_result_button_ = true;
    picker();
  }

  // 添加组号 (fifth item) or 修改组号 (seventh).
  void combination(bool adding) {
    result_item(adding ? 5 : 7, adding ? "添加组号" : "修改组号");
    add(type_text(six_numbers()));
    if (leave("f_xgzh", "b_ok")) answer_if(chance(30));
  }

  std::string file_name() {
    static const char* const names[] = {"saved", "existing", "zh12", "list2"};
    return names[pick(4)];
  }

  // A save dialog given a name (`saved`: the file it writes): one that
  // stands asks whether to replace it (是, or 否 and the dialog again, left
  // then).
  void save_as(const std::string& typed, const std::string& saved) {
    if (chance(15)) {
      add(press({chance(50) ? "Escape" : "alt+F4"}));
      return;
    }
    add(type_text(typed) + press({"Return"}));
    const bool stands = std::find(saved_.begin(), saved_.end(), saved) != saved_.end() ||
                        saved == existing_file(folder_) || saved == list_file(folder_);
    if (!stands) {
      saved_.push_back(saved);
      return;
    }
    const int way = pick(10);
    if (way < 6) add(press({"Return"}));
    else if (way < 8) add(press({"Tab", "Return", "Escape"}));
    else add(close_in_front() + press({"Return"}));
  }

  void save_list() {
    result_item(1, "保存组号");
    const std::string name = folder_ + "/" + file_name();
    if (chance(50)) save_as(name + ".txt", name + ".txt");
    else save_as(name, name + ".txt");
  }

  void load_list() {
    result_item(2, "载入组号");
    if (chance(15)) {
      add(press({"Escape"}));
      return;
    }
    const bool there = chance(75);
    add(type_text(there ? list_file(folder_) : folder_ + "/none.txt") + press({"Return"}));
    // Qt's own dialog says the file is not there and stays.
    if (!there) add(press({"Return", "Escape"}));
  }

  void open_from_data_menu(const char* caption, int downs) {
    if (chance(60)) {
      add(press({"alt", "Right"}) + press(std::vector<std::string>(static_cast<std::size_t>(downs), "Down")) +
          press({"Return"}));
    } else {
      add(click_on_control("f_main", "MainMenu1", "数据维护") + click_on_control("N2", "", caption));
    }
  }
  // 超强组号 again, by 组件's first item: the draws changed or the kind did,
  // and the pages were closed.
  void page_again() {
    if (chance(60)) add(press({"alt", "Down", "Return"}));
    else add(click_on_control("f_main", "MainMenu1", "组件") + click_on_control("N1", "", "超强组号"));
    on_result_button_ = false;
  }

  // 数据更新 and its dialogs: 修改开奖号, 数据添加, 清空's question, the
  // imports with their file dialog and question; closed by Escape or Alt+F4.
  void draws() {
    open_from_data_menu("数据更新", 2);
    bool on_grid = true;  // 数据更新 opens with the focus in its grid
    for (int steps = 1 + pick(3); steps > 0; --steps) {
      switch (pick(6)) {
        case 0: add(press({chance(50) ? "Up" : "Down"})); break;
        case 1:
          add(on_grid && chance(50) ? press({"Tab", "space"}) : click_on_control("f_gxsjq", "b_modify"));
          add(type_text(issue()) + press({"Tab"}) + type_text(six_numbers()) + press({"Tab"}) + type_text(digits(1, 16)));
          // A refused correction leaves the dialog open behind its notice.
          if (leave("f_xgzh", "b_ok") && chance(40)) add(press({"Return", "Escape"}));
          break;
        case 2:
          add(click_on_control("f_gxsjq", "GroupBox2/e_qs") + type_text(issue()) + press({"Tab"}) +
              type_text(six_numbers()) + press({"Tab"}) + type_text(digits(1, 16)) +
              click_on_control("f_gxsjq", "GroupBox2/Button2"));
          answer_if(chance(60));
          break;
        case 3:
          add(on_grid && chance(50) ? tabs(3) + press({"space"}) : click_on_control("f_gxsjq", "Button4"));
          add(chance(70) ? press({"Return"}) : press({"Tab", "Return"}));
          break;
        default: {
          const bool overwrite = chance(50);
          if (on_grid && chance(50)) add(tabs(overwrite ? 5 : 4) + press({"space"}));
          else add(click_on_control("f_gxsjq", overwrite ? "b_overlapdr" : "b_adddr"));
          if (chance(15)) {
            add(press({"Escape"}));
            break;
          }
          add(type_text(draw_file(folder_)) + press({"Return"}));
          // 是否有特别号: 是, or 否; then the notice of what came in.
          add(chance(70) ? press({"Return"}) : press({"Tab", "Return"}));
          answer();
          break;
        }
      }
      on_grid = false;
    }
    add(press({chance(60) ? "Escape" : "alt+F4"}));
    page_again();
  }

  // 彩种选择: another kind by the arrows, kept by Return, its button,
  // Escape or Alt+F4 (each makes the chosen kind current).
  void kinds() {
    open_from_data_menu("彩种选择", 1);
    for (int moves = pick(3); moves > 0; --moves) add(press({chance(50) ? "Right" : "Left"}));
    leave("f_cpstyle", "b_ok");
    page_again();
  }

  // 过滤操作's menu: 条件对错 with the picker, 保存条件 and 载入条件 with
  // their file dialogs, or left by Escape.
  void condition_menu() {
    add(click_on_control("f_main", "b_gl"));
    on_result_button_ = false;
    switch (pick(4)) {
      case 0:
        add(click_on_control("pm_gl", "", "条件对错"));
        picker();
        break;
      case 1:
        add(click_on_control("pm_gl", "", "保存条件"));
        save_as(folder_ + "/cond", folder_ + "/cond.zh");
        break;
      case 2:
        add(click_on_control("pm_gl", "", "载入条件"));
        if (std::find(saved_.begin(), saved_.end(), folder_ + "/cond.zh") != saved_.end()) {
          add(type_text(folder_ + "/cond.zh") + press({"Return"}));
        } else {
          add(press({"Escape"}));
        }
        break;
      default: add(press({"Escape"})); break;
    }
  }

  // 辅助输入 of 自定义指标's tab, its box turned on first.
  void formula_input() {
    add(click_on_control("f_main", "pc_cond/qt_tabwidget_tabbar", "自定义指标"));
    if (!custom_on_) add(click_on_control("f_main", "cb_selfzb"));
    custom_on_ = true;
    on_result_button_ = false;
    add(click_on_control("f_main", "b_fzsr"));
    static const char* const formulas[] = {"1+2", "hz", "z1+z2", "("};
    add(type_text(formulas[pick(4)]));
    if (leave("f_fzsr", "b_ok")) answer_if(chance(50));
  }

  std::mt19937 rng_;
  const std::string folder_;
  input_chain out_;
  std::vector<std::string> saved_;
  bool on_result_button_ = true;
  bool custom_on_ = false;
};

long env_number(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// A few chains of a fixed seed here; scripts/input-oracle gives hundreds
// of seeds under TESMIRA_ORACLE_SEED, TESMIRA_ORACLE_CHAINS and
// TESMIRA_ORACLE_STEPS, and reads the figures this prints.
TEST(real_x_input_oracle_random, random_chains_over_the_dialogs_end_as_given_one_input_at_a_time) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  if (!testing::xdotool("version >/dev/null")) GTEST_SKIP() << "xdotool is not installed";
  // A run that asked for an input method gives no figures without one.
  if (testing::input_method && !testing::input_method->ok()) FAIL() << testing::input_method->why();
  const auto seed = static_cast<unsigned>(env_number("TESMIRA_ORACLE_SEED", 1));
  const long chains = env_number("TESMIRA_ORACLE_CHAINS", 2);
  const int steps = static_cast<int>(env_number("TESMIRA_ORACLE_STEPS", 3));
  const std::string folder = chain_folder();
  long inputs = 0, mismatches = 0, faults = 0, left_for_a_banner = 0;
  for (long i = 0; i < chains; ++i) {
    const unsigned chain_seed = seed + static_cast<unsigned>(i);
    SCOPED_TRACE("TESMIRA_ORACLE_SEED=" + std::to_string(chain_seed) + " TESMIRA_ORACLE_CHAINS=1");
    const input_chain chain = chain_maker(chain_seed, folder).make(steps);
    // At full speed as a typing tool gives it mostly, else at a typist's
    // pace or to a program busy for a moment.
    static const testing::full_speed ways[] = {{}, {}, typist, program_busy};
    const oracle_verdict v =
        testing::run_both_ways(maker_of(world_kind::program), chain, folder, prepare, ways[chain_seed % 4]);
    inputs += static_cast<long>(chain.size());
    const bool banner = v.at_full_speed.left_for_a_banner > 0;
    if (!v.same() && !banner) ++mismatches;
    if (!v.faultless()) ++faults;
    if (banner) ++left_for_a_banner;
    EXPECT_TRUE((v.same() || banner) && v.faultless()) << v.report(chain);
  }
  std::printf("input oracle: seed %u, chains %ld, inputs %ld, mismatches %ld, faults %ld, left for a banner %ld\n",
              seed, chains, inputs, mismatches, faults, left_for_a_banner);
  std::fflush(stdout);
}

}  // namespace
}  // namespace tesmira
