#pragma once
// The rules of the kind chooser's editor (彩种 dialog): the texts it shows
// for a kind, and 确定修改, which checks every text before it changes the
// kind, so a refused edit leaves the kind exactly as it was.

#include <string>

#include "core/kinds.h"

namespace tesmira {

inline constexpr const char* kind_type_lotto = "乐透型";
inline constexpr const char* kind_type_digit = "数字型";
inline constexpr int kind_number_limit = 49;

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

// 确定修改: every text converted and checked first (main count 1 .. 7,
// special count 0 .. 7, 0 <= min <= max <= 49 for each range); only when all
// are sound is `kind` changed. With has_special false the special count and
// range are not read: the kind keeps what it stored, so ticking the box again
// brings them back, and the current-kind values see no special numbers while
// the flag is 0. Returns "" on success, else the message of the first fault
// (the conversion error's own text for a text that is no integer).
std::string apply_kind_edit(tcpstyle& kind, const kind_edit_texts& texts);

}  // namespace tesmira
