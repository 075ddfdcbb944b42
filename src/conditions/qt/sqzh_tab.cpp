/*
 * Fills, shows, checks, prints and edits one list of two-zone tickets, zones_.two_zone_rows, which
 * lives outside the tab. Commands that succeed in changing the list then call show_two_zone_rows,
 * which rebuilds the grid from it. Grid row 0 is the header and row r stands for ticket r - 1, so
 * the two must stay in step for selection to work. The prize check adds its column and summary on
 * top of that plain showing, and the next showing removes them. Dialogs come in through hooks, and
 * a cancelled one leaves the tickets as they were.
 */
#include "conditions/qt/sqzh_tab.h"

#include <algorithm>
#include <chrono>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "combine/combination_engine.h"
#include "combine/filter_run.h"
#include "combine/result_list.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "platform/conversion.h"
#include "platform/qt/desktop.h"
#include "platform/qt/guarded.h"
#include "platform/text_file.h"

namespace tesmira {

using zone_tab_parts::current_kind;

namespace {

std::uint32_t clock_seed() {
  // The cast keeps the low 32 bits of the tick count, the ones that change fastest, so seeds taken
  // at different moments differ.
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

sqzh_tab::sqzh_tab(app_context& ctx, combination_engine& engine, special_zone_state& zones, dialogs& d,
                   QWidget* parent)
    : QWidget(parent), ctx_(ctx), engine_(engine), zones_(zones), dialogs_(d), random_(clock_seed()) {
  setObjectName("sqzh_tab");
  sg_sqzh = named(new string_grid(this), "sg_sqzh");
  pm_sqgl = named(new QMenu(this), "pm_sqgl");
  zone_tab_parts::set_up_result_grid(sg_sqzh, pm_sqgl);
  m_reward = named(new memo(this), "m_reward");
  m_reward->setReadOnly(true);
  m_reward->setMaximumHeight(48);
  l_sqzh_zs = named(new QLabel("投注结果：", this), "l_sqzh_zs");
  cb_sqzh_style = named(new combo_box(this), "cb_sqzh_style");
  for (const char* s : {"顺序匹配", "随机匹配", "全组合匹配"}) cb_sqzh_style->add_item_u8(s);
  cb_sqzh_style->set_text_u8("顺序匹配");
  b_kszh = named(new button("开始匹配", this), "b_kszh");
  Button14 = named(new button("对奖", this), "Button14");
  b_zh_print = named(new button("打印", this), "b_zh_print");
  b_zh_jxhm = named(new button("机选组号", this), "b_zh_jxhm");
  me_zh_jxzh = named(new masked_edit("!9999;1;_", this), "me_zh_jxzh");
  // Two leading blanks pad the starting count to the four places of the mask.
  me_zh_jxzh->set_text_u8("  10");
  b_kszh->on_click = [this] { b_kszhClick(); };
  Button14->on_click = [this] { Button14Click(); };
  b_zh_print->on_click = [this] { b_zh_printClick(); };
  b_zh_jxhm->on_click = [this] { b_zh_jxhmClick(); };

  using item = zone_tab_parts::menu_item<sqzh_tab>;
  zone_tab_parts::add_menu_items(pm_sqgl, this, dialogs_,
                                 {item{"MenuItem1", "加到预测区", &sqzh_tab::MenuItem1Click},
                                  item{"MenuItem2", "清除预测区", &sqzh_tab::MenuItem2Click},
                                  item{"MenuItem4", "保存组号", &sqzh_tab::MenuItem4Click},
                                  item{"MenuItem5", "载入组号", &sqzh_tab::MenuItem5Click},
                                  item{"MenuItem7", "添加组号", &sqzh_tab::MenuItem7Click},
                                  item{"MenuItem8", "删除组号", &sqzh_tab::MenuItem8Click},
                                  item{"MenuItem9", "修改组号", &sqzh_tab::MenuItem9Click}});
  // This hook gets a working default that the page may replace; the other hooks start empty, and
  // the commands test them before use.
  open_text_file = [](const std::string& path) { return open_with_default_program(path); };

  auto* bar = new QHBoxLayout;
  bar->addWidget(l_sqzh_zs);
  bar->addWidget(cb_sqzh_style);
  for (QWidget* w : std::initializer_list<QWidget*>{b_kszh, Button14, b_zh_print, b_zh_jxhm, me_zh_jxzh})
    bar->addWidget(w);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sg_sqzh, 1);
  layout->addWidget(m_reward);
  layout->addLayout(bar);
  // Has to come after the grid, the total label and the summary memo are created, since it writes
  // to them.
  show_two_zone_rows();
}

int sqzh_tab::number_count() const {
  // Each zone counts for at most 7 numbers and never less than 0, so 6 main and 1 special give 7,
  // and the sum cannot exceed 14.
  return std::clamp(ctx_.kind.main_count, 0, 7) + std::clamp(ctx_.kind.special_count, 0, 7);
}

int sqzh_tab::selected_row() const {
  const int r = sg_sqzh->row();
  // Zero means no ticket: it covers the header and a grid row beyond the list, as when the list is
  // empty. With 3 tickets, row 3 is returned as it is and row 4 becomes 0. Callers test for 0
  // before they subtract 1 to index the vector.
  return r >= 1 && r <= static_cast<int>(zones_.two_zone_rows.size()) ? r : 0;
}

void sqzh_tab::show_two_zone_rows() {
  const tcpstyle& kind = current_kind(ctx_);
  const bool with_prize = false;
  const auto texts = two_zone_texts(zones_.two_zone_rows, ctx_.kind.main_count, ctx_.kind.special_count,
                                    kind.main_group_name, kind.special_group_name, with_prize);
  sg_sqzh->clear_cells();
  // The first text row sets the width for all rows. Reading front() relies on two_zone_texts
  // returning at least a header row, also for an empty ticket list.
  const int cols = static_cast<int>(texts.front().size());
  sg_sqzh->set_col_count(cols);
  sg_sqzh->set_row_count(static_cast<int>(texts.size()));
  for (int r = 0; r < static_cast<int>(texts.size()); ++r)
    for (int c = 0; c < cols; ++c) sg_sqzh->set_cell(c, r, texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  l_sqzh_zs->setText(QString::fromStdString(zone_total_text(zones_.two_zone_rows.size())));
  // The summary belongs to the prize column: both go with any new showing,
  // so a new pairing never sits under the counts of the old tickets.
  m_reward->set_text_u8({});
  sg_sqzh->viewport()->update();
}

void sqzh_tab::b_kszhClick() {
  const tcpstyle& kind = current_kind(ctx_);
  const std::string message = pair_zones(engine_.main_results, zones_.special_results, ctx_.kind.special_count,
                                         pairing_style_of(cb_sqzh_style->text_u8()), kind.special_group_name,
                                         random_, zones_.two_zone_rows);
  // A non-empty message means the pairing was refused: it is shown, and neither the status text
  // nor the grid is renewed.
  if (!message.empty()) {
    dialogs_.message(message);
    return;
  }
  status(two_zone_status_text(zones_.two_zone_rows.size()));
  show_two_zone_rows();
}

void sqzh_tab::b_zh_jxhmClick() {
  // The count is read before anything is replaced, so if reading it raises an error the present
  // tickets stay.
  const int n = with_label("机选组号", [&] { return random_ticket_count(me_zh_jxzh->text_u8()); });
  // Reseeding makes each press start a new sequence from the clock instead of continuing the one
  // that pairing also draws from.
  random_.seed(clock_seed());
  // The random tickets replace the whole list; they are not added to it.
  zones_.two_zone_rows = random_tickets(n, ctx_.kind.main_count, ctx_.kind.main_max, ctx_.kind.special_count,
                                        ctx_.kind.special_max, random_);
  status(two_zone_status_text(zones_.two_zone_rows.size()));
  show_two_zone_rows();
}

void sqzh_tab::Button14Click() {
  if (!ask_draw) return;
  const auto drawn = ask_draw();
  if (!drawn) return;
  const int m = ctx_.kind.main_count;
  const int s = ctx_.kind.special_count;
  const tcpstyle& group = current_kind(ctx_);
  // Both zones are turned into numbers before the tickets are checked, so an error raised by
  // either text leaves the rows and the grid untouched.
  const std::vector<std::int32_t> main = parse_dashed_numbers(drawn->main_text, m, false, group.main_group_name);
  const std::vector<std::int32_t> special =
      parse_dashed_numbers(drawn->special_text, s, s == 1, group.special_group_name);
  const auto counts = check_prizes(zones_.two_zone_rows, m, s, main, special);
  // Comes before the prize column and the summary are written, because it rebuilds the grid
  // without that column and empties m_reward; called later, it would wipe out both.
  show_two_zone_rows();
  // The prize column stays until another command shows the grid again.
  const tcpstyle& kind = current_kind(ctx_);
  // These texts are built from the rows alone, so check_prizes has to run first.
  const auto texts = two_zone_texts(zones_.two_zone_rows, m, s, kind.main_group_name, kind.special_group_name, true);
  const int cols = static_cast<int>(texts.front().size());
  sg_sqzh->set_col_count(cols);
  // The plain showing has already filled the other columns, so just the last one is written: with
  // cols at 10, that is index 9. This holds as long as the prize text stays last in each row.
  for (int r = 0; r < static_cast<int>(texts.size()); ++r)
    sg_sqzh->set_cell(cols - 1, r, texts[static_cast<std::size_t>(r)].back());
  // Counts by prize level are used where the prize table fits the kind's two number counts; other
  // kinds get a summary of hits taken from the rows.
  m_reward->set_text_u8(prize_table_fits(m, s) ? prize_summary(counts) : hits_summary(zones_.two_zone_rows));
}

void sqzh_tab::b_zh_printClick() {
  const tcpstyle& kind = current_kind(ctx_);
  const std::vector<std::string> lines = two_zone_print_lines(
      zones_.two_zone_rows, ctx_.kind.main_count, ctx_.kind.special_count, kind.main_group_name,
      kind.special_group_name);
  // The file is written first because the desktop program needs a path. The same lines serve the
  // window used when no program opens it.
  const std::string path = write_print_file(lines, ctx_.print_files);
  if (open_text_file && open_text_file(path)) return;
  // Created at the first need and kept, so later prints reuse the one window.
  if (!viewer_) viewer_ = std::make_unique<text_viewer>(dialogs_);
  viewer_->show_lines("打印 - " + path, lines);
}

void sqzh_tab::MenuItem1Click() {
  const int r = selected_row();
  if (r == 0) {
    dialogs_.message("请先在上边的列表中选择一组号码");
    return;
  }
  put_ticket_forecast_row(ctx_, zones_.two_zone_rows[static_cast<std::size_t>(r - 1)], number_count());
}

void sqzh_tab::MenuItem2Click() { clear_forecast_row(ctx_); }

void sqzh_tab::MenuItem4Click() {
  const auto path = dialogs_.save_file({zone_tab_parts::result_filter, "保存组号结果", {}, ".txt"});
  if (!path) return;
  write_gbk_lines(*path, two_zone_result_lines(zones_.two_zone_rows, number_count()));
}

void sqzh_tab::MenuItem5Click() {
  const auto path = dialogs_.open_file({zone_tab_parts::result_filter, " 打开组号结果存储文件", {}});
  if (!path) return;
  const kind_values& k = ctx_.kind;
  result_load_report report;
  // If the loader throws result_file_error, the assignment never takes place and the old tickets
  // survive; the user is told and the command ends. Errors of other types pass through
  // load_or_tell.
  if (!zone_tab_parts::load_or_tell<result_file_error>(dialogs_, [&] {
        zones_.two_zone_rows = load_two_zone_file(*path, k.main_count, k.main_min, k.main_max, k.special_count,
                                                  k.special_min, k.special_max, &report);
      }))
    return;
  status(two_zone_status_text(zones_.two_zone_rows.size()));
  show_two_zone_rows();
  // Refused lines do not undo the load: the new list is already in place and on the grid when the
  // message tells of them.
  if (report.refused > 0)
    dialogs_.message(result_load_message(
        report, two_zone_rule(k.main_count, k.main_min, k.main_max, k.special_count, k.special_min, k.special_max)));
}

void sqzh_tab::MenuItem7Click() {
  if (!edit_ticket) return;
  const auto answer = edit_ticket({"添加组号", true, std::string(), std::string()});
  if (!answer) return;
  // Both texts are read before the table grows.
  const auto ticket = typed_ticket(*answer);
  if (!ticket) return;
  // The new ticket is not compared with those already listed, so the same ticket can stand in the
  // list twice.
  zones_.two_zone_rows.push_back(*ticket);
  show_two_zone_rows();
}

void sqzh_tab::MenuItem8Click() {
  const int r = selected_row();
  if (r == 0) {
    dialogs_.message("请先在上边的列表中选择一组需要删除的号码");
    return;
  }
  // Later tickets move up one place: erasing row 3 of 5 removes index 2, and the old rows 4 and 5
  // become 3 and 4. The grid is rebuilt at once so that a selected row again points to its own
  // ticket.
  zones_.two_zone_rows.erase(zones_.two_zone_rows.begin() + (r - 1));
  show_two_zone_rows();
}

void sqzh_tab::MenuItem9Click() {
  const int r = selected_row();
  if (r == 0) {
    dialogs_.message("请先在上边的列表中选择一组需要修改的号码");
    return;
  }
  if (!edit_ticket) return;
  // This refers into the vector, so no ticket may be added or removed until the assignment at the
  // end, or the reference would dangle.
  two_zone_row& row = zones_.two_zone_rows[static_cast<std::size_t>(r - 1)];
  const int m = ctx_.kind.main_count, s = ctx_.kind.special_count;
  const auto answer = edit_ticket({"修改", true, ticket_main_text(row, m), ticket_special_text(row, m, s)});
  if (!answer) return;
  // Text made up of just blanks, tabs, dashes and underscores counts as empty, so "__" is blank
  // while "0_" is not. Testing this before the parse gives a kind with a special zone its own
  // message.
  const auto blank = answer->special_text.find_first_not_of(" \t-_") == std::string::npos;
  if (ctx_.kind.has_special && blank) {
    dialogs_.message(current_kind(ctx_).special_group_name + "不能为空");
    return;
  }
  const auto ticket = typed_ticket(*answer);
  if (!ticket) return;
  // The ticket is overwritten only after the new one has passed every check, so a refused entry
  // leaves it unchanged.
  row = *ticket;
  show_two_zone_rows();
}

std::optional<two_zone_row> sqzh_tab::typed_ticket(const ticket_edit_answer& answer) {
  const kind_values& k = ctx_.kind;
  const tcpstyle& kind = current_kind(ctx_);
  // Nothing is stored here: the parsed row is handed back and the caller puts it in the list, so
  // an error raised while parsing cannot leave a half-changed ticket behind.
  const two_zone_row row = parse_ticket(answer.main_text, answer.special_text, k.main_count, k.special_count,
                                        kind.main_group_name, kind.special_group_name);
  // The same check as a line of 载入组号: a ticket holds no number twice.
  const std::string m = ticket_zones_message(row, k.main_count, k.main_min, k.main_max, k.special_count,
                                             k.special_min, k.special_max, kind.main_group_name,
                                             kind.special_group_name);
  if (!m.empty()) {
    dialogs_.message(m);
    return std::nullopt;
  }
  return row;
}

}  // namespace tesmira
