/*
 * Walks the file list once and passes each path that exists to load, then to run.
 */
#include "combine/batch_filter.h"

namespace tesmira {

batch_run batch_run_at(std::size_t position) { return position == 0 ? batch_run::regular : batch_run::continued; }

std::vector<std::string> run_batch_filter(const std::vector<std::string>& files, const batch_hooks& hooks) {
  std::vector<std::string> ran;
  for (std::size_t p = 0; p < files.size(); ++p) {
    const std::string& path = files[p];
    // Without an exists hook every path counts as missing, so nothing runs and the result is
    // empty.
    if (!hooks.exists || !hooks.exists(path)) continue;
    if (hooks.load) hooks.load(path);
    if (hooks.run) hooks.run(batch_run_at(p));
    ran.push_back(path);
  }
  return ran;
}

}  // namespace tesmira
