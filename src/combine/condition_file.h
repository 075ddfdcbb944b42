#pragma once
// The condition files of the combination page: *.zh (main zone, 1402
// records), *.lzh (blue number) and *.fzh (secondary zone), 200 records each.
// A file is a plain run of 8437-byte records with no header; record i (from 1)
// holds condition slot i. The files pass between users, so a reader trusts
// nothing in them: a file of the wrong size, or one with a field the page
// cannot hold, is refused before anything changes, and the appliers still
// clamp every count taken from a record to the room behind it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "combine/condition_model.h"
#include "platform/conversion.h"

namespace tesmira {

inline constexpr std::size_t condition_record_size = 8437;
inline constexpr int main_condition_record_count = 1402;
inline constexpr int zone_condition_record_count = 200;
inline constexpr std::size_t main_condition_file_size = condition_record_size * main_condition_record_count;  // 11,828,674
inline constexpr std::size_t zone_condition_file_size = condition_record_size * zone_condition_record_count;  // 1,687,400

// Byte offsets of the fields inside a record (packed, little-endian).
namespace condition_record_offset {
inline constexpr std::size_t text = 0;            // 201 bytes, GBK, zero-terminated
inline constexpr std::size_t custom_count = 201;  // int32
inline constexpr std::size_t enabled = 205;       // int32 flag
inline constexpr std::size_t count1 = 209;        // int32
inline constexpr std::size_t values1 = 213;       // int32[49]
inline constexpr std::size_t count2 = 409;        // int32
inline constexpr std::size_t values2 = 413;       // int32[2001]
inline constexpr std::size_t from = 8417;         // double
inline constexpr std::size_t to = 8425;           // double
inline constexpr std::size_t tolerance = 8433;    // int32 flag
}  // namespace condition_record_offset

inline constexpr std::size_t condition_text_size = 201;
inline constexpr std::size_t condition_text_max_bytes = 200;
inline constexpr int condition_values1_size = 49;
inline constexpr int condition_values2_size = 2001;

// One record, unpacked. Flags are −1 (true) or 0 (false); readers take any
// non-zero value as true.
struct condition_record {
  std::array<char, condition_text_size> text{};
  std::int32_t custom_count = 0;
  std::int32_t enabled = 0;
  std::int32_t count1 = 0;
  std::array<std::int32_t, condition_values1_size> values1{};
  std::int32_t count2 = 0;
  std::array<std::int32_t, condition_values2_size> values2{};
  double from = 0.0;
  double to = 0.0;
  std::int32_t tolerance = 0;
};

// The record's 8437 bytes at `out`.
void encode_condition_record(const condition_record& record, unsigned char* out);
// The record stored in the 8437 bytes at `in`.
condition_record decode_condition_record(const unsigned char* in);

// A condition file that cannot be used: wrong size, or not a condition file
// of the kind asked for. The message is Chinese and names the file.
class condition_file_error : public std::runtime_error {
 public:
  explicit condition_file_error(const std::string& message) : std::runtime_error(message) {}
};

// A bound text that is not a number where a floating-point value is expected;
// the message follows the integer conversion error.
class float_conversion_error : public std::runtime_error {
 public:
  explicit float_conversion_error(std::string_view text, std::string_view label = {});
  // The same error named after `label` (the condition's caption), unless it
  // names one already.
  float_conversion_error labelled(std::string_view label) const;

 private:
  std::string text_;
  std::string label_;
};

// The caption of a blue mean condition, slots 9 .. 13 ("二期均值" ..
// "十期均值"); empty for the other slots.
std::string_view blue_mean_caption(int slot);


// The records of the three writers, in slot order (1402 or 200). A bound or
// band text that must be converted and is not a number raises
// conversion_error / float_conversion_error; nothing is written then.
// Fields a slot does not use are zero.
std::vector<condition_record> main_condition_records(const condition_model& model, int main_max);
std::vector<condition_record> blue_condition_records(const condition_model& model);
std::vector<condition_record> secondary_condition_records(const condition_model& model, int special_min,
                                                          int special_max);

// Apply records read from a file onto the model. The zone is reset first (the
// reset needs the kind's ranges); then every slot is applied as a reader does.
void apply_main_condition_records(condition_model& model, const std::vector<condition_record>& records,
                                  int main_max);
void apply_blue_condition_records(condition_model& model, const std::vector<condition_record>& records,
                                  int special_max);
void apply_secondary_condition_records(condition_model& model, const std::vector<condition_record>& records,
                                       int special_min, int special_max);

// The checks a loader makes before it applies a file's records: every field
// the reader takes must hold what the page can hold (flags 0 or −1, counts
// within their tables, values within what the value dialogs offer, numbers
// and digits of a group in range and each once, bounds the edits can show,
// formulas of GBK text). Fields the reader does not look at (an unticked
// condition's values, nodes past the count) are not checked, so files of
// older writers and of other kinds load as before. condition_file_error names
// the file, the first bad record, its condition and the field.
void check_main_condition_records(const std::vector<condition_record>& records, int main_max,
                                  const std::string& path);
void check_blue_condition_records(const std::vector<condition_record>& records, const std::string& path);
void check_secondary_condition_records(const std::vector<condition_record>& records, int special_min,
                                       int special_max, const std::string& path);

// Whole files. The savers form the name by the extension rule, write through
// a temporary file and a rename (the old file stays intact on any failure) and
// return the name written. The loaders read and check the whole file before
// they touch the model: a missing or unreadable file raises io_error, a file
// of the wrong size or with a field out of range condition_file_error; in
// every case the model is unchanged.
std::string save_main_conditions(const condition_model& model, int main_max, std::string_view path);
void load_main_conditions(condition_model& model, int main_max, const std::string& path);
std::string save_blue_conditions(const condition_model& model, std::string_view path);
void load_blue_conditions(condition_model& model, int special_max, const std::string& path);
std::string save_secondary_conditions(const condition_model& model, int special_min, int special_max,
                                      std::string_view path);
void load_secondary_conditions(condition_model& model, int special_min, int special_max, const std::string& path);

// The records of a file's bytes; condition_file_error unless the size is
// exactly `record_count` records.
std::vector<condition_record> decode_condition_file(std::string_view bytes, int record_count,
                                                    const std::string& path);
std::string encode_condition_file(const std::vector<condition_record>& records);

// The list-box lines the main-zone reader shows for what it loaded (the
// editors write their own forms).
std::string loaded_custom_line(const condition_model& model, int i);        // lb_selfzb
std::string loaded_self_condition_line(const condition_model& model, int e);  // lb_selfcond
std::string loaded_tail_condition_line(const condition_model& model, int e);  // lb_wsset
// Blue and secondary custom lines (lb_lhgl_selfzb, lb_fqgl_selfzb) after a load.
std::string loaded_zone_custom_line(const tfqgl_selfzb& table, int i);

}  // namespace tesmira
