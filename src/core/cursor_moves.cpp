/*
 * Carries out cursor moves through the store's own operations, adding a way back for failed
 * lookups and for steps past the end.
 */
#include "core/cursor_moves.h"

namespace tesmira {

void move_cursor_to(t_s_dm& store, int r) { store.go_to(r); }

bool move_cursor_to_issue(t_s_dm& store, std::int32_t issue) {
  // Taken before the lookup, because a failed one is undone from it.
  const t_s_dm::cursor_position before = store.cursor();
  if (store.locate_issue(issue)) return true;
  store.restore(before);
  return false;
}

int move_cursor_by(t_s_dm& store, int n) { return store.move_by(n); }

void move_cursor_page_on(t_s_dm& store, int n) {
  store.move_by(n);
  if (store.eof()) store.prior();
}

}  // namespace tesmira
