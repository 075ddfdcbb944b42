#pragma once
// The rules of the kind chooser's editor (彩种 dialog): the texts it shows
// for a kind, and 确定修改, which checks every text before it changes the
// kind, so a refused edit leaves the kind exactly as it was.

#include <string>

#include "core/kinds.h"
#include "shell/kind_checks.h"

namespace tesmira {

struct app_context;

inline constexpr const char* kind_type_lotto = "乐透型";
inline constexpr const char* kind_type_digit = "数字型";

// What the editor's controls hold, as typed.
struct kind_edit_texts {
  std::string name;
  std::string main_count;
  std::string special_count;
  std::string main_from, main_to;
  std::string special_from, special_to;
  bool has_special = true;
  std::string kind_type;  // kind_type_lotto or kind_type_digit
};

// The editor's texts for a kind: its name, counts and bounds in decimal,
// its has-special flag and the name of its type.
kind_edit_texts kind_edit_texts_of(const tcpstyle& kind);

// 确定修改: every text converted and checked first (a name without control
// characters, the first named with its place, "彩种命名的第 3 个字符是制表符…";
// then of characters GBK holds, since the kind file cannot store others;
// then the counts and
// ranges as kind_numbers_fault checks every kind); only when all are sound is
// `kind` changed.
// With has_special false the special count becomes 0 and the special range
// is not read: the kind keeps the range it stored. Returns "" on success,
// else the message of the first fault (the conversion error's own text for a
// text that is no integer).
std::string apply_kind_edit(tcpstyle& kind, const kind_edit_texts& texts);

// What the draws already stored for kind `index` say about changing it from
// `before` to `after`: "" when neither a count nor a range changes or the kind
// has no draws (a history holding only the record a new file starts with has
// none), else the question whether to go on, with the number of draws and of
// those the new ranges leave out. The history is the draw store when the kind
// is current, else its file.
std::string kind_change_question(const app_context& ctx, int index, const tcpstyle& before, const tcpstyle& after);

inline constexpr const char* kind_change_title = "修改彩种";

}  // namespace tesmira
