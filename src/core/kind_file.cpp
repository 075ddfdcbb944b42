#include "core/kind_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/app_context.h"
#include "core/damaged_copy.h"
#include "platform/gbk.h"
#include "platform/record_file.h"

namespace tesmira {

namespace {

// Offsets in a kind_record.
constexpr std::size_t at_start_kind = 0;
constexpr std::size_t at_name = 1;
constexpr std::size_t at_main_count = 52;
constexpr std::size_t at_main_min = 53;
constexpr std::size_t at_main_max = 54;
constexpr std::size_t at_special_count = 55;
constexpr std::size_t at_special_min = 56;
constexpr std::size_t at_special_max = 57;
constexpr std::size_t at_has_special = 58;
constexpr std::size_t at_kind_type = 59;
constexpr std::size_t at_main_group = 60;
constexpr std::size_t at_special_group = 111;

// A length byte at `at`, then 50 bytes of text.
void put_text(kind_record& r, std::size_t at, const std::string& utf8) {
  const std::string gbk = utf8_to_gbk(utf8);
  const std::string_view cut = gbk_cut(gbk, kind_text_max);
  r[at] = static_cast<std::uint8_t>(cut.size());
  std::memcpy(&r[at + 1], cut.data(), cut.size());
}

// A text as other writers left it is read whatever its bytes: a code GBK
// leaves undefined shows as one replacement character, a control byte (a tab
// or line break pasted into a name) as a blank.
std::string get_text(const kind_record& r, std::size_t at) {
  const std::size_t n = std::min<std::size_t>(r[at], kind_text_max);
  const std::string_view raw(reinterpret_cast<const char*>(&r[at + 1]), n);
  std::string text = gbk_to_utf8_by_character(gbk_cut(raw, n));
  for (char& c : text)
    if (const auto b = static_cast<unsigned char>(c); b < 0x20 || b == 0x7F) c = ' ';
  return text;
}

// The three text fields of a record, by where their length byte stands.
struct text_field {
  std::size_t at;
  const char* name;
};
constexpr text_field text_fields[] = {{at_name, "名称"}, {at_main_group, "主号名称"}, {at_special_group, "特别号名称"}};

// Why the text field at `at` of `record` (162 bytes) is none a writer of the
// file made, "" when it can be. Its bytes are not judged: whatever they are,
// they are read as a text (get_text).
std::string text_field_fault(std::string_view record, const text_field& field) {
  const std::size_t n = static_cast<unsigned char>(record[field.at]);
  if (n > kind_text_max)
    return std::string(field.name) + "长度为 " + std::to_string(n) + " 字节，最长只能是 " + std::to_string(kind_text_max) +
           " 字节";
  return {};
}

std::uint8_t clamp(std::uint8_t v, std::uint8_t lo, std::uint8_t hi) { return std::clamp(v, lo, hi); }

void ensure_folder_of(const std::string& path) {
  std::error_code ec;
  make_folders(std::filesystem::path(path).parent_path().string());  // a failure shows in the write
}

}  // namespace

std::string kind_file_path(const std::string& app_dir) { return app_dir + "database/cps.typ"; }

kind_record kind_record_encode(const tcpstyle& kind, std::uint8_t start_kind) {
  kind_record r{};
  r[at_start_kind] = start_kind;
  put_text(r, at_name, kind.name);
  r[at_main_count] = kind.main_count;
  r[at_main_min] = kind.main_min;
  r[at_main_max] = kind.main_max;
  r[at_special_count] = kind.special_count;
  r[at_special_min] = kind.special_min;
  r[at_special_max] = kind.special_max;
  r[at_has_special] = kind.has_special;
  r[at_kind_type] = kind.kind_type;
  put_text(r, at_main_group, kind.main_group_name);
  put_text(r, at_special_group, kind.special_group_name);
  return r;
}

void kind_record_put_numbers(std::string& record, const tcpstyle& kind) {
  if (record.size() != kind_record_size) return;
  const kind_record r = kind_record_encode(kind, 0);
  for (std::size_t at = at_main_count; at <= at_kind_type; ++at) record[at] = static_cast<char>(r[at]);
}

tcpstyle kind_record_stored(const kind_record& r) {
  tcpstyle k;
  k.name = get_text(r, at_name);
  k.main_count = r[at_main_count];
  k.main_min = r[at_main_min];
  k.main_max = r[at_main_max];
  k.special_count = r[at_special_count];
  k.special_min = r[at_special_min];
  k.special_max = r[at_special_max];
  k.has_special = r[at_has_special];
  k.kind_type = r[at_kind_type];
  k.main_group_name = get_text(r, at_main_group);
  k.special_group_name = get_text(r, at_special_group);
  return k;
}

tcpstyle kind_record_decode(const kind_record& r) {
  tcpstyle k = kind_record_stored(r);
  k.main_count = clamp(k.main_count, 1, 7);
  k.main_min = clamp(k.main_min, 0, 49);
  k.main_max = clamp(k.main_max, 0, 49);
  k.special_count = clamp(k.special_count, 0, 7);
  k.special_min = clamp(k.special_min, 0, 49);
  k.special_max = clamp(k.special_max, 0, 49);
  k.has_special = k.has_special != 0 ? 1 : 0;
  return k;
}

std::string kind_file_bytes(const std::array<tcpstyle, kind_count>& table, std::uint8_t start_kind) {
  std::string bytes;
  bytes.reserve(kind_count * kind_record_size);
  for (const tcpstyle& k : table) {
    const kind_record r = kind_record_encode(k, start_kind);
    bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return bytes;
}

std::string kind_file_default_bytes() {
  std::array<tcpstyle, kind_count> table;
  for (int n = 0; n < kind_count; ++n) table[static_cast<std::size_t>(n)] = default_kind(n);
  return kind_file_bytes(table, 0);
}

namespace {

constexpr std::size_t whole_kind_file = kind_count * kind_record_size;

std::string longer_than_every_kind(std::uint64_t size) {
  return "文件有 " + std::to_string(size) + " 字节，比 " + std::to_string(kind_count) + " 个彩种的 " +
         std::to_string(whole_kind_file) + " 字节还长";
}

}  // namespace

std::string kind_file_fault(const std::string& bytes) {
  const std::string size = "文件有 " + std::to_string(bytes.size()) + " 字节，";
  if (bytes.size() > whole_kind_file) return longer_than_every_kind(bytes.size());
  if (bytes.size() % kind_record_size != 0)
    return size + "最后一个彩种不完整（每个彩种 " + std::to_string(kind_record_size) + " 字节）";
  const std::string_view all(bytes);
  for (std::size_t n = 0; n * kind_record_size < bytes.size(); ++n) {
    const std::string_view record = all.substr(n * kind_record_size, kind_record_size);
    for (const text_field& field : text_fields)
      if (std::string fault = text_field_fault(record, field); !fault.empty())
        return "第 " + std::to_string(n + 1) + " 个彩种的" + fault;
  }
  return {};
}

std::uint8_t kind_file_load(app_context& ctx) {
  const std::string path = kind_file_path(ctx.app_dir);
  for (int n = 0; n < kind_count; ++n) ctx.kind_table[static_cast<std::size_t>(n)] = default_kind(n);
  for (std::string& r : ctx.kind_records_read) r.clear();
  ctx.kind_file_unreadable.clear();
  ctx.kind_file_damage.clear();
  // Something that is there but no plain file (a folder, say) is a file that
  // cannot be read, not a missing one: creating the defaults would replace it.
  const bool present = !nothing_at(path, true);
  if (!present) {
    ensure_folder_of(path);
    try {
      write_file_atomically(path, kind_file_default_bytes());
    } catch (const io_error&) {
      return ctx.start_kind = 0;  // the default kinds stay in the table
    }
  }
  std::string bytes;
  try {
    bytes = read_whole_file(path, whole_kind_file);
  } catch (const file_too_large& e) {
    // Too long to be a kinds file is damage like any other: kept and used as none.
    ctx.kind_file_damage = longer_than_every_kind(e.size());
    return ctx.start_kind = 0;
  } catch (const io_error& e) {
    ctx.kind_file_unreadable = e.what();
    return ctx.start_kind = 0;
  }
  // Bytes read as kinds would show as names in every window and be written
  // back as they are: such a file is used as none, and kept at the first save.
  if (std::string fault = kind_file_fault(bytes); !fault.empty()) {
    ctx.kind_file_damage = std::move(fault);
    return ctx.start_kind = 0;
  }
  const std::size_t whole = std::min<std::size_t>(bytes.size() / kind_record_size, kind_count);
  for (std::size_t n = 0; n < whole; ++n) {
    kind_record r;
    std::memcpy(r.data(), bytes.data() + n * kind_record_size, kind_record_size);
    ctx.kind_table[n] = kind_record_decode(r);
    ctx.kind_records_read[n] = bytes.substr(n * kind_record_size, kind_record_size);
  }
  return ctx.start_kind = bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
}

std::string kind_file_refusal(const app_context& ctx) {
  const std::string path = kind_file_path(ctx.app_dir);
  return "彩种文件 " + path + " 启动时不能读取（" + reason_without_path(ctx.kind_file_unreadable, path) +
         "），为免其中的彩种被默认彩种覆盖，彩种设置没有保存。请检查该文件后重新启动本软件。";
}

std::string damaged_kind_file_message(const app_context& ctx) {
  const std::string path = kind_file_path(ctx.app_dir);
  return "彩种文件 " + path + " 已损坏（" + ctx.kind_file_damage +
         "），不是本软件保存的彩种文件，本次使用默认彩种。第一次保存彩种设置之前，原文件会另存为 " +
         damaged_copy_name(path) + "，其中的内容不会丢失。";
}

void kind_file_save(app_context& ctx, std::uint8_t start_kind) {
  const std::string path = kind_file_path(ctx.app_dir);
  if (!ctx.kind_file_unreadable.empty()) throw io_error(kind_file_refusal(ctx), path);
  if (!ctx.kind_file_damage.empty()) {
    keep_damaged_copy(path, "彩种文件");
    ctx.kind_file_damage.clear();
  }
  std::string bytes;
  bytes.reserve(kind_count * kind_record_size);
  for (std::size_t n = 0; n < kind_count; ++n) {
    const std::string& read = ctx.kind_records_read[n];
    if (read.size() == kind_record_size) {
      bytes += static_cast<char>(start_kind);
      bytes.append(read, 1, std::string::npos);
    } else {
      const kind_record r = kind_record_encode(ctx.kind_table[n], start_kind);
      bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
  }
  ensure_folder_of(path);
  write_file_atomically(path, bytes);
}

void kind_file_save_kind(app_context& ctx, int index, const tcpstyle& kind) {
  const std::size_t n = static_cast<std::size_t>(index);
  tcpstyle& entry = ctx.kind_table.at(n);
  const tcpstyle before = entry;
  std::string read = std::move(ctx.kind_records_read[n]);
  entry = kind;
  ctx.kind_records_read[n].clear();
  try {
    kind_file_save(ctx, ctx.start_kind);
  } catch (...) {
    // Memory and file stay in agreement: the edit is taken back.
    entry = before;
    ctx.kind_records_read[n] = std::move(read);
    throw;
  }
}

}  // namespace tesmira
