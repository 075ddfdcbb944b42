#pragma once
// The notice page of the online update, taken apart without any network or
// window: its marked sections, its draw entries, and the merge of those
// entries into the draw history. The page is GBK, byte for byte as fetched;
// every text handed out here is UTF-8.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

class t_s_dm;
struct app_context;

// Its decimal text marks the sections meant for this version.
inline constexpr int program_version = 21;
// The popup's text when no notice applies.
inline constexpr std::string_view default_notice_text = "欢迎使用。";

// The text between the first opening tag and the first closing tag (both GBK
// bytes); empty when either is missing or the closing tag does not lie after
// the opening one.
std::string page_section(std::string_view page, std::string_view open_tag, std::string_view close_tag);

// The five values the update keeps for the rest of the run.
struct online_state {
  std::string open_page;        // "是" when the links are to be opened at exit
  std::string update_at_start;  // readieonrun
  std::string notice;           // inform
  std::string download_links;   // downloadie, each link followed by "$"
};

struct notice_sections {
  online_state values;
  // The 4 characters after "新版本号:" as a number, 0 when missing or not a
  // number 0 .. 9999.
  std::int32_t newest_version = 0;
  // False for a page that carries none of the tags (a captive portal, an
  // error page): such a page must not wipe the stored notice values.
  bool has_sections = false;
};

notice_sections parse_notice_sections(std::string_view page, int version = program_version);

// One draw of the page: entry k is "000000k:" + the 7-digit issue + two
// characters for each number.
struct notice_entry {
  std::int32_t key = 0;
  std::int32_t issue = 0;
  std::vector<std::int32_t> numbers;
};

// The counts of numbers an entry holds (its ranges are the one check of a
// draw's, made when the entry is merged).
struct entry_limits {
  int main_count = 6;
  int special_count = 1;
  int main_min = 1;
  int main_max = 33;
  int special_min = 1;
  int special_max = 16;
};
entry_limits entry_limits_of(const app_context& ctx);

struct parsed_entries {
  std::vector<notice_entry> entries;  // in key order, well-formed ones only
  int rejected = 0;                   // keys found whose issue or numbers were not integers
};

// Entries 1, 2, .. up to the first key the page lacks, searched in the text
// after the first "中奖数据" (the page from its 8th byte on without that
// marker).
parsed_entries parse_draw_entries(std::string_view page, const entry_limits& limits);

// The history holding only the record a missing file is created with
// (2008001, 1 .. 10), which is no real draw.
bool holds_only_default_record(const t_s_dm& store);

// What a merge did with the page's draws.
struct draw_merge {
  int appended = 0;
  // Entries that fail the check every draw passes (check_draw), the first
  // of them named: "期号2026001：红号01在一期中重复出现".
  int refused = 0;
  std::string first_refused;
  // Entries whose issue the history (or an earlier entry) holds with other
  // numbers: the history's stay; the first of them named.
  int conflicting = 0;
  std::string first_conflict;
  // New draws left out because the file would hold more than it may
  // (t_s_dm::draw_limit): the oldest are taken up to the limit.
  int cut = 0;
  int limit = 0;  // that limit, for the message
};

// Appends every sound entry (check_draw on the current kind) whose issue the
// history lacks (each issue looked up, so gaps and extra draws in the
// history cannot hide newer draws), up to the most draws the file may hold,
// then saves once when anything was appended; a history holding only the
// default record is replaced by the page's draws. When the save fails the
// history is put back as it was and the io_error passes through.
draw_merge merge_draw_entries(app_context& ctx, const std::vector<notice_entry>& entries);

// What of the page's draws was not taken and why, one sentence; "" when
// everything new was taken.
std::string draw_merge_note(const draw_merge& m);

// The most links opened at once (at exit, or by a click on the popup): each
// is a browser window, and a page listing hundreds must not open hundreds.
inline constexpr std::size_t most_links_opened = 3;

// The links of a "$"-terminated list that may be opened: the non-empty pieces
// before a "$" (text after the last "$" is not a link) that are plain http or
// https web addresses, each once, the first most_links_opened of them;
// anything else is dropped.
std::vector<std::string> openable_download_links(std::string_view links);
bool is_web_address(std::string_view link);

}  // namespace tesmira
