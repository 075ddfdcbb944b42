#pragma once
// What makes a kind or its history unusable, checked at start and at every
// kind switch, and by the kind editor before it changes a kind that already
// has draws.

#include <string>
#include <vector>

#include "core/draw_store.h"
#include "core/kinds.h"

namespace tesmira {

// A kind no draw can belong to: an empty range, or more numbers per draw than
// its range holds (7 of 1 .. 5 has no combination at all, 7 of 49 .. 49 would
// list numbers the kind does not have).
bool impossible_kind(const tcpstyle& kind);

// Draws with a number outside the ranges of `kind`; forecast and test rows
// are no draws.
int draws_out_of_range(const std::vector<draw_record>& records, const kind_values& kind);
int draws_out_of_range(const t_s_dm& store, const kind_values& kind);

// The message naming the draw file, the count and the ranges in force.
std::string draws_out_of_range_message(const std::string& draw_file, int count, const kind_values& kind);

}  // namespace tesmira
