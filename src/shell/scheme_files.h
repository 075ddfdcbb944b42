#pragma once
// The banker/kill page's formula scheme files of one kind: save/<prefix><k>.txt
// under app_dir, 10 schemes one after the other, each its N formula lines. A
// missing file is created with every line the default formula; the kind
// switch reads all five into the tables the page works on.

#include <array>
#include <string>
#include <vector>

#include "platform/record_file.h"

namespace tesmira {

inline constexpr int schemes_per_file = 10;
inline constexpr const char* default_scheme_formula = "[-1]z_hw";

struct scheme_file_design {
  const char* prefix;
  int formulas_per_scheme;  // N
};

// hmsh 红号杀号, hmsw 红号杀尾, lmsh 蓝码杀号, hmtd 红号定胆, fqtd 副区定胆,
// in the order the switch reads them.
inline constexpr std::array<scheme_file_design, 5> scheme_file_designs = {{
    {"hmsh", 60},
    {"hmsw", 30},
    {"lmsh", 60},
    {"hmtd", 15},
    {"fqtd", 10},
}};

// One file's formulas: formula i of scheme s at s × N + i (s and i from 0).
struct scheme_table {
  int formulas_per_scheme = 0;
  std::vector<std::string> formulas;
  // The read of its file: one that could not be read is never written over
  // by the empty formulas that stood in for it.
  file_read_state file;
  // Formula `line` of scheme `scheme` ("" outside the table).
  const std::string& formula(int scheme, int line) const;
};

// The five tables in scheme_file_designs order: hmsh_schemes, hmsw_schemes,
// lmsh_schemes, hmtd_schemes, fqtd_schemes.
struct kind_schemes {
  std::array<scheme_table, 5> tables;
  scheme_table& hmsh() { return tables[0]; }
  scheme_table& hmsw() { return tables[1]; }
  scheme_table& lmsh() { return tables[2]; }
  scheme_table& hmtd() { return tables[3]; }
  scheme_table& fqtd() { return tables[4]; }
};

// app_dir + "save/" + prefix + kind index + ".txt".
std::string scheme_file_path(const std::string& app_dir, const char* prefix, int kind_index);

// Creates the file with 10 × N default lines when it is missing (its folder
// too), then reads 10 × N lines whole; lines the file lacks read as empty. A
// file that cannot be created or read, or holds a formula longer than the
// page's edit holds, gives empty formulas and no message:
// the page then shows empty schemes, marked refused (`file`) so that no
// store replaces the file with them.
scheme_table load_scheme_file(const std::string& path, int formulas_per_scheme);

// The refusal of a store over a file that was not read (`why`: the read's
// failure or refusal), with what lifts it: the kind switch reads the files
// again.
std::string scheme_file_unread_message(const std::string& path, const std::string& why);

// All five files of kind `kind_index`.
kind_schemes load_kind_schemes(const std::string& app_dir, int kind_index);

}  // namespace tesmira
