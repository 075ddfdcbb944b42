/*
 * Turns the main numbers of a draw into display strings by comparing their values. Each of the
 * three text builders first copies the draw under the store's cursor into a fixed array and works
 * on that copy, so only the neighbours text has to move the cursor, one draw back and forward
 * again. The substring counter stands apart and reads nothing but its two arguments.
 */
#include "core/draw_texts.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/app_context.h"
#include "core/kinds.h"

namespace tesmira {

namespace {

constexpr int max_numbers = draw_record_fields - 1;

struct numbers {
  std::array<std::int32_t, max_numbers> n{};
  int count = 0;
};

numbers current_numbers(const app_context& ctx) {
  numbers d;
  // Number i comes from field i + 1, as field 0 is not a main number; the clamp keeps that index
  // inside both the record and the array.
  d.count = std::clamp(ctx.kind.main_count, 0, max_numbers);
  for (int i = 0; i < d.count; ++i) d.n[static_cast<std::size_t>(i)] = ctx.draw_store.field(i + 1);
  return d;
}

}  // namespace

std::string zb_runs_text(app_context& ctx) {
  const numbers d = current_numbers(ctx);
  std::string text;
  int i = 0;
  while (i < d.count) {
    int j = i;
    // 64-bit so that the step test cannot overflow on odd field values.
    while (j + 1 < d.count &&
           static_cast<std::int64_t>(d.n[static_cast<std::size_t>(j + 1)]) - d.n[static_cast<std::size_t>(j)] == 1) {
      ++j;
    }
    if (j > i) {
      if (!text.empty()) text += " | ";
      for (int k = i; k <= j; ++k) {
        if (k > i) text += ',';
        text += num_two_digits(d.n[static_cast<std::size_t>(k)]);
      }
    }
    i = j + 1;
  }
  return text;
}

std::string zb_neighbours_text(app_context& ctx) {
  const numbers cur = current_numbers(ctx);
  const int moved = ctx.draw_store.move_by(-1);
  const numbers prev = current_numbers(ctx);
  // Undoes the distance move_by reported, not a fixed 1, so the cursor also ends up right at the
  // first draw.
  ctx.draw_store.move_by(-moved);
  std::string text;
  for (int i = 0; i < cur.count; ++i) {
    const std::int64_t v = cur.n[static_cast<std::size_t>(i)];
    for (int j = 0; j < prev.count; ++j) {
      if (std::llabs(v - prev.n[static_cast<std::size_t>(j)]) == 1) {
        text += num_two_digits(static_cast<std::int32_t>(v));
        text += ',';
        // One match is enough: 05 between 04 and 06 of the previous draw is listed once.
        break;
      }
    }
  }
  return text;
}

std::string zb_same_tail_text(app_context& ctx) {
  const numbers d = current_numbers(ctx);
  std::array<bool, max_numbers> used{};
  std::string text;
  for (int i = 0; i < d.count; ++i) {
    if (used[static_cast<std::size_t>(i)]) continue;
    const std::int32_t tail = d.n[static_cast<std::size_t>(i)] % 10;
    std::string group = num_two_digits(d.n[static_cast<std::size_t>(i)]);
    int members = 1;
    for (int j = i + 1; j < d.count; ++j) {
      if (!used[static_cast<std::size_t>(j)] && d.n[static_cast<std::size_t>(j)] % 10 == tail) {
        // Keeps a later member from opening its own group: 03,13,23 gives one group, not also
        // "13,23".
        used[static_cast<std::size_t>(j)] = true;
        group += ',';
        group += num_two_digits(d.n[static_cast<std::size_t>(j)]);
        ++members;
      }
    }
    if (members >= 2) {
      if (!text.empty()) text += " | ";
      text += group;
    }
  }
  return text;
}

std::int32_t text_occurrence_count(std::string_view sub, std::string_view text) {
  // An empty sub would be found at the same place forever, since from would not advance.
  if (sub.empty()) return 0;
  std::int32_t count = 0;
  std::size_t from = 0;
  while (true) {
    const std::size_t p = text.find(sub, from);
    if (p == std::string_view::npos) break;
    ++count;
    from = p + sub.size();
  }
  return count;
}

}  // namespace tesmira
