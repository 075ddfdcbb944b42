#pragma once
// The chart of the tab 田野走势图 and its group file. The user sorts the values
// of the series into K groups (2..10), each a free-text line of two-digit
// values; ten such charts are kept per K in database/tyzsd<K>.txt. The chart
// draws each draw as a disc in the band of its value's group.

#include <array>
#include <cstdint>
#include <string>

#include "charts/chart_scene.h"
#include "charts/series_window.h"

namespace tesmira {

struct app_context;

inline constexpr int field_chart_count = 10;
inline constexpr int field_group_max = 10;
// Ten charts of ten group lines; lines beyond K are empty once loaded.
using field_chart_groups = std::array<std::array<std::string, field_group_max>, field_chart_count>;

// K as the group count of the file and the chart: the number held to 2..10,
// so that no text of the combo can name another file.
std::int32_t field_group_count(std::int32_t k);

// app_dir + "database/tyzsd" + K + ".txt", K held to 2..10.
std::string field_group_file(const std::string& app_dir, std::int32_t k);

// The file as it is created when missing: every chart the K lines 01 .. K.
field_chart_groups default_field_groups(std::int32_t k);

// Reads the group file of K, creating it with the default groups first when
// it does not exist. Chart c takes lines c x K + 1 .. c x K + K; a short file
// leaves the rest empty. io_error when it cannot be created or read.
field_chart_groups load_field_groups(const std::string& app_dir, std::int32_t k);

// Rewrites the file of K whole (atomically): for each chart its lines 1..K,
// so lines typed beyond K are dropped.
void save_field_groups(const std::string& app_dir, std::int32_t k, const field_chart_groups& groups);

// The band of a value: the first group line (1..K) holding its two-digit text
// (as num_two_digits writes it) anywhere; K + 1 when no line does.
std::int32_t field_band(const std::array<std::string, field_group_max>& lines, std::int32_t k, std::int32_t value);

struct field_chart_options {
  std::int32_t groups = 4;  // K
  int chart = 0;            // 0 .. 9
  std::int32_t shown = 36;
};

// From a window read without a lead.
chart_scene field_chart_scene(const series_window& w, const field_chart_groups& groups, const field_chart_options& o,
                            std::int32_t width, std::int32_t height);

chart_scene field_chart_at_cursor(app_context& ctx, const field_chart_groups& groups, const field_chart_options& o,
                                 std::int32_t width, std::int32_t height);

}  // namespace tesmira
