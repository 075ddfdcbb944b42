/*
 * Holds one draw history in memory, loads it from a file of fixed-size records and writes it back
 * whole. An open reads the bytes, drops records that fail the kind's checks and notes what was
 * dropped; a save consults that note and the unreadable mark before it touches the disk. Records,
 * cursor and work columns share one numbering from 1, with slot 0 as a spare, so a change to one
 * must be carried to the others. The free functions build file paths, message texts and the record
 * checks that loading uses.
 */
#include "core/draw_store.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

#include "core/damaged_copy.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"

namespace tesmira {

// The parts are joined as they stand, so app_dir must end in a separator: "a/" and kind 3 give
// "a/database/basedata3.rec".
std::string draw_file_path(const std::string& app_dir, int kind_index) {
  return app_dir + "database/basedata" + std::to_string(kind_index) + ".rec";
}

std::string scratch_draw_file_path(const std::string& app_dir) { return app_dir + "database/addition.rec"; }

std::string unreadable_draw_file_message(const std::string& path, const std::string& why) {
  // The read error names the file itself; the message names it once.
  const std::string reason = reason_without_path(why, path);
  return "不能读取开奖数据文件 " + path + "（" + reason + "），本次开奖数据为空。为免其中的开奖数据丢失，在处理好这个文件之前不会向它保存开奖数据。";
}

std::string draw_file_save_refusal(const std::string& path) {
  return "开奖数据文件 " + path +
         " 打开时不能读取，保存会覆盖其中的开奖数据，所以没有保存。请恢复这个文件的读取权限（或把它移走），然后重新启动程序或在“彩种选择”中重新选择本彩种。";
}

// The byte count named is that of whole records, 204,000,000 for a limit of 1,000,000 draws. The
// limit is widened to 64 bits before it is multiplied, so a large one cannot overflow an int.
std::string oversized_draw_file_save_refusal(const std::string& path, std::uint64_t size, int limit) {
  return "开奖数据文件 " + path + " 有 " + std::to_string(size) + " 字节，超过了程序能读取的大小（" + draw_limit_text(limit) +
         "，即 " + std::to_string(static_cast<std::uint64_t>(limit) * sizeof(draw_record)) +
         " 字节），打开时没有读入；保存会覆盖其中的开奖数据，所以没有保存。请把这个文件移到别处，然后重新启动程序或在“彩种选择”中重新选择本彩种。";
}

std::string draw_limit_text(int limit) {
  return "开奖数据文件最多只能保存" + std::to_string(limit) + "期开奖数据";
}

std::string too_many_draws_message(int draws, int limit) {
  return "开奖数据有" + std::to_string(draws) + "期，" + draw_limit_text(limit) +
         "（再多程序下次启动时就不能读取），所以没有保存";
}

// Main numbers start at field 1 and the specials follow directly: with 6 main and 1 special, the
// special is field 7. The two counts together must not exceed 50, since the fields are indexed
// unchecked.
bool numbers_in_range(const draw_record& r, const kind_values& k) {
  for (int i = 1; i <= k.main_count; ++i)
    if (r[i] < k.main_min || r[i] > k.main_max) return false;
  for (int i = 1; i <= k.special_count; ++i)
    if (r[k.main_count + i] < k.special_min || r[k.main_count + i] > k.special_max) return false;
  return true;
}

draw_record new_file_record() {
  draw_record fresh;
  fresh[0] = 2008001;
  for (int i = 1; i <= 10; ++i) fresh[i] = i;
  return fresh;
}

// Compares all 51 fields, so a real draw that merely shares the issue 2008001 still goes through
// the ordinary checks.
bool is_new_file_record(const draw_record& r) { return r.f == new_file_record().f; }

std::string kind_ranges_text(const kind_values& k) {
  std::string ranges = std::to_string(k.main_min) + ".." + std::to_string(k.main_max);
  if (k.special_count > 0) ranges += "，" + std::to_string(k.special_min) + ".." + std::to_string(k.special_max);
  return ranges;
}

std::string damaged_draw_file_message(const draw_file_damage& d) {
  std::string what;
  if (d.records_left_out > 0) {
    // first_record is filled only when something was left out. If its issue has seven digits, the
    // numbers must have failed, as loading has no other ground for refusing a record.
    const std::int32_t issue = d.first_record[0];
    const std::string why = seven_digit_issue(issue)
                                ? "期号 " + std::to_string(issue) + "，号码不在 " + kind_ranges_text(d.kind) + " 的范围内"
                                : "期号 " + std::to_string(issue) + " 不是七位数";
    const std::string place = std::to_string(d.first_left_out);
    what = d.records_left_out == 1 ? "第 " + place + " 条记录不是本彩种的开奖数据（" + why + "）"
                                   : "有 " + std::to_string(d.records_left_out) + " 条记录不是本彩种的开奖数据，第一条是第 " +
                                         place + " 条（" + why + "）";
  }
  // The cut record comes after all the whole ones, kept or not: 4 read and 1 left out make it
  // number 6.
  if (d.cut_bytes > 0) {
    if (!what.empty()) what += "；";
    what += "文件末尾的第 " + std::to_string(d.file_records() + 1) + " 条记录不完整（只有 " + std::to_string(d.cut_bytes) +
            " 字节，一条记录是 " + std::to_string(sizeof(draw_record)) + " 字节）";
  }
  // Records of another kind are whole: only a cut end is damage. A history
  // read as another kind's is named as such, with what was left out.
  const std::string head =
      d.cut_bytes > 0 ? "开奖数据文件 " + d.file + " 已损坏：只读出了其中的 " + std::to_string(d.draws_read) +
                            " 期开奖数据，其余部分已损坏，没有读入。"
                      : "开奖数据文件 " + d.file + " 共有 " + std::to_string(d.file_records()) + " 条记录，只读出了其中的 " +
                            std::to_string(d.draws_read) + " 期开奖数据，其余的没有读入：";
  return head + what + "。第一次向这个文件保存开奖数据之前，原文件会另存为 " + damaged_copy_name(d.file) +
         "，其中的内容不会丢失。";
}

// The spare record exists from the start, so reading a field at recno 0 has a slot to read.
t_s_dm::t_s_dm() : records_(1) {}

// Up to 9 numbers leave fields 10 .. 13 free for work values; a tenth would occupy field 10. The
// separate storage is as long as records_, spare slot included, so one index serves both.
void t_s_dm::set_number_fields(int n) {
  number_fields_ = n;
  if (work_columns_apart()) work_.assign(records_.size(), {});
  else work_.clear();
}

void t_s_dm::resize_capacity(int n) {
  // Growth stops only when capacity exceeds n, because record n needs index n and slot 0 is taken:
  // n = 1000 at capacity 1000 gives 2000.
  if (n >= capacity_) {
    while (n >= capacity_) capacity_ += capacity_step;
  } else if (n < capacity_ - shrink_margin) {
    // Leaves 1001 .. 2000 free slots: the next append cannot grow it again and
    // the next drop cannot shrink it again.
    capacity_ = (n / capacity_step + 2) * capacity_step;
  }
  records_.resize(static_cast<std::size_t>(std::max(capacity_, 1)));
  if (work_columns_apart()) work_.resize(records_.size());
}

// The context's sink is looked up at each refusal, so one exchanged later is used without a new
// set_messages call. The default sink serves when either pointer is null.
void t_s_dm::refuse_field_write() {
  message_sink* sink = messages_ && *messages_ ? *messages_ : &default_message_sink();
  sink->show_message("现在不是修改状态，不能修改字段值");
}

void t_s_dm::first() {
  if (count_ == 0) {
    bof_ = eof_ = true;
    return;
  }
  // go_to clears both flags, so bof can only be set after it.
  go_to(1);
  bof_ = true;
  eof_ = false;
}

void t_s_dm::last() {
  if (count_ == 0) {
    bof_ = eof_ = true;
    return;
  }
  go_to(count_);
  eof_ = true;
  bof_ = false;
}

// The target is computed in 64 bits so that a huge n cannot overflow. At record 8 of 10, a move by
// 5 stops at 10, sets eof and returns 2; from record 3, a move by -5 stops at 1, sets bof and
// returns -2. Landing exactly on the first or last record sets no flag.
int t_s_dm::move_by(int n) {
  if (count_ == 0) {
    bof_ = eof_ = true;
    return 0;
  }
  bof_ = eof_ = false;
  const int old = recno_;
  const long long target = static_cast<long long>(recno_) + n;
  if (target <= 0) {
    recno_ = 1;
    bof_ = true;
    return 1 - old;
  }
  if (target > count_) {
    recno_ = count_;
    eof_ = true;
    return count_ - old;
  }
  recno_ = static_cast<int>(target);
  return n;
}

bool t_s_dm::locate() {
  if (state_ != state_key) return false;
  const int r = find_record(key_field_, key_value_);
  if (r == 0) return false;
  go_to(r);
  return true;
}

int t_s_dm::find_record(int field, std::int32_t value) const {
  // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
  if (static_cast<unsigned>(field) >= draw_record_fields) return 0;
  int lo = 1, hi = count_;
  while (hi >= lo) {
    const int mid = lo + (hi - lo) / 2;
    const std::int32_t v = records_[static_cast<std::size_t>(mid)][field];
    // Returns the first match the halving meets, not the lowest: among three records with equal
    // keys it is record 2.
    if (v == value) return mid;
    if (value < v) hi = mid - 1;
    else lo = mid + 1;
  }
  return 0;
}

// Unlike reset, this leaves the state alone and goes through set_count, which keeps room for
// further records.
void t_s_dm::drop_records() {
  set_count(0);
  recno_ = 0;
  bof_ = eof_ = true;
  if (work_columns_apart()) work_.assign(records_.size(), {});
}

bool t_s_dm::open() {
  // Cleared before anything can fail, so a failed open never carries the damage of an earlier
  // file.
  damage_ = {};
  if (!path_exists(file_name_)) {
    const draw_record def = new_file_record();
    try {
      // A failed write is not reported here; the check below decides by whether a file now exists.
      write_records(file_name_, &def, 1);
    } catch (const io_error&) {
    }
    if (!file_exists(file_name_)) {
      drop_records();
      return false;
    }
  }
  std::string bytes;
  try {
    bytes = read_whole_file(file_name_, draw_file_read_limit(draw_limit_));
  } catch (const file_too_large& e) {
    drop_records();
    unreadable_file_ = file_name_;
    // A size other than 0 later makes save choose the message about the size instead of the one
    // about permissions.
    unreadable_size_ = e.size();
    throw;
  } catch (const io_error&) {
    drop_records();
    unreadable_file_ = file_name_;
    unreadable_size_ = 0;
    throw;
  }
  if (unreadable_file_ == file_name_) unreadable_file_.clear();
  take_records(bytes);
  // Work values left from the previous records would otherwise show up beside the new ones.
  if (work_columns_apart()) work_.assign(records_.size(), {});
  go_to(count_);
  return true;
}

void t_s_dm::take_records(const std::string& bytes) {
  // 500 bytes give 2 whole records (408 bytes) and 92 cut bytes.
  const std::size_t whole = bytes.size() / sizeof(draw_record);
  // Going through 0 puts the cursor at 0 and lets a large earlier capacity shrink before the new
  // size is set.
  set_count(0);
  set_count(static_cast<int>(whole));
  if (whole > 0) std::memcpy(&records_[1], bytes.data(), whole * sizeof(draw_record));
  draw_file_damage d;
  d.file = file_name_;
  d.kind = draw_kind_;
  d.cut_bytes = bytes.size() % sizeof(draw_record);
  int kept = 0;
  for (int n = 1; n <= count_; ++n) {
    const draw_record& r = records_[static_cast<std::size_t>(n)];
    const bool sound = !checks_draws_ || !is_draw(r) || is_new_file_record(r) ||
                       (seven_digit_issue(r[0]) && numbers_in_range(r, draw_kind_));
    if (!sound) {
      if (d.records_left_out++ == 0) {
        d.first_left_out = n;
        // Copied now, because later records sliding down may overwrite this slot.
        d.first_record = r;
      }
      continue;
    }
    // Closes the gaps in place and in order: if record 3 of 5 is left out, 4 moves to 3 and 5 to
    // 4. kept never passes n, so no unread record is overwritten.
    if (++kept != n) records_[static_cast<std::size_t>(kept)] = r;
  }
  set_count(kept);
  d.draws_read = kept;
  if (d.damaged()) damage_ = std::move(d);
}

void t_s_dm::keep_damaged_original() {
  // Damage noted for another path says nothing about the file now named, so it triggers no copy.
  if (!damage_.damaged() || damage_.file != file_name_) return;
  keep_damaged_copy(file_name_, "开奖数据文件");
  // Reached only if the copy did not throw; after a failure the note stays and the next save tries
  // again.
  damage_ = {};
}

bool t_s_dm::save_refused() const {
  return !unreadable_file_.empty() && unreadable_file_ == file_name_ && path_exists(file_name_);
}

// The cursor keeps its record number, not its draw, so a caller that needs the same draw must look
// it up again by issue.
void t_s_dm::sort_by_issue() {
  auto first_rec = records_.begin() + 1;
  auto last_rec = first_rec + count_;
  auto by_issue = [](const draw_record& a, const draw_record& b) { return a[0] < b[0]; };
  if (std::is_sorted(first_rec, last_rec, by_issue)) return;
  // A stable sort of positions gives the order of a stable bubble sort; the
  // records, and their separate work columns, are then moved once.
  std::vector<int> order(static_cast<std::size_t>(count_));
  // Positions start at 1 to match the record numbers: issues 2009003, 2009001 give the order 2, 1.
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return records_[static_cast<std::size_t>(a)][0] < records_[static_cast<std::size_t>(b)][0]; });
  std::vector<draw_record> sorted(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = records_[static_cast<std::size_t>(order[i])];
  std::copy(sorted.begin(), sorted.end(), first_rec);
  if (work_columns_apart()) {
    std::vector<std::array<std::int32_t, 4>> w(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) w[i] = work_[static_cast<std::size_t>(order[i])];
    std::copy(w.begin(), w.end(), work_.begin() + 1);
  }
}

int t_s_dm::draws_to_save() const {
  int n = 0;
  for (int r = 1; r <= count_; ++r)
    if (is_draw(records_[static_cast<std::size_t>(r)])) ++n;
  return n;
}

void t_s_dm::save() {
  // Both refusals come before any change, so the records, their order, the marks and the state are
  // as they were when one is thrown.
  if (save_refused())
    throw io_error(unreadable_size_ > 0 ? oversized_draw_file_save_refusal(file_name_, unreadable_size_, draw_limit_)
                                        : draw_file_save_refusal(file_name_),
                   file_name_);
  // A file larger than the reader takes would leave the next start without
  // any draw: nothing is written.
  if (const int draws = draws_to_save(); draws > draw_limit_) throw io_error(too_many_draws_message(draws, draw_limit_), file_name_);
  // Past the refusal check, a mark on this path means that nothing stands there any more.
  if (unreadable_file_ == file_name_) unreadable_file_.clear();
  // Must come before the write, which replaces the only other source of the bytes that were not
  // loaded.
  keep_damaged_original();
  sort_by_issue();
  // Records 1 .. count follow the spare record; an empty store has only that
  // one, so the address is taken from the vector's start, never past its end.
  const draw_record* data = records_.data() + 1;
  auto in_memory_only = [](const draw_record& r) { return r[0] == forecast_issue || r[0] == test_issue; };
  // Without in-memory rows the records are written straight from the store, saving a second copy
  // of the history.
  if (std::none_of(data, data + count_, in_memory_only)) {
    write_records(file_name_, data, static_cast<std::size_t>(count_));
  } else {
    std::vector<draw_record> kept;
    kept.reserve(static_cast<std::size_t>(count_));
    std::copy_if(data, data + count_, std::back_inserter(kept), [&](const draw_record& r) { return !in_memory_only(r); });
    write_records(file_name_, kept);
  }
  state_ = state_browse;
}

void t_s_dm::delete_record(bool save_after) {
  // The check on recno_ keeps the spare record from being taken for data and shifted over.
  if (count_ == 0 || recno_ < 1) return;
  if (count_ == 1) {
    set_count(0);
    bof_ = eof_ = true;
  } else if (recno_ == count_) {
    set_count(count_ - 1);  // the cursor follows to the new last record
  } else {
    const auto at = records_.begin() + recno_;
    // With 5 records and the cursor on 3, records 4 and 5 move to 3 and 4; the cursor stays at 3,
    // now on the record that followed. Work columns must shift alike or they would belong to the
    // wrong draws.
    std::copy(at + 1, records_.begin() + count_ + 1, at);
    if (work_columns_apart()) {
      const auto w = work_.begin() + recno_;
      std::copy(w + 1, work_.begin() + count_ + 1, w);
    }
    set_count(count_ - 1);
  }
  if (save_after) save();
}

// Sets the fields directly because set_count(0) would keep a capacity of at least 1000. The damage
// and unreadable marks survive, so a save after it is still bound by them.
void t_s_dm::reset() {
  count_ = 0;
  recno_ = 0;
  capacity_ = 0;
  records_.resize(1);
  if (work_columns_apart()) work_.assign(1, {});
  bof_ = eof_ = true;
  state_ = state_browse;
}

void t_s_dm::clear(bool save_after) {
  // The store is emptied first, so it stays empty even if the save throws.
  reset();
  if (save_after) save();
}

}  // namespace tesmira
