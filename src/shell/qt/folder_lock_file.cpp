#include "shell/qt/folder_lock_file.h"

#include <QLockFile>
#include <QString>
#include <QSysInfo>

namespace tesmira {

folder_lock_file::folder_lock_file(const std::string& path)
    : lock_(std::make_unique<QLockFile>(QString::fromStdString(path))) {
  // A copy may run for days: only a holder that is gone makes the lock
  // stale, never its age.
  lock_->setStaleLockTime(0);
}

folder_lock_file::~folder_lock_file() = default;

folder_lock_attempt folder_lock_file::take() {
  folder_lock_attempt a;
  if (lock_->tryLock(0)) return a;
  if (lock_->error() != QLockFile::LockFailedError) {
    a.outcome = folder_lock_attempt::result::not_made;
    return a;
  }
  a.outcome = folder_lock_attempt::result::held;
  qint64 pid = 0;
  QString host, app;
  if (lock_->getLockInfo(&pid, &host, &app)) {
    a.holder_pid = pid;
    if (host != QSysInfo::machineHostName()) a.holder_host = host.toStdString();
  }
  return a;
}

}  // namespace tesmira
