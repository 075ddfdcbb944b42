#include "shell/notice.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "platform/conversion.h"
#include "platform/gbk.h"
#include "shell/draw_maintenance.h"

namespace tesmira {

namespace {

std::string gbk(std::string_view utf8) { return utf8_to_gbk(utf8); }

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string page_section(std::string_view page, std::string_view open_tag, std::string_view close_tag) {
  const std::size_t open = page.find(open_tag);
  const std::size_t close = page.find(close_tag);
  if (open == std::string_view::npos || close == std::string_view::npos) return {};
  const std::size_t begin = open + open_tag.size();
  if (close < begin) return {};
  return std::string(page.substr(begin, close - begin));
}

notice_sections parse_notice_sections(std::string_view page, int version) {
  const std::string v = std::to_string(version);
  notice_sections out;
  auto section = [&](const std::string& open, const std::string& close) {
    const std::string o = gbk(open);
    if (page.find(o) != std::string_view::npos) out.has_sections = true;
    return gbk_to_utf8(page_section(page, o, gbk(close)));
  };
  out.values.open_page = section("打开网页:", ":打开网页");
  out.values.update_at_start = section("启动时更新:", ":启动时更新");
  out.values.notice = section(v + "提示:", ":" + v + "提示");
  out.values.notice += section("公共提示:", ":公共提示");
  out.values.download_links = section(v + "下载地址:", ":" + v + "下载地址");

  const std::string version_tag = gbk("新版本号:");
  const std::size_t at = page.find(version_tag);
  if (at != std::string_view::npos) {
    out.has_sections = true;
    const std::string_view text = page.substr(at + version_tag.size(), 4);
    // A stray text in place of the number counts as no version announced.
    if (text.size() == 4 && all_digits(text)) out.newest_version = to_int(text);
  }
  if (page.find(gbk("中奖数据")) != std::string_view::npos) out.has_sections = true;
  return out;
}

entry_limits entry_limits_of(const app_context& ctx) {
  entry_limits l;
  l.main_count = ctx.kind.main_count;
  l.special_count = ctx.kind.special_count;
  l.main_min = ctx.kind.main_min;
  l.main_max = ctx.kind.main_max;
  l.special_min = ctx.kind.special_min;
  l.special_max = ctx.kind.special_max;
  return l;
}

parsed_entries parse_draw_entries(std::string_view page, const entry_limits& limits) {
  parsed_entries out;
  const std::string marker = gbk("中奖数据");
  std::string_view text;
  if (const std::size_t at = page.find(marker); at != std::string_view::npos)
    text = page.substr(at + marker.size());
  else if (page.size() > 7)
    text = page.substr(7);

  // Every place a key stands, found in one pass: seven digits and a colon.
  // Keys never overlap (each ends in the one colon it holds), so each colon
  // ends at most one. In key order, each key's places in page order.
  struct key_place {
    std::int32_t key;
    std::size_t at;
  };
  std::vector<key_place> places;
  for (std::size_t colon = text.find(':', 7); colon != std::string_view::npos; colon = text.find(':', colon + 1)) {
    const std::string_view digits = text.substr(colon - 7, 7);
    if (!all_digits(digits)) continue;
    const std::int32_t key = to_int(digits);
    if (key >= 1 && key < 9999999) places.push_back({key, colon - 7});
  }
  std::sort(places.begin(), places.end(),
            [](const key_place& a, const key_place& b) { return a.key != b.key ? a.key < b.key : a.at < b.at; });

  const int numbers = limits.main_count + limits.special_count;
  std::size_t from = 0;
  std::size_t next = 0;  // the first place of key k
  for (std::int32_t k = 1; next < places.size() && places[next].key == k; ++k) {
    std::size_t end = next;
    while (end < places.size() && places[end].key == k) ++end;
    // Entries stand oldest first, so key k is taken behind the last key
    // first; a page that lists them in another order gives its first place.
    const auto behind = std::lower_bound(places.begin() + static_cast<std::ptrdiff_t>(next),
                                         places.begin() + static_cast<std::ptrdiff_t>(end), from,
                                         [](const key_place& p, std::size_t f) { return p.at < f; });
    const std::size_t at = behind != places.begin() + static_cast<std::ptrdiff_t>(end) ? behind->at : places[next].at;
    next = end;
    const std::size_t body = at + 8;
    from = body;
    const std::string_view issue_text = text.substr(body, 7);
    bool ok = issue_text.size() == 7 && all_digits(issue_text);
    notice_entry e;
    e.key = k;
    if (ok) e.issue = to_int(issue_text);
    // Whether the values make a draw is the merge's check, the one every
    // door makes; here only whether they are numbers at all.
    for (int n = 0; ok && n < numbers; ++n) {
      const std::string_view t = text.substr(body + 7 + 2 * static_cast<std::size_t>(n), 2);
      const auto v = t.size() == 2 && all_digits(t) ? try_to_int(t) : std::nullopt;
      ok = v.has_value();
      if (ok) e.numbers.push_back(*v);
    }
    if (ok)
      out.entries.push_back(std::move(e));
    else
      ++out.rejected;
  }
  return out;
}

bool holds_only_default_record(const t_s_dm& store) {
  int real = 0;
  const draw_record* only = nullptr;
  for (int n = 1; n <= store.count(); ++n) {
    const draw_record& r = store.record(n);
    if (r[0] == forecast_issue || r[0] == test_issue) continue;
    ++real;
    only = &r;
  }
  if (real != 1 || (*only)[0] != 2008001) return false;
  for (int i = 1; i <= 10; ++i)
    if ((*only)[i] != i) return false;
  return true;
}

draw_merge merge_draw_entries(app_context& ctx, const std::vector<notice_entry>& entries) {
  t_s_dm& store = ctx.draw_store;
  draw_merge out;
  out.limit = store.draw_limit();
  const bool replace_default = holds_only_default_record(store);
  // Where each issue stands: a record of the history, or an entry taken.
  struct held {
    const std::int32_t* numbers;
    bool stored;
  };
  std::unordered_map<std::int32_t, held> have;
  if (!replace_default)
    for (int n = 1; n <= store.count(); ++n) have.emplace(store.record(n)[0], held{&store.record(n).f[1], true});

  int room = replace_default ? store.draw_limit() : store.room_for_draws();
  std::vector<const notice_entry*> missing;
  for (const notice_entry& e : entries) {
    const int n = static_cast<int>(e.numbers.size());
    if (const draw_verdict v = check_draw(ctx, e.issue, e.numbers.data(), n); !v.sound()) {
      if (out.refused++ == 0) out.first_refused = "期号" + std::to_string(e.issue) + "：" + v.message;
      continue;
    }
    if (const auto at = have.find(e.issue); at != have.end()) {
      const held& h = at->second;
      if (!std::equal(e.numbers.begin(), e.numbers.end(), h.numbers) && out.conflicting++ == 0)
        out.first_conflict = "期号" + std::to_string(e.issue) + (h.stored ? "，数据库中为" : "，网页上先为") +
                             draw_numbers_text(ctx, h.numbers, n) + (h.stored ? "，网页上为" : "，后为") +
                             draw_numbers_text(ctx, e.numbers.data(), n);
      continue;
    }
    // Entries stand oldest first: the newest are the ones left out.
    if (room == 0) {
      ++out.cut;
      continue;
    }
    --room;
    have.emplace(e.issue, held{e.numbers.data(), false});
    missing.push_back(&e);
  }
  if (missing.empty()) return out;

  // The history as it was: a failed save puts it back, so memory never holds
  // draws the file lacks.
  std::vector<draw_record> before;
  before.reserve(static_cast<std::size_t>(store.count()));
  for (int n = 1; n <= store.count(); ++n) before.push_back(store.record(n));
  const int before_recno = store.recno();

  if (replace_default)
    for (int n = store.count(); n >= 1; --n)
      if (store.record(n)[0] == 2008001) {
        store.go_to(n);
        store.delete_record(false);
      }
  for (const notice_entry* e : missing) {
    store.append();
    store.record(store.count()) = draw_record{};
    store.set_field(0, e->issue);
    for (std::size_t i = 0; i < e->numbers.size(); ++i) store.set_field(static_cast<int>(i) + 1, e->numbers[i]);
  }
  // One sorted rewrite for all of them gives the same file as one per draw.
  try {
    store.save();
  } catch (...) {
    store.reset();
    for (const draw_record& r : before) {
      store.append();
      store.record(store.count()) = r;
    }
    store.go_to(before_recno);
    throw;
  }
  store.on_store_changed();
  out.appended = static_cast<int>(missing.size());
  return out;
}

std::string draw_merge_note(const draw_merge& m) {
  std::vector<std::string> parts;
  if (m.refused > 0)
    parts.push_back(std::to_string(m.refused) + "期不是本彩种的开奖数据，没有加入（第一期是" + m.first_refused + "）");
  if (m.conflicting > 0)
    parts.push_back(std::to_string(m.conflicting) + "期的号码与已有的不同，保留了先有的号码（第一期是" +
                    m.first_conflict + "）");
  if (m.cut > 0)
    parts.push_back(draw_limit_text(m.limit) + "，较新的" + std::to_string(m.cut) + "期开奖数据没有加入");
  if (parts.empty()) return {};
  std::string out = "在线更新取得的开奖数据中，";
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "；" : "") + parts[i];
  return out + "。";
}

bool is_web_address(std::string_view link) {
  std::string lower(link.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::size_t rest;
  if (lower.rfind("http://", 0) == 0)
    rest = 7;
  else if (lower.rfind("https://", 0) == 0)
    rest = 8;
  else
    return false;
  if (link.size() <= rest) return false;
  // Blanks and control characters have no place in an address; a host must follow.
  for (unsigned char c : link)
    if (c <= ' ' || c == 0x7f) return false;
  const char first = link[rest];
  return first != '/' && first != ':' && first != '@';
}

std::vector<std::string> openable_download_links(std::string_view links) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at = links.find('$'); at != std::string_view::npos && out.size() < most_links_opened;
       at = links.find('$', start)) {
    const std::string_view piece = links.substr(start, at - start);
    if (!piece.empty() && is_web_address(piece) && std::find(out.begin(), out.end(), piece) == out.end())
      out.emplace_back(piece);
    start = at + 1;
  }
  return out;
}

}  // namespace tesmira
