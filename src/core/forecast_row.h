#pragma once
// The forecast row: the numbers the user expects next, kept in draw_store
// as its last record with issue 9999999 (shown as 预测区 by every page) until
// it is cleared. It lives in memory only. The comprehensive page and the
// data transform window make it from their pick rows.
//
// The row as they write it: field 0 9999999, fields 1 .. main_count
// the picks in ascending order, field main_count + 1 := 1 and
// main_count + 2 := 2 whatever the kind's special count; no other field is
// touched (a new row keeps what its slot held, zero when fresh).

#include <cstdint>
#include <string>
#include <vector>

#include "core/draw_store.h"

namespace tesmira {

struct app_context;

// The record number of the forecast row, 0 when the store holds none. The
// row is found wherever it lies, so a store whose records are not in order
// never gains a second one.
int find_forecast_row(const t_s_dm& store);

// "选号区红号个数应为6个": the refusal of a pick count other than main_count.
std::string forecast_pick_count_message(int main_count);

// Writes the picks (exactly main_count numbers, any order) as the forecast
// row: the row there is overwritten, else one is appended. The cursor is
// left on it, the store in its edit state. False (nothing changed) for a
// wrong count.
bool write_forecast_row(app_context& ctx, std::vector<std::int32_t> picks);

// Removes the forecast row; false when there was none. The cursor stays on
// its record (the last one when it stood on the removed row).
bool remove_forecast_row(app_context& ctx);

}  // namespace tesmira
