/*
 * Holds a fixed table of indicators, each with a code, a display name and two range ends, and
 * answers lookups by code. A range end is stored as a base plus an offset, so one table serves
 * different lottery kinds: the number is worked out from the current kind's values when it is
 * asked for. Searches go through a hash index built from the table on first use. zb_load_info
 * joins the steps: it finds the row, resolves name and range, and leaves them in the context's
 * shared indicator_info record. The table never changes, so answers vary only with the key and the
 * current kind.
 */
#include "core/catalogue.h"

#include <array>
#include <unordered_map>

#include "core/app_context.h"

namespace tesmira {

namespace {

// The rows in catalogue order. The "红号" names are fixed texts whatever the
// kind calls its main numbers; f_num1 alone follows the kind (catalogue_name).
constexpr std::array<catalogue_entry, catalogue_size> catalogue_rows{{
    {"xh21", "线和2_1", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh32", "线和3_2", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh43", "线和4_3", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh54", "线和5_4", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh65", "线和6_5", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh31", "线和3_1", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh42", "线和4_2", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh53", "线和5_3", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh64", "线和6_4", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh41", "线和4_1", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh52", "线和5_2", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh63", "线和6_3", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh51", "线和5_1", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh62", "线和6_2", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh61", "线和6_1", {bound_base::fixed, 3}, {bound_base::fixed, 65}},
    {"xh76", "线和7_6", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xh75", "线和7_5", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xh74", "线和7_4", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xh73", "线和7_3", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xh72", "线和7_2", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xh71", "线和7_1", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xc21", "线差2_1", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc32", "线差3_2", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc43", "线差4_3", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc54", "线差5_4", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc65", "线差6_5", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc31", "线差3_1", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc42", "线差4_2", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc53", "线差5_3", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc64", "线差6_4", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc41", "线差4_1", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc52", "线差5_2", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc63", "线差6_3", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc51", "线差5_1", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc62", "线差6_2", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc61", "线差6_1", {bound_base::fixed, 1}, {bound_base::fixed, 32}},
    {"xc76", "线差7_6", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xc75", "线差7_5", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xc74", "线差7_4", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xc73", "线差7_3", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xc72", "线差7_2", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xc71", "线差7_1", {bound_base::fixed, 0}, {bound_base::fixed, 0}, false},
    {"xh21zf", "线和2_1振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh32zf", "线和3_2振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh43zf", "线和4_3振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh54zf", "线和5_4振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh65zf", "线和6_5振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh31zf", "线和3_1振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh42zf", "线和4_2振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh53zf", "线和5_3振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh64zf", "线和6_4振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh41zf", "线和4_1振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh52zf", "线和5_2振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh63zf", "线和6_3振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh51zf", "线和5_1振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh62zf", "线和6_2振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xh61zf", "线和6_1(极和)振幅", {bound_base::fixed, 0}, {bound_base::fixed, 65}},
    {"xc21zf", "线差2_1振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc32zf", "线差3_2振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc43zf", "线差4_3振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc54zf", "线差5_4振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc65zf", "线差6_5振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc31zf", "线差3_1振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc42zf", "线差4_2振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc53zf", "线差5_3振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc64zf", "线差6_4振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc41zf", "线差4_1振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc52zf", "线差5_2振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc63zf", "线差6_3振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc51zf", "线差5_1振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc62zf", "线差6_2振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"xc61zf", "线差6_1(极差)振幅", {bound_base::fixed, 0}, {bound_base::fixed, 32}},
    {"f_hz", "副区和值", {bound_base::fixed, 3}, {bound_base::fixed, 23}},
    {"f_cz", "副区差值", {bound_base::fixed, 1}, {bound_base::fixed, 11}},
    {"f_hzzf", "副区和值振幅", {bound_base::fixed, 0}, {bound_base::fixed, 23}},
    {"f_czzf", "副区差值振幅", {bound_base::fixed, 0}, {bound_base::fixed, 11}},
    {"z_hz", "主区和值", {bound_base::fixed, 30}, {bound_base::fixed, 180}},
    {"z_hw", "主区和尾", {bound_base::fixed, 0}, {bound_base::fixed, 9}},
    {"z_wh", "主区尾和", {bound_base::fixed, 5}, {bound_base::fixed, 60}},
    {"z_jshe", "主区奇数和", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_oshe", "主区偶数和", {bound_base::fixed, 0}, {bound_base::fixed, 140}},
    {"z_zshe", "主区质数和", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_hshe", "主区合数和", {bound_base::fixed, 0}, {bound_base::fixed, 160}},
    {"z_dxqdshe", "主区大小区大数和", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_dxqxshe", "主区大小区小数和", {bound_base::fixed, 0}, {bound_base::fixed, 80}},
    {"z_dzxqdshe", "主区大中小区大数和", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_dzxqzshe", "主区大中小区中数和", {bound_base::fixed, 0}, {bound_base::fixed, 120}},
    {"z_dzxqxshe", "主区大中小区小数和", {bound_base::fixed, 0}, {bound_base::fixed, 80}},
    {"z_c3yshe", "主区除三余数和", {bound_base::fixed, 0}, {bound_base::fixed, 14}},
    {"z_c4yshe", "主区除四余数和", {bound_base::fixed, 0}, {bound_base::fixed, 21}},
    {"z_c5yshe", "主区除五余数和", {bound_base::fixed, 0}, {bound_base::fixed, 28}},
    {"z_0lhe", "主区0路和", {bound_base::fixed, 0}, {bound_base::fixed, 160}},
    {"z_1lhe", "主区1路和", {bound_base::fixed, 0}, {bound_base::fixed, 160}},
    {"z_2lhe", "主区2路和", {bound_base::fixed, 0}, {bound_base::fixed, 160}},
    {"z_gwhe", "高尾和", {bound_base::fixed, 0}, {bound_base::fixed, 50}},
    {"z_xjhe", "小奇数和值", {bound_base::fixed, 0}, {bound_base::n_times_m, 0}},
    {"z_djhe", "大奇数和值", {bound_base::fixed, 0}, {bound_base::n_times_m, 0}},
    {"z_xohe", "小偶数和值", {bound_base::fixed, 0}, {bound_base::n_times_m, 0}},
    {"z_dohe", "大偶数和值", {bound_base::fixed, 0}, {bound_base::n_times_m, 0}},
    {"z_xzhe", "小质数和值", {bound_base::fixed, 0}, {bound_base::n_times_m, 0}},
    {"z_dzhe", "大质数和值", {bound_base::fixed, 0}, {bound_base::n_times_m, 0}},
    {"z_xhhe", "小合数和值", {bound_base::fixed, 0}, {bound_base::n_times_m, 0}},
    {"z_dhhe", "大合数和值", {bound_base::fixed, 0}, {bound_base::n_times_m, 0}},
    {"z_hzzf", "主区和值振幅", {bound_base::fixed, 0}, {bound_base::fixed, 180}},
    {"z_hwzf", "主区和尾振幅", {bound_base::fixed, 0}, {bound_base::fixed, 9}},
    {"z_whzf", "主区尾和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 60}},
    {"z_gwgszf", "主区高尾个数振幅", {bound_base::fixed, 0}, {bound_base::fixed, 6}},
    {"z_jshezf", "主区奇数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_oshezf", "主区偶数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 140}},
    {"z_zshezf", "主区质数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_hshezf", "主区合数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 160}},
    {"z_dxqdshezf", "主区大小区大数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_dxqxshezf", "主区大小区小数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 80}},
    {"z_dzxqdshezf", "主区大中小区大数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_dzxqzshezf", "主区大中小区中数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 120}},
    {"z_dzxqxshezf", "主区大中小区小数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 80}},
    {"z_c3yshezf", "主区除三余数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 14}},
    {"z_c4yshezf", "主区除四余数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 21}},
    {"z_c5yshezf", "主区除五余数和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 28}},
    {"z_0lhezf", "主区0路和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 160}},
    {"z_1lhezf", "主区1路和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 160}},
    {"z_2lhezf", "主区2路和振幅", {bound_base::fixed, 0}, {bound_base::fixed, 160}},
    {"z_num1", "红号一", {bound_base::fixed, 1}, {bound_base::n, 0}},
    {"z_num2", "红号二", {bound_base::fixed, 1}, {bound_base::n, 0}},
    {"z_num3", "红号三", {bound_base::fixed, 1}, {bound_base::n, 0}},
    {"z_num4", "红号四", {bound_base::fixed, 1}, {bound_base::n, 0}},
    {"z_num5", "红号五", {bound_base::fixed, 1}, {bound_base::n, 0}},
    {"z_num6", "红号六", {bound_base::fixed, 1}, {bound_base::n, 0}},
    {"z_num7", "红号七", {bound_base::fixed, 1}, {bound_base::n, 0}},
    {"z_num1_w", "红号一尾数", {bound_base::fixed, 0}, {bound_base::fixed, 9}},
    {"z_num2_w", "红号二尾数", {bound_base::fixed, 0}, {bound_base::fixed, 9}},
    {"z_num3_w", "红号三尾数", {bound_base::fixed, 0}, {bound_base::fixed, 9}},
    {"z_num4_w", "红号四尾数", {bound_base::fixed, 0}, {bound_base::fixed, 9}},
    {"z_num5_w", "红号五尾数", {bound_base::fixed, 0}, {bound_base::fixed, 9}},
    {"z_num6_w", "红号六尾数", {bound_base::fixed, 0}, {bound_base::fixed, 9}},
    {"z_num7_w", "红号七尾数", {bound_base::fixed, 0}, {bound_base::fixed, 9}},
    {"f_num1", "副号一", {bound_base::fixed, 1}, {bound_base::s, 0}},
    {"f_num2", "副号二", {bound_base::fixed, 2}, {bound_base::fixed, 12}},
    {"z_pd", "主区偏度", {bound_base::fixed, 0}, {bound_base::fixed, 24}},
    {"z_sd", "主区散度", {bound_base::fixed, 0}, {bound_base::fixed, 25}},
    {"z_aver", "主区平均值", {bound_base::fixed, 3}, {bound_base::n, -3}},
    {"z_dsgs", "主区大数个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_jsgs", "主区奇数个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_zsgs", "主区质数个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_cmgs", "主区重码个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_wzgs", "主区尾组个数", {bound_base::fixed, 2}, {bound_base::m, 0}},
    {"z_lmzs", "主区连码组数", {bound_base::fixed, 0}, {bound_base::m, -1}},
    {"z_nmzs", "主区邻码组数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_ac", "主区AC值", {bound_base::fixed, 0}, {bound_base::fixed, 14}},
    {"z_zdjj", "主区最大邻位间距", {bound_base::fixed, 1}, {bound_base::n, -1}},
    {"z_zxjj", "主区最小邻位间距", {bound_base::fixed, 1}, {bound_base::fixed, 5}},
    {"z_jjgs", "主区邻位间距个数", {bound_base::fixed, 1}, {bound_base::m, -1}},
    {"z_gwgs", "高尾个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_jhlx", "奇号连续", {bound_base::fixed, 0}, {bound_base::m, -1}},
    {"z_ohlx", "偶号连续", {bound_base::fixed, 0}, {bound_base::m, -1}},
    {"z_zhlx", "质号连续", {bound_base::fixed, 0}, {bound_base::m, -1}},
    {"z_hhlx", "合号连续", {bound_base::fixed, 0}, {bound_base::m, -1}},
    {"z_maxlh", "最大升序连号", {bound_base::fixed, 1}, {bound_base::m, 0}},
    {"z_c3y0", "除3余0个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c3y1", "除3余1个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c3y2", "除3余2个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c4y0", "除4余0个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c4y1", "除4余1个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c4y2", "除4余2个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c4y3", "除4余3个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c5y0", "除5余0个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c5y1", "除5余1个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c5y2", "除5余2个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c5y3", "除5余3个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_c5y4", "除5余4个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_3fq_1qgs", "三分区的一区个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_3fq_2qgs", "三分区的二区个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_3fq_3qgs", "三分区的三区个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_lwr_lmgs", "冷码个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_lwr_wmgs", "温码个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_lwr_rmgs", "热码个数", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"f_aver", "副区平均值", {bound_base::fixed, 1}, {bound_base::fixed, 12}},
    {"f_pd", "副区偏度", {bound_base::fixed, 0}, {bound_base::fixed, 15}},
    {"f_sd", "副区散度", {bound_base::fixed, 0}, {bound_base::fixed, 16}},
    {"z_num1zf", "红号一振幅", {bound_base::fixed, 0}, {bound_base::n, 0}},
    {"z_num2zf", "红号二振幅", {bound_base::fixed, 0}, {bound_base::n, 0}},
    {"z_num3zf", "红号三振幅", {bound_base::fixed, 0}, {bound_base::n, 0}},
    {"z_num4zf", "红号四振幅", {bound_base::fixed, 0}, {bound_base::n, 0}},
    {"z_num5zf", "红号五振幅", {bound_base::fixed, 0}, {bound_base::n, 0}},
    {"z_num6zf", "红号六振幅", {bound_base::fixed, 0}, {bound_base::n, 0}},
    {"z_num7zf", "红号七振幅", {bound_base::fixed, 0}, {bound_base::n, 0}},
    {"f_num1zf", "蓝号振幅", {bound_base::fixed, 0}, {bound_base::s, 0}},
    {"f_num2zf", "副号二振幅", {bound_base::fixed, 0}, {bound_base::fixed, 12}},
    {"z_pdzf", "主区偏度振幅", {bound_base::fixed, 0}, {bound_base::fixed, 24}},
    {"z_sdzf", "主区散度振幅", {bound_base::fixed, 0}, {bound_base::fixed, 25}},
    {"z_averzf", "主区平均值振幅", {bound_base::fixed, 0}, {bound_base::fixed, 33}},
    {"z_dsgszf", "主区大数个数振幅", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_jsgszf", "主区奇数个数振幅", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_zsgszf", "主区质数个数振幅", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_cmgszf", "主区重码个数振幅", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_wzgszf", "主区尾组个数振幅", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_nmzszf", "主区邻码组数振幅", {bound_base::fixed, 0}, {bound_base::m, 0}},
    {"z_lmzszf", "主区连码组数振幅", {bound_base::fixed, 0}, {bound_base::m, -1}},
    {"z_aczf", "主区AC值振幅", {bound_base::fixed, 0}, {bound_base::fixed, 6}},
    {"f_averzf", "副区平均值振幅", {bound_base::fixed, 0}, {bound_base::fixed, 12}},
    {"f_pdzf", "副区偏度振幅", {bound_base::fixed, 0}, {bound_base::fixed, 15}},
    {"f_sdzf", "副区散度振幅", {bound_base::fixed, 0}, {bound_base::fixed, 16}},
    {"z_num1yl", "红号一遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num2yl", "红号二遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num3yl", "红号三遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num4yl", "红号四遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num5yl", "红号五遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num6yl", "红号六遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num7yl", "红号七遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num1yl_toall", "红号一全局遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num2yl_toall", "红号二全局遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num3yl_toall", "红号三全局遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num4yl_toall", "红号四全局遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num5yl_toall", "红号五全局遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num6yl_toall", "红号六全局遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num7yl_toall", "红号七全局遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_pdyl", "主区偏度遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_sdyl", "主区散度遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_averyl", "主区均值遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_hzyl", "主区和值遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 500}},
    {"z_whyl", "主区尾和遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_hwyl", "主区和尾遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 50}},
    {"z_ylhz", "主区遗漏和值", {bound_base::fixed, 0}, {bound_base::fixed, 100}},
    {"f_num1yl", "蓝号遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"f_num2yl", "副号二遗漏", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num1ylzf", "红号一遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num2ylzf", "红号二遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num3ylzf", "红号三遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num4ylzf", "红号四遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_num5ylzf", "红号五遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_pdylzf", "主区偏度遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_sdylzf", "主区散度遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_averylzf", "主区均值遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_hzylzf", "主区和值遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 500}},
    {"z_whylzf", "主区尾和遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"z_hwylzf", "主区和尾遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 50}},
    {"z_ylhzzf", "遗漏和值振幅", {bound_base::fixed, 0}, {bound_base::fixed, 100}},
    {"f_num1ylzf", "蓝号遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
    {"f_num2ylzf", "副号二遗漏振幅", {bound_base::fixed, 0}, {bound_base::fixed, 150}},
}};

// Maps each code to its row without copying either: the keys are views of the codes and the values
// point into catalogue_rows. Both stay valid because the table is a constant that exists for the
// whole run. A table built at run time, or one that could grow, would break this, since moving its
// rows would leave the stored pointers behind.
const std::unordered_map<std::string_view, const catalogue_entry*>& catalogue_index() {
  // The lambda runs once, on the first call, and the language guarantees that this holds even if
  // several threads arrive together. Afterwards the map is const and is only read, so lookups need
  // no lock. A program that never looks up a code never pays for the index.
  static const auto index = [] {
    std::unordered_map<std::string_view, const catalogue_entry*> m;
    // Room for twice the number of rows is set aside up front, so filling the map causes no rehash
    // and the buckets stay thinly filled.
    m.reserve(catalogue_rows.size() * 2);
    // The loop variable has to be a reference: with a copy, &e would be the address of a temporary
    // row and not of the one in the table. emplace leaves an existing key alone, so if two rows
    // ever carried the same code the first would answer lookups and the second would be reachable
    // only by walking indicator_catalogue. Codes of new rows should therefore be unique.
    for (const catalogue_entry& e : catalogue_rows) m.emplace(e.code, &e);
    return m;
  }();
  return index;
}

}  // namespace

// A view of the table itself in row order, with no copy made. It shares its addresses with
// catalogue_find, so subtracting the span's data() from a found pointer gives that row's position:
// 0 for xh21, 1 for xh32. Inserting or moving rows changes these positions, while lookups by code
// are unaffected.
std::span<const catalogue_entry> indicator_catalogue() { return catalogue_rows; }

// Finds a row by its whole code, with case significant and no prefix matching: z_hz and z_hzzf are
// separate keys, and Z_HZ finds nothing. The result points into the constant table, so it stays
// valid for the rest of the run and must not be deleted.
const catalogue_entry* catalogue_find(std::string_view key) {
  const auto& index = catalogue_index();
  const auto it = index.find(key);
  // An unknown key is an ordinary outcome and gives null. The map is searched with find because
  // operator[] would insert missing keys, which the const map does not allow.
  return it == index.end() ? nullptr : it->second;
}

std::string catalogue_name(const app_context& ctx, const catalogue_entry& e) {
  // The row is recognised by its code and not by its position, so the table can be reordered
  // freely. Renaming the code here or in the table alone would silently switch f_num1 back to its
  // fixed name.
  if (e.code == "f_num1") {
    // The special group name of the current kind (蓝号, 特别号), except that the
    // bare 副号 of 超级大乐透 reads 副号一 here.
    const std::string& group = ctx.kind_table[ctx.kind.index].special_group_name;
    // The text is copied into the result, so a name already handed out does not change when
    // another kind becomes current. The group name is passed on exactly as stored: a kind that has
    // none yields an empty name, not the one in the table.
    return group == "副号" ? std::string(e.name) : group;
  }
  return std::string(e.name);
}

// Turns a stored range end into a number for the current kind by adding the offset to the chosen
// base. Take z_aver with main_max 33: its lowest end is fixed with offset 3 and gives 3, and its
// highest is n with offset -3 and gives 33 - 3 = 30. The result is not clamped, so very small kind
// values can put the highest end below the lowest. The kind's values must be in place before the
// call.
std::int32_t catalogue_bound_value(const app_context& ctx, catalogue_bound b) {
  switch (b.base) {
    // The offset is the whole value here, so the kind plays no part: z_hz runs from 30 to 180
    // whichever kind is current.
    case bound_base::fixed: return b.offset;
    // With main_count 6, z_dsgs ends at 6 + 0 = 6 and z_jjgs, whose offset is -1, at 5. With
    // main_count 5 the same rows give 5 and 4.
    case bound_base::m: return ctx.kind.main_count + b.offset;
    // With main_max 33, z_num1 ends at 33 and z_zdjj, with offset -1, at 32.
    case bound_base::n: return ctx.kind.main_max + b.offset;
    // With special_max 16, f_num1 runs from its fixed 1 up to 16, and f_num1zf from 0 up to 16.
    case bound_base::s: return ctx.kind.special_max + b.offset;
    // A simple ceiling for a sum of main numbers: main_count values of at most main_max each
    // cannot add up to more than the product. With 33 and 6 it is 198, although six different
    // numbers reach only 33 + 32 + 31 + 30 + 29 + 28 = 183. Rows such as z_xjhe and z_dhhe use it,
    // so their highest end may lie above any value that can occur.
    case bound_base::n_times_m: return ctx.kind.main_max * ctx.kind.main_count + b.offset;
  }
  // Reached only by a base that none of the cases names; such a bound is then treated as fixed. As
  // the switch has no default, compilers can warn when a new enumerator is left without a case.
  return b.offset;
}

// Loads one indicator into the context's record for callers that read it from there. The result
// tells only whether the key is in the catalogue, and it should be checked before the record is
// used, because a failed call changes part of it. The current kind must be set beforehand, as the
// name of f_num1 and the bounds with a kind base are taken from it.
bool zb_load_info(app_context& ctx, std::string_view key) {
  // There is one record per context and each call writes over it, so a caller that needs two
  // indicators at once has to copy the first before loading the second. The record is created by
  // the app_context constructor, which is why it is dereferenced without a test.
  tsetaccostr& info = *ctx.indicator_info;
  // Stored before the lookup, so the record shows the requested key even when the catalogue does
  // not hold it.
  info.code = std::string(key);
  const catalogue_entry* e = catalogue_find(key);
  // On an unknown key the name and the range keep what an earlier call left there, and only the
  // code is new. After loading z_hz, a failed call still leaves 30 and 180 in place.
  if (e == nullptr) return false;
  info.name = catalogue_name(ctx, *e);
  // The seventh-position line keys carry a name but no range of their own.
  if (e->has_range) {
    // The bounds are stored as plain numbers for the kind that is current now. Loaded with
    // main_count 6, z_dsgs keeps a highest end of 6 after a switch to a kind with 5, until it is
    // loaded again. For a row without a range both fields are left untouched, so has_range on the
    // catalogue entry decides whether they belong to the code in the record.
    info.lowest = catalogue_bound_value(ctx, e->lowest);
    info.highest = catalogue_bound_value(ctx, e->highest);
  }
  // A row without a range also counts as found, so true promises a code and a name but not fresh
  // bounds.
  return true;
}

}  // namespace tesmira
