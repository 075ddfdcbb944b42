#include "shell/kind_checks.h"

namespace tesmira {

namespace {

int range_size(int low, int high) { return high - low + 1; }

bool in_range(const draw_record& r, const kind_values& k) {
  for (int i = 1; i <= k.main_count; ++i)
    if (r[i] < k.main_min || r[i] > k.main_max) return false;
  for (int i = 1; i <= k.special_count; ++i)
    if (r[k.main_count + i] < k.special_min || r[k.main_count + i] > k.special_max) return false;
  return true;
}

bool is_draw(const draw_record& r) { return r[0] != forecast_issue && r[0] != test_issue; }

}  // namespace

bool impossible_kind(const tcpstyle& k) {
  if (k.main_min > k.main_max || k.main_count > range_size(k.main_min, k.main_max)) return true;
  if (k.has_special == 0 || k.special_count == 0) return false;
  return k.special_min > k.special_max || k.special_count > range_size(k.special_min, k.special_max);
}

int draws_out_of_range(const std::vector<draw_record>& records, const kind_values& kind) {
  int bad = 0;
  for (const draw_record& r : records)
    if (is_draw(r) && !in_range(r, kind)) ++bad;
  return bad;
}

int draws_out_of_range(const t_s_dm& store, const kind_values& kind) {
  int bad = 0;
  for (int n = 1; n <= store.count(); ++n)
    if (is_draw(store.record(n)) && !in_range(store.record(n), kind)) ++bad;
  return bad;
}

std::string draws_out_of_range_message(const std::string& draw_file, int count, const kind_values& k) {
  std::string ranges = std::to_string(k.main_min) + ".." + std::to_string(k.main_max);
  if (k.special_count > 0) ranges += "，" + std::to_string(k.special_min) + ".." + std::to_string(k.special_max);
  return "开奖数据文件 " + draw_file + " 中有 " + std::to_string(count) + " 期的号码不在本彩种的范围内（" + ranges +
         "），请在“数据更新”中修改这些记录。";
}

}  // namespace tesmira
