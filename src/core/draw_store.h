#pragma once
// The draw store t_s_dm: every record of one draw-history file in memory, with a
// cursor, three states (edit, key, browse), bisection on the issue, append,
// delete and a whole, sorted, atomic rewrite of the file.
//
// Hot path: the combination filter appends a test row, writes its fields and
// drops it again once per combination, so field access, append and set_count
// are inline and allocate nothing once the capacity is reached.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/damaged_copy.h"
#include "core/kinds.h"

namespace tesmira {

class message_sink;

inline constexpr int draw_record_fields = 51;

// Fields 10 .. 13 double as work columns written in memory.
inline constexpr int test_column = 10;
inline constexpr int chart_column = 11;
inline constexpr int omission_column = 12;
inline constexpr int omission_change_column = 13;
inline constexpr int first_work_column = test_column;
inline constexpr int last_work_column = omission_change_column;

// Issues of the two in-memory rows; neither is ever written to a file.
inline constexpr std::int32_t forecast_issue = 9999999;
inline constexpr std::int32_t test_issue = 9999998;

// 51 signed 32-bit integers, little-endian, 204 bytes in memory and on disk.
struct draw_record {
  std::array<std::int32_t, draw_record_fields> f{};
  std::int32_t& operator[](int i) { return f[static_cast<std::size_t>(i)]; }
  std::int32_t operator[](int i) const { return f[static_cast<std::size_t>(i)]; }
};
static_assert(sizeof(draw_record) == 204, "a draw record is 204 bytes on disk");

// The largest history file read: a million draws, more than a daily draw
// makes in two thousand years. A save never writes more, so every file the
// program writes is one it reads again.
inline constexpr int draw_count_limit = 1'000'000;
inline constexpr std::uint64_t draw_file_limit = static_cast<std::uint64_t>(draw_count_limit) * sizeof(draw_record);
// The largest file read as a history of at most `draws` draws: their whole
// records and a last one cut short, which makes it a damaged history of
// those draws, not one too large to read.
constexpr std::uint64_t draw_file_read_limit(int draws) {
  return static_cast<std::uint64_t>(draws < 0 ? 0 : draws) * sizeof(draw_record) + (sizeof(draw_record) - 1);
}

enum store_state : std::uint8_t { state_edit = 0, state_key = 1, state_browse = 2 };

// app_dir + "database/basedata<k>.rec" and app_dir + "database/addition.rec".
std::string draw_file_path(const std::string& app_dir, int kind_index);
std::string scratch_draw_file_path(const std::string& app_dir);

// The message of a draw file that could not be read when opened (`why`: the
// reason the read failed), and that of a save refused over it: a file that
// could not be read, or (`size` above the limit of `limit` draws) one larger
// than the reader takes, which no permission mends.
std::string unreadable_draw_file_message(const std::string& path, const std::string& why);
std::string draw_file_save_refusal(const std::string& path);
std::string oversized_draw_file_save_refusal(const std::string& path, std::uint64_t size, int limit);
// "开奖数据文件最多只能保存1000000期开奖数据": the limit as every door names it.
std::string draw_limit_text(int limit);
// The refusal of a save of more draws than the file may hold.
std::string too_many_draws_message(int draws, int limit);

// An issue of seven digits, the form of every draw's issue (2009001).
inline bool seven_digit_issue(std::int32_t issue) { return issue >= 1000000 && issue <= 9999999; }
// The forecast and test rows are no draws.
inline bool is_draw(const draw_record& r) { return r[0] != forecast_issue && r[0] != test_issue; }
// Every main and special number of `r` within the ranges of `kind`.
bool numbers_in_range(const draw_record& r, const kind_values& kind);
// The one record the store writes into a history file it creates (2008001,
// 1 .. 10 in fields 1 .. 10, zeros after), and a test for it.
draw_record new_file_record();
bool is_new_file_record(const draw_record& r);
// "1..33，1..16": the ranges of a kind as the messages name them.
std::string kind_ranges_text(const kind_values& kind);

// What the open of a draw file left out: records that are no draw of the
// kind (an issue of other than seven digits, a number outside its range) and
// a last record cut short. The store holds the rest.
struct draw_file_damage {
  std::string file;
  kind_values kind;            // the kind the records were checked against
  int draws_read = 0;          // records the store took
  int records_left_out = 0;    // whole records left out
  int first_left_out = 0;      // the first of them, its place in the file (1 ..)
  draw_record first_record{};  // that record as the file holds it
  std::size_t cut_bytes = 0;   // bytes of a cut last record (0 .. 203)
  int file_records() const { return draws_read + records_left_out; }
  bool damaged() const { return records_left_out > 0 || cut_bytes > 0; }
};

// The box that names a damaged draw file: the file, how many draws were
// read, that the rest is damaged (the first record left out, a cut end) and
// the name its original will be kept under.
std::string damaged_draw_file_message(const draw_file_damage& d);

class t_s_dm {
 public:
  t_s_dm();

  // The store shows its one message through whatever sink the context holds.
  void set_messages(message_sink* const* sink) { messages_ = sink; }

  // --- the work-column split -------------------------------------------------
  // m + s of the kind whose draws the store holds (make_kind_current sets it on
  // the four stores of the context; 7 until then). With at most 9 number fields
  // the work columns ARE record fields 10 .. 13, exactly as on disk. With more,
  // fields 10 .. 13 hold numbers, and the work columns live in separate
  // per-record storage that is never written to a file, so that writing a work
  // column never changes a drawn number. Changing the value, and every open,
  // reset and clear, zeroes that separate storage.
  void set_number_fields(int n);
  int number_fields() const { return number_fields_; }
  // The kind whose draws the file holds: open leaves out the records it
  // cannot have (make_kind_current sets it on the draw store alone; a store
  // without one takes every whole record).
  void set_draw_kind(const kind_values& kind) {
    draw_kind_ = kind;
    checks_draws_ = true;
  }
  bool work_columns_apart() const { return number_fields_ > 9; }

  // --- file ------------------------------------------------------------------
  const std::string& file_name() const { return file_name_; }
  void set_file_name(const std::string& path) { file_name_ = path; }
  // Loads the file's whole 204-byte records. With a draw kind set, a record
  // that is no draw of it (an issue other than seven digits, a number out of
  // range; the forecast and test rows and the new-file record pass) is left
  // out, the others are kept in their order. What was left out, and a last
  // record cut short, are told by damage(), and the file is marked damaged
  // (see save). A missing file is first created holding one default record
  // (2008001, 1 .. 10 in fields 1 .. 10, zeros after). The cursor ends on the
  // last record; the state is unchanged.
  // An open that fails leaves the store empty, never holding the draws of the
  // file opened before: false when the missing file cannot be created;
  // io_error when something stands at the path that cannot be read (a file
  // without read permission, a folder), which also marks that file as
  // unreadable (see save).
  bool open();
  // Stable sort by issue, then a whole rewrite through a temporary file and a
  // rename; forecast and test rows stay in memory but are not written. A
  // failed write raises io_error and leaves the old file as it was (the records
  // in memory are sorted all the same). On success the state becomes browse.
  // A file marked unreadable holds draws the store never saw: while it is
  // still there, saving over it is refused with io_error
  // (draw_file_save_refusal) and nothing changes. Once it has been moved away
  // the mark lifts; a later successful open of it lifts it too.
  // A file marked damaged is first copied whole to damaged_copy_name (an
  // io_error there saves nothing); the mark then lifts.
  void save();
  // What the last open left out; damaged() false once the damaged file was
  // kept aside by a save, or after an open of a sound file.
  const draw_file_damage& damage() const { return damage_; }
  // The file marked by the last failed open ("" when none).
  const std::string& unreadable_file() const { return unreadable_file_; }
  // True when save would be refused.
  bool save_refused() const;

  // --- the size of the history ----------------------------------------------
  // The most draws the file may hold: what open reads (draw_count_limit; tests set
  // a smaller one). A save of more is refused with io_error
  // (too_many_draws_message) and writes nothing; the doors that add draws
  // ask room_for_draws first and say so themselves.
  int draw_limit() const { return draw_limit_; }
  void set_draw_limit(int n) { draw_limit_ = n < 0 ? 0 : n; }
  // The records a save writes (the forecast and test rows stay in memory).
  int draws_to_save() const;
  int room_for_draws() const { return draws_to_save() >= draw_limit_ ? 0 : draw_limit_ - draws_to_save(); }
  // Notification of the draw-data dialogs after a save; does nothing.
  void on_store_changed() {}

  // --- counts and cursor -----------------------------------------------------
  int count() const { return count_; }
  bool is_empty() const { return count_ == 0; }
  int capacity() const { return capacity_; }
  // Sets the number of records in memory (no file write). The capacity grows in
  // steps of 1000 while n >= capacity, and shrinks only when n falls more than
  // 2000 below it, so a row appended and dropped at any count never
  // reallocates. Records gained keep whatever their slots held. A negative n
  // counts as 0.
  void set_count(int n) {
    if (n < 0) n = 0;
    if (n >= capacity_ || n < capacity_ - shrink_margin) resize_capacity(n);
    if (n < recno_) recno_ = n;
    count_ = n;
  }
  int recno() const { return recno_; }
  bool bof() const { return bof_; }
  bool eof() const { return eof_; }
  void go_to(int n) {
    if (n >= 1 && n <= count_) {
      recno_ = n;
      bof_ = false;
      eof_ = false;
    }
  }
  // On an empty store first, last and move_by leave recno 0 and set both flags,
  // so neither walk idiom visits a record.
  void first();
  void last();
  void next() {
    if (recno_ < count_) go_to(recno_ + 1); else eof_ = true;
    bof_ = false;
  }
  void prior() {
    if (recno_ >= 2) go_to(recno_ - 1); else bof_ = true;
    eof_ = false;
  }
  // Moves the cursor by n, stopping at either end (which sets bof or eof);
  // returns the number of records actually moved (signed).
  int move_by(int n);

  // --- fields ----------------------------------------------------------------
  // Field i (0 .. 50) of the current record (the spare record 0 when recno is
  // 0). An index outside 0 .. 50 reads 0.
  std::int32_t field(int i) const {
    return static_cast<unsigned>(i) < draw_record_fields ? records_[static_cast<std::size_t>(recno_)][i] : 0;
  }
  // By state: edit writes field i of the current record; key records i and v as
  // key field and key value; browse refuses with a message and changes nothing.
  // An index outside 0 .. 50 writes nothing. Fields 10 .. 13 beyond the
  // kind's numbers are the work columns: writing one here throws
  // std::logic_error (set_work_field writes them), so a writer meant for a
  // work column can never overwrite a drawn number of a kind with more.
  void set_field(int i, std::int32_t v) {
    if (state_ == state_edit) {
      if (i >= first_work_column && i <= last_work_column && i > number_fields_)
        throw std::logic_error("t_s_dm::set_field: field " + std::to_string(i) + " is a work column (set_work_field)");
      if (static_cast<unsigned>(i) < draw_record_fields) records_[static_cast<std::size_t>(recno_)][i] = v;
    } else if (state_ == state_key) {
      key_field_ = i;
      key_value_ = v;
    } else {
      refuse_field_write();
    }
  }
  // Work column col (10 .. 13) of the current record: the record field itself
  // while the work columns are not apart, else the separate storage. Any other
  // col reads 0.
  std::int32_t work_field(int col) const { return work_at(recno_, col); }
  // Like set_field, but an edit writes the work column (never a number field).
  void set_work_field(int col, std::int32_t v) {
    if (state_ == state_edit) {
      if (col >= first_work_column && col <= last_work_column) work_ref(recno_, col) = v;
    } else {
      set_field(col, v);
    }
  }

  // Raw access for hot loops: record n (0 = the spare record, 1 .. count the
  // data); no state check, no bounds check beyond the caller's n <= count.
  draw_record& record(int n) { return records_[static_cast<std::size_t>(n)]; }
  const draw_record& record(int n) const { return records_[static_cast<std::size_t>(n)]; }
  // Work column col (10 .. 13) of record n, raw (no state check).
  std::int32_t work_at(int n, int col) const {
    if (col < first_work_column || col > last_work_column) return 0;
    return work_columns_apart() ? work_[static_cast<std::size_t>(n)][static_cast<std::size_t>(col - first_work_column)]
                                : records_[static_cast<std::size_t>(n)][col];
  }
  std::int32_t& work_ref(int n, int col) {
    return work_columns_apart() ? work_[static_cast<std::size_t>(n)][static_cast<std::size_t>(col - first_work_column)]
                                : records_[static_cast<std::size_t>(n)][col];
  }

  // --- states ----------------------------------------------------------------
  store_state state() const { return state_; }
  void edit() { state_ = state_edit; }
  void set_key() { state_ = state_key; }
  int key_field() const { return key_field_; }
  std::int32_t key_value() const { return key_value_; }
  // Bisection for the key value over records 1 .. count (which must be in
  // ascending order of the key field). Found: the cursor goes there, both flags
  // false, true. Not found, or not in the key state: nothing moves, false. The
  // state stays as it was.
  bool locate();
  // The record whose field `field` holds `value`, by the same bisection as
  // locate (so the same one among equal keys), 0 when none; the cursor and
  // the state do not move.
  int find_record(int field, std::int32_t value) const;
  // The lookup of a draw by its issue in one call: set_key, key field 0 with
  // value `issue`, locate. Leaves the key state, as those three calls do.
  bool locate_issue(std::int32_t issue) {
    state_ = state_key;
    key_field_ = 0;
    key_value_ = issue;
    return locate();
  }

  // Where the cursor stands: record number, the two flags and the state.
  struct cursor_position {
    int recno = 0;
    bool bof = true;
    bool eof = true;
    store_state state = state_browse;
  };
  cursor_position cursor() const { return {recno_, bof_, eof_, state_}; }
  // Puts the cursor back; a record number beyond the records still held (rows
  // dropped meanwhile) goes to the last one.
  void restore(const cursor_position& c) {
    recno_ = c.recno > count_ ? count_ : c.recno < 0 ? 0 : c.recno;
    bof_ = c.bof;
    eof_ = c.eof;
    state_ = c.state;
  }

  // --- changes ---------------------------------------------------------------
  // count + 1, the cursor on the new last record, state edit, both flags false.
  void append() {
    set_count(count_ + 1);
    recno_ = count_;
    state_ = state_edit;
    bof_ = false;
    eof_ = false;
  }
  // Removes the current record (nothing on an empty store); save true then saves.
  void delete_record(bool save);
  // Empties the store in memory (the file is untouched): count 0, recno 0,
  // capacity 0, both flags true, browse.
  void reset();
  // reset; save true then rewrites the file empty.
  void clear(bool save);

 private:
  static constexpr int capacity_step = 1000;
  static constexpr int shrink_margin = 2000;

  void resize_capacity(int n);
  void drop_records();
  void refuse_field_write();
  void sort_by_issue();
  void take_records(const std::string& bytes);
  void keep_damaged_original();

  // records_[0] is the spare record; records 1 .. count are the data. Its size
  // is max(capacity, 1), and count < capacity once anything was added.
  std::vector<draw_record> records_;
  // Work columns 10 .. 13 per record, used only while work_columns_apart().
  std::vector<std::array<std::int32_t, 4>> work_;
  std::string file_name_;
  std::string unreadable_file_;
  // Bytes of the file marked unreadable when it was refused for its size, 0
  // when it could not be read at all.
  std::uint64_t unreadable_size_ = 0;
  draw_file_damage damage_;
  kind_values draw_kind_;
  bool checks_draws_ = false;
  message_sink* const* messages_ = nullptr;
  int count_ = 0;
  int recno_ = 0;
  int capacity_ = 0;
  int key_field_ = 0;
  std::int32_t key_value_ = 0;
  int number_fields_ = 7;
  int draw_limit_ = draw_count_limit;
  store_state state_ = state_browse;
  bool bof_ = true;
  bool eof_ = true;
};

// The record of the draw of an issue, 0 when the store has none: a lookup
// that leaves the cursor and the state where they are.
inline int record_with_issue(const t_s_dm& store, std::int32_t issue) { return store.find_record(0, issue); }

// Keeps the cursor of a store where it stood: whatever a walk over earlier
// draws does with it, and however it leaves (a return, an exception), the
// record number, the flags and the state are put back.
class cursor_guard {
 public:
  explicit cursor_guard(t_s_dm& store) : store_(store), saved_(store.cursor()) {}
  ~cursor_guard() {
    if (armed_) store_.restore(saved_);
  }
  // The work ended where the cursor belongs (a walk that finds its draw again
  // by issue, in the key state of that lookup): only an exception restores it.
  void release() { armed_ = false; }
  cursor_guard(const cursor_guard&) = delete;
  cursor_guard& operator=(const cursor_guard&) = delete;

 private:
  t_s_dm& store_;
  t_s_dm::cursor_position saved_;
  bool armed_ = true;
};

}  // namespace tesmira
