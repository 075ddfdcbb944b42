#pragma once
// The program's shared state: the four draw stores, the lottery kinds and the
// current kind's values, the formula evaluator, zone and
// cold/warm/hot tables. One instance is created at start-up and lives to the
// end; every test builds a fresh one, so nothing here may be a global.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/balls.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "core/temporary_files.h"
#include "core/value_lists.h"
#include "core/zones.h"
#include "platform/message_sink.h"

namespace tesmira {

class tgs;
struct tsetaccostr;
struct compound_formula_cache;

struct app_context {
  app_context();
  ~app_context();
  app_context(const app_context&) = delete;
  app_context& operator=(const app_context&) = delete;

  // Where messages of the logic go (a message box in the program, a recorder in tests).
  message_sink* messages;

  // The draw stores: the current kind's history, the draws a back-test cut moves
  // aside, and the two tables of the data transform.
  t_s_dm draw_store;
  t_s_dm held_draw_store;
  t_s_dm transform_map_store;
  t_s_dm transform_work_store;

  // Lottery kinds and the values of the current one (set whole by
  // make_kind_current whenever a kind becomes current).
  std::array<tcpstyle, 21> kind_table{};
  // The start-kind byte of the kind file, written back by every save of it.
  std::uint8_t start_kind = 0;
  // The kind file's records as read, by kind; empty for a kind the file did
  // not hold or the editor has changed. A kind nobody edited is written back
  // from these bytes, whatever the loader clamped in memory; one the start
  // could not take holds the counts and ranges it is used with.
  std::array<std::string, 21> kind_records_read{};
  // Why the kind file could not be read at start, "" when it was: while set,
  // no save may replace the file with the kinds in memory.
  std::string kind_file_unreadable;
  // What makes the kind file read at start no file of this program, "" when
  // nothing does: the defaults are in use and the first save keeps the
  // original beside it.
  std::string kind_file_damage;
  kind_values kind;
  // The program's folder, always ending in '/'; every data path starts from it.
  std::string app_dir = "./";
  // The folders of app_dir (each ending in '/') the start's box named as ones
  // the user may not enter. A file in one is still refused where its read
  // fails (never written over), but a box of that read at start would only
  // say again what the start's box said (told_at_start).
  std::vector<std::string> unenterable_folders;
  bool told_at_start(const std::string& path) const;

  // Zone bounds for k = 2 .. 15 and the cold/warm/hot settings and classes.
  zone_tables zones;
  coldhot_state coldhot;
  // Number groups of transform_group / transform_value: the column order the
  // omission tables of the pages share.
  number_group_table number_groups;

  // The shared formula evaluator; created by the constructor.
  std::unique_ptr<tgs> formula_evaluator;
  // The record last filled by zb_load_info.
  std::unique_ptr<tsetaccostr> indicator_info;

  // The number shown in each cell of the number matrix, row-major.
  std::array<std::uint8_t, 100> layout_order{};
  // Parsed formulas of the c_ shape and group keys by formula text, so a
  // series of such a key parses each formula once (compound_formulas.h;
  // created on first use).
  std::shared_ptr<compound_formula_cache> compound_cache;
  // 0 = the untransformed draws.
  std::uint8_t transform_mode = 0;

  // The printable lists this run handed to the text viewer, removed when the
  // run ends.
  temporary_files print_files;

  // Drawing: the four ball-picture strips (loaded by the main window from
  // app_dir + "pic/").
  ball_pictures ball_pics;
};

}  // namespace tesmira
