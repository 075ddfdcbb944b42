#pragma once
// 批量过滤: one filter run per condition file of a list, in list order. The
// file at position 0 starts with 常规过滤, every later one continues with
// 继续过滤 on the results that exist, also when the first file is missing
// and so never ran. Missing files are skipped without a word.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "combine/filter_run.h"

namespace tesmira {

inline constexpr std::string_view batch_done_message = "批量过滤完毕";

enum class batch_run : std::uint8_t { regular, continued };

struct batch_hooks {
  std::function<bool(const std::string& path)> exists;
  // Loads the file's main-zone conditions (its errors end the batch).
  std::function<void(const std::string& path)> load;
  // Presses 常规过滤 or 继续过滤.
  std::function<void(batch_run run)> run;
};

// The run each position gets: regular for position 0 only.
batch_run batch_run_at(std::size_t position);

// Returns the files that ran, in order.
std::vector<std::string> run_batch_filter(const std::vector<std::string>& files, const batch_hooks& hooks);

}  // namespace tesmira
