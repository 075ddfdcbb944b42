#pragma once
// The lottery-kind file database/cps.typ: exactly 21 packed kind_records of 162
// bytes, no header. Texts are length-prefixed GBK of at most 50 bytes. Byte 0 of
// every record holds the start kind when written; only record 0's is read.

#include <array>
#include <cstdint>
#include <string>

#include "core/kinds.h"

namespace tesmira {

struct app_context;

inline constexpr std::size_t kind_record_size = 162;
inline constexpr std::size_t kind_text_max = 50;
using kind_record = std::array<std::uint8_t, kind_record_size>;

// app_dir + "database/cps.typ".
std::string kind_file_path(const std::string& app_dir);

// A record from a kind: texts converted to GBK and cut to 50 bytes at a
// character boundary (never inside a double-byte character), the rest of each
// text field zero.
kind_record kind_record_encode(const tcpstyle& kind, std::uint8_t start_kind);
// A kind from a record. Values read back are clamped to their ranges (main
// count 1 .. 7, special count 0 .. 7, numbers 0 .. 49, has-special 0 or 1, text
// lengths 0 .. 50); a double-byte character cut off at the end of a text is
// dropped. The clamping is the memory's only: the record itself is written
// back unchanged while nobody edits its kind. Texts are read whatever their
// bytes: a code GBK has no character for is one U+FFFD, a control byte a
// blank.
tcpstyle kind_record_decode(const kind_record& record);
// The same with every count, bound and flag as the record stores it, for
// checking what the program cannot take.
tcpstyle kind_record_stored(const kind_record& record);

// `record` (a record as read) with the counts, bounds, has-special flag and
// kind type of `kind`; its start-kind byte and texts stay the bytes they were.
void kind_record_put_numbers(std::string& record, const tcpstyle& kind);

// The whole file for a table of kinds, `start_kind` in every record.
std::string kind_file_bytes(const std::array<tcpstyle, kind_count>& table, std::uint8_t start_kind);
// The 21 records of a fresh kind file (3,402 bytes).
std::string kind_file_default_bytes();

// Why `bytes` cannot be a kind file that this program, or one before it,
// wrote; "" when they can. Such a file is longer than 21 records, ends in a
// cut record, or holds a text field whose length byte is past 50. The bytes
// of a text are not judged: a tab or line break the build before stored in
// a name, or a code other writers store from GBK's user-defined areas, is
// read as a blank or a replacement character (kind_record_decode). Counts
// and ranges are not judged here either: the start names each kind it
// cannot take as stored. A short file of whole records is read as far as it
// goes.
std::string kind_file_fault(const std::string& bytes);

// Reads the kind file into ctx.kind_table, first creating it with the 21
// default kinds when it is missing (its folder too). Kinds missing from a short
// file are default kinds; a file that cannot be created leaves the default
// kinds in the table. Each record read is kept in ctx.kind_records_read. A
// file that exists but cannot be read (no permission, a folder in its place)
// leaves the default kinds in the table and its reason in
// ctx.kind_file_unreadable, which stops every later save. The start-kind byte
// of record 0 (0 when there is none) goes to ctx.start_kind, which every save
// writes back, and is returned; the program always starts on kind 0 whatever
// it holds. A file with a kind_file_fault leaves the default kinds in the
// table and the fault in ctx.kind_file_damage: the first save then keeps the
// original beside it (keep_damaged_copy) before it writes.
std::uint8_t kind_file_load(app_context& ctx);

// The start's box for a kind file with a fault: the file, what is wrong,
// that the default kinds are used and the name the original will be kept
// under.
std::string damaged_kind_file_message(const app_context& ctx);

// The message of a save refused because the file could not be read at start.
std::string kind_file_refusal(const app_context& ctx);

// Writes the 21 kinds with `start_kind` in every record, whole and
// atomically: a kind with a record in ctx.kind_records_read is written from
// those bytes (only byte 0 set), the others from ctx.kind_table. io_error when
// the file cannot be written (the old file stays), and without touching it
// when it could not be read at start (kind_file_refusal). A file read with a
// fault is first copied whole beside it; when that fails nothing is written
// and the io_error says so. Once kept, the mark lifts.
void kind_file_save(app_context& ctx, std::uint8_t start_kind);

// The editor's save: kind `index` becomes `kind` and is written from memory
// from now on, then the file is saved with ctx.start_kind. When the save
// fails the table and the kept record are as before and the io_error goes on.
void kind_file_save_kind(app_context& ctx, int index, const tcpstyle& kind);

}  // namespace tesmira
