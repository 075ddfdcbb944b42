/*
 * Exercises t_s_dm as an in-memory table of draws with a cursor and as the reader and writer of
 * one file. Records enter through append and set_field or through open; the cursor calls move over
 * them, and save sorts them by issue, writes them and returns the store to the browse state. Order
 * matters: a field is written after append or edit, a lookup goes set_key, set_field, locate, and
 * the file name is set before open or save. A failed open leaves a mark tied to the path, which
 * later saves consult before they write. The cursor, its bof and eof flags, the state and the
 * capacity are shared by these calls, so many tests check that a call leaves alone what it does
 * not own.
 */
#include "core/draw_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "platform/message_sink.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {

using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;

namespace {

// A store with records whose issues are `issues`, field 1 holding 100 + their
// position (1-based), messages going to `sink`.
struct store_fixture {
  // The store is given the address of sink_ptr, not of the sink, so both must stay where they are
  // while the store is in use; a copied fixture would still report to the first one's sink.
  recording_message_sink sink;
  message_sink* sink_ptr = &sink;
  t_s_dm store;

  // With issues given, the store is left in the edit state on its last record, since nothing is
  // saved here; with none it stays new, in the browse state.
  explicit store_fixture(std::initializer_list<int> issues = {}) {
    store.set_messages(&sink_ptr);
    int n = 0;
    for (int issue : issues) {
      store.append();
      store.set_field(0, issue);
      // Field 1 tags a record with its place of entry, so a test can tell records apart after a
      // delete or a sort: the third one appended holds 103 whatever its issue.
      store.set_field(1, 100 + ++n);
    }
  }
};

// Reads the file without going through a store, so a mistake shared by save and open cannot hide
// itself.
std::vector<draw_record> file_records(const std::string& path) { return read_records<draw_record>(path); }

}  // namespace

// With no record to stand on, both ends are true at once and reading a field gives 0 instead of
// touching storage, of which there is none yet.
TEST(draw_store, a_new_store_is_empty_in_the_browse_state) {
  t_s_dm s;
  EXPECT_EQ(s.count(), 0);
  EXPECT_TRUE(s.is_empty());
  EXPECT_EQ(s.recno(), 0);
  EXPECT_EQ(s.capacity(), 0);
  EXPECT_EQ(s.state(), state_browse);
  EXPECT_TRUE(s.bof());
  EXPECT_TRUE(s.eof());
  EXPECT_EQ(s.field(0), 0);
}

// --- the cursor --------------------------------------------------------------

TEST(draw_store, first_next_visits_every_record_once_then_eof_stays_on_the_last) {
  store_fixture f{1, 2, 3};
  std::vector<int> seen;
  // Reaching the last record does not set eof; the next() that fails to go beyond it does. Record
  // 3 is therefore visited before the loop ends, and the cursor still stands on it afterwards.
  for (f.store.first(); !f.store.eof(); f.store.next()) seen.push_back(f.store.field(0));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.store.recno(), 3);
  EXPECT_FALSE(f.store.bof());
  f.store.next();
  EXPECT_EQ(f.store.recno(), 3);
  EXPECT_TRUE(f.store.eof());
}

// Jumping to an end sets that end's flag at once, unlike a next() or move_by that merely lands
// there. A forward loop must therefore start with first() and not follow last().
TEST(draw_store, first_and_last_set_their_flags) {
  store_fixture f{1, 2, 3};
  f.store.first();
  EXPECT_EQ(f.store.recno(), 1);
  EXPECT_TRUE(f.store.bof());
  EXPECT_FALSE(f.store.eof());
  f.store.last();
  EXPECT_EQ(f.store.recno(), 3);
  EXPECT_FALSE(f.store.bof());
  EXPECT_TRUE(f.store.eof());
}

TEST(draw_store, last_prior_walks_back_and_prior_on_record_1_sets_bof) {
  store_fixture f{1, 2, 3};
  std::vector<int> seen;
  // The mirror of the forward walk: last() leaves eof set, the first prior() clears it, and bof
  // comes up when prior() is called on record 1.
  for (f.store.last(); !f.store.bof(); f.store.prior()) seen.push_back(f.store.field(0));
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(f.store.recno(), 1);
  EXPECT_FALSE(f.store.eof());
  f.store.prior();
  EXPECT_EQ(f.store.recno(), 1);
  EXPECT_TRUE(f.store.bof());
}

TEST(draw_store, move_by_stops_at_both_ends) {
  store_fixture f{1, 2, 3, 4, 5};
  f.store.go_to(3);
  // The result is the distance really covered. From record 3 a request for -5 gets to record 1, so
  // it returns -2, and bof is set because the request went past the end.
  EXPECT_EQ(f.store.move_by(-5), -2);
  EXPECT_EQ(f.store.recno(), 1);
  EXPECT_TRUE(f.store.bof());
  EXPECT_FALSE(f.store.eof());

  f.store.go_to(3);
  EXPECT_EQ(f.store.move_by(10), 2);
  EXPECT_EQ(f.store.recno(), 5);
  EXPECT_TRUE(f.store.eof());
  EXPECT_FALSE(f.store.bof());

  f.store.go_to(3);
  EXPECT_EQ(f.store.move_by(2), 2);
  EXPECT_EQ(f.store.recno(), 5);
  // Two steps from 3 land exactly on 5, and nothing was asked for beyond it, so eof stays false
  // although this is the last record.
  EXPECT_FALSE(f.store.eof());

  f.store.go_to(3);
  EXPECT_EQ(f.store.move_by(-2), -2);
  EXPECT_EQ(f.store.recno(), 1);
  EXPECT_FALSE(f.store.bof());

  f.store.go_to(2);
  EXPECT_EQ(f.store.move_by(-1), -1);  // "there was a previous draw"
  EXPECT_EQ(f.store.move_by(-1), 0);
  EXPECT_TRUE(f.store.bof());
}

// A refused position leaves the flags alone as well as the cursor: bof from first() survives
// go_to(0) and go_to(4). A valid go_to clears both flags, even if they were set before.
TEST(draw_store, go_to_outside_the_records_changes_nothing) {
  store_fixture f{1, 2, 3};
  f.store.first();
  f.store.go_to(0);
  f.store.go_to(4);
  EXPECT_EQ(f.store.recno(), 1);
  EXPECT_TRUE(f.store.bof());
  f.store.go_to(2);
  EXPECT_FALSE(f.store.bof());
  EXPECT_FALSE(f.store.eof());
}

// Record 0 is the spare slot, so recno 0 has to mean "no record" through every kind of move; a
// move that reached 1 here would expose a row that count() does not include.
TEST(draw_store, on_an_empty_store_no_move_makes_a_phantom_record_current) {
  t_s_dm s;
  s.first();
  EXPECT_EQ(s.recno(), 0);
  EXPECT_TRUE(s.eof());  // the forward walk visits nothing
  s.last();
  EXPECT_EQ(s.recno(), 0);
  EXPECT_TRUE(s.bof());  // the backward walk visits nothing
  EXPECT_EQ(s.move_by(-3), 0);
  EXPECT_EQ(s.recno(), 0);
  EXPECT_EQ(s.move_by(4), 0);
  EXPECT_EQ(s.recno(), 0);
  s.next();
  s.prior();
  EXPECT_EQ(s.recno(), 0);
  int visited = 0;
  for (s.first(); !s.eof(); s.next()) ++visited;
  for (s.last(); !s.bof(); s.prior()) ++visited;
  EXPECT_EQ(visited, 0);
}

// --- states and fields ---------------------------------------------------------

TEST(draw_store, set_field_in_the_browse_state_is_refused_with_a_message) {
  temp_folder tmp;
  store_fixture f{2009001};
  f.store.set_file_name(tmp.file("d.rec"));
  // The fixture leaves the edit state behind, and a successful save is what brings the store to
  // the browse state this test needs.
  f.store.save();
  ASSERT_EQ(f.store.state(), state_browse);
  f.store.set_field(1, 77);
  // The refused write leaves the fixture's own value, 100 + 1, in place.
  EXPECT_EQ(f.store.field(1), 101);
  ASSERT_EQ(f.sink.messages.size(), 1u);
  EXPECT_EQ(f.sink.messages[0], "现在不是修改状态，不能修改字段值");
  f.store.edit();
  f.store.set_field(1, 77);
  EXPECT_EQ(f.store.field(1), 77);
  EXPECT_EQ(f.sink.messages.size(), 1u);
}

// The store follows the outer pointer at the moment it has something to say, so redirecting
// current is enough; set_messages need not be called again.
TEST(draw_store, the_message_goes_to_the_sink_in_force_when_it_is_shown) {
  recording_message_sink first, second;
  message_sink* current = &first;
  t_s_dm s;
  s.set_messages(&current);
  s.set_field(0, 1);
  current = &second;
  s.set_field(0, 1);
  EXPECT_EQ(first.messages.size(), 1u);
  EXPECT_EQ(second.messages.size(), 1u);
}

// In the key state set_field stores a search key instead of changing the current record, which is
// why field(0) still reads 5. Leaving out set_key would overwrite the issue of the current draw.
TEST(draw_store, set_field_in_the_key_state_records_the_key) {
  store_fixture f{5};
  f.store.set_key();
  f.store.set_field(0, 42);
  EXPECT_EQ(f.store.key_field(), 0);
  EXPECT_EQ(f.store.key_value(), 42);
  EXPECT_EQ(f.store.field(0), 5);
}

// A record has fields 0 to 50, so 51 and -1 are the nearest wrong indexes on either side. The
// fixture is in the edit state, so it is the range check and not the state that stops these
// writes.
TEST(draw_store, fields_out_of_range_read_zero_and_write_nothing) {
  store_fixture f{5};
  f.store.set_field(51, 9);
  f.store.set_field(-1, 9);
  EXPECT_EQ(f.store.field(51), 0);
  EXPECT_EQ(f.store.field(-1), 0);
  EXPECT_EQ(f.store.field(0), 5);
}

// --- locate --------------------------------------------------------------------

TEST(draw_store, locate_finds_the_first_the_last_and_not_a_missing_issue) {
  store_fixture f{2009001, 2009002, 2009005, 2009007, 2009010, 2009011};
  // Enters the key state afresh for each search, then records the issue as the key for field 0.
  auto find = [&](int issue) {
    f.store.set_key();
    f.store.set_field(0, issue);
    return f.store.locate();
  };
  f.store.go_to(3);
  EXPECT_TRUE(find(2009001));
  EXPECT_EQ(f.store.recno(), 1);
  // A successful locate clears both flags, even when the record found is the first or, below, the
  // last.
  EXPECT_FALSE(f.store.bof());
  EXPECT_EQ(f.store.state(), state_key);
  EXPECT_TRUE(find(2009011));
  EXPECT_EQ(f.store.recno(), 6);
  EXPECT_FALSE(f.store.eof());
  EXPECT_TRUE(find(2009007));
  EXPECT_EQ(f.store.recno(), 4);

  // A failed search must leave the cursor and flags as they were; starting with eof set makes a
  // lost flag visible. The missing issues lie in a gap, below the first and above the last.
  f.store.last();  // eof true, cursor 6
  EXPECT_FALSE(find(2009003));
  EXPECT_EQ(f.store.recno(), 6);
  EXPECT_TRUE(f.store.eof());
  EXPECT_FALSE(find(2000000));
  EXPECT_FALSE(find(2099999));
  EXPECT_EQ(f.store.recno(), 6);
}

TEST(draw_store, locate_outside_the_key_state_moves_nothing) {
  store_fixture f{1, 2, 3};
  f.store.set_key();
  f.store.set_field(0, 1);
  // The key 1 is still recorded, but edit() has left the key state. locate must then refuse,
  // although record 1 would match.
  f.store.edit();
  f.store.go_to(3);
  EXPECT_FALSE(f.store.locate());
  EXPECT_EQ(f.store.recno(), 3);
}

// A key may be set without any record, because it lives in the store and not in a row.
TEST(draw_store, locate_on_an_empty_store_finds_nothing) {
  t_s_dm s;
  s.set_key();
  s.set_field(0, 2008001);
  EXPECT_FALSE(s.locate());
  EXPECT_EQ(s.recno(), 0);
}

// --- append, set_count, delete, clear --------------------------------------------

TEST(draw_store, append_enters_the_edit_state_on_the_new_last_record) {
  store_fixture f{1, 2};
  // Sets bof, and set_key below changes the state, so the checks prove that append resets both.
  // The new row is the last one, yet eof stays false until a move tries to go past it.
  f.store.first();
  f.store.set_key();
  f.store.append();
  EXPECT_EQ(f.store.count(), 3);
  EXPECT_EQ(f.store.recno(), 3);
  EXPECT_EQ(f.store.state(), state_edit);
  EXPECT_FALSE(f.store.bof());
  EXPECT_FALSE(f.store.eof());
}

TEST(draw_store, clear_then_append_gives_one_record) {
  store_fixture f{1, 2, 3};
  f.store.clear(false);
  EXPECT_EQ(f.store.count(), 0);
  EXPECT_EQ(f.store.recno(), 0);
  EXPECT_EQ(f.store.state(), state_browse);
  EXPECT_TRUE(f.store.bof());
  EXPECT_TRUE(f.store.eof());
  // Clearing gives the storage back entirely, whereas set_count(0) keeps a reserve; the append
  // that follows has to allocate anew.
  EXPECT_EQ(f.store.capacity(), 0);
  f.store.append();
  EXPECT_EQ(f.store.count(), 1);
  EXPECT_EQ(f.store.recno(), 1);
  EXPECT_EQ(f.store.state(), state_edit);
}

TEST(draw_store, clear_with_save_rewrites_the_file_empty) {
  temp_folder tmp;
  store_fixture f{1, 2};
  f.store.set_file_name(tmp.file("d.rec"));
  f.store.save();
  // Two records of 51 fields at 4 bytes each: 2 * 204 = 408.
  EXPECT_EQ(read_bytes(tmp.file("d.rec")).size(), 408u);
  f.store.clear(true);
  EXPECT_EQ(read_bytes(tmp.file("d.rec")).size(), 0u);
}

// Capacity counts slots, and slot 0 is the spare record, so 999 records already fill 1000 slots.
// Record 1000 needs slot 1000 and makes the storage grow to 2000, with the rows already there
// carried over.
TEST(draw_store, the_1000th_record_grows_the_capacity_and_loses_nothing) {
  t_s_dm s;
  for (int i = 1; i <= 999; ++i) {
    s.append();
    s.set_field(0, i);
  }
  EXPECT_EQ(s.capacity(), 1000);
  s.append();
  s.set_field(0, 1000);
  EXPECT_EQ(s.capacity(), 2000);
  for (int i = 1; i <= 1000; ++i) ASSERT_EQ(s.record(i)[0], i);
  s.set_count(0);
  EXPECT_EQ(s.recno(), 0);
  s.append();
  s.set_field(0, 7);
  EXPECT_EQ(s.count(), 1);
  EXPECT_EQ(s.field(0), 7);
}

// Callers add a temporary row and drop it again many times. At 1000 records the capacity is 2000;
// shrinking back to 1000 as soon as 999 are left would reallocate on each round, so the freed room
// is kept and the records stay at the same address.
TEST(draw_store, a_test_row_appended_and_dropped_at_a_multiple_of_1000_reallocates_once) {
  t_s_dm s;
  for (int i = 1; i <= 999; ++i) s.append();
  s.append();
  const int grown = s.capacity();
  const draw_record* storage = &s.record(0);
  for (int k = 0; k < 100; ++k) {
    s.set_count(s.count() - 1);
    EXPECT_EQ(s.capacity(), grown);
    s.append();
  }
  EXPECT_EQ(&s.record(0), storage);
}

// Room is kept until the capacity exceeds the count by more than 2000. At 3001 the difference is
// 5000 - 3001 = 1999 and nothing happens; at 2999 it is 2001, and the storage drops to 4000.
TEST(draw_store, set_count_shrinks_only_well_below_the_capacity) {
  t_s_dm s;
  s.set_count(4500);
  EXPECT_EQ(s.capacity(), 5000);
  s.set_count(3001);
  EXPECT_EQ(s.capacity(), 5000);
  s.set_count(2999);
  EXPECT_EQ(s.capacity(), 4000);  // 1001 .. 2000 free slots remain
  s.set_count(0);
  EXPECT_EQ(s.capacity(), 2000);
  // A negative count is taken as 0.
  s.set_count(-3);
  EXPECT_EQ(s.count(), 0);
}

// Dropping rows must not leave the cursor beyond the end: from 5 it comes back to 3, then to 0
// when no row is left. Growing to 4 again does not move it, and the key state lasts throughout.
TEST(draw_store, set_count_pulls_the_cursor_back_and_keeps_the_state) {
  store_fixture f{1, 2, 3, 4, 5};
  f.store.go_to(5);
  f.store.set_key();
  f.store.set_count(3);
  EXPECT_EQ(f.store.recno(), 3);
  EXPECT_EQ(f.store.state(), state_key);
  f.store.set_count(4);
  EXPECT_EQ(f.store.recno(), 3);
  f.store.set_count(0);
  EXPECT_EQ(f.store.recno(), 0);
}

TEST(draw_store, deleting_the_last_of_five_moves_to_the_new_last) {
  store_fixture f{1, 2, 3, 4, 5};
  f.store.last();
  f.store.delete_record(false);
  EXPECT_EQ(f.store.count(), 4);
  EXPECT_EQ(f.store.recno(), 4);
  EXPECT_EQ(f.store.field(0), 4);
}

// The rows behind the deleted one move up and the cursor keeps its index, so position 2 now shows
// issue 3. Its tag 103 proves that the whole record moved and not just the issue. A loop that
// deletes while walking must not call next() after a delete, or it skips a row.
TEST(draw_store, deleting_record_2_of_5_stands_on_the_former_record_3) {
  store_fixture f{1, 2, 3, 4, 5};
  f.store.go_to(2);
  f.store.set_key();
  f.store.delete_record(false);
  EXPECT_EQ(f.store.count(), 4);
  EXPECT_EQ(f.store.recno(), 2);
  EXPECT_EQ(f.store.field(0), 3);
  EXPECT_EQ(f.store.field(1), 103);
  EXPECT_EQ(f.store.record(4)[0], 5);
  EXPECT_EQ(f.store.state(), state_key);  // delete without save keeps the state
  EXPECT_FALSE(f.store.bof());
  EXPECT_FALSE(f.store.eof());
}

TEST(draw_store, deleting_the_only_record_empties_the_store) {
  store_fixture f{1};
  f.store.delete_record(false);
  EXPECT_EQ(f.store.count(), 0);
  EXPECT_EQ(f.store.recno(), 0);
  EXPECT_TRUE(f.store.bof());
  EXPECT_TRUE(f.store.eof());
  f.store.delete_record(false);  // an empty store: nothing happens
  EXPECT_EQ(f.store.count(), 0);
}

TEST(draw_store, delete_with_save_rewrites_the_file) {
  temp_folder tmp;
  store_fixture f{1, 2, 3};
  f.store.set_file_name(tmp.file("d.rec"));
  f.store.go_to(1);
  // The file does not exist before this call; deleting with save writes what is left and, unlike a
  // delete in memory, ends in the browse state.
  f.store.delete_record(true);
  const auto recs = file_records(tmp.file("d.rec"));
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0][0], 2);
  EXPECT_EQ(f.store.state(), state_browse);
}

TEST(draw_store, removing_a_forecast_row_by_the_lookup_idiom) {
  store_fixture f{2009001, 2009002};
  f.store.append();
  f.store.set_field(0, forecast_issue);
  // append left the store in the edit state. Without this call the next set_field would write to
  // the current record instead of setting the key.
  f.store.set_key();
  f.store.set_field(0, forecast_issue);
  ASSERT_TRUE(f.store.locate());
  f.store.delete_record(false);
  EXPECT_EQ(f.store.count(), 2);
  // The removed row was the last, so the cursor falls back to the newest real draw.
  EXPECT_EQ(f.store.field(0), 2009002);
}

TEST(draw_store, locate_issue_is_the_lookup_idiom_in_one_call) {
  store_fixture f{2009001, 2009002, 2009005};
  f.store.go_to(1);
  ASSERT_TRUE(f.store.locate_issue(2009005));
  EXPECT_EQ(f.store.recno(), 3);
  EXPECT_EQ(f.store.state(), state_key);
  EXPECT_EQ(f.store.key_field(), 0);
  EXPECT_EQ(f.store.key_value(), 2009005);
  // Not found: the cursor stays, the key state is left all the same.
  f.store.edit();
  // edit() just before makes the change visible: even a failed lookup ends in the key state, so a
  // caller that wants to write fields must call edit() again.
  EXPECT_FALSE(f.store.locate_issue(2009003));
  EXPECT_EQ(f.store.recno(), 3);
  EXPECT_EQ(f.store.state(), state_key);
  store_fixture empty;
  EXPECT_FALSE(empty.store.locate_issue(2009001));
}

TEST(draw_store, a_cursor_guard_puts_record_flags_and_state_back_on_return_and_on_throw) {
  store_fixture f{1, 2, 3, 4};
  // The second pass leaves the guarded block by an exception, so the same checks cover both ways
  // its destructor can run.
  for (const bool raise : {false, true}) {
    f.store.first();  // record 1, bof set
    f.store.edit();
    try {
      // Remembers record 1, bof and the edit state; the lines below disturb all three.
      const cursor_guard keep(f.store);
      f.store.last();
      f.store.set_key();
      f.store.set_field(0, 3);
      ASSERT_TRUE(f.store.locate());
      if (raise) throw conversion_error("x");
    } catch (const conversion_error&) {
    }
    EXPECT_EQ(f.store.recno(), 1);
    EXPECT_TRUE(f.store.bof());
    EXPECT_FALSE(f.store.eof());
    EXPECT_EQ(f.store.state(), state_edit);
  }
  // Rows dropped meanwhile: the cursor comes back to the last one left.
  f.store.go_to(4);
  {
    const cursor_guard keep(f.store);
    // The remembered record 4 is gone by the time the guard ends, so restoring it as it was would
    // put the cursor past the count; it is limited to 2.
    f.store.set_count(2);
  }
  EXPECT_EQ(f.store.recno(), 2);
  // Released: the work's own ending stands, only a throw would restore.
  f.store.go_to(1);
  {
    cursor_guard keep(f.store);
    f.store.go_to(2);
    keep.release();
  }
  EXPECT_EQ(f.store.recno(), 2);
}

TEST(draw_store, saving_an_empty_store_writes_an_empty_file) {
  // The records start after the spare record; an empty store has only that
  // one, so the save must not take an address past the end of its storage.
  temp_folder tmp;
  // Never opened and never appended to, so its capacity is still 0 when save looks for the first
  // record.
  t_s_dm store;
  store.set_file_name(tmp.file("d.rec"));
  store.save();
  EXPECT_EQ(read_bytes(tmp.file("d.rec")).size(), 0u);
  EXPECT_EQ(store.state(), state_browse);
}

// --- open ------------------------------------------------------------------------

TEST(draw_store, open_of_a_missing_file_creates_the_default_record) {
  temp_folder tmp;
  t_s_dm s;
  s.set_file_name(tmp.file("basedata0.rec"));
  ASSERT_TRUE(s.open());
  EXPECT_EQ(s.count(), 1);
  EXPECT_EQ(s.recno(), 1);
  EXPECT_EQ(s.field(0), 2008001);
  // The default record carries ten numbers whatever the kind; the fields behind them are zero.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.field(i), i);
  for (int i = 11; i <= 50; ++i) EXPECT_EQ(s.field(i), 0);
  const std::string bytes = read_bytes(tmp.file("basedata0.rec"));
  ASSERT_EQ(bytes.size(), 204u);
  // The length 8 is given because the literal contains zero bytes, at which a plain string
  // constructor would stop. 2008001 is 0x001EA3C1, stored lowest byte first as C1 A3 1E 00.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\xC1\xA3\x1E\x00\x01\x00\x00\x00", 8));  // 2008001, 1
  EXPECT_EQ(s.state(), state_browse);
}

// An existing file of no bytes is a history without draws, not a missing file: no default record
// is made, and the three rows held before are dropped.
TEST(draw_store, open_of_an_empty_file_gives_true_and_no_records) {
  temp_folder tmp;
  write_bytes(tmp.file("e.rec"), "");
  store_fixture f{1, 2, 3};
  f.store.set_file_name(tmp.file("e.rec"));
  ASSERT_TRUE(f.store.open());
  EXPECT_EQ(f.store.count(), 0);
  EXPECT_EQ(f.store.recno(), 0);
}

TEST(draw_store, open_of_a_500_byte_file_loads_two_records) {
  temp_folder tmp;
  // 500 bytes are two records of 204 and 92 bytes over. The third issue, at offset 408, lies in
  // that remainder and must not turn up as a draw.
  std::string bytes(500, '\0');
  const std::int32_t a = 2009001, b = 2009002, c = 2009003;
  std::memcpy(&bytes[0], &a, 4);
  std::memcpy(&bytes[204], &b, 4);
  std::memcpy(&bytes[408], &c, 4);  // in the partial third record: ignored
  write_bytes(tmp.file("p.rec"), bytes);
  t_s_dm s;
  s.set_file_name(tmp.file("p.rec"));
  ASSERT_TRUE(s.open());
  EXPECT_EQ(s.count(), 2);
  // open places the cursor on the last record read, with neither flag set.
  EXPECT_EQ(s.recno(), 2);
  EXPECT_FALSE(s.bof());
  EXPECT_FALSE(s.eof());
  EXPECT_EQ(s.field(0), 2009002);
  s.first();
  EXPECT_EQ(s.field(0), 2009001);
}

TEST(draw_store, open_replaces_the_whole_content_and_keeps_the_state) {
  temp_folder tmp;
  store_fixture f{7, 8, 9, 10};
  f.store.set_file_name(tmp.file("a.rec"));
  ASSERT_TRUE(f.store.open());  // missing: the default record
  EXPECT_EQ(f.store.count(), 1);
  // The state belongs to the caller and not to the file: the edit state from before the open is
  // still in force, so set_field works without another edit().
  EXPECT_EQ(f.store.state(), state_edit);
}

// The draws of the file opened before must not stay behind under the new
// file's name, where the next save would write them.
TEST(draw_store, open_that_cannot_create_the_file_gives_false_and_empties_the_store) {
  temp_folder tmp;
  // A path that runs through an ordinary file cannot be created by any user, root included, so the
  // test does not depend on permissions.
  write_bytes(tmp.file("plain"), "x");
  store_fixture f{1, 2};
  f.store.edit();
  f.store.set_file_name(tmp.file("plain/basedata0.rec"));
  // A file that cannot be created gives false, whereas something present but unreadable makes open
  // throw. The rows are emptied in both cases.
  EXPECT_FALSE(f.store.open());
  EXPECT_EQ(f.store.count(), 0);
  EXPECT_EQ(f.store.recno(), 0);
  EXPECT_TRUE(f.store.bof());
  EXPECT_TRUE(f.store.eof());
  EXPECT_EQ(f.store.state(), state_edit);
  // Nothing stood there, so nothing can be lost by a later save.
  EXPECT_EQ(f.store.unreadable_file(), "");
}

// What stands at the path but cannot be read: a folder, a link to a drive
// that is not there, a link that leads to itself, and (for an ordinary user)
// a file without read permission.
struct unreadable_case {
  const char* what;
  // A plain function pointer, so the lambdas in the table must capture nothing and get the path as
  // their argument.
  void (*make)(const std::string& path);
};

// The two link cases matter because a test for existence that follows links does not find a target
// there. Taken for a missing file, such a path would get a default record written over the link.
const unreadable_case unreadable_cases[] = {
    {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }},
    {"a link leading nowhere", [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); }},
    {"a link to itself", [](const std::string& p) { std::filesystem::create_symlink(p, p); }},
    {"a file without read permission",
     [](const std::string& p) {
       // Exactly one record long, so the size alone gives no reason to refuse it; the size is also
       // what the last check of the test looks for.
       write_bytes(p, std::string(204, '\1'));
       std::filesystem::permissions(p, std::filesystem::perms::owner_write);
     }},
};

TEST(draw_store, a_file_that_cannot_be_read_empties_the_store_and_is_never_saved_over) {
  for (const unreadable_case& c : unreadable_cases) {
    SCOPED_TRACE(c.what);
    temp_folder tmp;
    const std::string path = tmp.file("basedata3.rec");
    c.make(path);
    if (std::string(c.what) == "a file without read permission" && ::access(path.c_str(), R_OK) == 0) continue;  // root reads it
    // Filled beforehand, so that count 0 after the failed open shows the old draws were dropped
    // and cannot be saved under this path.
    store_fixture f{2009001, 2009002, 2009003};
    f.store.set_file_name(path);
    EXPECT_THROW(f.store.open(), io_error);
    EXPECT_EQ(f.store.count(), 0);
    EXPECT_EQ(f.store.unreadable_file(), path);
    EXPECT_TRUE(f.store.save_refused());

    f.store.append();
    f.store.set_field(0, 2009004);
    try {
      f.store.save();
      ADD_FAILURE() << "saved over it";
    } catch (const io_error& e) {
      EXPECT_EQ(e.what(), draw_file_save_refusal(path));
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    // The refusal comes before the state changes, so the new row is still there and still
    // editable.
    EXPECT_EQ(f.store.state(), state_edit);
    EXPECT_EQ(f.store.count(), 1);
    // Saving through a delete or a clear has to meet the same refusal as a direct save, or either
    // would be a way round the mark.
    EXPECT_THROW(f.store.delete_record(true), io_error);
    EXPECT_THROW(f.store.clear(true), io_error);
    // Whatever stood there still does.
    const auto st = std::filesystem::symlink_status(path);
    // symlink_status looks at the link itself. The size is asked for last, because file_size would
    // throw on a folder or on a link without a target.
    EXPECT_TRUE(std::filesystem::is_symlink(st) || std::filesystem::is_directory(st) ||
                std::filesystem::file_size(path) == 204u);
  }
}

TEST(draw_store, the_mark_lifts_when_the_file_is_moved_away_or_opened_again) {
  temp_folder tmp;
  const std::string path = tmp.file("basedata0.rec");
  std::filesystem::create_directory(path);
  store_fixture f;
  f.store.set_file_name(path);
  EXPECT_THROW(f.store.open(), io_error);

  // Another file of the same store is not guarded by the mark.
  f.store.set_file_name(tmp.file("addition.rec"));
  // The mark is compared with the current file name and is not lost by switching: going back to
  // the first path brings the refusal back.
  EXPECT_FALSE(f.store.save_refused());
  f.store.set_file_name(path);
  EXPECT_TRUE(f.store.save_refused());

  // Opened again once it can be read: its draws are loaded and may be saved.
  std::filesystem::remove(path);
  // A second store puts a readable file at the path while the first store still holds its mark;
  // only the first store's own open lifts it.
  store_fixture other{2009001, 2009002};
  other.store.set_file_name(path);
  other.store.save();
  ASSERT_TRUE(f.store.open());
  EXPECT_EQ(f.store.count(), 2);
  EXPECT_FALSE(f.store.save_refused());
  f.store.save();

  // Moved away: nothing is left to lose, the save creates the file anew.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_THROW(f.store.open(), io_error);
  std::filesystem::remove(path);
  f.store.append();
  f.store.set_field(0, 2009005);
  // Whether something still stands at the path is looked up at save time, so no new open is needed
  // once the folder is gone. The failed open had emptied the store, hence the single record in the
  // file.
  f.store.save();
  EXPECT_EQ(f.store.unreadable_file(), "");
  ASSERT_EQ(file_records(path).size(), 1u);
  EXPECT_EQ(file_records(path)[0][0], 2009005);
}

TEST(draw_store, the_real_history_saved_and_opened_again) {
  temp_folder tmp;
  t_s_dm s;
  for (const std::string& line : read_gbk_lines(TESMIRA_DATA_DIR "/ssq-6of33-1of16.txt")) {
    s.append();
    // The issue takes the first 7 characters of a line and number i two characters at 5 + 3 * i:
    // number 1 is at 8, number 7 at 26.
    for (int i = 0; i < 8; ++i) s.set_field(i, to_int(line.substr(i == 0 ? 0 : 5 + 3 * static_cast<std::size_t>(i), i == 0 ? 7 : 2)));
  }
  s.set_file_name(tmp.file("basedata0.rec"));
  s.save();
  t_s_dm r;
  r.set_file_name(tmp.file("basedata0.rec"));
  ASSERT_TRUE(r.open());
  EXPECT_EQ(r.count(), 2054);
  // 2054 records and the spare one need 2055 slots, rounded up to the next thousand.
  EXPECT_EQ(r.capacity(), 3000);
  r.set_key();
  r.set_field(0, 2013002);
  ASSERT_TRUE(r.locate());
  EXPECT_EQ(r.field(1), 1);
  EXPECT_EQ(r.field(6), 30);
  EXPECT_EQ(r.field(7), 12);
  r.last();
  EXPECT_EQ(r.field(0), 2026096);
}

// --- save ------------------------------------------------------------------------

TEST(draw_store, save_sorts_stably_by_issue) {
  temp_folder tmp;
  // The two draws of issue 1 carry the tags 102 and 104. A sort that is not stable could swap
  // them, and the order of equal issues would change from save to save.
  store_fixture f{3, 1, 2, 1};  // field 1: 101, 102, 103, 104
  f.store.set_file_name(tmp.file("s.rec"));
  f.store.go_to(1);
  f.store.save();
  const auto recs = file_records(tmp.file("s.rec"));
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_EQ(recs[0][0], 1);
  EXPECT_EQ(recs[0][1], 102);
  EXPECT_EQ(recs[1][0], 1);
  EXPECT_EQ(recs[1][1], 104);
  EXPECT_EQ(recs[2][0], 2);
  EXPECT_EQ(recs[3][0], 3);
  // In memory too; the cursor keeps its index.
  EXPECT_EQ(f.store.recno(), 1);
  // The cursor keeps its position and not its draw: it stood on issue 3 and now shows the first
  // draw of issue 1. Code that needs the same draw after a save must locate it again.
  EXPECT_EQ(f.store.field(1), 102);
  EXPECT_EQ(f.store.state(), state_browse);
  EXPECT_FALSE(std::filesystem::exists(temporary_name_for(tmp.file("s.rec"))));
}

TEST(draw_store, save_writes_every_field_little_endian) {
  temp_folder tmp;
  t_s_dm s;
  s.append();
  // i * 1000 - 7 gives each field its own value, from -7 in field 0 to 49993 in field 50, so a
  // swapped field, a lost high byte or a lost sign shows.
  for (int i = 0; i < 51; ++i) {
    // Fields 10 .. 13 of a 6 + 1 kind are its work columns, saved like any field.
    if (i >= first_work_column && i <= last_work_column) s.set_work_field(i, i * 1000 - 7);
    else s.set_field(i, i * 1000 - 7);
  }
  s.set_file_name(tmp.file("f.rec"));
  s.save();
  const std::string bytes = read_bytes(tmp.file("f.rec"));
  ASSERT_EQ(bytes.size(), 204u);
  for (int i = 0; i < 51; ++i) {
    std::int32_t v;
    std::memcpy(&v, &bytes[static_cast<std::size_t>(4 * i)], 4);
    EXPECT_EQ(v, i * 1000 - 7);
  }
}

TEST(draw_store, forecast_and_test_rows_stay_in_memory_but_are_not_saved) {
  temp_folder tmp;
  store_fixture f{2009001, 2009002};
  f.store.append();
  f.store.set_field(0, forecast_issue);
  f.store.set_file_name(tmp.file("d.rec"));
  f.store.save();
  // The special row is skipped when the file is written and not removed from the store, so the
  // count in memory and the number of records in the file may differ.
  EXPECT_EQ(f.store.count(), 3);
  EXPECT_EQ(file_records(tmp.file("d.rec")).size(), 2u);

  // Drops the forecast row, which is last after the sort. The save left the browse state, and the
  // append that follows is what allows set_field again.
  f.store.set_count(2);
  f.store.append();
  f.store.set_field(0, test_issue);
  f.store.save();
  EXPECT_EQ(f.store.count(), 3);
  const auto recs = file_records(tmp.file("d.rec"));
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[1][0], 2009002);
}

TEST(draw_store, a_failed_save_raises_and_keeps_the_old_file) {
  temp_folder tmp;
  const std::string path = tmp.file("basedata0.rec");
  store_fixture f{2009001, 2009002};
  f.store.set_file_name(path);
  f.store.save();
  const std::string before = read_bytes(path);
  f.store.edit();
  f.store.append();
  f.store.set_field(0, 2009003);
  // A folder where the temporary file should go (root writes anywhere, so
  // permissions cannot stop the write).
  std::filesystem::create_directory(temporary_name_for(path));
  // The new content goes to a temporary file first, so a failure there leaves the old file byte
  // for byte. The rows and the edit state are kept too, and the user can try the save again.
  EXPECT_THROW(f.store.save(), io_error);
  EXPECT_EQ(read_bytes(path), before);
  EXPECT_EQ(f.store.state(), state_edit);
  EXPECT_EQ(f.store.count(), 3);
}

// There is no open before this save, so no mark is involved: the error comes from the write itself
// and must still name the draw file the user knows.
TEST(draw_store, a_save_whose_folder_is_a_file_raises_naming_the_file) {
  temp_folder tmp;
  write_bytes(tmp.file("plain"), "x");
  store_fixture f{1};
  const std::string path = tmp.file("plain/basedata0.rec");
  f.store.set_file_name(path);
  try {
    f.store.save();
    FAIL() << "no error";
  } catch (const io_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
  }
  EXPECT_EQ(read_bytes(tmp.file("plain")), "x");
}

// --- work columns --------------------------------------------------------------------

TEST(draw_store, for_six_plus_one_the_work_columns_are_fields_10_to_13) {
  store_fixture f{2009001};
  // A small kind leaves fields 10 to 13 free of numbers, so its work columns live in the record
  // itself, and field, work_field and record all read the same slot.
  ASSERT_FALSE(f.store.work_columns_apart());
  f.store.edit();
  f.store.set_work_field(test_column, 55);
  f.store.set_work_field(chart_column, 66);
  // The number setter refuses a work column.
  EXPECT_THROW(f.store.set_field(omission_column, 1), std::logic_error);
  EXPECT_EQ(f.store.field(test_column), 55);
  EXPECT_EQ(f.store.work_field(chart_column), 66);
  EXPECT_EQ(f.store.record(1)[10], 55);
}

TEST(draw_store, for_more_than_nine_numbers_a_work_column_never_changes_a_number) {
  temp_folder tmp;
  t_s_dm s;
  // Fourteen numbers fill fields 1 to 14 and would collide with work columns 10 to 13, so the
  // store keeps the work columns outside the record.
  s.set_number_fields(7 + 7);
  ASSERT_TRUE(s.work_columns_apart());
  for (int r = 1; r <= 3; ++r) {
    s.append();
    // Issues run backwards against r, which forces the save below to reorder the rows. Each value
    // is built from r, so number 10 of the third row is 310 and its test column -3.
    s.set_field(0, 2009000 + (4 - r));  // 2009003, 2009002, 2009001
    for (int i = 1; i <= 14; ++i) s.set_field(i, r * 100 + i);
    s.set_work_field(test_column, -r);
    s.set_work_field(omission_change_column, 10 * r);
  }
  EXPECT_EQ(s.field(10), 310);
  EXPECT_EQ(s.field(13), 313);
  EXPECT_EQ(s.work_field(test_column), -3);
  EXPECT_EQ(s.work_field(omission_change_column), 30);

  // Deleting and sorting move the work columns with their records.
  s.go_to(1);
  s.delete_record(false);  // removes 2009003
  s.set_file_name(tmp.file("w.rec"));
  s.save();                // 2009001 (r 3), 2009002 (r 2)
  s.first();
  // The row with r = 3 has moved to the front. Its number 310 and its work value -3 must arrive
  // together; work columns stored apart would otherwise stay at their old index.
  EXPECT_EQ(s.field(0), 2009001);
  EXPECT_EQ(s.field(10), 310);
  EXPECT_EQ(s.work_field(test_column), -3);
  s.next();
  EXPECT_EQ(s.work_field(test_column), -2);
  EXPECT_EQ(s.work_at(2, omission_change_column), 20);

  // The file holds the numbers, not the work columns.
  const auto recs = file_records(tmp.file("w.rec"));
  ASSERT_EQ(recs.size(), 2u);
  // Fields 10 and 13 in the file are the draw's own numbers, which writing the work columns there
  // would have destroyed.
  EXPECT_EQ(recs[0][10], 310);
  EXPECT_EQ(recs[0][13], 313);

  // In the browse state a work column is refused as a field is.
  s.set_work_field(test_column, 1);
  EXPECT_EQ(s.work_field(test_column), -2);
}

TEST(draw_store, work_columns_apart_survive_growth_and_start_at_zero_after_open) {
  temp_folder tmp;
  t_s_dm s;
  s.set_number_fields(12);
  // 2500 rows make the storage grow again at rows 1000 and 2000, and the separate work columns
  // have to grow with it and keep their values.
  for (int i = 1; i <= 2500; ++i) {
    s.append();
    s.set_field(0, i);
    s.set_work_field(chart_column, i);
  }
  EXPECT_EQ(s.work_at(1, chart_column), 1);
  EXPECT_EQ(s.work_at(2500, chart_column), 2500);
  s.set_file_name(tmp.file("g.rec"));
  s.save();
  ASSERT_TRUE(s.open());
  // Work columns kept apart are not in the file, so they read zero after an open and have to be
  // computed again.
  EXPECT_EQ(s.work_at(2500, chart_column), 0);
  EXPECT_EQ(s.work_at(2500, 9), 0);  // not a work column
}

// The folder is joined as given, so it must end in a slash, and the kind's number is written
// without padding.
TEST(draw_store, draw_file_paths) {
  EXPECT_EQ(draw_file_path("/opt/t/", 0), "/opt/t/database/basedata0.rec");
  EXPECT_EQ(draw_file_path("/opt/t/", 20), "/opt/t/database/basedata20.rec");
  EXPECT_EQ(scratch_draw_file_path("/opt/t/"), "/opt/t/database/addition.rec");
}

}  // namespace tesmira

namespace tesmira {
namespace {

// The reader takes at most draw_limit draws; a save of more wrote a file the
// next start refused whole, so nothing of it was read. A smaller limit stands
// in for the million, which the last test reaches with a sparse file.
TEST(draw_store_limit, a_save_never_writes_more_draws_than_the_reader_takes) {
  temp_folder tmp;
  const std::string path = tmp.file("basedata0.rec");
  store_fixture f{2009001, 2009002, 2009003};
  f.store.set_draw_limit(3);
  f.store.set_file_name(path);
  f.store.save();
  // The store holds exactly as many draws as its limit allows, so one more real draw is one too
  // many.
  EXPECT_EQ(f.store.room_for_draws(), 0);
  // The forecast row stays in memory: it takes no room in the file.
  f.store.append();
  f.store.set_field(0, forecast_issue);
  EXPECT_NO_THROW(f.store.save());
  f.store.set_count(3);

  f.store.append();
  f.store.set_field(0, 2009004);
  try {
    f.store.save();
    ADD_FAILURE() << "saved 4 draws under a limit of 3";
  } catch (const io_error& e) {
    EXPECT_EQ(e.what(), too_many_draws_message(4, 3));
    EXPECT_EQ(std::string(e.what()),
              "开奖数据有4期，开奖数据文件最多只能保存3期开奖数据（再多程序下次启动时就不能读取），所以没有保存");
  }
  // The refused save of four left the earlier file of three as it was.
  EXPECT_EQ(read_bytes(path).size(), 3 * sizeof(draw_record));

  // What was saved opens again under the same limit.
  t_s_dm again;
  // The limit belongs to a store and not to the file, so the second store has to be given it as
  // well.
  again.set_draw_limit(3);
  again.set_file_name(path);
  ASSERT_TRUE(again.open());
  EXPECT_EQ(again.count(), 3);
}

// A file larger than the reader takes was refused at the start, and every
// later save advised restoring a read permission it never lacked.
TEST(draw_store_limit, a_file_refused_for_its_size_says_so_when_a_save_is_refused) {
  temp_folder tmp;
  const std::string path = tmp.file("basedata0.rec");
  {
    // This store keeps the default limit and can therefore write the four draws that the store
    // below, limited to 3, must refuse to read.
    store_fixture f{2009001, 2009002, 2009003, 2009004};
    f.store.set_file_name(path);
    f.store.save();
  }
  store_fixture f;
  f.store.set_draw_limit(3);
  f.store.set_file_name(path);
  EXPECT_THROW(f.store.open(), file_too_large);
  EXPECT_EQ(f.store.count(), 0);
  f.store.append();
  f.store.set_field(0, 2009005);
  try {
    f.store.save();
    ADD_FAILURE() << "saved over the file refused for its size";
  } catch (const io_error& e) {
    const std::string why = e.what();
    // The refusal gives the real reason in numbers: 4 * 204 = 816 bytes found against 3 * 204 =
    // 612 allowed. It must not mention the read permission, which would send the user after the
    // wrong cause.
    EXPECT_EQ(why, oversized_draw_file_save_refusal(path, 4 * sizeof(draw_record), 3));
    EXPECT_EQ(why.find("读取权限"), std::string::npos) << why;
    EXPECT_NE(why.find("有 816 字节，超过了程序能读取的大小（开奖数据文件最多只能保存3期开奖数据，即 612 字节）"),
              std::string::npos)
        << why;
  }
  EXPECT_EQ(read_bytes(path).size(), 4 * sizeof(draw_record));
}

// The real limit, with a sparse file of 1,000,001 records: refused by its
// size before anything is read.
TEST(draw_store_limit, a_file_of_a_million_and_one_draws_is_refused_for_its_size) {
  temp_folder tmp;
  const std::string path = tmp.file("basedata0.rec");
  write_bytes(path, "");
  // Enlarging the empty file sets its length without writing the content; 1,000,001 * 204 gives
  // the 204,000,204 bytes named in the refusal below.
  std::filesystem::resize_file(path, draw_file_limit + sizeof(draw_record));
  t_s_dm store;
  EXPECT_EQ(store.draw_limit(), 1'000'000);
  store.set_file_name(path);
  EXPECT_THROW(store.open(), file_too_large);
  try {
    // The store is empty, so an unguarded save would replace the large file with one of no bytes.
    store.save();
    ADD_FAILURE() << "saved over it";
  } catch (const io_error& e) {
    EXPECT_EQ(e.what(), oversized_draw_file_save_refusal(path, 204'000'204, 1'000'000));
  }
}

}  // namespace
}  // namespace tesmira
