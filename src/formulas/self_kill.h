#pragma once
// The self-defined kill 自定义杀号: the values of an indicator formula killed
// by up to 100 formulas of one of ten schemes, and the file (.scs) that holds
// the indicator, its value range and the schemes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formulas/backtest.h"

namespace tesmira {

inline constexpr int self_kill_formulas = 100;
inline constexpr int self_kill_block_lines = 3 + 10 * self_kill_formulas;

struct self_kill_set {
  std::string indicator;  // 要杀号的指标
  std::int32_t low = 0;
  std::int32_t high = 0;
  std::vector<std::string> schemes = std::vector<std::string>(10 * self_kill_formulas);
};

// A file's blocks one after the other, the last block in force. Lines past
// the end read as empty: a block cut short after its two range lines keeps
// empty formulas, while a range line that is no integer (one past the end
// included) or a range the search cannot hold (low above high, a span beyond
// 32 bits) gives the error naming the line (1-based), and nothing of the
// file is taken. Blank lines after the last block are no block. Nothing and
// no error when the file holds no block at all.
struct self_kill_read {
  std::optional<self_kill_set> set;
  std::string error;
};
self_kill_read parse_self_kill_file(const std::vector<std::string>& lines);

// The back-test of the tab: the indicator evaluated on every history row,
// each formula right where its value differs from the indicator's. The grid
// as the tab shows it (序号, 期号, 开奖号码, 指标…, 公式k, the kill list, the
// wrong formulas).
backtest_grid run_self_kill(app_context& ctx, const std::string& indicator, const std::vector<std::string>& formulas,
                            std::int32_t start_issue, int list_order);

}  // namespace tesmira
