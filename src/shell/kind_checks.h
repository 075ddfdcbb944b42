#pragma once
// What makes a kind or its history unusable, checked at start and at every
// kind switch, and by the kind editor before it changes a kind that already
// has draws.

#include <optional>
#include <string>
#include <vector>

#include "core/draw_store.h"
#include "core/kinds.h"

namespace tesmira {

struct app_context;

// Every kind draws at most 7 numbers of a group, numbered within 0 .. 49.
inline constexpr int kind_count_limit = 7;
inline constexpr int kind_number_limit = 49;

// A kind's counts and ranges as plain integers, before anything narrows them
// to the bytes of the kind file.
struct kind_numbers {
  int main_count = 6;
  int main_min = 1;
  int main_max = 33;
  bool has_special = true;
  int special_count = 1;
  int special_min = 1;
  int special_max = 16;
};
kind_numbers kind_numbers_of(const tcpstyle& kind);

enum class kind_field { main_count, main_min, main_max, special_count, special_min, special_max };

// The field at fault and the message the kind editor shows for it.
struct kind_fault {
  kind_field field;
  std::string message;
};

// The first fault of a kind, in the order the editor's boxes stand: main
// count 1 .. 7, 0 <= main min <= main max <= 49, no more main numbers than
// the range holds; then, when the kind has special numbers, special count
// 0 .. 7, both special bounds in 0 .. 49, and with at least one special
// number the same order and size rules. Nothing when the kind is sound.
// A kind without special numbers never reads their range, nor does one with
// a special count of 0.
std::optional<kind_fault> kind_numbers_fault(const kind_numbers& kind);

// A kind no draw can belong to (kind_numbers_fault finds a fault): an empty
// range, or more numbers per draw than its range holds (7 of 1 .. 5 has no
// combination at all, 7 of 49 .. 49 would list numbers the kind does not
// have).
bool impossible_kind(const tcpstyle& kind);

// The start's check of the kinds as the kind file stores them (a kind the
// file does not hold is checked as it stands in the table): every kind the
// program cannot take as stored (a count outside 1 .. 7 or 0 .. 7, a bound
// past 49, an empty range, more numbers than its range holds) is used with
// the default counts and ranges under its own name, and the file is marked
// to be kept beside it at the first save (ctx.kind_file_damage); that save
// stores the kind so (its texts as they were), so the damage is met, told
// and kept once. Returns the
// start's box naming each such kind and what is wrong with it, "" when every
// kind can be taken.
std::string take_stored_kinds(app_context& ctx);

// Draws with a number outside the ranges of `kind`; forecast and test rows
// are no draws.
int draws_out_of_range(const std::vector<draw_record>& records, const kind_values& kind);
int draws_out_of_range(const t_s_dm& store, const kind_values& kind);

// The first record (1 .. count) that is a draw with a number outside the
// ranges of `kind`, 0 when there is none.
int first_draw_out_of_range(const t_s_dm& store, const kind_values& kind);

// The message naming the draw file, the count and the ranges in force.
std::string draws_out_of_range_message(const std::string& draw_file, int count, const kind_values& kind);

}  // namespace tesmira
