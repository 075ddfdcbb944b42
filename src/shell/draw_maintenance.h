#pragma once
// The rules of the draw-data window (数据更新) without its widgets: adding,
// correcting, deleting and emptying draws, importing and exporting the draw
// text file, the grid's texts, the graphical entry's choices and the issue
// picker's list. Every change of the history is saved at once; when that save
// fails the history in memory is put back as it was and the io_error goes on
// to the window, so memory and file never disagree.
//
// Numbers are checked against the current kind's ranges on entry and on
// import, and a draw's issue is never allowed twice: the store itself checks
// nothing, so this is the one place that keeps the history sound.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/number_entry.h"
#include "core/draw_store.h"
#include "shell/draw_text_file.h"

namespace tesmira {

struct app_context;

// --- the window's texts --------------------------------------------------------
inline constexpr const char* gxsjq_caption = "更新数据库（本数据仅供参考，请以福彩、体彩官方网站的开奖数据为准）";
inline constexpr const char* issue_mask = "!9999999;1;_";
inline constexpr const char* issue_exists_message = "数据库中已经存在此期的记录";
inline constexpr const char* modify_no_row_message = "请先在上边的列表中选择一期需要修改的号码";
inline constexpr const char* delete_no_row_message = "请先在上边的列表中选择一期需要删除的号码";
inline constexpr const char* delete_question = "是否删除当前记录？";
inline constexpr const char* delete_title = "删除";
inline constexpr const char* clear_question = "清空数据库后，数据库里的数据都将被删除，是否继续?";
inline constexpr const char* clear_title = "确认";
inline constexpr const char* choice_title = "选择";
inline constexpr const char* import_filter = " 所要导入的文件(*.txt)|*.txt";
inline constexpr const char* append_import_title = " 追加方式导入文件";
inline constexpr const char* overwrite_import_title = " 覆盖方式导入文件";
inline constexpr const char* export_filter = "文本文件(*.txt)|*.txt";
inline constexpr const char* export_title = "导出到文本文件";
inline constexpr const char* web_update_banner_text = "在线更新中，请稍候.";
inline constexpr const char* modify_caption = "修改开奖号";
inline constexpr const char* pad_add_caption = "添加开奖数据";
inline constexpr const char* forecast_row_text = "预测区";

// "是否有蓝号?" (import, ASCII "?") and "是否有蓝号？" (export, full-width).
std::string import_special_question(const app_context& ctx);
std::string export_special_question(const app_context& ctx);
// The numbers' edit mask; ";1;_" (a plain edit) for a kind without special numbers.
std::string entry_mask(int count);
// "请输入蓝号".
std::string special_missing_message(const app_context& ctx);
// "本彩票中，添加的开奖数据不能少于7个".
std::string pad_incomplete_message(const app_context& ctx);

// Why an issue cannot be a draw's: 9999999 and 9999998 (the forecast and
// test rows) and anything that is not 7 digits; "" when it can.
std::string draw_issue_refusal(std::int32_t issue);

// The one check of a draw, whatever door it comes by (typed, the pad, an
// imported file, a web page): the issue a draw's (draw_issue_refusal), each
// of the n numbers (main then special; n may end after the main ones) within
// its zone's range, no main number twice in a 乐透型 kind. The first fault
// found, in that order, with its message; none when the draw is sound.
enum class draw_fault { none, issue, range, repeat };
struct draw_verdict {
  draw_fault fault = draw_fault::none;
  std::string message;
  bool sound() const { return fault == draw_fault::none; }
};
draw_verdict check_draw(const app_context& ctx, std::int32_t issue, const std::int32_t* numbers, int n);

// The numbers of a draw for a message: "红号01-02-03-04-05-06 蓝号07".
std::string draw_numbers_text(const app_context& ctx, const std::int32_t* numbers, int n);

// The refusal of a door that would add draws to a full history:
// "数据库中已经有N期开奖数据，开奖数据文件最多只能保存N期开奖数据，不能再添加".
std::string history_full_message(const t_s_dm& store);

// --- entry ---------------------------------------------------------------------
// The texts of the three edits: issue, main numbers ("03-09-12-20-27-33"),
// special numbers.
struct draw_entry_texts {
  std::string issue;
  std::string main;
  std::string special;
};

struct entry_outcome {
  bool saved = false;        // the history changed and was saved
  std::string message;       // the refusal to show; empty when none
  bool clear_edits = false;  // the edits are emptied (after a save; a refusal keeps them)
};

// 添加: issue of 7 characters, special numbers present when the kind has them,
// every number converted (conversion_error otherwise, nothing changed), the
// draw sound (check_draw), the issue not yet in the history, room for one
// more draw in the file (history_full_message); then append and save.
entry_outcome add_draw(app_context& ctx, const draw_entry_texts& texts);

// The texts 修改 prefills for record `record_no` (1 .. count).
draw_entry_texts draw_texts_of(const app_context& ctx, int record_no);

// 修改 of record `record_no` with the same checks as 添加; a new issue that
// another draw already has is refused with issue_exists_message.
entry_outcome modify_draw(app_context& ctx, int record_no, const draw_entry_texts& texts);

// 删除 of record `record_no` (ignored outside 1 .. count) and 清空, both saved.
void delete_draw(app_context& ctx, int record_no);
void clear_draws(app_context& ctx);

// --- the text file ---------------------------------------------------------------
enum class import_mode { append, overwrite };

struct import_outcome {
  import_mode mode = import_mode::append;
  bool saved = false;
  int added = 0;
  int skipped = 0;      // issues already in the history (追加导入)
  int repeated = 0;     // issues given again later in the same file
  std::string message;  // why nothing changed; empty on success
  // Each skipped line whose numbers differ from those of the issue kept,
  // naming its line, the issue, both numbers and which were kept.
  std::vector<std::string> conflicts;
  std::string report;   // after a success: import_report of this outcome
};

// What an import did, told after it: "导入了N期开奖数据，M期已经存在而未导入"
// (覆盖导入 replaces the history, so nothing of it can already be there: its
// box tells the draws imported alone),
// "，K期在导入文件中重复出现，只取了第一次" when the file repeats issues, then
// the conflicting lines, one a line (the first 20 of them).
std::string import_report(const import_outcome& r);

// Why no file can be imported on the current kind (more numbers a draw than
// the reader holds), naming the limit; "" when it can.
std::string text_numbers_refusal(const app_context& ctx, bool with_special);

// The draws of a draw text file's bytes, read and checked as 追加导入 and
// 覆盖导入 read them (below), before anything changes: `refusal` names the
// line of the first fault ("第3行：…"), or the limit of numbers a draw, and
// `draws` is then empty. `numbers` is how many numbers a record has.
struct draw_text_check {
  std::vector<text_draw> draws;
  int numbers = 0;
  std::string refusal;
};
draw_text_check check_draw_text(const app_context& ctx, std::string_view bytes, bool with_special);

// 追加导入 / 覆盖导入 of a whole file's bytes. The file is read and checked
// whole before the history changes: a token that is not an integer, a number
// outside its range or (覆盖导入) a file without any draw changes nothing and
// gives a message naming the line, and so does an issue that is no draw's,
// a record with a main number twice, or a record whose numbers run past the
// end of the file; a record that ran short is named by the line it starts on.
// Issues present in the history (追加导入) or earlier in the same file are
// skipped, and named in `conflicts` when their numbers differ. An import
// that would leave more draws than the file may hold changes nothing and
// says so (the whole file or nothing, as for a fault). with_special
// false: only main_count numbers a record, and every special number is 1.
import_outcome import_draw_text(app_context& ctx, std::string_view bytes, import_mode mode, bool with_special);
// Reads the file, then import_draw_text (io_error when it cannot be read).
import_outcome import_draw_file(app_context& ctx, const std::string& path, import_mode mode, bool with_special);

// 导出: one line per draw in store order (the forecast and test rows, which
// are no draws, left out), each ending in CR LF; the file bytes.
std::string export_draw_text(const app_context& ctx, bool with_special);
// Writes export_draw_text to name_with_extension(chosen, ".txt") atomically; returns the
// name written.
std::string export_draw_file(const app_context& ctx, const std::string& chosen, bool with_special);

// --- the grid and the issue picker -------------------------------------------------
int grid_col_count(const app_context& ctx);
// Row 0: "期数", main group name + i, the special group name (+ j when there
// are two or more).
std::string grid_heading(const app_context& ctx, int col);
// Record `record_no`'s text in column `col`.
std::string grid_cell_text(const app_context& ctx, int record_no, int col);

// The issues the picker offers, first to last, as decimal texts; the
// forecast and test rows are left out.
std::vector<std::string> picker_issues(const app_context& ctx);

// --- the graphical entry -----------------------------------------------------------
// The number pad's choices: first the main numbers, then the special ones,
// each group within its own range and chosen once; a special number may
// equal a main number. The pad covers both ranges.
class graphical_entry {
 public:
  explicit graphical_entry(const app_context& ctx);

  int pad_low() const { return pad_low_; }
  int pad_high() const { return pad_high_; }
  int pad_size() const { return pad_high_ - pad_low_ + 1; }
  int slot_count() const { return main_count_ + special_count_; }
  int main_count() const { return main_count_; }

  void reset();
  int next_slot() const { return next_slot_; }
  bool full() const { return next_slot_ > slot_count(); }
  bool choosing_special() const { return next_slot_ > main_count_; }
  // Whether d may be clicked now: within the range of the group being chosen
  // and not chosen in it yet, while a slot is free.
  bool can_choose(int d) const;
  // Chosen in the group being chosen (after the last slot: the special group,
  // or the main group when there is none).
  bool chosen_now(int d) const;
  // False when the click is refused and nothing changed.
  bool click(int d);
  // The slots' values, slot order: main ascending, then special ascending.
  std::vector<int> slot_values() const;
  std::string slot_text(int slot) const;  // 1-based; "" when empty

 private:
  int main_count_, main_min_, main_max_;
  int special_count_, special_min_, special_max_;
  int pad_low_, pad_high_;
  int next_slot_ = 1;
  std::set<int> main_;
  std::set<int> special_;
};

// 添加 of the graphical entry: issue of 7 characters, every slot filled, the
// draw sound (check_draw), the issue not yet present, room in the file; then
// append and save.
entry_outcome add_pad_draw(app_context& ctx, const std::string& issue_text, const graphical_entry& entry);

}  // namespace tesmira
