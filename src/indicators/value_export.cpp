/*
 * Writes one GBK text line per draw, pairing its issue with its test column value. The column is
 * read as it stands, so it must be filled before the export.
 */
#include "indicators/value_export.h"

#include "core/draw_store.h"
#include "platform/text_file.h"

namespace tesmira {

std::vector<std::string> indicator_value_lines(const t_s_dm& store) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(std::max(store.count(), 0)));
  for (int r = 1; r <= store.count(); ++r)
    lines.push_back(std::to_string(store.record(r)[0]) + "    " + std::to_string(store.work_at(r, test_column)));
  return lines;
}

void save_indicator_values(const t_s_dm& store, const std::string& path) {
  write_gbk_lines(path, indicator_value_lines(store));
}

}  // namespace tesmira
