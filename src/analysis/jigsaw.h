#pragma once
// 指标拼图 without its widgets: the columns a jigsaw line gives, the jigsaw
// files (*.zbz) of at most 50 lines, the line edits of 指标组合设置 and the
// table of an issue range.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

struct app_context;

// The page holds at most this many columns of formulas.
inline constexpr std::size_t jigsaw_line_limit = 50;

struct jigsaw_column {
  std::string title;
  std::string formula;  // empty: a column of empty cells
};
// A line that starts with a blank is a title only (the line trimmed); any
// other is trimmed and split at its first blank into formula and title (the
// rest after that blank, as it stands); a line without a blank is both.
jigsaw_column split_jigsaw_line(std::string_view line);

// The line the editor makes of its two edits: code and name trimmed, one
// blank between.
std::string jigsaw_editor_line(std::string_view code, std::string_view name);
// The refusal of a line the jigsaw file's GBK cannot hold, naming the
// character (the name checked first); "" for a line that can be saved.
std::string jigsaw_line_fault(std::string_view code, std::string_view name);
// What a click on a line puts back into the edits: the text before its first
// blank and the text after it; a line without a blank is all name.
struct jigsaw_fields {
  std::string code;
  std::string name;
};
jigsaw_fields jigsaw_line_fields(std::string_view line);

// A jigsaw of more lines than the page holds.
class jigsaw_too_long : public std::runtime_error {
 public:
  jigsaw_too_long(const std::string& path, std::size_t lines);
};
// The message of a list that would exceed the limit in the editor.
std::string jigsaw_full_message();

// The lines of a jigsaw file as read; io_error when it cannot be read,
// jigsaw_too_long beyond 50 lines (nothing taken).
std::vector<std::string> read_jigsaw_file(const std::string& path);
// Writes the lines, one a line (GBK, CR LF, atomically); more than 50 raise
// jigsaw_too_long and leave the file as it was.
void write_jigsaw_file(const std::string& path, const std::vector<std::string>& lines);
// The refusal of 将当前组合设为默认 over a default file the start did not take
// (`why`: its read's failure or refusal).
std::string default_jigsaw_unread_message(const std::string& path, const std::string& why);

// The items of 单元格宽度: 10 .. 100 in steps of 5, then 110 .. 200 in steps of 10.
std::vector<std::string> jigsaw_cell_widths();

// The table of an issue range: header 期数, 开奖号, then each line's title;
// one row per draw from the start issue while rows remain. A formula the
// evaluator rejects stops the fill there: the cells before it stay, `error`
// holds "公式有误:" and the evaluator's text.
struct jigsaw_table {
  std::vector<std::string> header;
  int row_count = 1;  // of the grid, header included: |to - from + 1| + 1
  std::vector<std::vector<std::string>> rows;  // each of header.size() cells
  std::string error;
  bool complete() const { return error.empty(); }
};
// A start issue that is no draw of the store fills no rows; one that is no
// integer raises conversion_error. The cursor is where it was afterwards.
jigsaw_table build_jigsaw_table(app_context& ctx, const std::vector<std::string>& lines, std::string_view start_issue,
                                int from_index, int to_index);

}  // namespace tesmira
