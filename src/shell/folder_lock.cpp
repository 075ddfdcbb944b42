#include "shell/folder_lock.h"

namespace tesmira {

std::string folder_lock_path(const std::string& app_dir) {
  std::string dir = app_dir;
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + "tesmira.lock";
}

std::string folder_in_use_message(const std::string& app_dir, const folder_lock_attempt& attempt) {
  if (attempt.outcome != folder_lock_attempt::result::held) return {};
  std::string copy = "另一个正在运行的本软件";
  if (attempt.holder_pid > 0) {
    copy += "（进程号 " + std::to_string(attempt.holder_pid);
    if (!attempt.holder_host.empty()) copy += "，计算机 " + attempt.holder_host;
    copy += "）";
  }
  return "程序文件夹 " + app_dir + " 正由" + copy +
         "使用。两个程序同时使用一个文件夹，后保存的会覆盖先保存的开奖数据和设置，所以本次不启动，也不写入任何文件。"
         "请在已经打开的程序中继续使用，或者先退出它再启动。";
}

}  // namespace tesmira
