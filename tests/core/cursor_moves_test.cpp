// The lookups that leave the cursor alone, and the user's steps that move it.

#include "core/cursor_moves.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace tesmira {
namespace {

t_s_dm store_of(std::initializer_list<int> issues) {
  t_s_dm s;
  for (int issue : issues) {
    // The appended record becomes the current one, so set_field writes to it, and the cursor ends
    // on the last issue.
    s.append();
    s.set_field(0, issue);
  }
  return s;
}

TEST(record_with_issue, finds_the_record_locate_finds_without_moving_the_cursor) {
  // Equal issues: the lookup must name the very record locate stands on.
  t_s_dm s = store_of({2009001, 2009003, 2009003, 2009003, 2009007, 2009010});
  s.go_to(6);
  // Edit state on the last record makes a lookup that moves the cursor or changes the state
  // visible.
  s.edit();
  // Covers single issues, one held by records 2 to 4, a gap, and values below and above the whole
  // range.
  for (int issue : {2009001, 2009003, 2009007, 2009010, 2009002, 2000000, 2099999}) {
    SCOPED_TRACE(issue);
    const int found = record_with_issue(s, issue);
    EXPECT_EQ(s.recno(), 6);
    EXPECT_EQ(s.state(), state_edit);
    // locate_issue moves the cursor, so it runs on a copy; 0 stands for not found, as record
    // numbers start at 1.
    t_s_dm copy = s;
    EXPECT_EQ(copy.locate_issue(issue) ? copy.recno() : 0, found);
  }
  EXPECT_EQ(record_with_issue(t_s_dm{}, 2009001), 0);
}

TEST(move_cursor_to_issue, stands_on_the_draw_or_leaves_cursor_and_state_as_they_were) {
  t_s_dm s = store_of({2009001, 2009002, 2009005});
  s.go_to(1);
  s.edit();
  ASSERT_TRUE(move_cursor_to_issue(s, 2009005));
  EXPECT_EQ(s.recno(), 3);
  // A successful move ends the edit, whereas the failed one below keeps it.
  EXPECT_EQ(s.state(), state_key);

  s.last();  // eof
  s.edit();
  EXPECT_FALSE(move_cursor_to_issue(s, 2009003));
  EXPECT_EQ(s.recno(), 3);
  // The record number alone would not reveal a lost eof flag, so it is checked separately.
  EXPECT_TRUE(s.eof());
  EXPECT_EQ(s.state(), state_edit);
}

TEST(move_cursor_page_on, a_step_past_the_last_record_stands_on_the_one_before_it) {
  struct step {
    int from, n, recno;
    bool eof;
  };
  // From 4 by 2 lands exactly on record 6 and stays there, without eof; from 1 by 9 or 6 by 1
  // overshoots and steps back to 5.
  for (const step& c : {step{1, 3, 4, false}, step{1, 9, 5, false}, step{4, 2, 6, false}, step{6, 1, 5, false}}) {
    SCOPED_TRACE(c.from * 100 + c.n);
    t_s_dm s = store_of({1, 2, 3, 4, 5, 6});
    s.go_to(c.from);
    move_cursor_page_on(s, c.n);
    EXPECT_EQ(s.recno(), c.recno);
    EXPECT_EQ(s.eof(), c.eof);
  }
}

TEST(visit_records, visits_the_range_cut_to_the_store_and_puts_the_cursor_back_after_a_throw) {
  t_s_dm s = store_of({11, 12, 13, 14});
  s.go_to(2);
  s.edit();
  std::vector<int> seen;
  // The range -3 to 9 is cut to 1 to 4. Each entry joins the record number passed in with the
  // issue under the cursor, so 212 proves that the cursor stood on record 2 during that call.
  visit_records(s, -3, 9, [&](int r) { seen.push_back(r * 100 + s.field(0)); });
  EXPECT_EQ(seen, (std::vector<int>{111, 212, 313, 414}));
  EXPECT_EQ(s.recno(), 2);

  // The throw comes while record 3 is visited; both the cursor and the edit state must still be
  // put back.
  EXPECT_THROW(visit_records(s, 3, 4, [&](int) { throw std::runtime_error("row"); }), std::runtime_error);
  EXPECT_EQ(s.recno(), 2);
  EXPECT_EQ(s.state(), state_edit);
}

}  // namespace
}  // namespace tesmira
