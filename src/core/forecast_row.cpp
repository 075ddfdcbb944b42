#include "core/forecast_row.h"

#include <algorithm>

#include "core/app_context.h"

namespace tesmira {

int find_forecast_row(const t_s_dm& store) {
  // It is the last record whenever the draws are in order.
  const int n = store.count();
  if (n > 0 && store.record(n)[0] == forecast_issue) return n;
  for (int r = n - 1; r >= 1; --r)
    if (store.record(r)[0] == forecast_issue) return r;
  return 0;
}

std::string forecast_pick_count_message(int main_count) {
  return "选号区红号个数应为" + std::to_string(main_count) + "个";
}

bool write_forecast_row(app_context& ctx, std::vector<std::int32_t> picks) {
  const int m = ctx.kind.main_count;
  if (static_cast<int>(picks.size()) != m) return false;
  std::sort(picks.begin(), picks.end());
  t_s_dm& ds = ctx.draw_store;
  const int at = find_forecast_row(ds);
  if (at > 0) {
    ds.go_to(at);
    ds.edit();
  } else {
    ds.append();
  }
  // Fields m + 1 and m + 2 get 1 and 2 whatever the kind's special count, so
  // they are written as record fields: for a kind with few special numbers
  // they may be a work column, which set_field refuses.
  draw_record& rec = ds.record(ds.recno());
  for (int i = 0; i < m; ++i) rec[i + 1] = picks[static_cast<std::size_t>(i)];
  if (m + 1 < draw_record_fields) rec[m + 1] = 1;
  if (m + 2 < draw_record_fields) rec[m + 2] = 2;
  rec[0] = forecast_issue;
  ds.on_store_changed();
  return true;
}

bool remove_forecast_row(app_context& ctx) {
  t_s_dm& ds = ctx.draw_store;
  const int at = find_forecast_row(ds);
  if (at == 0) return false;
  cursor_guard keep(ds);
  ds.go_to(at);
  ds.delete_record(false);
  return true;
}

}  // namespace tesmira
