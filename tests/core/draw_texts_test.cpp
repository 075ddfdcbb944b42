/*
 * Checks the functions that turn the numbers of a draw into display text, and the counter for a
 * text inside another. Cases that need one draw go through text_of, which builds a fresh context
 * each time. The neighbour test fills its own stores with add_draw, because the result depends on
 * the draw before and on the cursor.
 */
#include "core/draw_texts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/app_context.h"

namespace tesmira {
namespace {

// Field 0 takes an issue that counts up from 2009001, so the second draw gets 2009002; the numbers
// follow from field 1.
void add_draw(app_context& ctx, std::initializer_list<std::int32_t> numbers) {
  t_s_dm& store = ctx.draw_store;
  store.append();
  store.set_field(0, 2009001 + store.count() - 1);
  int i = 1;
  for (const std::int32_t n : numbers) store.set_field(i++, n);
}

struct text_case {
  std::vector<std::int32_t> numbers;
  const char* text;
};

std::string text_of(std::string (*fn)(app_context&), const std::vector<std::int32_t>& numbers) {
  app_context ctx;
  ctx.kind.main_count = static_cast<int>(numbers.size());
  ctx.draw_store.append();
  for (std::size_t i = 0; i < numbers.size(); ++i) ctx.draw_store.set_field(static_cast<int>(i) + 1, numbers[i]);
  return fn(ctx);
}

TEST(draw_texts, runs) {
  const text_case cases[] = {
      {{1, 2, 5, 6, 7, 9}, "01,02 | 05,06,07"},
      {{3, 8, 9, 10, 21, 33}, "08,09,10"},
      {{1, 3, 5, 7, 9, 11}, ""},
      {{5, 4, 6, 7}, "06,07"},        // stored order: 05 04 is no run
      {{1, 2, 3, 4, 5, 6, 7}, "01,02,03,04,05,06,07"},
      {{9}, ""},
  };
  for (const text_case& c : cases) EXPECT_EQ(text_of(zb_runs_text, c.numbers), c.text) << c.text;
}

// Numbers group by their last digit and a group needs two members: 3 pairs with 13 and 5 with 25,
// while 1 to 6 share no digit.
TEST(draw_texts, same_tails) {
  const text_case cases[] = {
      {{1, 11, 21}, "01,11,21"},
      {{3, 5, 13, 25}, "03,13 | 05,25"},
      {{5, 3, 13, 25}, "05,25 | 03,13"},  // groups in the order of their first member
      {{1, 2, 3, 4, 5, 6}, ""},
      {{3, 8, 9, 10, 21, 33}, "03,33"},
  };
  for (const text_case& c : cases) EXPECT_EQ(text_of(zb_same_tail_text, c.numbers), c.text) << c.text;
}

TEST(draw_texts, neighbours_of_the_previous_draw) {
  app_context ctx;
  add_draw(ctx, {2, 9, 15, 21, 28, 33});
  add_draw(ctx, {3, 8, 9, 10, 21, 33});
  // Against 2 and 9 in the draw before, 3 is 2+1, 8 is 9-1 and 10 is 9+1; 9, 21 and 33 are repeats
  // without a neighbour there.
  EXPECT_EQ(zb_neighbours_text(ctx), "03,08,10,");
  EXPECT_EQ(ctx.draw_store.recno(), 2);
  // The first draw is compared with itself.
  ctx.draw_store.first();
  EXPECT_EQ(zb_neighbours_text(ctx), "");
  app_context self;
  add_draw(self, {3, 8, 9, 10, 21, 33});
  EXPECT_EQ(zb_neighbours_text(self), "08,09,10,");
  EXPECT_EQ(self.draw_store.recno(), 1);
}

// Matches do not overlap: "aba" uses up the first three characters of "ababa", so the count is 1.
TEST(draw_texts, occurrences) {
  struct occurrence_case {
    const char* sub;
    const char* text;
    std::int32_t count;
  };
  const occurrence_case cases[] = {
      {"aa", "aaaa", 2}, {"aba", "ababa", 1}, {"ab", "xabyab", 2}, {"", "abc", 0}, {"x", "", 0},
      {"01", "01,01 | 01", 3}, {"abcd", "abc", 0}, {"号", "红号蓝号", 2},
  };
  for (const occurrence_case& c : cases) EXPECT_EQ(text_occurrence_count(c.sub, c.text), c.count) << c.sub << " in " << c.text;
}

}  // namespace
}  // namespace tesmira
