/*
 * Builds default kinds, derives group names and switches the context to one entry of
 * ctx.kind_table. A switch runs in a fixed order: ctx.kind is filled from the entry, the group
 * names are set through the new index, and the stores then take their field count from ctx.kind.
 * The two number-to-text helpers at the end use none of that state.
 */
#include "core/kinds.h"

#include <stdexcept>

#include "core/app_context.h"

namespace tesmira {

tcpstyle default_kind(int n) {
  tcpstyle k;
  k.name = "自定义彩种" + std::to_string(n);
  return k;  // the member defaults are the default kind's counts and ranges
}

void kind_set_group_names(tcpstyle& kind) {
  if (kind.name == "双色球") {
    kind.main_group_name = "红号";
    kind.special_group_name = "蓝号";
  } else if (kind.name == "超级大乐透") {
    kind.main_group_name = "主号";
    kind.special_group_name = "副号";
  } else {
    kind.main_group_name = "主号";
    kind.special_group_name = "特别号";
  }
}

void kind_set_group_names(app_context& ctx) { kind_set_group_names(ctx.kind_table.at(ctx.kind.index)); }

kind_values kind_values_of(const tcpstyle& k, int index) {
  kind_values c;
  c.index = static_cast<std::uint8_t>(index);
  c.main_count = k.main_count;
  c.main_min = k.main_min;
  c.main_max = k.main_max;
  c.special_min = k.special_min;
  c.special_max = k.special_max;
  c.has_special = k.has_special != 0;
  c.special_count = c.has_special ? k.special_count : 0;
  return c;
}

void make_kind_current(app_context& ctx, int index) {
  if (index < 0 || index >= kind_count) throw std::out_of_range("make_kind_current: kind index " + std::to_string(index));
  const tcpstyle& k = ctx.kind_table[static_cast<std::size_t>(index)];
  ctx.kind = kind_values_of(k, index);
  // Finds its entry through ctx.kind.index, so it must follow the assignment above. Group names
  // loaded from the kind file are overwritten here.
  kind_set_group_names(ctx);
  const int number_fields = ctx.kind.main_count + ctx.kind.special_count;
  for (t_s_dm* store : {&ctx.draw_store, &ctx.held_draw_store, &ctx.transform_map_store, &ctx.transform_work_store})
    store->set_number_fields(number_fields);
  // Only the draw store reads draw files; the others hold tables of their own.
  ctx.draw_store.set_draw_kind(ctx.kind);
}

std::string num_two_digits(std::int32_t n) {
  std::string s = std::to_string(n);
  return s.size() == 1 ? "0" + s : s;
}

std::string num_pad(std::int32_t n, std::int32_t width, bool blank) {
  if (width <= 0) return {};
  // Padding comes before the cut, so a number too long for width loses its front, sign included:
  // -5 in width 1 gives 5.
  const std::string s = std::string(static_cast<std::size_t>(width), blank ? ' ' : '0') + std::to_string(n);
  return s.substr(s.size() - static_cast<std::size_t>(width));
}

}  // namespace tesmira
