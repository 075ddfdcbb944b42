#pragma once
// The data transform 数据变换: every main number of the history relabelled by
// how recently it was drawn, so that every page analyses the labels, and
// back to the drawn numbers with 原始数据. The ranking rows live in
// ctx.transform_map_store (field p of row r: the number that carries label p
// in draw r + 1), the transform in force in ctx.transform_mode.

#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

struct app_context;

// A deterministic permutation of a short list (at least 3 numbers, s within
// it): A[1] and A[s] swapped, then for k = 1 .. n - 2 A[k + 1] swapped with
// A[2 + ((A[k] - 1) mod (n - 1))], the remainder taking the dividend's sign.
std::vector<std::int32_t> transform_shuffle(std::vector<std::int32_t> a, int s);

// One ranking row per record of the store (in ctx.transform_map_store): the
// numbers most recently drawn in the draws before it first, the numbers of
// one draw in their shuffled order, never-drawn numbers last ascending.
void transform_build_map(app_context& ctx);
// 变换2 .. 变换4 (index 2 .. 4): every ranking row put through the shuffle with
// s = index - 1.
void transform_shuffle_rows(app_context& ctx, int index);

// What a change of transform carries over into the new label space.
struct transform_result {
  std::vector<std::int32_t> picks;  // the picked labels of the new space
};

// Applies transform `index` (0 原始数据, 1 .. 4): the history read again from
// its file (a forecast row put back with the numbers its labels stood for),
// the ranking rows rebuilt, the main numbers relabelled, transform_mode set.
// The picked labels are carried by the numbers they stand for. Throws
// io_error when the draw file cannot be read; the store is then as it was.
transform_result apply_transform(app_context& ctx, int index, const std::vector<std::int32_t>& picked_labels);

// The number a label of record `record` stands for under the transform in
// force (the label itself under 原始数据): field L of ranking row record - 1.
std::int32_t label_number(const app_context& ctx, int record, std::int32_t label);

// The main window's caption: the kind's name and which data it shows.
std::string transform_caption(const std::string& kind_name, int index);

}  // namespace tesmira

namespace tesmira {

// The rows of the transform window's grid, one per record: column 0 (the
// issue, "预测区" for the forecast row) and the last column (each main number
// as two digits and a blank; with the special numbers, "| " and each of them
// as two digits and ",").
struct transform_grid_row {
  std::string head;
  std::string text;
};
std::vector<transform_grid_row> transform_grid_rows(const app_context& ctx, bool with_special);
// Whether the number column of `number` shows the number on a row, and
// whether it shows it as a special number ("| " or "," right before it).
bool transform_row_holds(const std::string& text, std::int32_t number);
bool transform_row_special(const std::string& text, std::int32_t number);
// The colour zone (1 ..) of a number with `zones` zones over 1 .. main_max:
// main_max div zones numbers each, one more in the last (main_max mod zones).
int transform_zone(std::int32_t number, int main_max, int zones);

}  // namespace tesmira
