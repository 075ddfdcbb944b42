#pragma once
// The original of a damaged file, kept beside it before the first save over
// it, so that whatever the program could not read is still there to mend.

#include <string>

namespace tesmira {

// The name the damaged original of `path` is kept under before the first
// save over it: path + ".damaged", or, while that is taken, the first free
// of path + ".damaged.1", ".damaged.2", ...
std::string damaged_copy_name(const std::string& path);

// Copies the file at `path` whole to damaged_copy_name(path), with its
// mode, owner, group, access list and extended attributes, on the disk
// (its bytes and its name) before it returns; nothing when the
// file is gone (moved away, nothing of it is lost) or when an earlier copy
// already holds the same bytes: a file of its own, never a link to one nor a
// second name of the original. When the copy cannot be
// made, io_error naming the file (`what` says which: "开奖数据文件") and the
// copy, and saying that nothing was saved: the caller then saves nothing.
void keep_damaged_copy(const std::string& path, const std::string& what);

}  // namespace tesmira
