/*
 * Searches a PATH-style list for programs, starts them detached, and hands checked web addresses
 * to Qt's desktop services. The empty string find_program gives for "not found" is refused by both
 * start functions, so its result can be passed straight on. No state is kept between calls, and
 * failure shows only in the return value.
 */
#include "shell/qt/desktop_tools.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/qt/desktop.h"
#include "shell/notice.h"

namespace tesmira {

std::string find_program(const std::vector<std::string>& names, const std::string& path_variable) {
  // The order of names outranks the order of folders: for {"gedit", "kate"} and "/a:/b", /b/gedit
  // wins over /a/kate.
  for (const std::string& name : names) {
    std::size_t start = 0;
    while (start <= path_variable.size()) {
      std::size_t end = path_variable.find(':', start);
      if (end == std::string::npos) end = path_variable.size();
      const std::string dir = path_variable.substr(start, end - start);
      // An empty entry would mean the current folder, which we never search.
      if (!dir.empty() && dir.front() == '/') {
        const QFileInfo f(QString::fromStdString(dir + "/" + name));
        if (f.isFile() && f.isExecutable()) return f.absoluteFilePath().toStdString();
      }
      // After the last entry this is size + 1, which ends the loop: "/a:/b" gives starts 0, 3,
      // then 6 > 5.
      start = end + 1;
    }
  }
  return {};
}

bool start_program(const std::string& full_path) {
  if (full_path.empty()) return false;
  return QProcess::startDetached(QString::fromStdString(full_path), {});
}

bool start_program_with(const std::string& full_path, const std::vector<std::string>& arguments) {
  if (full_path.empty()) return false;
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(full_path), args);
}

bool open_in_text_editor(const std::string& file, const std::string& path_variable) {
  const std::string editor = find_program(text_editor_programs, path_variable);
  if (editor.empty()) return open_with_default_program(file);
  // An editor that is found but fails to start gives false; the default program is not tried then.
  return start_program_with(editor, {file});
}

bool open_web_address(const std::string& url) {
  if (!is_web_address(url)) return false;
  const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || (scheme != "http" && scheme != "https") || u.host().isEmpty()) return false;
  return QDesktopServices::openUrl(u);
}

std::vector<std::string> open_download_links(const std::string& links, const url_opener& open) {
  std::vector<std::string> opened;
  // A link that fails is left out and the later ones are still tried; an empty opener opens none.
  for (const std::string& link : openable_download_links(links))
    if (open && open(link)) opened.push_back(link);
  return opened;
}

}  // namespace tesmira
