#include "shell/kind_checks.h"

namespace tesmira {

namespace {

int range_size(int low, int high) { return high - low + 1; }

}  // namespace

kind_numbers kind_numbers_of(const tcpstyle& k) {
  return {k.main_count, k.main_min, k.main_max, k.has_special != 0, k.special_count, k.special_min, k.special_max};
}

std::optional<kind_fault> kind_numbers_fault(const kind_numbers& k) {
  // `ordered`: whether min <= max matters, i.e. whether any number is drawn
  // from the range.
  auto range_fault = [](const char* what, int low, int high, bool ordered, kind_field low_field,
                        kind_field high_field) -> std::optional<kind_fault> {
    const std::string message = std::string(what) + "取值范围必须满足 0 <= 最小值 <= 最大值 <= " +
                                std::to_string(kind_number_limit);
    if (low < 0 || low > kind_number_limit) return kind_fault{low_field, message};
    if (high < 0 || high > kind_number_limit || (ordered && low > high)) return kind_fault{high_field, message};
    return std::nullopt;
  };
  auto count_fault = [](const char* what, int count, int low, int high, kind_field field) {
    return kind_fault{field, std::string(what) + "个数 " + std::to_string(count) + " 多于取值范围 " +
                                 std::to_string(low) + ".." + std::to_string(high) + " 内的号码个数"};
  };
  if (k.main_count < 1 || k.main_count > kind_count_limit)
    return kind_fault{kind_field::main_count, "主号个数必须在1到7之间"};
  if (auto f = range_fault("主号", k.main_min, k.main_max, true, kind_field::main_min, kind_field::main_max)) return f;
  if (k.main_count > range_size(k.main_min, k.main_max))
    return count_fault("主号", k.main_count, k.main_min, k.main_max, kind_field::main_count);
  if (!k.has_special) return std::nullopt;
  if (k.special_count < 0 || k.special_count > kind_count_limit)
    return kind_fault{kind_field::special_count, "特别号个数必须在0到7之间"};
  // Bounds outside 0 .. 49 would not survive the kind file's bytes, so they
  // are refused even while no special number is drawn.
  if (auto f = range_fault("特别号", k.special_min, k.special_max, k.special_count > 0, kind_field::special_min,
                           kind_field::special_max))
    return f;
  if (k.special_count > 0 && k.special_count > range_size(k.special_min, k.special_max))
    return count_fault("特别号", k.special_count, k.special_min, k.special_max, kind_field::special_count);
  return std::nullopt;
}

bool impossible_kind(const tcpstyle& k) { return kind_numbers_fault(kind_numbers_of(k)).has_value(); }

int first_draw_out_of_range(const t_s_dm& store, const kind_values& kind) {
  for (int n = 1; n <= store.count(); ++n)
    if (is_draw(store.record(n)) && !numbers_in_range(store.record(n), kind)) return n;
  return 0;
}

int draws_out_of_range(const std::vector<draw_record>& records, const kind_values& kind) {
  int bad = 0;
  for (const draw_record& r : records)
    if (is_draw(r) && !numbers_in_range(r, kind)) ++bad;
  return bad;
}

int draws_out_of_range(const t_s_dm& store, const kind_values& kind) {
  int bad = 0;
  for (int n = 1; n <= store.count(); ++n)
    if (is_draw(store.record(n)) && !numbers_in_range(store.record(n), kind)) ++bad;
  return bad;
}

std::string draws_out_of_range_message(const std::string& draw_file, int count, const kind_values& k) {
  return "开奖数据文件 " + draw_file + " 中有 " + std::to_string(count) + " 期的号码不在本彩种的范围内（" + kind_ranges_text(k) +
         "），请在“数据更新”中修改这些记录。";
}

}  // namespace tesmira
