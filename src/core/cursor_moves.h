#pragma once
// The cursor moved for good, and the walks that need it on every record.
//
// A page reads the history without moving the cursor: series_of and
// checked_series_of for values, record_with_issue for where a draw stands,
// the chart library's series_window for what a chart shows. Moving it is
// the feature only where the user steps through the history (a page's 转到,
// 上一页 and 下一页, the draw a map starts from); that happens here, so that
// every page stops the same way at either end of the history.

#include <cstdint>

#include "core/draw_store.h"

namespace tesmira {

// To record r; a record outside 1 .. count leaves the cursor where it was.
void move_cursor_to(t_s_dm& store, int r);
// To the draw of `issue`: true when there is one, the store then left in the
// key state of that lookup; false when none, the cursor and the state as
// they were.
bool move_cursor_to_issue(t_s_dm& store, std::int32_t issue);
// By n records, stopping at either end (which sets bof or eof); the records
// actually moved (signed).
int move_cursor_by(t_s_dm& store, int n);
// n records on; a step that runs past the last record stands on the one
// before it, so that a page started there still shows a draw after the
// cursor's.
void move_cursor_page_on(t_s_dm& store, int n);

// Calls row(r) for records first .. last (cut to 1 .. count) with the cursor
// on each, for readers of "the current draw"; the cursor, the flags and the
// state are put back afterwards, also when row throws.
template <class Row>
void visit_records(t_s_dm& store, int first, int last, Row row) {
  const cursor_guard keep(store);
  if (first < 1) first = 1;
  if (last > store.count()) last = store.count();
  for (int r = first; r <= last; ++r) {
    move_cursor_to(store, r);
    row(r);
  }
}

}  // namespace tesmira
