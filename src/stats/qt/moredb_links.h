#pragma once
// What the grid tabs of the more-charts page hand on to other windows,
// plugged in by the program once every window exists: the analysis window
// over rows of their own (the scratch hand-over), the indicator chooser, the
// value chooser and the combination page's self-set condition. Unset, the
// buttons and the double click do nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "core/hand_over.h"

namespace tesmira {

class Tf_moredb;

class moredb_links : public QObject {
  Q_OBJECT
 public:
  explicit moredb_links(QObject* parent) : QObject(parent) { setObjectName("moredb_links"); }

  // The rows shown modally in 指标剖析 under the caption with the range
  // low .. high; the history as it was afterwards.
  std::function<void(const scratch_rows& rows, const std::string& caption, std::int32_t low, std::int32_t high)>
      analyse_scratch_rows;
  // 选择指标 (Tf_selfsh_set): the key or formula chosen, nothing on cancel.
  std::function<std::optional<std::string>()> choose_indicator;
  // 取值选择 (Tf_getchoiceextend_plus) over 0 .. 1000 for the formula: the
  // checked values ascending, nothing on cancel.
  std::function<std::optional<std::vector<std::int32_t>>(const std::string& formula)> pick_values;
  // 过滤条件: the combination page's self-set condition dialog (addforselfcond).
  std::function<void()> add_self_condition;
};

// The page's links (made on first use, a child of the page).
moredb_links& moredb_links_of(Tf_moredb& w);

}  // namespace tesmira
