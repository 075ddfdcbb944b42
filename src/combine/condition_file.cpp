/*
 * Turns the filter conditions of a condition_model into fixed-size records and back, and moves
 * those records to and from disk for three separate zones. A save runs model, records, bytes,
 * file; bound texts are converted while the records are built, so a text that is refused raises
 * before any file is opened. A load runs the other way: the size is compared first, then the
 * record contents are checked, and only then is the model reset and filled. Slots count from 1
 * while the record vector counts from 0, so slot s is found at index s - 1 throughout. The model
 * passed in is the only state shared between calls.
 */
#include "combine/condition_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/conversion.h"
#include "platform/gbk.h"
#include "platform/record_file.h"

namespace tesmira {

namespace {

namespace off = condition_record_offset;

static_assert(off::tolerance + 4 == condition_record_size, "the record is 8437 bytes with no padding");
// The two value arrays must run straight into the field behind them. The codec computes element
// addresses as start + 4 * i, so a changed array size without moved offsets would overwrite the
// next field; these checks stop the build instead.
static_assert(off::values2 + 4 * condition_values2_size == off::from);
static_assert(off::values1 + 4 * condition_values1_size == off::count2);

// Writes the low byte first whatever the byte order of the machine, so 258 becomes 02 01 00 00 and
// -1 becomes FF FF FF FF. The shifts are done on the unsigned value to keep them independent of
// the sign.
void put_i32(unsigned char* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int b = 0; b < 4; ++b) p[b] = static_cast<unsigned char>(u >> (8 * b));
}

// The inverse of put_i32. Each byte is widened to 32 unsigned bits before the shift; shifting a
// promoted signed int by 24 could run into the sign bit.
std::int32_t get_i32(const unsigned char* p) {
  std::uint32_t u = 0;
  for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>(p[b]) << (8 * b);
  return static_cast<std::int32_t>(u);
}

// Doubles sit at odd offsets; they go through their bit pattern byte by byte,
// never through a misaligned double pointer.
void put_f64(unsigned char* p, double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (int b = 0; b < 8; ++b) p[b] = static_cast<unsigned char>(u >> (8 * b));
}

// Any bit pattern comes back as it was stored, including NaN and infinity. The callers must
// therefore pass the result through rounded or general_text before using it as a bound.
double get_f64(const unsigned char* p) {
  std::uint64_t u = 0;
  for (int b = 0; b < 8; ++b) u |= static_cast<std::uint64_t>(p[b]) << (8 * b);
  return std::bit_cast<double>(u);
}

// A set switch is stored as -1, all bits on. The loaders test for non-zero instead of comparing
// with -1, so a file that holds 1 there reads as on too.
constexpr std::int32_t flag(bool on) { return on ? -1 : 0; }

// Blanks and control characters (a stray CR of a text field) both go.
std::string_view without_outer_controls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Accepts a finite number that fills the whole trimmed text: " +5.5 " gives 5.5, while an empty
// text, "5.5x" and "+-5" all raise float_conversion_error. The error carries the trimmed text but
// no label; the caller adds the caption.
double to_double(std::string_view text) {
  const std::string_view t = without_outer_controls(text);
  std::string_view digits = t;
  // from_chars takes no '+' sign; a second sign after it is still refused.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // Without this test "+-5" would lose its plus and be read as -5. A second plus needs no test,
    // since from_chars refuses it.
    if (!digits.empty() && digits.front() == '-') throw float_conversion_error(t);
  }
  if (digits.empty()) throw float_conversion_error(t);
  double v = 0.0;
  // from_chars ignores the locale, so the decimal sign is a point on every machine. It stops at
  // the first character it cannot use, which is why the end pointer is compared as well as the
  // error code.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // Infinity and NaN spelled out are no bounds either.
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(v)) throw float_conversion_error(t);
  return v;
}

// Rounds half to even, the way the stored bounds and counts were always read
// back; a value outside [lo, hi] (or not a number at all) is clamped, since a
// file from elsewhere may hold anything there.
std::int32_t rounded(double v, std::int32_t lo, std::int32_t hi) {
  // NaN compares false with both limits and would reach the cast below, which is undefined for it.
  // It is treated as 0 and then brought into the range.
  if (std::isnan(v)) return std::clamp<std::int32_t>(0, lo, hi);
  // nearbyint follows the current rounding mode, half to even by default: 2.5 gives 2 and 3.5
  // gives 4. The limits are compared while the value is still a double, because casting one that
  // does not fit an int32 is undefined.
  const double r = std::nearbyint(v);
  if (r <= static_cast<double>(lo)) return lo;
  if (r >= static_cast<double>(hi)) return hi;
  return static_cast<std::int32_t>(r);
}

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// The used part of a count field: never below 0, never past the room behind it.
int clamped_count(std::int32_t count, int room) { return std::clamp<std::int32_t>(count, 0, room); }

// Copies at most condition_values2_size values and drops the rest. count2 is set from the number
// really copied, not from the length of the list, so it never points past the array.
void store_values(condition_record& r, const tseqlist& list) {
  int n = 0;
  for (const std::int32_t v : list) {
    if (n == condition_values2_size) break;
    r.values2[static_cast<std::size_t>(n++)] = v;
  }
  r.count2 = n;
}

// Replaces the list instead of adding to it. The count comes from the file and is clamped before
// it is used as an index limit: -5 reads as an empty list, and a count that is too large reads the
// full array.
void load_values(tseqlist& list, const condition_record& r) {
  list.clear();
  const int n = clamped_count(r.count2, condition_values2_size);
  for (int i = 0; i < n; ++i) list.add(r.values2[static_cast<std::size_t>(i)]);
}

// The text is cut after the conversion to GBK because the limit counts stored bytes, not
// characters or UTF-8 bytes. The field is zeroed first so that the text is followed by zeros,
// where load_text stops.
void store_text(condition_record& r, std::string_view utf8) {
  const std::string gbk = utf8_to_gbk(utf8);
  const std::string_view cut = gbk_cut(gbk, condition_text_max_bytes);
  r.text.fill('\0');
  std::memcpy(r.text.data(), cut.data(), cut.size());
}

std::string load_text(const condition_record& r) {
  // When the field holds no zero byte the search ends at the end of the array, so a full field
  // from a foreign file is read whole and not beyond it.
  const auto end = std::find(r.text.begin(), r.text.end(), '\0');
  return gbk_to_utf8(std::string_view(r.text.data(), static_cast<std::size_t>(end - r.text.begin())));
}

// A band text of 总容错: converted (and any error raised) only while the band
// is ticked; an unticked band keeps a value only when its text is a number, so
// a stray text there blocks no save and no exit. Any integer the field holds
// is a bound: one no failure count reaches is no limit on that side (or, as a
// lower bound, lets nothing pass), and the box takes it back as typed.
std::int32_t band_value(bool ticked, const std::string& text) {
  if (ticked) return to_int(without_outer_controls(text), "总容错");
  return try_to_int(without_outer_controls(text)).value_or(0);
}

// The band lives in the first two elements of values1, lower bound first. Both are written even
// when the band is off, but the apply functions read them only when enabled is set.
void store_band(condition_record& r, bool ticked, const std::string& from, const std::string& to) {
  r.enabled = flag(ticked);
  r.values1[0] = band_value(ticked, from);
  r.values1[1] = band_value(ticked, to);
}

// Writes every node up to capacity, not just those in use; the number in use is stored apart, in
// the zone's switch record. values_of(i) supplies the value list of node i, because the zones keep
// those lists in different places.
void store_custom_nodes(std::vector<condition_record>& records, int first_slot, int capacity,
                        const std::vector<tselfzbnode>& nodes, auto&& values_of) {
  for (int i = 1; i <= capacity; ++i) {
    // Node i sits in slot first_slot + i - 1, and the vector index is one less again. With
    // first_slot 151, node 1 is slot 151 and therefore index 150.
    condition_record& r = records[static_cast<std::size_t>(first_slot + i - 2)];
    const tselfzbnode& node = nodes[static_cast<std::size_t>(i - 1)];
    store_text(r, node.formula);
    store_values(r, values_of(i));
    r.tolerance = flag(node.tolerance != 0);
  }
}

// Custom indicators 1 .. count of a zone, only while its switch is on.
std::string values_text(const tseqlist& list);

// Fills nodes 1 .. count only. The count must already be clamped to the zone's capacity, since it
// is used here as an index limit without a further check. The line text is built last because it
// reads the formula, the tolerance and the values just loaded.
void load_custom_nodes(const std::vector<condition_record>& records, int first_slot, int count,
                       std::vector<tselfzbnode>& nodes, auto&& values_of) {
  for (int i = 1; i <= count; ++i) {
    const condition_record& r = records[static_cast<std::size_t>(first_slot + i - 2)];
    tselfzbnode& node = nodes[static_cast<std::size_t>(i - 1)];
    node.formula = load_text(r);
    load_values(values_of(i), r);
    node.tolerance = r.tolerance != 0 ? 1 : 0;
    // The reader's own line form (see loaded_custom_line).
    node.line = node.formula + (node.tolerance != 0 ? "  容错" : "") + "  取值：" + values_text(values_of(i));
  }
}

std::string decimal(std::int32_t v) { return std::to_string(v); }

// General format with up to 15 significant digits: 5.5 stays "5.5", 12 "12".
std::string general_text(double v) {
  // to_double refuses infinity and NaN, so printing them would put a text in the box that could
  // not be saved again. "0" stands in for them.
  if (!std::isfinite(v)) return "0";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  // Near the top of the double range 15 digits can round past it, and that
  // text would then block every later save; the exact form reads back.
  double back = 0.0;
  // The largest double, 1.7976931348623157E+308, prints with 15 digits as 1.79769313486232E+308,
  // which is above the range. from_chars then reports an error and the 17-digit form is used.
  const auto [end, ec] = std::from_chars(buf, buf + std::strlen(buf), back);
  if (ec != std::errc()) std::snprintf(buf, sizeof buf, "%.17G", v);
  return buf;
}

std::string values_text(const tseqlist& list) {
  std::string s;
  for (const std::int32_t v : list) s += decimal(v) + "  ";
  return s;
}

// Called before the apply functions reset the model, so a vector of the wrong length raises and
// leaves the model as it was. The slot lookups after it index without bounds checks and rely on
// this.
void check_record_count(const std::vector<condition_record>& records, int needed) {
  if (records.size() != static_cast<std::size_t>(needed))
    throw condition_file_error("过滤条件的记录个数不对：应为" + std::to_string(needed) + "条，实为" +
                               std::to_string(records.size()) + "条");
}

// The last number a flag loop may touch. Clamping to number_capacity keeps the loops inside the
// flag arrays, and a negative maximum becomes 0, which makes a loop starting at 1 do nothing.
int number_last(int max) { return std::clamp(max, 0, number_capacity); }

}  // namespace

float_conversion_error::float_conversion_error(std::string_view text, std::string_view label)
    : std::runtime_error(invalid_value_message(text, label, "浮点数值")), text_(text), label_(label) {}

// Slots 9 to 13 map to captions 0 to 4, so slot 11 gives the third one. Any other slot gives an
// empty view.
std::string_view blue_mean_caption(int slot) {
  static constexpr std::string_view captions[] = {"二期均值", "三期均值", "四期均值", "五期均值", "十期均值"};
  return slot >= 9 && slot <= 13 ? captions[slot - 9] : std::string_view();
}

// Adds a caption to an error raised where the condition was not known, as in to_double. A label
// that is already there is kept, so the innermost caption wins.
float_conversion_error float_conversion_error::labelled(std::string_view label) const {
  return label_.empty() ? float_conversion_error(text_, label) : *this;
}

// Writes each field at its fixed offset instead of copying the struct, whose padding and byte
// order depend on the machine. The buffer must have room for condition_record_size bytes; no
// length is passed or checked.
void encode_condition_record(const condition_record& r, unsigned char* out) {
  std::memcpy(out + off::text, r.text.data(), condition_text_size);
  put_i32(out + off::custom_count, r.custom_count);
  put_i32(out + off::enabled, r.enabled);
  put_i32(out + off::count1, r.count1);
  for (int i = 0; i < condition_values1_size; ++i) put_i32(out + off::values1 + 4 * i, r.values1[static_cast<std::size_t>(i)]);
  put_i32(out + off::count2, r.count2);
  for (int i = 0; i < condition_values2_size; ++i) put_i32(out + off::values2 + 4 * i, r.values2[static_cast<std::size_t>(i)]);
  put_f64(out + off::from, r.from);
  put_f64(out + off::to, r.to);
  put_i32(out + off::tolerance, r.tolerance);
}

// Takes the fields as they stand and judges none of them. Counts, flags and bounds may hold
// anything until the apply functions clamp or test them.
condition_record decode_condition_record(const unsigned char* in) {
  condition_record r;
  std::memcpy(r.text.data(), in + off::text, condition_text_size);
  r.custom_count = get_i32(in + off::custom_count);
  r.enabled = get_i32(in + off::enabled);
  r.count1 = get_i32(in + off::count1);
  for (int i = 0; i < condition_values1_size; ++i) r.values1[static_cast<std::size_t>(i)] = get_i32(in + off::values1 + 4 * i);
  r.count2 = get_i32(in + off::count2);
  for (int i = 0; i < condition_values2_size; ++i) r.values2[static_cast<std::size_t>(i)] = get_i32(in + off::values2 + 4 * i);
  r.from = get_f64(in + off::from);
  r.to = get_f64(in + off::to);
  r.tolerance = get_i32(in + off::tolerance);
  return r;
}

namespace {

[[noreturn]] void refuse_size(const std::string& path, std::size_t expected, std::uint64_t size) {
  throw condition_file_error("文件“" + path + "”不是有效的过滤条件文件（大小应为" + std::to_string(expected) +
                             "字节，实为" + std::to_string(size) + "字节），未载入");
}

}  // namespace

// Accepts only a size of exactly record_count records, so a truncated file or one of another zone
// with a different count is refused before a byte is decoded. The path serves only the error
// message.
std::vector<condition_record> decode_condition_file(std::string_view bytes, int record_count,
                                                    const std::string& path) {
  const std::size_t expected = condition_record_size * static_cast<std::size_t>(record_count);
  if (bytes.size() != expected) refuse_size(path, expected, bytes.size());
  std::vector<condition_record> records(static_cast<std::size_t>(record_count));
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = decode_condition_record(p + i * condition_record_size);
  return records;
}

namespace {

// A condition file has one size: nothing past it is read, and one larger is
// refused as one of the wrong size.
std::vector<condition_record> read_condition_records(const std::string& path, int record_count) {
  const std::size_t expected = condition_record_size * static_cast<std::size_t>(record_count);
  std::string bytes;
  try {
    // The expected size is passed as the read limit, so a huge file is not pulled into memory. A
    // file that is too short passes here and is refused in decode_condition_file with the same
    // message.
    bytes = read_whole_file(path, expected);
  } catch (const file_too_large& e) {
    refuse_size(path, expected, e.size());
  }
  return decode_condition_file(bytes, record_count, path);
}

}  // namespace

// Builds the whole file image in memory. The blue and secondary saves use it; the main zone goes
// through write_condition_records instead.
std::string encode_condition_file(const std::vector<condition_record>& records) {
  std::string bytes(records.size() * condition_record_size, '\0');
  auto* p = reinterpret_cast<unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < records.size(); ++i) encode_condition_record(records[i], p + i * condition_record_size);
  return bytes;
}

// ---- main zone (*.zh) ----

std::vector<condition_record> main_condition_records(const condition_model& model, int main_max) {
  std::vector<condition_record> records(main_condition_record_count);
  auto rec = [&](int slot) -> condition_record& { return records[static_cast<std::size_t>(slot - 1)]; };
  const main_conditions& m = model.main;

  for (const condition_slot& s : classic_condition_slots()) {
    condition_record& r = rec(s.slot);
    const condition_switch& c = m.classic[static_cast<std::size_t>(s.slot)];
    r.enabled = flag(c.enabled);
    // The details of a switched-off condition are not written, so they do not come back after a
    // load. It also means that a stray bound text of an unticked condition is never converted and
    // cannot block the save.
    if (!c.enabled) continue;
    r.tolerance = flag(c.tolerance);
    if (s.slot == standard_deviation_slot) {
      // The boxes of these two conditions take integers only, although the record fields are
      // doubles. A double holds every int32 exactly, so nothing is lost on the way; a text that is
      // no integer raises with the caption of the condition.
      r.from = to_int(without_outer_controls(m.bzc_from), s.caption);
      r.to = to_int(without_outer_controls(m.bzc_to), s.caption);
    } else if (s.slot == variation_slot) {
      r.from = to_int(without_outer_controls(m.lsxs_from), s.caption);
      r.to = to_int(without_outer_controls(m.lsxs_to), s.caption);
    } else {
      store_values(r, *model.classic_values(s.slot));
    }
  }

  rec(custom_switch_slot).enabled = flag(m.custom_on);
  // The count is written even when the switch is off, while the nodes are then left out. The
  // loader takes the count as 0 in that case.
  rec(custom_switch_slot).custom_count = m.red_custom_indicators.count;
  if (m.custom_on)
    store_custom_nodes(records, custom_first_slot, custom_indicator_capacity, m.red_custom_indicators.nodes,
                       [&](int i) -> const tseqlist& { return model.custom_values(i); });

  const int n_last = number_last(main_max);
  for (int n = 1; n <= n_last; ++n) {
    // Number n is stored as its own value at index n - 1, or as 0 when it is not chosen: a
    // selectable 7 puts 7 into values1[6]. The banker row below has the same form.
    rec(selectable_slot).values1[static_cast<std::size_t>(n - 1)] = m.main_selectable[static_cast<std::size_t>(n)] != 0 ? n : 0;
    rec(banker_slot).values1[static_cast<std::size_t>(n - 1)] = m.main_banker[static_cast<std::size_t>(n)] != 0 ? n : 0;
  }
  rec(not_history_slot).enabled = flag(m.not_history);
  rec(not_equal_dist_slot).enabled = flag(m.not_equal_dist);
  rec(spec_next_slot).enabled = flag(m.spec_next);
  store_band(rec(tolerance_band_slot), m.rcnum_limit, m.rcnum_from, m.rcnum_to);

  rec(self_condition_first_slot).enabled = flag(m.self_conditions_on);
  // The first record of the list does two jobs: enabled and from hold the switch and the number of
  // entries, and the other fields hold entry 1. The entry loop must therefore leave enabled and
  // from alone.
  rec(self_condition_first_slot).from = m.self_conditions.count;
  if (m.self_conditions_on) {
    for (int e = 1; e <= self_condition_capacity; ++e) {
      condition_record& r = rec(self_condition_first_slot + e - 1);
      const self_condition& entry = m.self_conditions.entry(e);
      // The limit is taken before the copy, so count1 and the number of values written agree even
      // if an entry reports more than the array can hold.
      r.count1 = std::min<int>(entry.count, condition_values1_size);
      for (int k = 0; k < r.count1; ++k) r.values1[static_cast<std::size_t>(k)] = entry.numbers[static_cast<std::size_t>(k)];
      store_values(r, entry.counts);
      r.tolerance = flag(entry.tolerance != 0);
    }
  }
  rec(tail_condition_first_slot).enabled = flag(m.tail_conditions_on);
  rec(tail_condition_first_slot).from = m.tail_conditions.count;
  if (m.tail_conditions_on) {
    for (int e = 1; e <= tail_condition_capacity; ++e) {
      condition_record& r = rec(tail_condition_first_slot + e - 1);
      const tail_condition& entry = m.tail_conditions.entry(e);
      r.count1 = std::min<int>(entry.count, condition_values1_size);
      for (int k = 0; k < r.count1; ++k) r.values1[static_cast<std::size_t>(k)] = entry.digits[static_cast<std::size_t>(k)];
      store_values(r, entry.counts);
      r.tolerance = flag(entry.tolerance != 0);
      // The tail list shares its first record in the same way. Its count is in from, so the once
      // flag goes into to and the two do not collide for entry 1.
      r.to = entry.once == 1 ? 1.0 : 0.0;
    }
  }
  return records;
}

// Replaces the main conditions of the model with those of the records. The length check comes
// before the reset, and the reset before the loops, because the loops skip conditions that are off
// and would otherwise leave their old settings in place.
void apply_main_condition_records(condition_model& model, const std::vector<condition_record>& records,
                                  int main_max) {
  check_record_count(records, main_condition_record_count);
  auto rec = [&](int slot) -> const condition_record& { return records[static_cast<std::size_t>(slot - 1)]; };
  main_conditions& m = model.main;
  model.reset_main_conditions(main_max);

  for (const condition_slot& s : classic_condition_slots()) {
    const condition_record& r = rec(s.slot);
    if (r.enabled == 0) continue;
    model.set_classic(s.slot, true);
    m.classic[static_cast<std::size_t>(s.slot)].tolerance = r.tolerance != 0;
    if (s.slot == standard_deviation_slot) {
      // The bound goes back to integer text, since a later save converts it with to_int. A file
      // holding 2.5 gives "2" here; printing "2.5" would make that save fail.
      m.bzc_from = decimal(rounded(r.from, int_min, int_max));
      m.bzc_to = decimal(rounded(r.to, int_min, int_max));
    } else if (s.slot == variation_slot) {
      m.lsxs_from = decimal(rounded(r.from, int_min, int_max));
      m.lsxs_to = decimal(rounded(r.to, int_min, int_max));
    } else {
      load_values(*model.classic_values(s.slot), r);
    }
  }

  // A file whose switch is off carries its old node count; keeping it would
  // let stale formulas become active the moment the box is ticked again.
  model.set_custom_on(rec(custom_switch_slot).enabled != 0);
  m.red_custom_indicators.count =
      m.custom_on ? clamped_count(rec(custom_switch_slot).custom_count, custom_indicator_capacity) : 0;
  load_custom_nodes(records, custom_first_slot, m.red_custom_indicators.count, m.red_custom_indicators.nodes,
                    [&](int i) -> tseqlist& { return model.custom_values(i); });

  const int n_last = number_last(main_max);
  for (int n = 1; n <= n_last; ++n) {
    const auto k = static_cast<std::size_t>(n - 1);
    m.main_selectable[static_cast<std::size_t>(n)] = rec(selectable_slot).values1[k] != 0 ? -1 : 0;
    // A banker must hold its own number at its own place, so values1[6] counts only when it is 7.
    // The selectable row above accepts any non-zero value.
    m.main_banker[static_cast<std::size_t>(n)] = rec(banker_slot).values1[k] == n ? -1 : 0;
  }
  m.not_history = rec(not_history_slot).enabled != 0;
  m.not_equal_dist = rec(not_equal_dist_slot).enabled != 0;
  m.spec_next = rec(spec_next_slot).enabled != 0;
  const condition_record& band = rec(tolerance_band_slot);
  m.rcnum_limit = band.enabled != 0;
  // The two texts are replaced only when the band is on; otherwise they keep what the reset gave
  // them, and the stored numbers are ignored.
  if (m.rcnum_limit) {
    m.rcnum_from = decimal(band.values1[0]);
    m.rcnum_to = decimal(band.values1[1]);
  }

  const condition_record& self_switch = rec(self_condition_first_slot);
  model.set_self_conditions_on(self_switch.enabled != 0);
  // The number of entries was stored as a double, so it is rounded and held within 0 ..
  // self_condition_capacity before it limits the loop: 3.0 gives 3, a negative value or NaN gives
  // 0.
  if (m.self_conditions_on) m.self_conditions.count = rounded(self_switch.from, 0, self_condition_capacity);
  for (int e = 1; e <= m.self_conditions.count; ++e) {
    const condition_record& r = rec(self_condition_first_slot + e - 1);
    self_condition& entry = m.self_conditions.entry(e);
    const int n = clamped_count(r.count1, condition_values1_size);
    entry.count = static_cast<std::uint8_t>(n);
    for (int k = 0; k < n; ++k) entry.numbers[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(r.values1[static_cast<std::size_t>(k)]);
    load_values(entry.counts, r);
    entry.tolerance = r.tolerance != 0 ? 1 : 0;
    // This has to come after the numbers, the counts and the tolerance are in place, because the
    // line is composed from the entry in the model and not from the record.
    entry.line = loaded_self_condition_line(model, e);
  }

  const condition_record& tail_switch = rec(tail_condition_first_slot);
  model.set_tail_conditions_on(tail_switch.enabled != 0);
  // Same reading of from as for the self conditions, with the capacity of the tail list as the
  // upper limit.
  if (m.tail_conditions_on) m.tail_conditions.count = rounded(tail_switch.from, 0, tail_condition_capacity);
  for (int e = 1; e <= m.tail_conditions.count; ++e) {
    const condition_record& r = rec(tail_condition_first_slot + e - 1);
    tail_condition& entry = m.tail_conditions.entry(e);
    const int n = clamped_count(r.count1, condition_values1_size);
    entry.count = static_cast<std::uint8_t>(n);
    for (int k = 0; k < n; ++k) entry.digits[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(r.values1[static_cast<std::size_t>(k)]);
    load_values(entry.counts, r);
    entry.tolerance = r.tolerance != 0 ? 1 : 0;
    // The writer stores 0 or 1; anything else set means the flag is on.
    entry.once = rounded(r.to, int_min, int_max) != 0 ? 1 : 0;
    entry.line = loaded_tail_condition_line(model, e);
  }
}

// ---- blue number (*.lzh) ----

std::vector<condition_record> blue_condition_records(const condition_model& model) {
  std::vector<condition_record> records(zone_condition_record_count);
  auto rec = [&](int slot) -> condition_record& { return records[static_cast<std::size_t>(slot - 1)]; };
  const blue_conditions& b = model.blue;
  for (int slot = 1; slot <= blue_condition_count; ++slot) {
    condition_record& r = rec(slot);
    const auto i = static_cast<std::size_t>(slot);
    r.enabled = flag(b.conditions[i].enabled);
    if (!b.conditions[i].enabled) continue;
    r.tolerance = flag(b.conditions[i].tolerance);
    if (slot <= 3) {
      r.values1[0] = b.combo_index[i];
    } else if (slot <= 8) {
      store_values(r, *model.blue_values(slot));
    } else {
      try {
        r.from = to_double(b.mean_from[i]);
        r.to = to_double(b.mean_to[i]);
      } catch (const float_conversion_error& e) {
        // to_double does not know which condition it serves. Slot 9, for example, gets the caption
        // 二期均值 here, so the message can name the box with the bad text.
        throw e.labelled(blue_mean_caption(slot));
      }
    }
  }
  store_band(rec(14), b.rcnum_limit, b.rcnum_from, b.rcnum_to);
  rec(150).enabled = flag(b.custom_on);
  rec(150).custom_count = b.blue_custom_indicators.count;
  if (b.custom_on)
    store_custom_nodes(records, 151, zone_custom_capacity, b.blue_custom_indicators.nodes,
                       [&](int i) -> const tseqlist& { return b.blue_custom_indicators.node_values(i); });
  return records;
}

// Mirrors blue_condition_records slot by slot; a change to the layout has to be made in both.
// Conditions that are off keep the state the reset left.
void apply_blue_condition_records(condition_model& model, const std::vector<condition_record>& records,
                                  int special_max) {
  check_record_count(records, zone_condition_record_count);
  auto rec = [&](int slot) -> const condition_record& { return records[static_cast<std::size_t>(slot - 1)]; };
  blue_conditions& b = model.blue;
  model.reset_blue_conditions();
  for (int slot = 1; slot <= blue_condition_count; ++slot) {
    const condition_record& r = rec(slot);
    if (r.enabled == 0) continue;
    const auto i = static_cast<std::size_t>(slot);
    model.set_blue_condition(slot, true, special_max);
    b.conditions[i].tolerance = r.tolerance != 0;
    if (slot <= 3) {
      // The combo boxes hold two items; an index from elsewhere falls back to the first.
      b.combo_index[i] = r.values1[0] == 1 ? 1 : 0;
    } else if (slot <= 8) {
      load_values(*model.blue_values(slot), r);
    } else {
      // The means may have a fraction, so they are printed as doubles and not rounded as the main
      // bounds are: 5.5 returns as "5.5", which to_double reads back at the next save.
      b.mean_from[i] = general_text(r.from);
      b.mean_to[i] = general_text(r.to);
    }
  }
  const condition_record& band = rec(14);
  b.rcnum_limit = band.enabled != 0;
  if (b.rcnum_limit) {
    b.rcnum_from = decimal(band.values1[0]);
    b.rcnum_to = decimal(band.values1[1]);
  }
  b.custom_on = rec(150).enabled != 0;
  tfqgl_selfzb& t = b.blue_custom_indicators;
  // The count limits how many node records are read, so switching off in the file leaves zero
  // nodes in use whatever number is stored there.
  t.count = b.custom_on ? clamped_count(rec(150).custom_count, zone_custom_capacity) : 0;
  load_custom_nodes(records, 151, t.count, t.nodes, [&](int i) -> tseqlist& { return t.node_values(i); });
}

// ---- secondary zone (*.fzh) ----

std::vector<condition_record> secondary_condition_records(const condition_model& model, int special_min,
                                                          int special_max) {
  std::vector<condition_record> records(zone_condition_record_count);
  auto rec = [&](int slot) -> condition_record& { return records[static_cast<std::size_t>(slot - 1)]; };
  const secondary_conditions& s = model.secondary;
  for (int slot = 1; slot <= secondary_condition_last_slot; ++slot) {
    // A negative result marks a slot that has no value list. It is skipped before secondary_values
    // is dereferenced; the apply function skips the same slots.
    if (secondary_list_of_slot(slot) < 0) continue;
    condition_record& r = rec(slot);
    const condition_switch& c = s.conditions[static_cast<std::size_t>(slot)];
    r.enabled = flag(c.enabled);
    if (!c.enabled) continue;
    r.tolerance = flag(c.tolerance);
    store_values(r, *model.secondary_values(slot));
  }
  store_band(rec(9), s.rcnum_limit, s.rcnum_from, s.rcnum_to);
  // Flags are indexed by number − 1; a range starting at 0 must not reach index −1.
  for (int n = std::max(1, special_min); n <= number_last(special_max); ++n) {
    rec(10).values1[static_cast<std::size_t>(n - 1)] = s.selectable[static_cast<std::size_t>(n)] != 0 ? n : 0;
    rec(11).values1[static_cast<std::size_t>(n - 1)] = s.banker[static_cast<std::size_t>(n)] != 0 ? n : 0;
  }
  // The custom part uses the same slots as the blue records, 150 for the switch and count and 151
  // onward for the nodes. Slots 9, 10 and 11 hold the band, the selectable numbers and the
  // bankers.
  rec(150).enabled = flag(s.custom_on);
  rec(150).custom_count = s.secondary_custom_indicators.count;
  if (s.custom_on)
    store_custom_nodes(records, 151, zone_custom_capacity, s.secondary_custom_indicators.nodes,
                       [&](int i) -> const tseqlist& { return s.secondary_custom_indicators.node_values(i); });
  return records;
}

void apply_secondary_condition_records(condition_model& model, const std::vector<condition_record>& records,
                                       int special_min, int special_max) {
  check_record_count(records, zone_condition_record_count);
  auto rec = [&](int slot) -> const condition_record& { return records[static_cast<std::size_t>(slot - 1)]; };
  secondary_conditions& s = model.secondary;
  // Only special_max goes into the reset, while the flag loop below covers max(1, special_min) up
  // to special_max. Numbers outside that range keep the flags the reset gave them.
  model.reset_secondary_conditions(special_max);
  for (int slot = 1; slot <= secondary_condition_last_slot; ++slot) {
    if (secondary_list_of_slot(slot) < 0) continue;
    const condition_record& r = rec(slot);
    if (r.enabled == 0) continue;
    model.set_secondary_condition(slot, true);
    s.conditions[static_cast<std::size_t>(slot)].tolerance = r.tolerance != 0;
    load_values(*model.secondary_values(slot), r);
  }
  const condition_record& band = rec(9);
  s.rcnum_limit = band.enabled != 0;
  if (s.rcnum_limit) {
    s.rcnum_from = decimal(band.values1[0]);
    s.rcnum_to = decimal(band.values1[1]);
  }
  for (int n = std::max(1, special_min); n <= number_last(special_max); ++n) {
    const auto k = static_cast<std::size_t>(n - 1);
    s.selectable[static_cast<std::size_t>(n)] = rec(10).values1[k] != 0 ? -1 : 0;
    s.banker[static_cast<std::size_t>(n)] = rec(11).values1[k] == n ? -1 : 0;
  }
  s.custom_on = rec(150).enabled != 0;
  tfqgl_selfzb& t = s.secondary_custom_indicators;
  t.count = s.custom_on ? clamped_count(rec(150).custom_count, zone_custom_capacity) : 0;
  load_custom_nodes(records, 151, t.count, t.nodes, [&](int i) -> tseqlist& { return t.node_values(i); });
}

// ---- whole files ----

namespace {

// The records go out a block at a time: a main-zone file is 11.8 MB, and
// building it whole in memory first cost more than writing it (every run
// writes one as its restore point).
void write_condition_records(const std::string& name, const std::vector<condition_record>& records) {
  constexpr std::size_t block_records = 64;
  // One buffer serves all blocks. The last block may be shorter, so each write passes n records
  // and not the whole buffer: 130 records go out as 64, 64 and 2, and stale bytes behind the last
  // two are not written.
  std::string block(block_records * condition_record_size, '\0');
  auto* p = reinterpret_cast<unsigned char*>(block.data());
  atomic_file_writer out(name);
  for (std::size_t i = 0; i < records.size(); i += block_records) {
    const std::size_t n = std::min(block_records, records.size() - i);
    for (std::size_t j = 0; j < n; ++j) encode_condition_record(records[i + j], p + j * condition_record_size);
    out.write(std::string_view(block.data(), n * condition_record_size));
  }
  // Reached only after every block has been written; an exception in the loop leaves the function
  // without committing.
  out.commit();
}

}  // namespace

std::string save_main_conditions(const condition_model& model, int main_max, std::string_view path) {
  // Everything is converted before the file is touched: a stray bound text
  // leaves the old file as it was.
  const std::vector<condition_record> records = main_condition_records(model, main_max);
  // The returned name is the one really written, with the extension settled, so the caller should
  // show or remember it instead of the path it passed in.
  const std::string name = name_with_extension(path, ".zh");
  write_condition_records(name, records);
  return name;
}

// Reading and checking both finish before the model is touched. A file that is refused by either
// raises here and the conditions on the page stay as they were.
void load_main_conditions(condition_model& model, int main_max, const std::string& path) {
  const auto records = read_condition_records(path, main_condition_record_count);
  check_main_condition_records(records, main_max, path);
  apply_main_condition_records(model, records, main_max);
}

std::string save_blue_conditions(const condition_model& model, std::string_view path) {
  // The records are complete before the file is written, so a mean or band text that does not
  // convert raises while the old file is still untouched.
  const std::string bytes = encode_condition_file(blue_condition_records(model));
  const std::string name = name_with_extension(path, ".lzh");
  write_file_atomically(name, bytes);
  return name;
}

void load_blue_conditions(condition_model& model, int special_max, const std::string& path) {
  const auto records = read_condition_records(path, zone_condition_record_count);
  // Must stay ahead of the apply call, which begins by resetting the blue conditions and could not
  // give the old ones back.
  check_blue_condition_records(records, path);
  apply_blue_condition_records(model, records, special_max);
}

std::string save_secondary_conditions(const condition_model& model, int special_min, int special_max,
                                      std::string_view path) {
  const std::string bytes = encode_condition_file(secondary_condition_records(model, special_min, special_max));
  const std::string name = name_with_extension(path, ".fzh");
  write_file_atomically(name, bytes);
  return name;
}

void load_secondary_conditions(condition_model& model, int special_min, int special_max, const std::string& path) {
  const auto records = read_condition_records(path, zone_condition_record_count);
  // The check gets the same number range as the apply step, and again runs before the model is
  // reset.
  check_secondary_condition_records(records, special_min, special_max, path);
  apply_secondary_condition_records(model, records, special_min, special_max);
}

// ---- list lines of a load ----

std::string loaded_custom_line(const condition_model& model, int i) {
  // Gives the same text as the line load_custom_nodes stores in the node, but composed from the
  // model's present values. A change of the form has to be made in both places.
  const tselfzbnode& node = model.main.red_custom_indicators.node(i);
  return node.formula + (node.tolerance != 0 ? "  容错" : "") + "  取值：" + values_text(model.custom_values(i));
}

std::string loaded_zone_custom_line(const tfqgl_selfzb& table, int i) {
  const tselfzbnode& node = table.node(i);
  return node.formula + (node.tolerance != 0 ? "  容错" : "") + "  取值：" + values_text(table.node_values(i));
}

std::string loaded_self_condition_line(const condition_model& model, int e) {
  const self_condition& entry = model.main.self_conditions.entry(e);
  std::string line = "号码组合:";
  // Each number is followed by two blanks, and the next part starts with two more. Numbers 1 and 5
  // with count 2 give "号码组合:1  5    出现个数2  ", with 容错 added directly behind when the tolerance is
  // set.
  for (int k = 0; k < entry.count; ++k) line += decimal(entry.numbers[static_cast<std::size_t>(k)]) + "  ";
  line += "  出现个数" + values_text(entry.counts);
  if (entry.tolerance != 0) line += "容错";
  return line;
}

// A loaded tail line reads as the editor writes it, so a list mixing loaded
// and added entries shows one form.
std::string loaded_tail_condition_line(const condition_model& model, int e) {
  return tail_condition_line(model.main.tail_conditions.entry(e));
}

}  // namespace tesmira
