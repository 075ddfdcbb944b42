#pragma once
// The program folder kept by its descriptor for one test, as the program
// keeps the folder it locked.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/record_file.h"

namespace tesmira::testing {

struct kept_folder {
  int fd;
  explicit kept_folder(const std::string& name) : fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    keep_folder_by_descriptor(name, fd);
  }
  ~kept_folder() {
    stop_keeping_folder();
    ::close(fd);
  }
  kept_folder(const kept_folder&) = delete;
  kept_folder& operator=(const kept_folder&) = delete;
};

}  // namespace tesmira::testing
