#pragma once
// The lock of a program folder (folder_lock.h) on Qt's QLockFile: a file that
// names the process holding it, kept open and flock-ed while held, and taken
// over when that process is gone (a copy killed with -9, a crash). It is
// released when this object goes.

#include <memory>
#include <string>

#include "shell/folder_lock.h"

class QLockFile;

namespace tesmira {

class folder_lock_file {
 public:
  explicit folder_lock_file(const std::string& path);
  ~folder_lock_file();
  folder_lock_file(const folder_lock_file&) = delete;
  folder_lock_file& operator=(const folder_lock_file&) = delete;

  // Takes the lock at once, without waiting for a holder.
  folder_lock_attempt take();

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace tesmira
