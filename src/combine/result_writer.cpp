/*
 * Streams the rows of a result_store to a file as text, gathering them in one reused string. A
 * full block goes to the atomic_file_writer and is emptied, and the commit comes only after the
 * last block.
 */
#include "combine/result_writer.h"

#include "core/kinds.h"
#include "platform/record_file.h"

namespace tesmira {

void write_result_file(const std::string& path, const result_store& results) {
  const int k = results.main_count();
  const std::size_t line_bytes = static_cast<std::size_t>(3 * k + 2);
  std::string block;
  block.reserve(result_write_block + 64);
  atomic_file_writer out(path);
  const std::int32_t count = results.count();
  for (std::int32_t i = 1; i <= count; ++i) {
    const auto& row = results.row(i);
    for (int m = 0; m < k; ++m) {
      const unsigned v = row[static_cast<std::size_t>(m)];
      if (v < 100) {
        block += static_cast<char>('0' + v / 10);
        block += static_cast<char>('0' + v % 10);
      } else {
        // No kind's number has three digits; a row edited by hand may.
        block += num_two_digits(static_cast<std::int32_t>(v));
      }
      block += ' ';
    }
    block += "\r\n";
    // The 8 spare bytes cover a third digit in each of at most seven numbers. With six numbers a
    // line takes 20 bytes, so the block goes out once it passes 1,048,548.
    if (block.size() + line_bytes + 8 > result_write_block) {
      out.write(block);
      block.clear();
    }
  }
  out.write(block);
  out.commit();
}

}  // namespace tesmira
