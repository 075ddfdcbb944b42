/*
 * Builds the item lists of the formula dialog's tabs and splits an item back into its code and
 * explanation. Groups of code and explanation pairs hold the base codes; one function per tab
 * feeds them to a list_builder, which wraps a code in a call or appends a tail and words the
 * explanation to match. The groups are built once, on first use, and then only read, while
 * fzsr_tabs builds its lists afresh on each call. Items with text are joined by fzsr_item and cut
 * again at their first blank, so a code must not contain one.
 */
#include "shell/fzsr_items.h"

#include <system_error>

#include "platform/text_file.h"

namespace tesmira {

namespace {

// Keeps the two halves apart so that a derived list can change each of them before fzsr_item joins
// them.
struct entry {
  std::string code;
  std::string explanation;
};
using group = std::vector<entry>;

// Index 0 holds the name of number 1, hence the i - 1 in red.
const char* const chinese_digit[] = {"一", "二", "三", "四", "五", "六"};

// i must be 1 .. 6: red(1) gives "红号一", while 0 or 7 would read outside the array.
std::string red(int i) { return std::string("红号") + chinese_digit[i - 1]; }

// The counts of numbers with a given remainder: after them a derived
// explanation reads "...的号码个数的振幅".
bool is_remainder_count(const std::string& code) { return code.rfind("z_c", 0) == 0 && code.size() == 6 && code[4] == 'y'; }
// The two line codes whose derived explanations carry a second name in brackets.
bool is_extreme_line(const std::string& code) { return code == "xh61" || code == "xc61"; }

// With the suffix "振幅", z_c3y0 gives "除3余0的号码个数的振幅", xh61 gives "线和6_1(极和振幅)" and z_num1_w simply
// "红号一尾数振幅".
std::string derived(const entry& base, const std::string& suffix) {
  // The length test matters: z_c3yshe has the same start and the same 'y' but is 8 characters
  // long, so it takes the plain suffix.
  if (is_remainder_count(base.code)) return base.explanation + "的" + suffix;
  // Only xh61 and xc61 get here, so the second letter alone tells sum from difference.
  if (is_extreme_line(base.code)) return base.explanation + (base.code[1] == 'h' ? "(极和" : "(极差") + suffix + ")";
  return base.explanation + suffix;
}

// The derived lists that wrap this group whole show it in this order; amplitude_items picks its
// codes singly, in another order. The static lives until the program ends, so the returned
// reference stays valid.
const group& group_a() {
  static const group g = {{"z_dsgs", "主区大数个数"},      {"z_jsgs", "主区奇数个数"},      {"z_zsgs", "主区质数个数"},
                          {"z_cmgs", "主区重码个数"},      {"z_wzgs", "主区尾组个数"},      {"z_lmzs", "主区连码组数"},
                          {"z_nmzs", "主区邻码组数"},      {"z_3fq_1qgs", "三分区的一区个数"}, {"z_3fq_2qgs", "三分区的二区个数"},
                          {"z_3fq_3qgs", "三分区的三区个数"}, {"z_ac", "主区AC值"},          {"z_zdjj", "主区最大邻位间距"},
                          {"z_zxjj", "主区最小邻位间距"},  {"z_jjgs", "主区邻位间距个数"}};
  return g;
}

// Divisors 3, 4 and 5 with each of their remainders give 3 + 4 + 5 = 12 entries, z_c3y0 to z_c5y4.
// Divisor and remainder are single digits, which keeps the code at the 6 characters
// is_remainder_count looks for.
const group& group_c() {
  static const group g = [] {
    group out;
    for (int d = 3; d <= 5; ++d)
      for (int r = 0; r < d; ++r)
        out.push_back({"z_c" + std::to_string(d) + "y" + std::to_string(r),
                       "除" + std::to_string(d) + "余" + std::to_string(r) + "的号码个数"});
    return out;
  }();
  return g;
}

// Ordered by divisor first: z_num1%3 .. z_num6%3, then the same six with %4 and %5, 18 entries.
// The % is part of the code.
const group& group_r() {
  static const group g = [] {
    group out;
    for (int d = 3; d <= 5; ++d)
      for (int i = 1; i <= 6; ++i)
        out.push_back({"z_num" + std::to_string(i) + "%" + std::to_string(d), red(i) + "除" + std::to_string(d) + "余数"});
    return out;
  }();
  return g;
}

// All 15 sums (xh) come before the 15 differences (xc), each kind in the order of the pairs.
const group& group_x() {
  static const group g = [] {
    // Every choice of two out of six places, the higher one first, sorted by distance: neighbours
    // from 21 to 65 lead, and 61 closes.
    static const char* const pairs[] = {"21", "32", "43", "54", "65", "31", "42", "53",
                                        "64", "41", "52", "63", "51", "62", "61"};
    group out;
    // The second letter of the kind selects the label, and the pair is split by an underscore:
    // xh21 reads "线和2_1".
    for (const char* kind : {"xh", "xc"})
      for (const char* p : pairs)
        out.push_back({std::string(kind) + p, std::string(kind[1] == 'h' ? "线和" : "线差") + p[0] + "_" + p[1]});
    return out;
  }();
  return g;
}

// Already last digits: regular_items and tail_items show these codes bare, the other users wrap
// them in a function.
const group& group_n() {
  static const group g = [] {
    group out;
    for (int i = 1; i <= 6; ++i) out.push_back({"z_num" + std::to_string(i) + "_w", red(i) + "尾数"});
    return out;
  }();
  return g;
}

// The sums that the derived lists wrap. sum_items has a longer table of its own, so a code added
// only there gets no derived forms; z_hz, z_hw and z_wh are handled separately by each list.
const group& group_s() {
  static const group g = {{"z_jshe", "主区奇数和值"},        {"z_oshe", "主区偶数和值"},        {"z_zshe", "主区质数和值"},
                          {"z_hshe", "主区合数和值"},        {"z_dxqdshe", "主区大小区大数和值"}, {"z_dxqxshe", "主区大小区小数和值"},
                          {"z_c3yshe", "主区除3余数和值"},    {"z_c4yshe", "主区除4余数和值"},    {"z_c5yshe", "主区除5余数和值"},
                          {"z_0lhe", "主区0路和值"},         {"z_1lhe", "主区1路和值"},         {"z_2lhe", "主区2路和值"}};
  return g;
}

// Single base entries the derived lists name one by one.
const group& singles() {
  // z_zdjj stands in group_a too, with the same text; single finds this one first.
  static const group g = {{"z_pd", "主区偏度"},   {"z_sd", "主区散度"}, {"z_aver", "主区平均值"}, {"z_gwgs", "高尾个数"},
                          {"z_hz", "主区和值"},   {"z_hw", "主区和尾"}, {"z_wh", "主区尾和"},   {"z_zdjj", "主区最大邻位间距"}};
  return g;
}

// An unknown code is no error: it comes back as its own explanation, so a misspelt code shows up
// in the list as a bare code in front of the suffix.
entry single(const std::string& code) {
  for (const entry& e : singles())
    if (e.code == code) return e;
  // Lets a list name members of group_a singly, in an order of its own.
  for (const entry& e : group_a())
    if (e.code == code) return e;
  return {code, code};
}

// The codes that a derived list names once more after group A, with the
// shorter name the second mention carries.
entry second_zdjj() { return {"z_zdjj", "主区最大间距"}; }

// Collects one list; the order of the calls is the order of the rows. Use one builder per list and
// finish with take.
class list_builder {
 public:
  void add(const std::string& code, const std::string& explanation) { items_.push_back(fzsr_item(code, explanation)); }
  // Appends a row without text and clears nothing. fzsr_item_code gives "" for such a row.
  void empty() { items_.emplace_back(); }
  // f(K) for every K of the group, the explanation K's + suffix.
  void wrap(const std::string& f, const group& g, const std::string& suffix) {
    // wrap("getzf", group_n(), "振幅") starts with the code "getzf(z_num1_w)" and the text
    // "红号一尾数振幅".
    for (const entry& e : g) add(f + "(" + e.code + ")", derived(e, suffix));
  }
  // For entries given in braces. Turning them into a group selects the overload above; passing g
  // on unchanged would call this one again without end.
  void wrap(const std::string& f, std::initializer_list<entry> g, const std::string& suffix) { wrap(f, group(g), suffix); }
  // K + tail for every K of the group.
  void append_to(const group& g, const std::string& tail, const std::string& suffix) {
    // The tail follows the code directly: z_pd with "%10" becomes "z_pd%10", explained as
    // "主区偏度尾数".
    for (const entry& e : g) add(e.code + tail, derived(e, suffix));
  }
  // Moves the rows out, so it must be the last call on the builder.
  std::vector<std::string> take() { return std::move(items_); }

 private:
  std::vector<std::string> items_;
};

std::vector<std::string> regular_items() {
  list_builder b;
  for (int i = 1; i <= 6; ++i) b.add("z_num" + std::to_string(i), red(i));
  for (const entry& e : group_n()) b.add(e.code, e.explanation);
  // A table of its own: its order differs from group_a, and codes such as z_jhlx occur in no
  // derived list. A text that also stands in group_a or singles has to be changed in each place.
  static const group rest = {{"z_pd", "主区偏度"},        {"z_sd", "主区散度"},           {"z_aver", "主区平均值"},
                             {"z_dsgs", "主区大数个数"},    {"z_jsgs", "主区奇数个数"},       {"z_zsgs", "主区质数个数"},
                             {"z_cmgs", "主区重码个数"},    {"z_wzgs", "主区尾组个数"},       {"z_lmzs", "主区连码组数"},
                             {"z_nmzs", "主区邻码组数"},    {"z_ac", "主区AC值"},           {"z_zdjj", "主区最大邻位间距"},
                             {"z_zxjj", "主区最小邻位间距"}, {"z_jjgs", "主区邻位间距个数"},   {"z_gwgs", "高尾个数"},
                             {"z_jhlx", "奇号连续"},       {"z_ohlx", "偶号连续"},          {"z_zhlx", "质号连续"},
                             {"z_hhlx", "合号连续"},       {"z_maxlh", "最大升序连号"},      {"z_lwr_lmgs", "冷码个数"},
                             {"z_lwr_wmgs", "温码个数"},    {"z_lwr_rmgs", "热码个数"},       {"z_3fq_1qgs", "三分区的一区个数"},
                             {"z_3fq_2qgs", "三分区的二区个数"}, {"z_3fq_3qgs", "三分区的三区个数"}};
  for (const entry& e : rest) b.add(e.code, e.explanation);
  for (const entry& e : group_c()) b.add(e.code, e.explanation);
  b.add("f_num1", "蓝号");
  // A blank last row; the sum, line, operator and blue lists end without one.
  b.empty();
  return b.take();
}

std::vector<std::string> sum_items() {
  list_builder b;
  // Wider than group_s: codes such as z_dzxqdshe or z_gwhe are offered here only, without derived
  // forms.
  static const group g = {{"z_hz", "主区和值"},           {"z_hw", "主区和尾"},           {"z_wh", "主区尾和"},
                          {"z_jshe", "主区奇数和值"},       {"z_oshe", "主区偶数和值"},       {"z_zshe", "主区质数和值"},
                          {"z_hshe", "主区合数和值"},       {"z_dxqdshe", "主区大小区大数和值"}, {"z_dxqxshe", "主区大小区小数和值"},
                          {"z_dzxqdshe", "主区大中小区大数和值"}, {"z_dzxqzshe", "主区大中小区中数和值"}, {"z_dzxqxshe", "主区大中小区小数和值"},
                          {"z_c3yshe", "主区除3余数和值"},   {"z_c4yshe", "主区除4余数和值"},   {"z_c5yshe", "主区除5余数和值"},
                          {"z_0lhe", "主区0路和值"},        {"z_1lhe", "主区1路和值"},        {"z_2lhe", "主区2路和值"},
                          {"z_gwhe", "高尾和"},            {"z_xjhe", "小奇数和值"},         {"z_djhe", "大奇数和值"},
                          {"z_xohe", "小偶数和值"},         {"z_dohe", "大偶数和值"},         {"z_xzhe", "小质数和值"},
                          {"z_dzhe", "大质数和值"},         {"z_xhhe", "小合数和值"},         {"z_dhhe", "大合数和值"}};
  for (const entry& e : g) b.add(e.code, e.explanation);
  return b.take();
}

std::vector<std::string> amplitude_items() {
  const std::string s = "振幅";
  list_builder b;
  // The six numbers have amplitude codes of their own, such as z_num1zf, so no getzf call is
  // wrapped round them.
  for (int i = 1; i <= 6; ++i) b.add("z_num" + std::to_string(i) + "zf", red(i) + s);
  // Every code here is found in singles or group_a, so the fallback of single is not reached.
  for (const char* code : {"z_dsgs", "z_jsgs", "z_zsgs", "z_cmgs", "z_wzgs", "z_3fq_1qgs", "z_3fq_2qgs", "z_3fq_3qgs",
                           "z_lmzs", "z_nmzs", "z_ac", "z_zdjj", "z_zxjj", "z_jjgs", "z_pd", "z_sd", "z_aver", "z_gwgs"})
    b.wrap("getzf", {single(code)}, s);
  // Pointers, so that the groups are not copied into the braces: 12 + 18 + 30 + 6 = 66 rows.
  for (const group* g : {&group_c(), &group_r(), &group_x(), &group_n()}) b.wrap("getzf", *g, s);
  b.add("z_hzzf", "主区和值振幅");
  b.add("z_whzf", "主区尾和振幅");
  b.add("z_ylhzzf", "主区遗漏和值振幅");
  // z_hw goes through getzf, while z_hz and z_wh above use ready codes ending in zf.
  b.wrap("getzf", {single("z_hw")}, s);
  b.wrap("getzf", group_s(), s);
  b.empty();
  return b.take();
}

std::vector<std::string> omission_items() {
  const std::string s = "遗漏值";
  list_builder b;
  // The explanation ends in "遗漏" here, not in the longer suffix s that the wrapped codes take.
  for (int i = 1; i <= 6; ++i) b.add("z_num" + std::to_string(i) + "yl", red(i) + "遗漏");
  for (int i = 1; i <= 6; ++i) b.add("z_num" + std::to_string(i) + "yl_toall", red(i) + "不定位遗漏");
  b.wrap("getylz", group_a(), s);
  b.add("z_pdyl", "主区偏度遗漏");
  b.add("z_sdyl", "主区散度遗漏");
  b.add("z_averyl", "主区平均值遗漏");
  // group_a has already given getylz(z_zdjj), so that code stands twice in the list under two
  // explanations: codes are not unique keys.
  b.wrap("getylz", {second_zdjj(), single("z_gwgs")}, s);
  for (const group* g : {&group_c(), &group_r(), &group_x(), &group_n()}) b.wrap("getylz", *g, s);
  b.add("z_hzyl", "主区和值遗漏");
  b.add("z_hwyl", "主区和尾遗漏");
  b.add("z_whyl", "主区尾和遗漏");
  b.add("z_ylhz", "主区遗漏和值");
  b.wrap("getylz", group_s(), s);
  b.empty();
  return b.take();
}

std::vector<std::string> omission_amplitude_items() {
  const std::string s = "遗漏振幅";
  list_builder b;
  for (int i = 1; i <= 6; ++i) b.add("getylzzf(z_num" + std::to_string(i) + ")", red(i) + s);
  // z_num1yl_toall is already an omission code, so its amplitude needs getzf rather than getylzzf.
  for (int i = 1; i <= 6; ++i) b.add("getzf(z_num" + std::to_string(i) + "yl_toall)", red(i) + "不定位遗漏振幅");
  b.wrap("getylzzf", group_a(), s);
  b.wrap("getylzzf", {single("z_pd"), single("z_sd"), single("z_aver"), second_zdjj(), single("z_gwgs")}, s);
  for (const group* g : {&group_c(), &group_r(), &group_x(), &group_n()}) b.wrap("getylzzf", *g, s);
  b.wrap("getylzzf", {single("z_hz"), single("z_hw"), single("z_wh")}, s);
  b.add("z_ylhzzf", "主区遗漏和值振幅");
  b.wrap("getylzzf", group_s(), s);
  b.empty();
  return b.take();
}

std::vector<std::string> amplitude_omission_items() {
  const std::string s = "振幅遗漏";
  list_builder b;
  for (int i = 1; i <= 6; ++i) b.add("getzfylz(z_num" + std::to_string(i) + ")", red(i) + s);
  b.wrap("getzfylz", group_a(), s);
  b.wrap("getzfylz", {single("z_pd"), single("z_sd"), single("z_aver"), second_zdjj(), single("z_gwgs")}, s);
  for (const group* g : {&group_c(), &group_r(), &group_x(), &group_n()}) b.wrap("getzfylz", *g, s);
  // A blank row in the middle sets the sums apart, so an empty item does not mark the end of this
  // list.
  b.empty();
  b.wrap("getzfylz", {single("z_hz"), single("z_hw"), single("z_wh")}, s);
  b.wrap("getzfylz", group_s(), s);
  b.empty();
  return b.take();
}

// Shown bare, xh61 reads just "线和6_1"; the bracketed second name is added by derived alone.
std::vector<std::string> lines_items() {
  list_builder b;
  for (const entry& e : group_x()) b.add(e.code, e.explanation);
  return b.take();
}

std::vector<std::string> operator_items() {
  static const group g = {{"+", "加"},        {"-", "减"},          {"*", "乘"},          {"/", "取商"},
                          {"%", "取余"},      {"!", "截缩"},        {">", "大于"},        {"<", "小于"},
                          {"=", "等于"},      {"&", "与操作"},      {"#", "或操作"},      {"if", "条件函数"},
                          {"abs", "取绝对值"}, {"max", "取最大值"},   {"mid", "取中间值"},   {"min", "取最小值"},
                          {"getzf", "取某指标的振幅"}, {"getylz", "取某指标的遗漏值"}, {"getylzzf", "取某指标的遗漏振幅"}};
  list_builder b;
  for (const entry& e : g) b.add(e.code, e.explanation);
  return b.take();
}

std::vector<std::string> blue_items() {
  list_builder b;
  b.add("f_num1", "蓝号");
  b.add("f_num1zf", "蓝号振幅");
  b.add("f_num1yl", "蓝号遗漏");
  b.add("getylzzf(f_num1)", "蓝号遗漏振幅");
  b.add("getzfylz(f_num1)", "蓝号振幅遗漏");
  // Each of the three loops gives the divisors 3, 4 and 5 in one form: f_num1%3, then
  // getzf(f_num1%3), then getylz(f_num1%3).
  for (int d = 3; d <= 5; ++d) b.add("f_num1%" + std::to_string(d), "蓝号除" + std::to_string(d) + "余数");
  for (int d = 3; d <= 5; ++d)
    b.add("getzf(f_num1%" + std::to_string(d) + ")", "蓝号除" + std::to_string(d) + "余数的振幅");
  for (int d = 3; d <= 5; ++d)
    b.add("getylz(f_num1%" + std::to_string(d) + ")", "蓝号除" + std::to_string(d) + "余数的遗漏值");
  b.add("f_num1yl%10", "蓝号遗漏值的尾数");
  b.add("getylzzf(f_num1)%10", "蓝号遗漏值振幅的尾数");
  b.add("getzfylz(f_num1)%10", "蓝号振幅遗漏值的尾数");
  // No blank may follow the commas, or fzsr_item_code would cut the formula there. With 33
  // characters it runs past the column and gets the minimum of two blanks.
  b.add("min(f_num1,[-1]f_num1,[-2]f_num1)", "蓝号近三期最小值");
  b.add("max(f_num1,[-1]f_num1,[-2]f_num1)", "蓝号近三期最大值");
  b.add("getylz(getylz(f_num1)%10)", "蓝号遗漏值的尾数的遗漏值");
  b.add("getzf(getylz(f_num1)%10)", "蓝号遗漏值的尾数的振幅");
  return b.take();
}

std::vector<std::string> tail_items() {
  const std::string s = "尾数";
  list_builder b;
  for (const entry& e : group_n()) b.add(e.code, e.explanation);
  // One form of code with the number's digit between before and after; name follows the red
  // number's name in the explanation.
  struct pattern {
    const char* before;
    const char* after;
    const char* name;
  };
  static const pattern forms[] = {{"z_num", "zf%10", "振幅尾数"},
                               {"z_num", "yl%10", "遗漏尾数"},
                               {"z_num", "yl_toall%10", "不定位遗漏尾数"},
                               {"getylzzf(z_num", ")%10", "遗漏振幅尾数"},
                               {"getzf(z_num", "yl_toall)%10", "不定位遗漏振幅尾数"},
                               {"getzfylz(z_num", ")%10", "振幅遗漏尾数"}};
  // Form by form, six numbers each, 36 rows: "getzf(z_num" + "1" + "yl_toall)%10" is explained as
  // "红号一不定位遗漏振幅尾数".
  for (const pattern& f : forms)
    for (int i = 1; i <= 6; ++i) b.add(f.before + std::to_string(i) + f.after, red(i) + f.name);
  b.append_to({single("z_zdjj"), single("z_pd"), single("z_sd"), single("z_aver")}, "%10", s);
  b.append_to(group_x(), "%10", s);
  // z_hw goes in bare, while the entries after it take %10.
  b.add("z_hw", "主区和尾");
  b.add("z_wh%10", "主区尾和尾数");
  b.add("z_ylhz%10", "主区遗漏和值尾数");
  // The outer loop sets the order, group_s supplies the explanation. Unlike single, this drops a
  // code the group does not hold without a trace.
  for (const char* code : {"z_c3yshe", "z_c4yshe", "z_c5yshe", "z_0lhe", "z_1lhe", "z_2lhe"})
    for (const entry& e : group_s())
      if (e.code == code) b.add(e.code + "%10", e.explanation + "的尾数");
  b.empty();
  return b.take();
}

}  // namespace

std::string fzsr_item(const std::string& code, const std::string& explanation) {
  // Without this early return the empty item would become 24 blanks.
  if (code.empty() && explanation.empty()) return {};
  // Codes line up in a column as far as they are short enough.
  constexpr std::size_t column = 24;
  // z_ac (4 bytes) gets 20 blanks, a code of 21 gets 3, and from 22 on it is always 2. The
  // comparison adds rather than subtracts, so the unsigned difference is taken only where it
  // cannot wrap.
  const std::size_t blanks = code.size() + 2 < column ? column - code.size() : 2;
  return code + std::string(blanks, ' ') + explanation;
}

// An item that begins with a blank gives "" as well, since the text before that blank is empty.
std::string fzsr_item_code(const std::string& item) {
  const std::size_t blank = item.find(' ');
  if (blank == std::string::npos) return {};
  return item.substr(0, blank);
}

std::string fzsr_item_explanation(const std::string& item) {
  const std::size_t blank = item.find(' ');
  if (blank == std::string::npos) return {};
  // Skips the whole padding; blanks inside the explanation are kept. When only blanks follow the
  // code the search gives npos, which substr would answer with an exception.
  const std::size_t text = item.find_first_not_of(' ', blank);
  return text == std::string::npos ? std::string() : item.substr(text);
}

// The lb_save tab gets no items here; its lines come from read_custom_indicators.
std::vector<fzsr_tab> fzsr_tabs() {
  return {
      {"常规", "lb_cg", regular_items()},
      {"和值系列", "lb_hzxl", sum_items()},
      {"振幅系列", "lb_zfxl", amplitude_items()},
      {"遗漏系列", "ListBox1", omission_items()},
      {"线和线差", "ListBox6", lines_items()},
      {"运算符及函数", "ListBox7", operator_items()},
      {"保存的自定义指标", "lb_save", {}},
      {"遗漏振幅", "lb_ylzf", omission_amplitude_items()},
      {"振幅遗漏", "ListBox2", amplitude_omission_items()},
      {"蓝号系列", "lb_lhxl", blue_items()},
      {"尾数系列", "ListBox3", tail_items()},
  };
}

// Plain joining: "data/" gives "data/save/selfzb.txt", but "data" would give
// "datasave/selfzb.txt".
std::string custom_indicator_path(const std::string& app_dir) { return app_dir + "save/selfzb.txt"; }

std::optional<std::vector<std::string>> read_custom_indicators(const std::string& app_dir) {
  const std::string path = custom_indicator_path(app_dir);
  // Tested before reading, so that a file not yet written is told apart from one that fails to
  // read.
  if (nothing_at(path)) return std::nullopt;
  return read_gbk_lines(path);
}

}  // namespace tesmira
