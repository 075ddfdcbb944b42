/*
 * Holds the fixed table of classic main-zone conditions, one row per slot, and finds a row by slot
 * number or by value-list code. Two index arrays are worked out from the table during compilation,
 * so a lookup is a range check and two array reads instead of a search. Both finders and the
 * whole-table span hand out the same static rows, so a result stays valid for the life of the
 * program. The order of definitions matters: first the table, then the functions that invert it,
 * then the constants built by calling them. Nothing is written at run time, so calls need no
 * set-up and no locking.
 */
#include "combine/condition_slots.h"

#include <array>

namespace tesmira {

namespace {

using k = slot_value_kind;
using d = slot_dialog_kind;
using c = slot_current_value;

// Columns: slot, caption, stem, code, key, value kind, value function,
// measured key, positions x and y, low bound, high bound ({K, N, constant}),
// dialog, current-value rule, current-value function, tab, inner tab, row,
// hidden, highest main position read.
constexpr std::array<condition_slot, classic_condition_count> slot_table{{
    {1, "大数个数", "dsgs", 0, "z_dsgs", k::indicator, "zb_big_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "常规2", "", 1, false, 0},
    {2, "奇数个数", "jsgs", 1, "z_jsgs", k::indicator, "zb_odd_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "常规2", "", 2, false, 0},
    {3, "质数个数", "zsgs", 2, "z_zsgs", k::indicator, "zb_prime_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "常规2", "", 3, false, 0},
    {4, "尾组个数", "wsgs", 3, "z_wzgs", k::indicator, "zb_tail_group_count", "", 0, 0, {0, 0, 1}, {1, 0, 0}, d::range, c::none, "", "常规2", "", 4, false, 0},
    {5, "连号组数", "contzs", 4, "z_lmzs", k::indicator, "zb_consecutive_pair_count", "", 0, 0, {0, 0, 0}, {1, 0, -1}, d::range, c::none, "", "常规2", "", 5, false, 0},
    {6, "重号个数", "repeatgs", 5, "z_cmgs", k::indicator, "zb_repeat_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "常规2", "", 6, false, 0},
    {7, "邻号个数", "nextgs", 6, "z_nmzs", k::indicator, "zb_neighbour_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "常规2", "", 7, false, 0},
    {8, "一区个数", "yqgs", 7, "z_3fq_1qgs", k::indicator, "zb_zone3_1_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "常规2", "", 8, false, 0},
    {9, "二区个数", "eqgs", 8, "z_3fq_2qgs", k::indicator, "zb_zone3_2_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "常规2", "", 9, false, 0},
    {10, "三区个数", "sqgs", 9, "z_3fq_3qgs", k::indicator, "zb_zone3_3_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "常规2", "", 10, false, 0},
    {11, "除三余0个数", "mod3get0", 10, "z_c3y0", k::indicator, "zb_mod3_r0_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "余数", "除三余数", 1, false, 0},
    {12, "除三余1个数", "mod3get1", 11, "z_c3y1", k::indicator, "zb_mod3_r1_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "余数", "除三余数", 2, false, 0},
    {13, "除三余2个数", "mod3get2", 12, "z_c3y2", k::indicator, "zb_mod3_r2_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "余数", "除三余数", 3, false, 0},
    {14, "不同间距个数", "notsamejjgs", 22, "z_jjgs", k::indicator, "zb_distinct_gap_count", "", 0, 0, {0, 0, 1}, {1, 0, -1}, d::range, c::none, "", "常规3", "", 2, false, 0},
    {15, "AC值", "ac", 23, "z_ac", k::indicator, "zb_ac_value", "", 0, 0, {0, 0, 0}, {0, 0, 10}, d::range, c::none, "", "常规3", "", 1, false, 0},
    {16, "最大间距", "zdjj", 24, "z_zdjj", k::indicator, "zb_max_gap", "", 0, 0, {0, 0, 1}, {-1, 1, 1}, d::range_cond, c::indicator_at_last_draw, "zb_max_gap", "常规4", "", 1, false, 0},
    {17, "最小间距", "zxjj", 25, "z_zxjj", k::indicator, "zb_min_gap", "", 0, 0, {0, 0, 1}, {0, 0, 5}, d::range, c::none, "", "常规4", "", 2, false, 0},
    {18, "高尾个数", "gwgs", 26, "z_gwgs", k::indicator, "zb_high_tail_count", "", 0, 0, {0, 0, 0}, {1, 0, 0}, d::range, c::none, "", "常规4", "", 3, false, 0},
    {19, "奇号连续", "jhlx", 27, "z_jhlx", k::indicator, "zb_odd_pair_count", "", 0, 0, {0, 0, 0}, {1, 0, -1}, d::range, c::none, "", "常规4", "", 4, false, 0},
    {20, "偶号连续", "ohlx", 28, "z_ohlx", k::indicator, "zb_even_pair_count", "", 0, 0, {0, 0, 0}, {1, 0, -1}, d::range, c::none, "", "常规4", "", 5, false, 0},
    {21, "质号连续", "zhlx", 29, "z_zhlx", k::indicator, "zb_prime_pair_count", "", 0, 0, {0, 0, 0}, {1, 0, -1}, d::range, c::none, "", "常规4", "", 6, false, 0},
    {22, "合号连续", "hhlx", 30, "z_hhlx", k::indicator, "zb_composite_pair_count", "", 0, 0, {0, 0, 0}, {1, 0, -1}, d::range, c::none, "", "常规4", "", 7, false, 0},
    {23, "最大升序连号", "maxlh", 31, "z_maxlh", k::indicator, "zb_longest_run", "", 0, 0, {0, 0, 1}, {1, 0, 0}, d::range, c::none, "", "常规4", "", 8, false, 0},
    {24, "高尾和", "gwhe", 32, "z_gwhe", k::indicator, "zb_high_tail_sum", "", 0, 0, {0, 0, 0}, {0, 0, 50}, d::range_cond, c::indicator_at_last_draw, "zb_high_tail_sum", "和值系列", "和值系列一", 8, false, 0},
    {25, "和值", "hmhz", 94, "z_hz", k::indicator, "zb_main_sum", "", 0, 0, {0, 0, 40}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_main_sum", "和值系列", "和值系列一", 1, false, 0},
    {26, "尾和", "hmwh", 95, "z_wh", k::indicator, "zb_tail_sum", "", 0, 0, {0, 0, 3}, {0, 0, 50}, d::range_cond, c::indicator_at_last_draw, "zb_tail_sum", "和值系列", "和值系列一", 2, false, 0},
    {27, "遗漏和值", "ylhz", 96, "z_ylhz", k::indicator, "zb_omission_sum", "", 0, 0, {0, 0, 0}, {0, 0, 100}, d::plus, c::indicator_at_last_draw, "zb_omission_sum", "遗漏系列", "遗漏系列二", 1, false, 0},
    {28, "差值2_1", "jgone", 33, "xc21", k::field_difference, "", "", 2, 1, {0, 0, 1}, {0, 0, 28}, d::range_cond, c::latest_difference, "", "线差", "间隔一", 1, false, 2},
    {29, "差值3_2", "jgtwo", 34, "xc32", k::field_difference, "", "", 3, 2, {0, 0, 1}, {0, 1, -5}, d::range_cond, c::latest_difference, "", "线差", "间隔一", 2, false, 3},
    {30, "差值4_3", "jgthree", 35, "xc43", k::field_difference, "", "", 4, 3, {0, 0, 1}, {0, 1, -5}, d::range_cond, c::latest_difference, "", "线差", "间隔一", 3, false, 4},
    {31, "差值5_4", "jgfour", 36, "xc54", k::field_difference, "", "", 5, 4, {0, 0, 1}, {0, 1, -5}, d::range_cond, c::latest_difference, "", "线差", "间隔一", 4, false, 5},
    {32, "差值6_5", "jgfive", 37, "xc65", k::field_difference, "", "", 6, 5, {0, 0, 1}, {0, 1, -5}, d::range_cond, c::latest_difference, "", "线差", "间隔一", 5, false, 6},
    {33, "差值7_6", "jgsix", 38, "xc76", k::field_difference, "", "", 7, 6, {0, 0, 1}, {0, 1, -5}, d::range_cond, c::latest_difference, "", "线差", "间隔一", 6, true, 7},
    {34, "标准差", "bzc", -1, "", k::standard_deviation, "zb_mean_stddev", "", 0, 0, {0, 0, 0}, {0, 0, 0}, d::none, c::none, "", "常规3", "", 8, false, 0},
    {35, "离散系数(%)", "lsxs", -1, "", k::coefficient_of_variation, "zb_mean_stddev", "", 0, 0, {0, 0, 0}, {0, 0, 0}, d::none, c::none, "", "常规3", "", 9, false, 0},
    {37, "偏度", "pd", 39, "z_pd", k::indicator, "zb_main_deviation", "", 0, 0, {0, 0, 0}, {0, 0, 24}, d::range_cond, c::indicator_at_last_draw, "zb_main_deviation", "常规3", "", 6, false, 0},
    {38, "散度", "sd", 40, "z_sd", k::indicator, "zb_main_spread", "", 0, 0, {0, 0, 1}, {0, 0, 25}, d::range_cond, c::indicator_at_last_draw, "zb_main_spread", "常规3", "", 7, false, 0},
    {39, "冷号个数", "coldgs", 41, "z_lwr_lmgs", k::indicator, "zb_cold_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "常规3", "", 3, false, 0},
    {40, "温号个数", "wengs", 42, "z_lwr_wmgs", k::indicator, "zb_warm_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "常规3", "", 4, false, 0},
    {41, "热号个数", "hotgs", 43, "z_lwr_rmgs", k::indicator, "zb_hot_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "常规3", "", 5, false, 0},
    {42, "红号一振幅", "red1zf", 51, "z_num1zf", k::amplitude, "gs_amplitude", "z_num1", 1, 0, {0, 0, 0}, {0, 0, 27}, d::range_cond, c::field_amplitude, "", "振幅系列", "振幅系列一", 1, false, 1},
    {43, "红号二振幅", "red2zf", 52, "z_num2zf", k::amplitude, "gs_amplitude", "z_num2", 2, 0, {0, 0, 0}, {0, 0, 27}, d::range_cond, c::field_amplitude, "", "振幅系列", "振幅系列一", 2, false, 2},
    {44, "红号三振幅", "red3zf", 53, "z_num3zf", k::amplitude, "gs_amplitude", "z_num3", 3, 0, {0, 0, 0}, {0, 0, 27}, d::range_cond, c::field_amplitude, "", "振幅系列", "振幅系列一", 3, false, 3},
    {45, "红号四振幅", "red4zf", 54, "z_num4zf", k::amplitude, "gs_amplitude", "z_num4", 4, 0, {0, 0, 0}, {0, 0, 27}, d::range_cond, c::field_amplitude, "", "振幅系列", "振幅系列一", 4, false, 4},
    {46, "红号五振幅", "red5zf", 55, "z_num5zf", k::amplitude, "gs_amplitude", "z_num5", 5, 0, {0, 0, 0}, {0, 0, 27}, d::range_cond, c::field_amplitude, "", "振幅系列", "振幅系列一", 5, false, 5},
    {47, "红号六振幅", "red6zf", 56, "z_num6zf", k::amplitude, "gs_amplitude", "z_num6", 6, 0, {0, 0, 0}, {0, 0, 27}, d::range_cond, c::field_amplitude, "", "振幅系列", "振幅系列一", 6, false, 6},
    {48, "红号七振幅", "red7zf", 57, "z_num7zf", k::amplitude, "gs_amplitude", "z_num7", 7, 0, {0, 0, 0}, {0, 1, -6}, d::range_cond, c::field_amplitude, "", "振幅系列", "振幅系列一", 7, true, 7},
    {49, "和值振幅", "hzzf", 97, "z_hzzf", k::amplitude, "gs_amplitude", "z_hz", 0, 0, {0, 0, 0}, {0, 0, 100}, d::range_cond, c::indicator_at_last_draw, "gs_amplitude", "振幅系列", "振幅系列二", 1, false, 0},
    {50, "尾和振幅", "whzf", 98, "z_whzf", k::amplitude, "gs_amplitude", "z_wh", 0, 0, {0, 0, 0}, {0, 0, 44}, d::range_cond, c::indicator_at_last_draw, "gs_amplitude", "振幅系列", "振幅系列二", 2, false, 0},
    {51, "遗和振幅", "yhzf", 99, "z_ylhzzf", k::amplitude, "gs_amplitude", "z_ylhz", 0, 0, {0, 0, 0}, {0, 0, 80}, d::range_cond, c::indicator_at_last_draw, "gs_amplitude", "振幅系列", "振幅系列二", 3, false, 0},
    {52, "差值3_1", "cz31", 58, "xc31", k::field_difference, "", "", 3, 1, {0, 0, 1}, {0, 0, 32}, d::range_cond, c::latest_difference, "", "线差", "间隔二", 1, false, 3},
    {53, "差值4_2", "cz42", 59, "xc42", k::field_difference, "", "", 4, 2, {0, 0, 1}, {0, 0, 32}, d::range_cond, c::latest_difference, "", "线差", "间隔二", 2, false, 4},
    {54, "差值5_3", "cz53", 60, "xc53", k::field_difference, "", "", 5, 3, {0, 0, 1}, {0, 0, 32}, d::range_cond, c::latest_difference, "", "线差", "间隔二", 3, false, 5},
    {55, "差值6_4", "cz64", 61, "xc64", k::field_difference, "", "", 6, 4, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::latest_difference, "", "线差", "间隔二", 4, false, 6},
    {56, "差值7_5", "cz75", 62, "xc75", k::field_difference, "", "", 7, 5, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::latest_difference, "", "线差", "间隔二", 5, true, 7},
    {57, "差值4_1", "cz41", 63, "xc41", k::field_difference, "", "", 4, 1, {0, 0, 1}, {0, 0, 32}, d::range_cond, c::latest_difference, "", "线差", "间隔三", 1, false, 4},
    {58, "差值5_2", "cz52", 64, "xc52", k::field_difference, "", "", 5, 2, {0, 0, 1}, {0, 0, 32}, d::range_cond, c::latest_difference, "", "线差", "间隔三", 2, false, 5},
    {59, "差值6_3", "cz63", 65, "xc63", k::field_difference, "", "", 6, 3, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::latest_difference, "", "线差", "间隔三", 3, false, 6},
    {60, "差值7_4", "cz74", 66, "xc74", k::field_difference, "", "", 7, 4, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::latest_difference, "", "线差", "间隔三", 4, true, 7},
    {61, "差值5_1", "cz51", 67, "xc51", k::field_difference, "", "", 5, 1, {0, 0, 1}, {0, 0, 32}, d::range_cond, c::latest_difference, "", "线差", "间隔四", 1, false, 5},
    {62, "差值6_2", "cz62", 68, "xc62", k::field_difference, "", "", 6, 2, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::latest_difference, "", "线差", "间隔四", 2, false, 6},
    {63, "差值6_1", "cz61", 69, "xc61", k::field_difference, "", "", 6, 1, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::latest_difference, "", "线差", "间隔四", 3, false, 6},
    {64, "差值7_3", "cz73", 70, "xc73", k::field_difference, "", "", 7, 3, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::latest_difference, "", "线差", "间隔四", 4, true, 7},
    {65, "差值7_2", "cz72", 71, "xc72", k::field_difference, "", "", 7, 2, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::latest_difference, "", "线差", "间隔四", 5, true, 7},
    {66, "差值7_1", "cz71", 72, "xc71", k::field_difference, "", "", 7, 1, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::latest_difference, "", "线差", "间隔四", 6, true, 7},
    {67, "和值2_1", "hz21", 73, "xh21", k::field_sum, "", "", 2, 1, {0, 0, 3}, {0, 2, -1}, d::range_cond, c::latest_sum, "", "线和", "间隔一", 1, false, 2},
    {68, "和值3_2", "hz32", 74, "xh32", k::field_sum, "", "", 3, 2, {0, 0, 3}, {0, 2, -1}, d::range_cond, c::latest_sum, "", "线和", "间隔一", 2, false, 3},
    {69, "和值4_3", "hz43", 75, "xh43", k::field_sum, "", "", 4, 3, {0, 0, 3}, {0, 2, -1}, d::range_cond, c::latest_sum, "", "线和", "间隔一", 3, false, 4},
    {70, "和值5_4", "hz54", 76, "xh54", k::field_sum, "", "", 5, 4, {0, 0, 3}, {0, 2, -1}, d::range_cond, c::latest_sum, "", "线和", "间隔一", 4, false, 5},
    {71, "和值6_5", "hz65", 77, "xh65", k::field_sum, "", "", 6, 5, {0, 0, 3}, {0, 2, -1}, d::range_cond, c::latest_sum, "", "线和", "间隔一", 5, false, 6},
    {72, "和值7_6", "hz76", 78, "xh76", k::field_sum, "", "", 7, 6, {0, 0, 3}, {0, 2, -1}, d::range_cond, c::latest_sum, "", "线和", "间隔一", 6, true, 7},
    {73, "和值3_1", "hz31", 79, "xh31", k::field_sum, "", "", 3, 1, {0, 0, 3}, {0, 2, -2}, d::range_cond, c::latest_sum, "", "线和", "间隔二", 1, false, 3},
    {74, "和值4_2", "hz42", 80, "xh42", k::field_sum, "", "", 4, 2, {0, 0, 3}, {0, 2, -2}, d::range_cond, c::latest_sum, "", "线和", "间隔二", 2, false, 4},
    {75, "和值5_3", "hz53", 81, "xh53", k::field_sum, "", "", 5, 3, {0, 0, 3}, {0, 2, -2}, d::range_cond, c::latest_sum, "", "线和", "间隔二", 3, false, 5},
    {76, "和值6_4", "hz64", 82, "xh64", k::field_sum, "", "", 6, 4, {0, 0, 3}, {0, 2, -2}, d::range_cond, c::latest_sum, "", "线和", "间隔二", 4, false, 6},
    {77, "和值7_5", "hz75", 83, "xh75", k::field_sum, "", "", 7, 5, {0, 0, 3}, {0, 2, -2}, d::range_cond, c::latest_sum, "", "线和", "间隔二", 5, true, 7},
    {78, "和值4_1", "hz41", 84, "xh41", k::field_sum, "", "", 4, 1, {0, 0, 3}, {0, 2, -3}, d::range_cond, c::latest_sum, "", "线和", "间隔三", 1, false, 4},
    {79, "和值5_2", "hz52", 85, "xh52", k::field_sum, "", "", 5, 2, {0, 0, 3}, {0, 2, -3}, d::range_cond, c::latest_sum, "", "线和", "间隔三", 2, false, 5},
    {80, "和值6_3", "hz63", 86, "xh63", k::field_sum, "", "", 6, 3, {0, 0, 3}, {0, 2, -3}, d::range_cond, c::latest_sum, "", "线和", "间隔三", 3, false, 6},
    {81, "和值7_4", "hz74", 87, "xh74", k::field_sum, "", "", 7, 4, {0, 0, 3}, {0, 2, -3}, d::range_cond, c::latest_sum, "", "线和", "间隔三", 4, true, 7},
    {82, "和值5_1", "hz51", 88, "xh51", k::field_sum, "", "", 5, 1, {0, 0, 3}, {0, 2, -4}, d::range_cond, c::latest_sum, "", "线和", "间隔四", 1, false, 5},
    {83, "和值6_2", "hz62", 89, "xh62", k::field_sum, "", "", 6, 2, {0, 0, 3}, {0, 2, -4}, d::range_cond, c::latest_sum, "", "线和", "间隔四", 2, false, 6},
    {84, "和值6_1", "hz61", 90, "xh61", k::field_sum, "", "", 6, 1, {0, 0, 3}, {0, 2, -4}, d::range_cond, c::latest_sum, "", "线和", "间隔四", 3, false, 6},
    {85, "和值7_3", "hz73", 91, "xh73", k::field_sum, "", "", 7, 3, {0, 0, 3}, {0, 2, -4}, d::range_cond, c::latest_sum, "", "线和", "间隔四", 4, true, 7},
    {86, "和值7_2", "hz72", 92, "xh72", k::field_sum, "", "", 7, 2, {0, 0, 3}, {0, 2, -4}, d::range_cond, c::latest_sum, "", "线和", "间隔四", 5, true, 7},
    {87, "和值7_1", "hz71", 93, "xh71", k::field_sum, "", "", 7, 1, {0, 0, 3}, {0, 2, -4}, d::range_cond, c::latest_sum, "", "线和", "间隔四", 6, true, 7},
    {88, "红号一", "red1", 100, "z_num1", k::main_field, "", "", 1, 0, {0, 0, 1}, {0, 1, -4}, d::range_cond, c::indicator_at_last_draw, "zb_main1", "常规1", "", 1, false, 1},
    {89, "红号二", "red2", 101, "z_num2", k::main_field, "", "", 2, 0, {0, 0, 1}, {0, 1, -3}, d::range_cond, c::indicator_at_last_draw, "zb_main2", "常规1", "", 2, false, 2},
    {90, "红号三", "red3", 102, "z_num3", k::main_field, "", "", 3, 0, {0, 0, 1}, {0, 1, -2}, d::range_cond, c::indicator_at_last_draw, "zb_main3", "常规1", "", 3, false, 3},
    {91, "红号四", "red4", 103, "z_num4", k::main_field, "", "", 4, 0, {0, 0, 1}, {0, 1, -1}, d::range_cond, c::indicator_at_last_draw, "zb_main4", "常规1", "", 4, false, 4},
    {92, "红号五", "red5", 104, "z_num5", k::main_field, "", "", 5, 0, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::indicator_at_last_draw, "zb_main5", "常规1", "", 5, false, 5},
    {93, "红号六", "red6", 105, "z_num6", k::main_field, "", "", 6, 0, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::indicator_at_last_draw, "zb_main6", "常规1", "", 6, false, 6},
    {94, "主号七", "red7", 106, "z_num7", k::main_field, "", "", 7, 0, {0, 0, 1}, {0, 1, 0}, d::range_cond, c::indicator_at_last_draw, "zb_main7", "常规1", "", 7, true, 7},
    {95, "和尾", "hw", 107, "z_hw", k::indicator, "zb_main_sum_tail", "", 0, 0, {0, 0, 0}, {0, 0, 9}, d::range_cond, c::indicator_at_last_draw, "zb_main_sum_tail", "和值系列", "和值系列一", 3, false, 0},
    {96, "奇数和", "jshe", 108, "z_jshe", k::indicator, "zb_odd_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_odd_sum", "和值系列", "和值系列一", 4, false, 0},
    {97, "偶数和", "oshe", 109, "z_oshe", k::indicator, "zb_even_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_even_sum", "和值系列", "和值系列一", 5, false, 0},
    {98, "质数和", "zshe", 110, "z_zshe", k::indicator, "zb_prime_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_prime_sum", "和值系列", "和值系列一", 6, false, 0},
    {99, "合数和", "hshe", 111, "z_hshe", k::indicator, "zb_composite_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_composite_sum", "和值系列", "和值系列一", 7, false, 0},
    {100, "大小区大数和", "dxqdshe", 112, "z_dxqdshe", k::indicator, "zb_zone2_big_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_zone2_big_sum", "和值系列", "和值系列二", 1, false, 0},
    {101, "大小区小数和", "dxqxshe", 113, "z_dxqxshe", k::indicator, "zb_zone2_small_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_zone2_small_sum", "和值系列", "和值系列二", 3, false, 0},
    {102, "大中小区大数和", "dzxqdshe", 114, "z_dzxqdshe", k::indicator, "zb_zone3_big_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_zone3_big_sum", "和值系列", "和值系列二", 2, false, 0},
    {103, "大中小区中数和", "dzxqzshe", 115, "z_dzxqzshe", k::indicator, "zb_zone3_middle_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_zone3_middle_sum", "和值系列", "和值系列二", 4, false, 0},
    {104, "大中小区小数和", "dzxqxshe", 116, "z_dzxqxshe", k::indicator, "zb_zone3_small_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_zone3_small_sum", "和值系列", "和值系列二", 5, false, 0},
    {105, "除三余数和", "c3yshe", 117, "z_c3yshe", k::indicator, "zb_mod3_sum", "", 0, 0, {0, 0, 0}, {0, 0, 12}, d::range_cond, c::indicator_at_last_draw, "zb_mod3_sum", "和值系列", "和值系列二", 6, false, 0},
    {106, "除四余数和", "c4yshe", 118, "z_c4yshe", k::indicator, "zb_mod4_sum", "", 0, 0, {0, 0, 0}, {0, 0, 18}, d::range_cond, c::indicator_at_last_draw, "zb_mod4_sum", "和值系列", "和值系列二", 7, false, 0},
    {107, "除五余数和", "c5yshe", 119, "z_c5yshe", k::indicator, "zb_mod5_sum", "", 0, 0, {0, 0, 0}, {0, 0, 24}, d::range_cond, c::indicator_at_last_draw, "zb_mod5_sum", "和值系列", "和值系列二", 8, false, 0},
    {108, "0路和", "0lhe", 120, "z_0lhe", k::indicator, "zb_mod3_r0_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_mod3_r0_sum", "和值系列", "和值系列三", 1, false, 0},
    {109, "1路和", "1lhe", 121, "z_1lhe", k::indicator, "zb_mod3_r1_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_mod3_r1_sum", "和值系列", "和值系列三", 3, false, 0},
    {110, "2路和", "2lhe", 122, "z_2lhe", k::indicator, "zb_mod3_r2_sum", "", 0, 0, {0, 0, 0}, {0, 0, 160}, d::range_cond, c::indicator_at_last_draw, "zb_mod3_r2_sum", "和值系列", "和值系列三", 2, false, 0},
    {111, "平均值", "aver", 123, "z_aver", k::indicator, "zb_main_average", "", 0, 0, {0, 0, 1}, {0, 0, 33}, d::range_cond, c::indicator_at_last_draw, "zb_main_average", "常规3", "", 10, false, 0},
    {112, "除四余0个数", "mod4get0", 13, "z_c4y0", k::indicator, "zb_mod4_r0_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "余数", "除四余数", 1, false, 0},
    {113, "除四余1个数", "mod4get1", 14, "z_c4y1", k::indicator, "zb_mod4_r1_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "余数", "除四余数", 2, false, 0},
    {114, "除四余2个数", "mod4get2", 15, "z_c4y2", k::indicator, "zb_mod4_r2_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "余数", "除四余数", 3, false, 0},
    {115, "除四余3个数", "mod4get3", 16, "z_c4y3", k::indicator, "zb_mod4_r3_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "余数", "除四余数", 4, false, 0},
    {116, "除五余0个数", "mod5get0", 17, "z_c5y0", k::indicator, "zb_mod5_r0_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "余数", "除五余数", 1, false, 0},
    {117, "除五余1个数", "mod5get1", 18, "z_c5y1", k::indicator, "zb_mod5_r1_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "余数", "除五余数", 2, false, 0},
    {118, "除五余2个数", "mod5get2", 19, "z_c5y2", k::indicator, "zb_mod5_r2_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "余数", "除五余数", 3, false, 0},
    {119, "除五余3个数", "mod5get3", 20, "z_c5y3", k::indicator, "zb_mod5_r3_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "余数", "除五余数", 4, false, 0},
    {120, "除五余4个数", "mod5get4", 21, "z_c5y4", k::indicator, "zb_mod5_r4_count", "", 0, 0, {0, 0, 0}, {0, 0, 6}, d::range, c::none, "", "余数", "除五余数", 5, false, 0},
    {121, "红号一遗漏", "red1yl", 124, "z_num1yl", k::omission, "gs_omission", "z_num1", 1, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列一", 1, false, 1},
    {122, "红号二遗漏", "red2yl", 125, "z_num2yl", k::omission, "gs_omission", "z_num2", 2, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列一", 2, false, 2},
    {123, "红号三遗漏", "red3yl", 126, "z_num3yl", k::omission, "gs_omission", "z_num3", 3, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列一", 3, false, 3},
    {124, "红号四遗漏", "red4yl", 127, "z_num4yl", k::omission, "gs_omission", "z_num4", 4, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列一", 4, false, 4},
    {125, "红号五遗漏", "red5yl", 128, "z_num5yl", k::omission, "gs_omission", "z_num5", 5, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列一", 5, false, 5},
    {126, "红号六遗漏", "red6yl", 129, "z_num6yl", k::omission, "gs_omission", "z_num6", 6, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列一", 6, false, 6},
    {127, "主号七遗漏", "red7yl", 130, "z_num7yl", k::omission, "gs_omission", "z_num7", 7, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列一", 7, true, 7},
    {128, "偏度遗漏", "pdyl", 131, "z_pdyl", k::omission, "gs_omission", "z_pd", 0, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列二", 6, false, 0},
    {129, "散度遗漏", "sdyl", 132, "z_sdyl", k::omission, "gs_omission", "z_sd", 0, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列二", 7, false, 0},
    {130, "平均值遗漏", "averyl", 133, "z_averyl", k::omission, "gs_omission", "z_aver", 0, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列二", 2, false, 0},
    {131, "和值遗漏", "hzyl", 134, "z_hzyl", k::omission, "gs_omission", "z_hz", 0, 0, {0, 0, 0}, {0, 0, 700}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列二", 3, false, 0},
    {132, "和尾遗漏", "hwyl", 136, "z_hwyl", k::omission, "gs_omission", "z_hw", 0, 0, {0, 0, 0}, {0, 0, 100}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列二", 4, false, 0},
    {133, "尾和遗漏", "whyl", 135, "z_whyl", k::omission, "gs_omission", "z_wh", 0, 0, {0, 0, 0}, {0, 0, 200}, d::plus, c::indicator_at_last_draw, "gs_omission", "遗漏系列", "遗漏系列二", 5, false, 0},
}};

// Inverts the slot column: the result is read with a slot number and gives that slot's position in
// slot_table. It is needed because position and slot number do not stay in step. Slot 35 sits at
// position 34, but there is no row for slot 36, so slot 37 sits at position 35 and each later slot
// is two ahead of its position.
constexpr std::array<std::int16_t, classic_slot_last + 1> make_slot_index() {
  // The extra cell lets slot numbers be used directly as subscripts, without subtracting one. Cell
  // 0 therefore exists but belongs to no slot. The 16-bit element type is wide enough because a
  // cell holds a row position, at most 131 here, and it must stay signed to hold the −1 mark.
  std::array<std::int16_t, classic_slot_last + 1> index{};
  // Every cell has to be marked empty before the rows are entered, because the zero left by the
  // initialisation is itself a valid position, that of slot 1. Without this pass a lookup of the
  // unused slot 36 would return the row of 大数个数 instead of nothing.
  for (auto& i : index) i = -1;
  // Each row enters its own position under its slot number, so rows may be added or reordered
  // without touching this code. If two rows carried the same slot, the later would silently win
  // and the earlier could be reached only through the span or by its code. A slot outside the
  // array makes the constant evaluation of slot_index invalid, so such a typing error stops the
  // build rather than corrupting memory.
  for (std::size_t i = 0; i < slot_table.size(); ++i) index[static_cast<std::size_t>(slot_table[i].slot)] = static_cast<std::int16_t>(i);
  // For the present table cells 1 .. 35 hold 0 .. 34, cells 37 .. 133 hold 35 .. 131, and cells 0
  // and 36 keep −1.
  return index;
}

// Inverts the code column in the same way, so that the condition belonging to a value list can be
// found from the list's number. Codes do not follow slot order: slot 14 uses list 22 while slot
// 112 uses list 13, so neither number can be computed from the other and both indexes are needed.
constexpr std::array<std::int16_t, value_list_count> make_code_index() {
  // Sized by the number of value lists rather than by the number of conditions, because a code is
  // a subscript into the whole list table. Most of the cells belong to lists without a classic
  // condition, such as the blue filter's 45 .. 49 and the custom indicators' lists from 501 on.
  std::array<std::int16_t, value_list_count> index{};
  // The same empty mark is essential here, since so many codes have no row. Left at zero, code 45
  // or 501 would be reported as belonging to slot 1, and a blue or custom list would be mistaken
  // for that of a classic condition.
  for (auto& i : index) i = -1;
  // Rows with a negative code are passed over: 标准差 and 离散系数 (slots 34 and 35) carry −1 because
  // their bounds are typed as texts and they have no value list. The test must come before the
  // cast, as −1 turned into an unsigned subscript would be a huge number and the index could not
  // be evaluated at compile time. Codes have to be unique among the other rows; with a repeated
  // code the later row would replace the earlier one in this index.
  for (std::size_t i = 0; i < slot_table.size(); ++i)
    if (slot_table[i].code >= 0) index[static_cast<std::size_t>(slot_table[i].code)] = static_cast<std::int16_t>(i);
  // With the present rows, codes 0 .. 43 and 51 .. 136 are filled, which makes 130 cells for 132
  // rows less the two without a list. Codes 44 .. 50 and those from 137 up keep −1. As an example,
  // slot 132 has code 136 and slot 133 has code 135, so cell 136 holds 130 and cell 135 holds 131.
  return index;
}

// Being constexpr, the index is complete before any code runs, so the finders can be called even
// from the initialisers of static objects elsewhere in the program. It is rebuilt with the table
// at each compilation and cannot go out of date when a row is edited.
constexpr auto slot_index = make_slot_index();
// This index and slot_index both store positions, not copies of rows. Reaching a condition by slot
// 14 or by code 22 therefore ends at position 13 both times, and the two finders return the same
// address.
constexpr auto code_index = make_code_index();

}  // namespace

// The view runs in slot order and includes the rows flagged as hidden, such as 差值7_6. A caller
// that lays out controls has to use the tab and row columns, because slot order is not display
// order: in 常规3 slot 14 has row 2 and slot 15 has row 1. The view must not be subscripted by slot
// number; a single slot is found through find_condition_slot. The caller owns nothing and cannot
// change the rows.
std::span<const condition_slot> classic_condition_slots() { return slot_table; }

// Goes from slot number to position through slot_index and then to the row. The result is nullptr
// when no condition has that number, so callers that take slots from outside, for instance from a
// file, must test it before use. A non-null row may still have no value list: slots 34 and 35 are
// found, but their code is −1.
const condition_slot* find_condition_slot(int slot) {
  // The range is checked while the number is still signed. A negative slot converted to
  // std::size_t would become a very large subscript, and the array access does no checking of its
  // own at run time.
  if (slot < classic_slot_first || slot > classic_slot_last) return nullptr;
  // Widening to int keeps the sign, so the empty mark is still −1 for the test that follows. Slot
  // 37 gives 35 here, and slot 36 gives −1.
  const int i = slot_index[static_cast<std::size_t>(slot)];
  // The range check alone is not enough, because slot 36 lies inside the range and has no row. The
  // mark must be tested before the position is cast to unsigned. The address returned points into
  // the constant table, so it must not be freed.
  return i < 0 ? nullptr : &slot_table[static_cast<std::size_t>(i)];
}

// Answers the reverse question: which classic condition a value list belongs to. A nullptr is an
// ordinary answer rather than a sign of failure, since many valid list numbers serve the blue
// filter or custom indicators. Slots 34 and 35 cannot be found this way and have to be looked up
// by slot.
const condition_slot* find_condition_slot_by_code(int code) {
  // Rejecting negative codes also covers the −1 of a row without a list, so passing such a row's
  // code back in yields nullptr and not one of the two rows that carry it. The upper test excludes
  // value_list_count itself, which is one past the last cell, whereas the slot check above accepts
  // its upper limit.
  if (code < 0 || code >= value_list_count) return nullptr;
  // Code 94, for example, gives position 24, the row of slot 25 (和值). Code 44 passes the range
  // check but gives −1, because no row uses it.
  const int i = code_index[static_cast<std::size_t>(code)];
  // The row found carries its own slot number, which is what per-slot data such as the classic
  // switches must be addressed with. Using the code there would reach another condition: code 22
  // belongs to slot 14, while slot 22 is 合号连续.
  return i < 0 ? nullptr : &slot_table[static_cast<std::size_t>(i)];
}

}  // namespace tesmira
