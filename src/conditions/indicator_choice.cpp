/*
 * Builds the chooser's entries from a fixed key table, turns a picked entry back into its key, and
 * packs a shape key's series for the analysis window. An entry is written by selfsh_entry_text and
 * read by selfsh_entry_code, so both rely on one layout: the key, at least one blank, then the
 * name. Nothing is kept between calls; names and ranges are looked up through ctx each time.
 */
#include "conditions/indicator_choice.h"

#include <algorithm>
#include <array>

#include "core/app_context.h"
#include "core/catalogue.h"
#include "core/draw_store.h"
#include "core/indicator_keys.h"

namespace tesmira {

namespace {

// The declared size has to match the entries: one too many does not compile, one too few leaves an
// empty key at the end.
constexpr std::array<std::string_view, 123> codes = {
    "z_hw",         "z_num1",       "z_num2",         "z_num3",         "z_num4",         "z_num5",
    "z_num6",       "z_pd",         "z_sd",           "z_aver",         "z_dsgs",         "z_jsgs",
    "z_zsgs",       "z_cmgs",       "z_wzgs",         "z_lmzs",         "z_nmzs",         "z_ac",
    "z_zdjj",       "z_zxjj",       "z_jjgs",         "z_gwgs",         "z_jhlx",         "z_ohlx",
    "z_zhlx",       "z_hhlx",       "z_maxlh",        "z_lwr_lmgs",     "z_lwr_wmgs",     "z_lwr_rmgs",
    "z_3fq_1qgs",   "z_3fq_2qgs",   "z_3fq_3qgs",     "z_c3y0",         "z_c3y1",         "z_c3y2",
    "f_num1",       "z_hz",         "z_wh",           "z_jshe",         "z_oshe",         "z_zshe",
    "z_hshe",       "z_dxqdshe",    "z_dxqxshe",      "z_dzxqdshe",     "z_dzxqzshe",     "z_dzxqxshe",
    "z_c3yshe",     "z_c4yshe",     "z_c5yshe",       "z_0lhe",         "z_1lhe",         "z_2lhe",
    "z_gwhe",       "z_xjhe",       "z_djhe",         "z_xohe",         "z_dohe",         "z_xzhe",
    "z_dzhe",       "z_xhhe",       "z_dhhe",         "z_num1yl",       "z_num2yl",       "z_num3yl",
    "z_num4yl",     "z_num5yl",     "z_num6yl",       "z_num1yl_toall", "z_num2yl_toall", "z_num3yl_toall",
    "z_num4yl_toall", "z_num5yl_toall", "z_num6yl_toall", "z_pdyl",     "z_sdyl",         "z_averyl",
    "z_hzyl",       "z_hwyl",       "z_whyl",         "z_ylhz",         "f_num1yl",       "z_num1zf",
    "z_num2zf",     "z_num3zf",     "z_num4zf",       "z_num5zf",       "z_num6zf",       "z_hzzf",
    "z_whzf",       "z_ylhzzf",     "f_num1zf",       "xh21",           "xh32",           "xh43",
    "xh54",         "xh65",         "xh31",           "xh42",           "xh53",           "xh64",
    "xh41",         "xh52",         "xh63",           "xh51",           "xh62",           "xh61",
    "xc21",         "xc32",         "xc43",           "xc54",           "xc65",           "xc31",
    "xc42",         "xc53",         "xc64",           "xc41",           "xc52",           "xc63",
    "xc51",         "xc62",         "xc61",
};

// The code column is this wide, so the names line up in the list.
constexpr std::size_t code_column = 16;

}  // namespace

std::span<const std::string_view> selfsh_indicator_codes() { return codes; }

// The three f_ keys are answered before the catalogue is asked, so their names stay fixed. A key
// the catalogue does not find still gives an entry, with an empty name.
std::string selfsh_entry_text(app_context& ctx, std::string_view code) {
  std::string name;
  if (code == "f_num1")
    name = "蓝号";
  else if (code == "f_num1yl")
    name = "蓝号遗漏";
  else if (code == "f_num1zf")
    name = "蓝号振幅";
  else if (const catalogue_entry* e = catalogue_find(code))
    name = catalogue_name(ctx, *e);
  std::string text(code);
  // Pads to column 16: "xh21" gets 12 blanks, "z_num1yl_toall" gets 2. A key of 16 or more
  // characters still gets one, because selfsh_entry_code cuts at the first blank.
  text.append(code.size() < code_column ? code_column - code.size() : 1, ' ');
  return text + name;
}

// Without a blank, find gives npos and substr keeps the whole text, so a bare key comes back
// unchanged.
std::string selfsh_entry_code(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

std::string selfsh_chosen_indicator(bool builtin, std::string_view entry_text, std::string_view formula) {
  return builtin ? selfsh_entry_code(entry_text) : std::string(formula);
}

value_range selfsh_key_range(app_context& ctx, std::string_view code) {
  if (!zb_load_info(ctx, code) || !ctx.indicator_info) return {};
  return {ctx.indicator_info->lowest, ctx.indicator_info->highest};
}

handover_request shape_helper_handover(std::string_view shape_key) {
  handover_request r;
  r.caption = "指标组合形态:" + std::string(shape_key) + "（过滤助手）";
  r.show = analysis_show::modal;
  // The lambda owns a copy of the key, since the series may run after the text behind shape_key is
  // gone.
  r.series = per_draw_series([key = std::string(shape_key)](app_context& ctx) { return zb_value_by_key(ctx, key); });
  r.keep_analysed = true;
  return r;
}

}  // namespace tesmira
