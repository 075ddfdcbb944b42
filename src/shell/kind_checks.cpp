#include "shell/kind_checks.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/damaged_copy.h"
#include "core/kind_file.h"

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

namespace {

// What the start says of a kind as stored: the value at fault, as the file
// holds it (the editor's own messages speak of what was typed).
std::string stored_fault_text(const kind_numbers& k, const kind_fault& f) {
  auto range = [](const char* what, int low, int high) {
    return std::string(what) + "取值范围为 " + std::to_string(low) + ".." + std::to_string(high) +
           "，必须满足 0 <= 最小值 <= 最大值 <= " + std::to_string(kind_number_limit);
  };
  switch (f.field) {
    case kind_field::main_count:
      if (k.main_count < 1 || k.main_count > kind_count_limit)
        return "主号个数为 " + std::to_string(k.main_count) + "，只能是 1 到 " + std::to_string(kind_count_limit);
      return f.message;
    case kind_field::special_count:
      if (k.special_count < 0 || k.special_count > kind_count_limit)
        return "特别号个数为 " + std::to_string(k.special_count) + "，只能是 0 到 " + std::to_string(kind_count_limit);
      return f.message;
    case kind_field::main_min:
    case kind_field::main_max: return range("主号", k.main_min, k.main_max);
    case kind_field::special_min:
    case kind_field::special_max: return range("特别号", k.special_min, k.special_max);
  }
  return f.message;
}

}  // namespace

std::string take_stored_kinds(app_context& ctx) {
  std::string named;
  for (int n = 0; n < kind_count; ++n) {
    const auto i = static_cast<std::size_t>(n);
    tcpstyle& k = ctx.kind_table[i];
    // The table holds the record clamped: 0 main numbers would read as 1.
    tcpstyle stored = k;
    if (const std::string& read = ctx.kind_records_read[i]; read.size() == kind_record_size) {
      kind_record r;
      std::copy(read.begin(), read.end(), r.begin());
      stored = kind_record_stored(r);
    }
    const kind_numbers numbers = kind_numbers_of(stored);
    const std::optional<kind_fault> fault = kind_numbers_fault(numbers);
    if (!fault) continue;
    // Nothing may count or index with an empty range: the kind is used with
    // its default values until it is set again in 彩种选择.
    const std::string name = k.name;
    k = default_kind(n);
    k.name = name;
    // Once the original is kept, the first save stores the kind as it is
    // used (its texts as they were): the file is then one the next start
    // takes without a box, and no later save keeps another copy of it.
    kind_record_put_numbers(ctx.kind_records_read[i], k);
    if (!named.empty()) named += "、";
    named += (name.empty() ? "第 " + std::to_string(n + 1) + " 个彩种" : "“" + name + "”") + "（" +
             stored_fault_text(numbers, *fault) + "）";
  }
  if (named.empty()) return {};
  const std::string path = kind_file_path(ctx.app_dir);
  const tcpstyle d = default_kind(0);
  std::string box = "彩种文件 " + path + " 中有本软件不能使用的彩种：" + named + "，暂按默认的主号 " +
                    std::to_string(d.main_count) + " 个 " + std::to_string(d.main_min) + ".." +
                    std::to_string(d.main_max) + "、特别号 " + std::to_string(d.special_count) + " 个 " +
                    std::to_string(d.special_min) + ".." + std::to_string(d.special_max) +
                    " 使用，请在“彩种选择”中重新设置。";
  // Its first save over the file keeps the original, as for a damaged file.
  box += "第一次保存彩种设置之前，原文件会另存为 " + damaged_copy_name(path) +
         "，其中的内容不会丢失；保存时这些彩种按默认的个数和范围存入彩种文件。";
  ctx.kind_file_damage = "有本软件不能使用的彩种";
  return box;
}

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
