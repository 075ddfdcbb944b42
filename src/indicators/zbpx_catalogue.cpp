/*
 * Builds the indicator lists of the catalogue, tab by tab, as texts that hold a key and a display
 * name. Small tables and generators supply base indicators, and list_builder either adds them as
 * they are or wraps their keys in a function such as getzf(..) and extends their names.
 * zbpx_catalogue gathers the finished lists once and keeps them. split_catalogue_item is the
 * reverse of zbpx_item, so the two must agree on the blank between key and name. The order of the
 * calls in a list function is the order of its items.
 */
#include "indicators/zbpx_catalogue.h"

#include <array>

namespace tesmira {

namespace {

struct base {
  // Goes unchanged between the brackets of a wrapping function, so it may be an expression such as
  // z_num1%3 as well as a plain code.
  std::string key;
  std::string name;     // as the derived lists name it
  bool de = false;      // "的" before the suffix (the remainder items)
};

using bases = std::vector<base>;

// Indexed from 0 while positions count from 1, so red(3) reads entry 2 and gives 红号三. An argument
// outside 1..6 would read beyond the array.
const std::array<const char*, 6> chinese = {"一", "二", "三", "四", "五", "六"};

std::string pos(int i) { return "z_num" + std::to_string(i); }
std::string red(int i) { return std::string("红号") + chinese[static_cast<std::size_t>(i - 1)]; }

// Returns the fifteen sums first and then the fifteen differences in the same pair order: xh21 is
// named 线和2_1, xc21 线差2_1. Four derived lists, the line list and the tail list build on it, so a
// change of order shows in all of them.
bases line_pairs() {
  // xh21, xh32, ..: the fifteen pairs in the list's order.
  static const int pairs[15][2] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {3, 1}, {4, 2}, {5, 3},
                                   {6, 4}, {4, 1}, {5, 2}, {6, 3}, {5, 1}, {6, 2}, {6, 1}};
  bases out;
  for (const char* kind : {"xh", "xc"}) {
    // Compared as std::string because == on two char pointers would compare addresses, not text.
    const std::string word = std::string(kind) == "xh" ? "线和" : "线差";
    for (const auto& p : pairs)
      out.push_back({kind + std::to_string(p[0]) + std::to_string(p[1]),
                     word + std::to_string(p[0]) + "_" + std::to_string(p[1])});
  }
  return out;
}

// Shared by the amplitude, omission, omission amplitude and amplitude omission lists. regular_list
// has its own rows for the same keys, so a renamed item must be changed in both places.
bases counts_c() {
  return {{"z_dsgs", "主区大数个数"}, {"z_jsgs", "主区奇数个数"}, {"z_zsgs", "主区质数个数"},
          {"z_cmgs", "主区重码个数"}, {"z_wzgs", "主区尾组个数"}};
}

// Runs through the remainders 0..d-1 of each divisor, from z_c3y0 to z_c5y4, which makes 3 + 4 + 5
// = 12 items.
bases remainders_r() {
  bases out;
  for (int d = 3; d <= 5; ++d)
    for (int r = 0; r < d; ++r)
      out.push_back({"z_c" + std::to_string(d) + "y" + std::to_string(r),
                     "除" + std::to_string(d) + "余" + std::to_string(r) + "的号码个数", true});
  return out;
}

// Goes by divisor first and position second: z_num1%3 to z_num6%3, then the same for 4 and 5.
bases position_remainders_m() {
  bases out;
  for (int d = 3; d <= 5; ++d)
    for (int i = 1; i <= 6; ++i)
      out.push_back({pos(i) + "%" + std::to_string(d), red(i) + "除" + std::to_string(d) + "余数", true});
  return out;
}

// The keys carry the ending _w instead of %10. tail_list writes the same six items itself.
bases tails_t() {
  bases out;
  for (int i = 1; i <= 6; ++i) out.push_back({pos(i) + "_w", red(i) + "尾数"});
  return out;
}

// The names are shorter than in sum_list, 主区奇数和 here against 主区奇数和值 there, because a suffix
// follows them. The keys must stay the same in both tables.
bases sums_s() {
  return {{"z_jshe", "主区奇数和"},        {"z_oshe", "主区偶数和"},        {"z_zshe", "主区质数和"},
          {"z_hshe", "主区合数和"},        {"z_dxqdshe", "大小区大数和"},   {"z_dxqxshe", "大小区小数和"},
          {"z_c3yshe", "主区除3余数和值"}, {"z_c4yshe", "主区除4余数和值"}, {"z_c5yshe", "主区除5余数和值"},
          {"z_0lhe", "主区0路和值"},       {"z_1lhe", "主区1路和值"},       {"z_2lhe", "主区2路和值"}};
}

// The derived lists name the line extremes with their Chinese words.
bases derived_lines() {
  // Works on a copy, so line_list and tail_list still get the plain names from line_pairs.
  bases l = line_pairs();
  for (base& b : l) {
    if (b.key == "xh61") b.name = "线和6_1(极和)";
    if (b.key == "xc61") b.name = "线差6_1(极差)";
  }
  return l;
}

// Built during static initialisation, so zbpx_catalogue must not be called from a static
// initialiser in another source file, where these could still be unconstructed. b_zdjj and b_zdjj2
// share the key z_zdjj under two names, and three derived lists use both; a search by key can
// therefore meet two rows.
const base b_lmzs{"z_lmzs", "主区连码组数"}, b_nmzs{"z_nmzs", "主区邻码组数"}, b_ac{"z_ac", "主区AC值"},
    b_zdjj{"z_zdjj", "主区最大邻位间距"}, b_zxjj{"z_zxjj", "主区最小邻位间距"},
    b_jjgs{"z_jjgs", "主区邻位间距个数"}, b_3fq1{"z_3fq_1qgs", "三分区的一区个数"},
    b_3fq2{"z_3fq_2qgs", "三分区的二区个数"}, b_3fq3{"z_3fq_3qgs", "三分区的三区个数"},
    b_pd{"z_pd", "主区偏度"}, b_sd{"z_sd", "主区散度"}, b_aver{"z_aver", "主区平均值"},
    b_gwgs{"z_gwgs", "主区高尾个数"}, b_zdjj2{"z_zdjj", "主区最大间距"}, b_hz{"z_hz", "主区和值"},
    b_hw{"z_hw", "主区和尾"}, b_wh{"z_wh", "主区尾和"};

// Collects the items of one list in the order in which they are added; it neither sorts nor drops
// duplicates.
struct list_builder {
  std::vector<std::string> items;
  void add(const std::string& key, const std::string& name) { items.push_back(zbpx_item(key, name)); }
  // fn(X) with name(X) + suffix ("的" first for the remainder items).
  void wrap(const std::string& fn, const base& b, const std::string& suffix) {
    // With getzf and 振幅, the base z_ac gives the key getzf(z_ac) and the name 主区AC值振幅. For
    // z_num1%3 the de flag is set, and the name becomes 红号一除3余数的振幅.
    add(fn + "(" + b.key + ")", b.name + (b.de ? "的" : "") + suffix);
  }
  void wrap_all(const std::string& fn, const bases& bs, const std::string& suffix) {
    for (const base& b : bs) wrap(fn, b, suffix);
  }
};

std::vector<std::string> regular_list() {
  list_builder l;
  for (int i = 1; i <= 6; ++i) l.add(pos(i), red(i));
  const char* rest[][2] = {{"z_pd", "主区偏度"},         {"z_sd", "主区散度"},
                           {"z_aver", "主区平均值"},     {"z_dsgs", "主区大数个数"},
                           {"z_jsgs", "主区奇数个数"},   {"z_zsgs", "主区质数个数"},
                           {"z_cmgs", "主区重码个数"},   {"z_wzgs", "主区尾组个数"},
                           {"z_lmzs", "主区连码组数"},   {"z_nmzs", "主区邻码组数"},
                           {"z_ac", "主区AC值"},         {"z_zdjj", "主区最大邻位间距"},
                           {"z_zxjj", "主区最小邻位间距"}, {"z_jjgs", "主区邻位间距个数"},
                           {"z_gwgs", "高尾个数"},       {"z_jhlx", "奇号连续"},
                           {"z_ohlx", "偶号连续"},       {"z_zhlx", "质号连续"},
                           {"z_hhlx", "合号连续"},       {"z_maxlh", "最大升序连号"},
                           {"z_lwr_lmgs", "冷码个数"},   {"z_lwr_wmgs", "温码个数"},
                           {"z_lwr_rmgs", "热码个数"},   {"z_3fq_1qgs", "三分区的一区个数"},
                           {"z_3fq_2qgs", "三分区的二区个数"}, {"z_3fq_3qgs", "三分区的三区个数"}};
  for (const auto& r : rest) l.add(r[0], r[1]);
  // Added unwrapped, so the de flag has no effect here and the names stand without 的.
  for (const base& b : remainders_r()) l.add(b.key, b.name);
  for (const base& b : position_remainders_m()) l.add(b.key, b.name);
  return l.items;
}

// Written out in full because many rows, the 大中小区 sums among them, have no counterpart in sums_s;
// adding a row here does not carry it into the derived lists.
std::vector<std::string> sum_list() {
  list_builder l;
  const char* rows[][2] = {{"z_hz", "主区和值"},           {"z_hw", "主区和尾"},
                           {"z_wh", "主区尾和"},           {"z_jshe", "主区奇数和值"},
                           {"z_oshe", "主区偶数和值"},     {"z_zshe", "主区质数和值"},
                           {"z_hshe", "主区合数和值"},     {"z_dxqdshe", "主区大小区大数和值"},
                           {"z_dxqxshe", "主区大小区小数和值"}, {"z_dzxqdshe", "主区大中小区大数和值"},
                           {"z_dzxqzshe", "主区大中小区中数和值"}, {"z_dzxqxshe", "主区大中小区小数和值"},
                           {"z_c3yshe", "主区除3余数和值"}, {"z_c4yshe", "主区除4余数和值"},
                           {"z_c5yshe", "主区除5余数和值"}, {"z_0lhe", "主区0路和值"},
                           {"z_1lhe", "主区1路和值"},       {"z_2lhe", "主区2路和值"},
                           {"z_gwhe", "高尾和"},           {"z_xjhe", "小奇数和值"},
                           {"z_djhe", "大奇数和值"},       {"z_xohe", "小偶数和值"},
                           {"z_dohe", "大偶数和值"},       {"z_xzhe", "小质数和值"},
                           {"z_dzhe", "大质数和值"},       {"z_xhhe", "小合数和值"},
                           {"z_dhhe", "大合数和值"}};
  for (const auto& r : rows) l.add(r[0], r[1]);
  return l.items;
}

// Mixes two forms of key: the positions and some totals have codes of their own ending in zf, such
// as z_num1zf and z_hzzf, while the rest are wrapped in getzf(..). A new item needs the form that
// the formula reader knows.
std::vector<std::string> amplitude_list() {
  list_builder l;
  const std::string s = "振幅";
  for (int i = 1; i <= 6; ++i) l.add(pos(i) + "zf", red(i) + s);
  l.wrap_all("getzf", counts_c(), s);
  l.wrap_all("getzf", {b_3fq1, b_3fq2, b_3fq3, b_lmzs, b_nmzs, b_ac, b_zdjj, b_zxjj, b_jjgs}, s);
  l.add("z_pdzf", "主区偏度振幅");
  l.add("z_sdzf", "主区散度振幅");
  l.add("z_averzf", "主区平均值振幅");
  l.wrap("getzf", b_gwgs, s);
  l.wrap_all("getzf", remainders_r(), s);
  l.wrap_all("getzf", position_remainders_m(), s);
  l.wrap_all("getzf", derived_lines(), s);
  l.wrap_all("getzf", tails_t(), s);
  l.add("z_hzzf", "主区和值振幅");
  l.add("z_whzf", "主区尾和振幅");
  l.add("z_ylhzzf", "主区遗漏和值振幅");
  l.add("z_hwzf", "主区和尾振幅");
  l.wrap_all("getzf", sums_s(), s);
  return l.items;
}

// The calls are split by suffix as well as by group: some names end in 遗漏, others in 遗漏值. Merging
// neighbouring calls would change the displayed names.
std::vector<std::string> omission_list() {
  list_builder l;
  for (int i = 1; i <= 6; ++i) l.add(pos(i) + "yl", red(i) + "遗漏");
  // A second set for the same six positions, told apart by the ending _toall in the key and 不定位 in
  // the name.
  for (int i = 1; i <= 6; ++i) l.add(pos(i) + "yl_toall", red(i) + "不定位遗漏");
  l.wrap_all("getylz", counts_c(), "遗漏");
  l.wrap("getylz", b_lmzs, "遗漏");
  l.wrap("getylz", b_nmzs, "遗漏");
  l.wrap_all("getylz", {b_3fq1, b_3fq2, b_3fq3}, "遗漏值");
  l.wrap_all("getylz", {b_ac, b_zdjj, b_zxjj, b_jjgs}, "遗漏");
  l.add("z_pdyl", "主区偏度遗漏");
  l.add("z_sdyl", "主区散度遗漏");
  l.add("z_averyl", "主区平均值遗漏");
  l.wrap("getylz", b_zdjj2, "遗漏值");
  l.wrap("getylz", b_gwgs, "遗漏值");
  l.wrap_all("getylz", remainders_r(), "遗漏值");
  l.wrap_all("getylz", position_remainders_m(), "遗漏值");
  l.wrap_all("getylz", derived_lines(), "遗漏值");
  l.wrap_all("getylz", tails_t(), "遗漏值");
  l.add("z_hzyl", "主区和值遗漏");
  l.add("z_hwyl", "主区和尾遗漏");
  l.add("z_whyl", "主区尾和遗漏");
  l.add("z_ylhz", "主区遗漏和值");
  l.wrap_all("getylz", sums_s(), "遗漏值");
  return l.items;
}

// Applies a change to an omission, the reverse of amplitude_omission_list, which takes the
// omission of a change. The function names getylzzf and getzfylz differ only in that order and are
// easily swapped.
std::vector<std::string> omission_amplitude_list() {
  list_builder l;
  const std::string s = "遗漏振幅";
  for (int i = 1; i <= 6; ++i) l.add(pos(i) + "ylzf", red(i) + s);
  // These keys already stand for an omission, so they take getzf and not getylzzf, which would
  // apply the omission twice.
  for (int i = 1; i <= 6; ++i) l.add("getzf(" + pos(i) + "yl_toall)", red(i) + "不定位遗漏振幅");
  l.wrap_all("getylzzf", counts_c(), s);
  l.wrap_all("getylzzf", {b_lmzs, b_nmzs, b_3fq1, b_3fq2, b_3fq3, b_ac, b_zdjj, b_zxjj, b_jjgs}, s);
  l.add("z_pdylzf", "主区偏度遗漏振幅");
  l.add("z_sdylzf", "主区散度遗漏振幅");
  l.add("z_averylzf", "主区平均值遗漏振幅");
  l.wrap("getylzzf", b_zdjj2, s);
  l.wrap("getylzzf", b_gwgs, s);
  l.wrap_all("getylzzf", remainders_r(), s);
  l.wrap_all("getylzzf", position_remainders_m(), s);
  l.wrap_all("getylzzf", derived_lines(), s);
  l.wrap_all("getylzzf", tails_t(), s);
  l.add("z_hzylzf", "主区和值遗漏振幅");
  l.add("z_hwylzf", "主区和尾遗漏振幅");
  l.add("z_whylzf", "主区尾和遗漏振幅");
  // The same item also stands in amplitude_list, so a renaming has to reach both.
  l.add("z_ylhzzf", "主区遗漏和值振幅");
  l.wrap_all("getylzzf", sums_s(), s);
  return l.items;
}

// Has no ready-made codes: all its items are wrapped in getzfylz(..). That is why the positions
// are turned into bases here and why b_pd, b_sd, b_aver, b_hz, b_hw and b_wh exist.
std::vector<std::string> amplitude_omission_list() {
  list_builder l;
  const std::string s = "振幅遗漏";
  bases p;
  for (int i = 1; i <= 6; ++i) p.push_back({pos(i), red(i)});
  l.wrap_all("getzfylz", p, s);
  l.wrap_all("getzfylz", counts_c(), s);
  l.wrap_all("getzfylz",
             {b_lmzs, b_nmzs, b_3fq1, b_3fq2, b_3fq3, b_ac, b_zdjj, b_zxjj, b_jjgs, b_pd, b_sd, b_aver}, s);
  l.wrap("getzfylz", b_zdjj2, s);
  l.wrap("getzfylz", b_gwgs, s);
  l.wrap_all("getzfylz", remainders_r(), s);
  l.wrap_all("getzfylz", position_remainders_m(), s);
  l.wrap_all("getzfylz", derived_lines(), s);
  l.wrap_all("getzfylz", tails_t(), s);
  l.wrap_all("getzfylz", {b_hz, b_hw, b_wh}, s);
  l.wrap_all("getzfylz", sums_s(), s);
  return l.items;
}

// Derives tails by writing %10 behind a key. The _w codes and z_hw go in without it, since their
// names already speak of a tail.
std::vector<std::string> tail_list() {
  list_builder l;
  for (int i = 1; i <= 6; ++i) l.add(pos(i) + "_w", red(i) + "尾数");
  for (int i = 1; i <= 6; ++i) l.add(pos(i) + "zf%10", red(i) + "振幅尾数");
  for (int i = 1; i <= 6; ++i) l.add(pos(i) + "yl%10", red(i) + "遗漏尾数");
  for (int i = 1; i <= 6; ++i) l.add(pos(i) + "yl_toall%10", red(i) + "不定位遗漏尾数");
  // The %10 stands outside the bracket, so it takes the last digit of the function's result and
  // not of its argument.
  for (int i = 1; i <= 6; ++i) l.add("getylzzf(" + pos(i) + ")%10", red(i) + "遗漏振幅尾数");
  for (int i = 1; i <= 6; ++i) l.add("getzf(" + pos(i) + "yl_toall)%10", red(i) + "不定位遗漏振幅尾数");
  for (int i = 1; i <= 6; ++i) l.add("getzfylz(" + pos(i) + ")%10", red(i) + "振幅遗漏尾数");
  l.add("z_zdjj%10", "主区最大邻位间距尾数");
  l.add("z_pd%10", "主区偏度尾数");
  l.add("z_sd%10", "主区散度尾数");
  l.add("z_aver%10", "主区平均值尾数");
  // Starts from line_pairs and not derived_lines, because the two extremes carry 尾数 inside their
  // brackets: 线和6_1(极和尾数). The derived name with a suffix would read 线和6_1(极和)尾数.
  for (const base& b : line_pairs()) {
    if (b.key == "xh61") l.add("xh61%10", "线和6_1(极和尾数)");
    else if (b.key == "xc61") l.add("xc61%10", "线差6_1(极差尾数)");
    else l.add(b.key + "%10", b.name + "尾数");
  }
  l.add("z_hw", "主区和尾");
  l.add("z_wh%10", "主区尾和尾数");
  l.add("z_ylhz%10", "主区遗漏和值尾数");
  const char* sums[][2] = {{"z_c3yshe", "主区除3余数和值"}, {"z_c4yshe", "主区除4余数和值"},
                           {"z_c5yshe", "主区除5余数和值"}, {"z_0lhe", "主区0路和值"},
                           {"z_1lhe", "主区1路和值"},       {"z_2lhe", "主区2路和值"}};
  // Joined by hand because wrap can only put a function around a key, not an operator behind it.
  for (const auto& s : sums) l.add(std::string(s[0]) + "%10", std::string(s[1]) + "的尾数");
  return l.items;
}

std::vector<std::string> line_list() {
  list_builder l;
  // Uses the plain names, so the last pair reads 线和6_1 without the addition 极和.
  for (const base& b : line_pairs()) l.add(b.key, b.name);
  return l.items;
}

// The keys are whole formulas, including nested ones and ones over earlier draws such as
// [-1]f_num1. They must be written without blanks, since split_catalogue_item ends the key at the
// first one.
std::vector<std::string> blue_list() {
  list_builder l;
  const char* rows[][2] = {{"f_num1", "蓝号"},
                           {"f_num1zf", "蓝号振幅"},
                           {"f_num1yl", "蓝号遗漏"},
                           {"getylzzf(f_num1)", "蓝号遗漏振幅"},
                           {"getzfylz(f_num1)", "蓝号振幅遗漏"},
                           {"f_num1%3", "蓝号除3余数"},
                           {"f_num1%4", "蓝号除4余数"},
                           {"f_num1%5", "蓝号除5余数"},
                           {"getzf(f_num1%3)", "蓝号除3余数的振幅"},
                           {"getzf(f_num1%4)", "蓝号除4余数的振幅"},
                           {"getzf(f_num1%5)", "蓝号除5余数的振幅"},
                           {"getylz(f_num1%3)", "蓝号除3余数的遗漏值"},
                           {"getylz(f_num1%4)", "蓝号除4余数的遗漏值"},
                           {"getylz(f_num1%5)", "蓝号除5余数的遗漏值"},
                           {"f_num1yl%10", "蓝号遗漏值的尾数"},
                           {"getylzzf(f_num1)%10", "蓝号遗漏值振幅的尾数"},
                           {"getzfylz(f_num1)%10", "蓝号振幅遗漏值的尾数"},
                           {"min(f_num1,[-1]f_num1,[-2]f_num1)", "蓝号近三期最小值"},
                           {"max(f_num1,[-1]f_num1,[-2]f_num1)", "蓝号近三期最大值"},
                           {"getylz(getylz(f_num1)%10)", "蓝号遗漏值的尾数的遗漏值"},
                           {"getzf(getylz(f_num1)%10)", "蓝号遗漏值的尾数的振幅"}};
  for (const auto& r : rows) l.add(r[0], r[1]);
  return l.items;
}

}  // namespace

// The key must contain no blank, or the split would cut it short. The name may contain some
// inside, but blanks at its ends are lost in the split.
std::string zbpx_item(const std::string& key, const std::string& name) { return key + "    " + name; }

// Cuts at the first blank and trims the blanks around the rest, so z_ac followed by four blanks
// and 主区AC值 comes back as exactly these two parts. The number of blanks between them does not
// matter.
std::pair<std::string, std::string> split_catalogue_item(const std::string& item) {
  const auto blank = item.find(' ');
  // An item without a blank is all key and gets an empty name.
  if (blank == std::string::npos) return {item, std::string()};
  std::string rest = item.substr(blank + 1);
  const auto b = rest.find_first_not_of(' ');
  // Only blanks follow the key; returning here keeps npos out of the substr below.
  if (b == std::string::npos) return {item.substr(0, blank), std::string()};
  const auto e = rest.find_last_not_of(' ');
  return {item.substr(0, blank), rest.substr(b, e - b + 1)};
}

const std::vector<zbpx_tab>& zbpx_catalogue() {
  // Built on the first call and kept until the program ends, so later calls cost nothing and the
  // returned reference stays valid. The rows stand in tab order, with the caption, an identifier
  // and the items; a new list function appears nowhere until it gets a row here.
  static const std::vector<zbpx_tab> tabs = {
      {"常规系列", "lb_cgxl", regular_list()},
      {"和值系列", "lb_hzxl", sum_list()},
      {"振幅系列", "lb_zfxl", amplitude_list()},
      {"遗漏系列", "lb_ylxl", omission_list()},
      {"遗漏振幅", "lb_ylzf", omission_amplitude_list()},
      {"振幅遗漏", "lb_zfyl", amplitude_omission_list()},
      {"线和线差", "lb_xhxc", line_list()},
      {"尾数系列", "lb_wsxl", tail_list()},
      {"蓝号系列", "lb_lhxl", blue_list()},
  };
  return tabs;
}

}  // namespace tesmira
