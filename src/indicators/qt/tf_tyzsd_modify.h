#pragma once
// 田野走势图修改 (f_tyzsd_modify): the ten group lines of one field chart, the
// tenth at the top so that the edits stand in the order of the chart's bands.

#include <array>
#include <optional>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

class Tf_tyzsd_modify : public form {
  Q_OBJECT
 public:
  explicit Tf_tyzsd_modify(dialogs& d);

  // e_tyd[0] is e_tyd_1 (the bottom edit, group line 1).
  std::array<edit*, 10> e_tyd{};
  button* b_tyd_modify;
  button* b_cancel;

  // Shows the lines modally; the edited lines after 确认修改, nothing after
  // 取消 or the close box.
  std::optional<std::array<std::string, 10>> edit_lines(const std::array<std::string, 10>& lines);
};

}  // namespace tesmira
