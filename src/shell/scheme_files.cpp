#include "shell/scheme_files.h"

#include <filesystem>
#include <system_error>

#include "platform/box_text.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

const std::string& scheme_table::formula(int scheme, int line) const {
  static const std::string none;
  if (scheme < 0 || line < 0 || line >= formulas_per_scheme) return none;
  const std::size_t i = static_cast<std::size_t>(scheme) * static_cast<std::size_t>(formulas_per_scheme) +
                        static_cast<std::size_t>(line);
  return i < formulas.size() ? formulas[i] : none;
}

std::string scheme_file_path(const std::string& app_dir, const char* prefix, int kind_index) {
  return app_dir + "save/" + prefix + std::to_string(kind_index) + ".txt";
}

scheme_table load_scheme_file(const std::string& path, int formulas_per_scheme) {
  scheme_table t;
  t.formulas_per_scheme = formulas_per_scheme;
  const std::size_t n = static_cast<std::size_t>(schemes_per_file * formulas_per_scheme);
  t.formulas.assign(n, std::string());
  try {
    // Made only where nothing stands: a folder in its place is a file that
    // cannot be read.
    if (!path_exists(path)) {
      make_folders(std::filesystem::path(path).parent_path().string());
      write_gbk_lines(path, std::vector<std::string>(n, default_scheme_formula));
    }
    std::vector<std::string> lines = read_gbk_lines(path);
    // A formula longer than the page's edit holds would be stored back cut
    // by the first 确认修改 of its slot: the file is not taken.
    if (const auto long_one = first_line_too_long_for_box(lines, n))
      throw io_error(line_too_long_for_box("方案文件", path, *long_one), path);
    for (std::size_t i = 0; i < n && i < lines.size(); ++i) t.formulas[i] = std::move(lines[i]);
  } catch (const io_error& e) {
    // Not told: the schemes stay empty and the page still works.
    t.formulas.assign(n, std::string());
    // Only one that stands holds formulas to lose.
    if (path_exists(path)) t.file.refuse(e.what());
  }
  return t;
}

std::string scheme_file_unread_message(const std::string& path, const std::string& why) {
  return "方案文件" + path + "未能读入（" + reason_without_path(why, path) +
         "），修改没有保存，以免覆盖其中的公式。处理好这个文件后，在“数据维护”菜单中选“彩种选择”，"
         "再选一次当前彩种（或重新启动程序），方案文件就会重新读入。";
}

kind_schemes load_kind_schemes(const std::string& app_dir, int kind_index) {
  kind_schemes s;
  for (std::size_t i = 0; i < scheme_file_designs.size(); ++i) {
    const scheme_file_design& d = scheme_file_designs[i];
    s.tables[i] = load_scheme_file(scheme_file_path(app_dir, d.prefix, kind_index), d.formulas_per_scheme);
  }
  return s;
}

}  // namespace tesmira
