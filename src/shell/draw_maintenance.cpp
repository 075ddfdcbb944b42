#include "shell/draw_maintenance.h"

#include <algorithm>
#include <unordered_map>

#include "core/app_context.h"
#include "core/kinds.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "shell/draw_text_file.h"

namespace tesmira {

namespace {

const std::string& main_group(const app_context& ctx) { return ctx.kind_table[ctx.kind.index].main_group_name; }
const std::string& special_group(const app_context& ctx) {
  return ctx.kind_table[ctx.kind.index].special_group_name;
}

// The whole history, to put back when a save fails.
class store_snapshot {
 public:
  explicit store_snapshot(const t_s_dm& s) : recno_(s.recno()) {
    records_.reserve(static_cast<std::size_t>(s.count()));
    for (int n = 1; n <= s.count(); ++n) records_.push_back(s.record(n));
  }
  void restore(t_s_dm& s) const {
    s.reset();
    for (const draw_record& r : records_) {
      s.append();
      s.record(s.count()) = r;
    }
    s.go_to(recno_);
  }

 private:
  std::vector<draw_record> records_;
  int recno_;
};

void save_or_roll_back(t_s_dm& s, const store_snapshot& before) {
  try {
    s.save();
  } catch (...) {
    before.restore(s);
    throw;
  }
}

// Record number holding `issue`, other than `except`; 0 when none. A plain
// scan: it must hold even where the rows are not (yet) in issue order.
int find_issue(const t_s_dm& s, std::int32_t issue, int except = 0) {
  for (int n = 1; n <= s.count(); ++n)
    if (n != except && s.record(n)[0] == issue) return n;
  return 0;
}

// A new last record with every field 0: a record slot may still hold an
// earlier record's values, and nothing of those may leak into a new draw.
void append_blank(t_s_dm& s) {
  s.append();
  s.record(s.count()) = draw_record{};
}

bool is_draw_row(std::int32_t issue) { return issue != forecast_issue && issue != test_issue; }

// Main numbers that stand twice in one draw, ascending, or "" when none. A
// 乐透型 kind draws each number once; a 数字型 kind draws digits, which may repeat.
std::string repeated_main_message(const app_context& ctx, const std::int32_t* mains, int count) {
  if (ctx.kind_table[ctx.kind.index].kind_type == 0) return {};
  std::set<std::int32_t> seen, twice;
  for (int i = 0; i < count; ++i)
    if (!seen.insert(mains[i]).second) twice.insert(mains[i]);
  if (twice.empty()) return {};
  std::string list;
  for (std::int32_t n : twice) list += (list.empty() ? "" : "、") + num_two_digits(n);
  return main_group(ctx) + list + "在一期中重复出现";
}

struct checked_draw {
  std::int32_t issue = 0;
  std::vector<std::int32_t> numbers;  // main then special
};

// Steps 1 .. 3 of 添加 and 修改 plus the range check; the refusal in `message`.
bool check_entry(const app_context& ctx, const draw_entry_texts& t, checked_draw& out, std::string& message) {
  const std::string issue = trim_blanks(t.issue);
  if (const std::string m = issue_error(issue); !m.empty()) {
    message = m;
    return false;
  }
  if (ctx.kind.has_special && t.special.find_first_of("0123456789") == std::string::npos) {
    message = special_missing_message(ctx);
    return false;
  }
  // Every number is converted before anything is judged, so a bad text ends
  // the operation with the conversion error and nothing else.
  const std::int32_t issue_value = to_int(issue, "期数");
  std::vector<std::int32_t> numbers = field_numbers(t.main, ctx.kind.main_count, main_group(ctx));
  if (ctx.kind.special_count > 0) {
    const std::vector<std::int32_t> sp = field_numbers(t.special, ctx.kind.special_count, special_group(ctx));
    numbers.insert(numbers.end(), sp.begin(), sp.end());
  }
  draw_verdict v = check_draw(ctx, issue_value, numbers.data(), static_cast<int>(numbers.size()));
  if (!v.sound()) {
    message = std::move(v.message);
    return false;
  }
  out.issue = issue_value;
  out.numbers = std::move(numbers);
  return true;
}

void write_draw(t_s_dm& s, const checked_draw& d) {
  s.set_field(0, d.issue);
  for (std::size_t i = 0; i < d.numbers.size(); ++i) s.set_field(static_cast<int>(i) + 1, d.numbers[i]);
}

std::string two_digits_joined(const app_context& ctx, int record_no, int first, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i) out += '-';
    out += num_two_digits(ctx.draw_store.record(record_no)[first + i]);
  }
  return out;
}

}  // namespace

std::string draw_issue_refusal(std::int32_t issue) {
  // The two rows the pages keep in memory only: a draw stored under their
  // issues would be taken for them, and dropped by the next save.
  if (issue == forecast_issue) return "期号9999999留作预测行，不能作为开奖期号";
  if (issue == test_issue) return "期号9999998留作测试行，不能作为开奖期号";
  if (!seven_digit_issue(issue)) return "期号" + std::to_string(issue) + "不是七位数，期数必须是七位比如2009001";
  return {};
}

draw_verdict check_draw(const app_context& ctx, std::int32_t issue, const std::int32_t* numbers, int n) {
  draw_verdict v;
  const int mains = std::min(n, ctx.kind.main_count);
  if (v.message = draw_issue_refusal(issue); !v.message.empty()) {
    v.fault = draw_fault::issue;
    return v;
  }
  v.message = out_of_range_message({numbers, numbers + mains}, ctx.kind.main_min, ctx.kind.main_max);
  if (v.message.empty() && n > mains)
    v.message = out_of_range_message({numbers + mains, numbers + n}, ctx.kind.special_min, ctx.kind.special_max);
  if (!v.message.empty()) {
    v.fault = draw_fault::range;
    return v;
  }
  if (v.message = repeated_main_message(ctx, numbers, mains); !v.message.empty()) v.fault = draw_fault::repeat;
  return v;
}

std::string draw_numbers_text(const app_context& ctx, const std::int32_t* numbers, int n) {
  std::string out = main_group(ctx);
  for (int i = 0; i < n; ++i) {
    if (i == ctx.kind.main_count) out += " " + special_group(ctx);
    else if (i) out += '-';
    out += num_two_digits(numbers[i]);
  }
  return out;
}

std::string history_full_message(const t_s_dm& store) {
  return "数据库中已经有" + std::to_string(store.draws_to_save()) + "期开奖数据，" + draw_limit_text(store.draw_limit()) +
         "，不能再添加";
}

std::string entry_mask(int count) { return count > 0 ? number_mask(count) : ";1;_"; }

std::string import_special_question(const app_context& ctx) { return "是否有" + special_group(ctx) + "?"; }
std::string export_special_question(const app_context& ctx) { return "是否有" + special_group(ctx) + "？"; }
std::string special_missing_message(const app_context& ctx) { return "请输入" + special_group(ctx); }
std::string pad_incomplete_message(const app_context& ctx) {
  return "本彩票中，添加的开奖数据不能少于" + std::to_string(ctx.kind.main_count + ctx.kind.special_count) + "个";
}

// --- entry ---------------------------------------------------------------------

entry_outcome add_draw(app_context& ctx, const draw_entry_texts& texts) {
  entry_outcome out;
  checked_draw d;
  if (!check_entry(ctx, texts, d, out.message)) return out;
  t_s_dm& s = ctx.draw_store;
  // A refused draw stays in the edits, nothing of it taken: the user mends
  // the issue (or the numbers) instead of typing the draw again.
  if (find_issue(s, d.issue)) {
    out.message = issue_exists_message;
    return out;
  }
  if (s.room_for_draws() == 0) {
    out.message = history_full_message(s);
    return out;
  }
  out.clear_edits = true;
  const store_snapshot before(s);
  append_blank(s);
  write_draw(s, d);
  save_or_roll_back(s, before);
  s.on_store_changed();
  out.saved = true;
  return out;
}

draw_entry_texts draw_texts_of(const app_context& ctx, int record_no) {
  draw_entry_texts t;
  if (record_no < 1 || record_no > ctx.draw_store.count()) return t;
  t.issue = std::to_string(ctx.draw_store.record(record_no)[0]);
  t.main = two_digits_joined(ctx, record_no, 1, ctx.kind.main_count);
  t.special = two_digits_joined(ctx, record_no, 1 + ctx.kind.main_count, ctx.kind.special_count);
  return t;
}

entry_outcome modify_draw(app_context& ctx, int record_no, const draw_entry_texts& texts) {
  entry_outcome out;
  t_s_dm& s = ctx.draw_store;
  if (record_no < 1 || record_no > s.count()) {
    out.message = modify_no_row_message;
    return out;
  }
  checked_draw d;
  if (!check_entry(ctx, texts, d, out.message)) return out;
  // Two draws with one issue would make every lookup by issue ambiguous.
  if (d.issue != s.record(record_no)[0] && find_issue(s, d.issue, record_no)) {
    out.message = issue_exists_message;
    return out;
  }
  const store_snapshot before(s);
  s.go_to(record_no);
  s.edit();
  write_draw(s, d);
  save_or_roll_back(s, before);
  s.on_store_changed();
  out.saved = true;
  out.clear_edits = true;
  return out;
}

void delete_draw(app_context& ctx, int record_no) {
  t_s_dm& s = ctx.draw_store;
  if (record_no < 1 || record_no > s.count()) return;
  const store_snapshot before(s);
  s.go_to(record_no);
  s.delete_record(false);
  save_or_roll_back(s, before);
}

void clear_draws(app_context& ctx) {
  t_s_dm& s = ctx.draw_store;
  const store_snapshot before(s);
  s.clear(false);
  save_or_roll_back(s, before);
}

// --- the text file ---------------------------------------------------------------

std::string text_numbers_refusal(const app_context& ctx, bool with_special) {
  const int n = with_special ? ctx.kind.main_count + ctx.kind.special_count : ctx.kind.main_count;
  if (n <= max_text_numbers) return {};
  std::string counts = main_group(ctx) + std::to_string(ctx.kind.main_count) + "个";
  if (with_special) counts += "、" + special_group(ctx) + std::to_string(ctx.kind.special_count) + "个";
  return "每期最多只能有" + std::to_string(max_text_numbers) + "个号码，本彩票每期有" + std::to_string(n) + "个号码（" +
         counts + "），不能导入";
}

namespace {

std::string line_text(int line) { return "第" + std::to_string(line) + "行："; }

// "第1行：期号2010001后只有5个号码，每期应有7个": the record is named by the
// line it starts on, whatever line its missing numbers were looked for on.
std::string short_record_text(const text_draw& d, int n) {
  return line_text(d.issue_line) + "期号" + std::to_string(d.issue) + "后只有" +
         std::to_string(numbers_on_issue_line(d, n)) + "个号码，每期应有" + std::to_string(n) + "个";
}

// The refusal of a faulty record; `fault` stood on `fault_line` (0: past the
// end of the file). A record that ran short is named by its own line. A fault
// on that line follows; one found on a later line is the short line's doing
// (what it took from there was never meant as its numbers, most often the
// next draw's issue), so the short line is named alone.
std::string record_refusal(const text_draw& d, int n, int fault_line, const std::string& fault) {
  if (!runs_short(d, n)) return line_text(fault_line ? fault_line : d.issue_line) + fault;
  const std::string head = short_record_text(d, n);
  if (fault_line == 0) return head + "，文件已经结束";
  return fault_line == d.issue_line ? head + "；" + fault : head;
}

// The line on which a record's repeated main number stands the second time
// (its issue line when the repeat lies on that line alone).
int repeat_line(const app_context& ctx, const text_draw& d, int mains) {
  std::vector<std::int32_t> own;
  for (int i = 0; i < mains; ++i)
    if (d.number_lines[static_cast<std::size_t>(i)] == d.issue_line) own.push_back(d.numbers[static_cast<std::size_t>(i)]);
  if (!repeated_main_message(ctx, own.data(), static_cast<int>(own.size())).empty()) return d.issue_line;
  return d.number_lines[static_cast<std::size_t>(mains - 1)];
}

// A skipped line whose numbers differ from those kept for its issue: "第3行：
// 期号2026096<where>，号码为<kept>，此行为<its own>，保留了<kept_from>的号码".
void note_conflict(import_outcome& out, const app_context& ctx, const text_draw& d, int n, const std::string& where,
                   const std::int32_t* kept, const std::string& kept_from) {
  const std::int32_t* mine = d.numbers.data();
  if (std::equal(mine, mine + n, kept)) return;
  out.conflicts.push_back(line_text(d.issue_line) + "期号" + std::to_string(d.issue) + where + "，号码为" +
                          draw_numbers_text(ctx, kept, n) + "，此行为" + draw_numbers_text(ctx, mine, n) + "，保留了" +
                          kept_from + "的号码");
}

}  // namespace

draw_text_check check_draw_text(const app_context& ctx, std::string_view bytes, bool with_special) {
  draw_text_check out;
  const int n = with_special ? ctx.kind.main_count + ctx.kind.special_count : ctx.kind.main_count;
  out.numbers = n;
  if (std::string refusal = text_numbers_refusal(ctx, with_special); !refusal.empty()) {
    out.refusal = std::move(refusal);
    return out;
  }
  draw_text_parse parsed = parse_draw_text(bytes, n);
  if (parsed.error) {
    const std::string fault = "'" + parsed.error->token + "' 不是有效的整数值";
    // A word where a short record looked for its missing numbers is named by
    // the short line alone, as any fault found past it (record_refusal).
    if (parsed.error->record && parsed.error->record->issue_line != parsed.error->line)
      out.refusal = short_record_text(*parsed.error->record, n);
    else
      out.refusal = line_text(parsed.error->line) + fault;
    return out;
  }
  for (const text_draw& d : parsed.draws) {
    const int mains = std::min(n, ctx.kind.main_count);
    // Whole file or nothing: a record that could not be entered by hand
    // refuses the file, naming its line.
    const draw_verdict verdict = check_draw(ctx, d.issue, d.numbers.data(), n);
    if (verdict.fault == draw_fault::issue) {
      out.refusal = line_text(d.issue_line) + verdict.message;
      return out;
    }
    // Numbers read past the end are none the file gave, whatever they read as
    // (0 is a digit of a 数字型 kind).
    if (d.number_lines[static_cast<std::size_t>(n - 1)] == 0) {
      out.refusal = record_refusal(d, n, 0, {});
      return out;
    }
    if (verdict.sound()) continue;
    if (verdict.fault == draw_fault::repeat) {
      out.refusal = record_refusal(d, n, repeat_line(ctx, d, mains), verdict.message);
      return out;
    }
    const std::string& bad = verdict.message;
    // The line of the first number outside its range.
    int line = d.issue_line;
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const bool main = i < ctx.kind.main_count;
      const std::int32_t v = d.numbers[k];
      if (v < (main ? ctx.kind.main_min : ctx.kind.special_min) || v > (main ? ctx.kind.main_max : ctx.kind.special_max)) {
        line = d.number_lines[k];
        break;
      }
    }
    out.refusal = record_refusal(d, n, line, bad);
    return out;
  }
  out.draws = std::move(parsed.draws);
  return out;
}

import_outcome import_draw_text(app_context& ctx, std::string_view bytes, import_mode mode, bool with_special) {
  import_outcome out;
  out.mode = mode;
  const std::string unchanged = "，数据库未作改动";
  draw_text_check checked = check_draw_text(ctx, bytes, with_special);
  if (!checked.refusal.empty()) {
    out.message = "导入文件" + checked.refusal + unchanged;
    return out;
  }
  const int n = checked.numbers;
  const std::vector<text_draw>& draws = checked.draws;
  if (mode == import_mode::overwrite && draws.empty()) {
    // Replacing the history by nothing is never what a user importing a file meant.
    out.message = "导入文件中没有开奖数据" + unchanged;
    return out;
  }

  t_s_dm& s = ctx.draw_store;
  // Where each issue already stands: a record of the history (追加导入), or
  // a draw earlier in the file. The first one holds; a later one with other
  // numbers is named, as the user may have meant it to correct the first.
  std::unordered_map<std::int32_t, int> in_history;
  if (mode == import_mode::append)
    for (int r = s.count(); r >= 1; --r) in_history[s.record(r)[0]] = r;
  std::unordered_map<std::int32_t, const text_draw*> in_file;
  std::vector<const text_draw*> taken;
  for (const text_draw& d : draws) {
    if (const auto h = in_history.find(d.issue); h != in_history.end()) {
      ++out.skipped;
      note_conflict(out, ctx, d, n, "已在数据库中", &s.record(h->second).f[1], "数据库中");
      continue;
    }
    if (const auto [f, fresh] = in_file.emplace(d.issue, &d); !fresh) {
      ++out.repeated;
      const text_draw& first = *f->second;
      const std::string line = "第" + std::to_string(first.issue_line) + "行";
      note_conflict(out, ctx, d, n, "在" + line + "已经出现", first.numbers.data(), line);
      continue;
    }
    taken.push_back(&d);
  }

  // Whole file or nothing here too: a user who imports a file means all of it.
  const int kept = mode == import_mode::overwrite ? 0 : s.draws_to_save();
  if (static_cast<long long>(kept) + static_cast<long long>(taken.size()) > s.draw_limit()) {
    out = {};
    out.message = "导入文件中有" + std::to_string(taken.size()) + "期开奖数据可以导入，导入后数据库将有" +
                  std::to_string(static_cast<long long>(kept) + static_cast<long long>(taken.size())) + "期，" +
                  draw_limit_text(s.draw_limit()) + unchanged;
    return out;
  }
  const store_snapshot before(s);
  if (mode == import_mode::overwrite) s.clear(false);
  for (const text_draw* d : taken) {
    append_blank(s);
    s.set_field(0, d->issue);
    for (int i = 0; i < n; ++i) s.set_field(i + 1, d->numbers[static_cast<std::size_t>(i)]);
    for (int i = n; i < ctx.kind.main_count + ctx.kind.special_count; ++i) s.set_field(i + 1, 1);
    ++out.added;
  }
  save_or_roll_back(s, before);
  out.saved = true;
  out.mode = mode;
  out.report = import_report(out);
  return out;
}

std::string import_report(const import_outcome& r) {
  std::string out = "导入了" + std::to_string(r.added) + "期开奖数据";
  if (r.mode == import_mode::append && (r.skipped > 0 || r.repeated == 0))
    out += "，" + std::to_string(r.skipped) + "期已经存在而未导入";
  // An issue the file gives twice was never in the history: told apart.
  if (r.repeated > 0) out += "，" + std::to_string(r.repeated) + "期在导入文件中重复出现，只取了第一次";
  if (r.conflicts.empty()) return out;
  out += "，其中" + std::to_string(r.conflicts.size()) + "期的号码与已有的不同：";
  // A box holds a few dozen lines; the count above tells what is not listed.
  constexpr std::size_t listed = 20;
  for (std::size_t i = 0; i < r.conflicts.size() && i < listed; ++i) out += "\n" + r.conflicts[i];
  if (r.conflicts.size() > listed) out += "\n……另有" + std::to_string(r.conflicts.size() - listed) + "期未列出";
  return out;
}

import_outcome import_draw_file(app_context& ctx, const std::string& path, import_mode mode, bool with_special) {
  // Refused before the file is read: no file can be imported on such a kind.
  if (std::string refusal = text_numbers_refusal(ctx, with_special); !refusal.empty()) {
    import_outcome out;
    out.message = "导入文件" + refusal + "，数据库未作改动";
    return out;
  }
  return import_draw_text(ctx, read_whole_file(path, text_file_limit), mode, with_special);
}

std::string export_draw_text(const app_context& ctx, bool with_special) {
  const int n = with_special ? ctx.kind.main_count + ctx.kind.special_count : ctx.kind.main_count;
  const t_s_dm& s = ctx.draw_store;
  std::string out;
  out.reserve(static_cast<std::size_t>(s.count()) * (10 + 3 * static_cast<std::size_t>(n)));
  for (int r = 1; r <= s.count(); ++r) {
    const draw_record& rec = s.record(r);
    if (!is_draw_row(rec[0])) continue;
    out += draw_text_line(rec[0], &rec.f[1], n);
    out += "\r\n";
  }
  return out;
}

std::string export_draw_file(const app_context& ctx, const std::string& chosen, bool with_special) {
  const std::string name = name_with_extension(chosen, ".txt");
  write_file_atomically(name, export_draw_text(ctx, with_special));
  return name;
}

// --- the grid and the issue picker -------------------------------------------------

int grid_col_count(const app_context& ctx) { return ctx.kind.main_count + ctx.kind.special_count + 1; }

std::string grid_heading(const app_context& ctx, int col) {
  if (col == 0) return "期数";
  if (col <= ctx.kind.main_count) return main_group(ctx) + std::to_string(col);
  if (ctx.kind.special_count == 1) return special_group(ctx);
  return special_group(ctx) + std::to_string(col - ctx.kind.main_count);
}

std::string grid_cell_text(const app_context& ctx, int record_no, int col) {
  const std::int32_t v = ctx.draw_store.record(record_no)[col];
  if (col == 0) return v == forecast_issue ? forecast_row_text : std::to_string(v);
  return num_two_digits(v);
}

std::vector<std::string> picker_issues(const app_context& ctx) {
  std::vector<std::string> out;
  const t_s_dm& s = ctx.draw_store;
  for (int r = 1; r <= s.count(); ++r)
    if (is_draw_row(s.record(r)[0])) out.push_back(std::to_string(s.record(r)[0]));
  return out;
}

// --- the graphical entry -----------------------------------------------------------

graphical_entry::graphical_entry(const app_context& ctx)
    : main_count_(ctx.kind.main_count),
      main_min_(ctx.kind.main_min),
      main_max_(ctx.kind.main_max),
      special_count_(ctx.kind.special_count),
      special_min_(ctx.kind.special_min),
      special_max_(ctx.kind.special_max) {
  pad_low_ = special_count_ > 0 ? std::min(main_min_, special_min_) : main_min_;
  pad_high_ = special_count_ > 0 ? std::max(main_max_, special_max_) : main_max_;
  if (pad_high_ < pad_low_) pad_high_ = pad_low_;
}

void graphical_entry::reset() {
  next_slot_ = 1;
  main_.clear();
  special_.clear();
}

bool graphical_entry::can_choose(int d) const {
  if (full()) return false;
  if (!choosing_special()) return d >= main_min_ && d <= main_max_ && !main_.count(d);
  return d >= special_min_ && d <= special_max_ && !special_.count(d);
}

bool graphical_entry::chosen_now(int d) const {
  const bool special_group = special_count_ > 0 && choosing_special();
  return special_group ? special_.count(d) > 0 : main_.count(d) > 0;
}

bool graphical_entry::click(int d) {
  if (!can_choose(d)) return false;
  if (!choosing_special()) {
    main_.insert(d);
    next_slot_ = 1 + static_cast<int>(main_.size());
  } else {
    special_.insert(d);
    next_slot_ = main_count_ + 1 + static_cast<int>(special_.size());
  }
  return true;
}

std::vector<int> graphical_entry::slot_values() const {
  std::vector<int> out(main_.begin(), main_.end());
  out.insert(out.end(), special_.begin(), special_.end());
  return out;
}

std::string graphical_entry::slot_text(int slot) const {
  const std::vector<int> v = slot_values();
  return slot >= 1 && slot <= static_cast<int>(v.size()) ? num_two_digits(v[static_cast<std::size_t>(slot - 1)]) : "";
}

entry_outcome add_pad_draw(app_context& ctx, const std::string& issue_text, const graphical_entry& entry) {
  entry_outcome out;
  const std::string issue = trim_blanks(issue_text);
  if (issue.size() != 7) {
    out.message = issue_length_message;
    return out;
  }
  if (!entry.full()) {
    out.message = pad_incomplete_message(ctx);
    return out;
  }
  const std::int32_t issue_value = to_int(issue, "期数");
  const std::vector<int> values = entry.slot_values();
  const std::vector<std::int32_t> numbers(values.begin(), values.end());
  if (draw_verdict v = check_draw(ctx, issue_value, numbers.data(), static_cast<int>(numbers.size())); !v.sound()) {
    out.message = std::move(v.message);
    return out;
  }
  t_s_dm& s = ctx.draw_store;
  if (find_issue(s, issue_value)) {
    out.message = issue_exists_message;
    return out;
  }
  if (s.room_for_draws() == 0) {
    out.message = history_full_message(s);
    return out;
  }
  const store_snapshot before(s);
  append_blank(s);
  s.set_field(0, issue_value);
  for (std::size_t i = 0; i < values.size(); ++i) s.set_field(static_cast<int>(i) + 1, values[i]);
  save_or_roll_back(s, before);
  s.on_store_changed();
  out.saved = true;
  return out;
}

}  // namespace tesmira
