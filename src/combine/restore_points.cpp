#include "combine/restore_points.h"

#include <filesystem>
#include <system_error>

#include "combine/condition_file.h"
#include "platform/record_file.h"

namespace tesmira {

void tjlq::push() {
  if (head == -1) {
    head = 0;
    tail = 0;
    return;
  }
  tail = (tail + 1) % restore_point_slots;
  // The ring is full: the oldest point is given up for the new one.
  if (tail == head) head = (tail + 1) % restore_point_slots;
  if (count < restore_point_slots - 1) ++count;
}

void tjlq::pop() {
  --count;
  --tail;
  if (tail == -1) tail = restore_point_slots - 1;
}

std::string restore_point_file(std::string_view app_dir, int slot) {
  return std::string(app_dir) + "hfset" + std::to_string(slot) + ".zh";
}

std::string write_restore_point(tjlq& ring, const condition_model& model, int main_max, std::string_view app_dir) {
  tjlq next = ring;
  next.push();
  const std::string path = save_main_conditions(model, main_max, restore_point_file(app_dir, next.tail));
  ring = next;
  return path;
}

restore_step step_back_restore_point(tjlq& ring, std::string_view app_dir) {
  if (ring.is_empty()) return {restore_step::outcome::nothing_to_restore, {}};
  ring.pop();
  std::string path = restore_point_file(app_dir, ring.tail);
  if (!file_exists(path)) return {restore_step::outcome::file_missing, std::move(path)};
  return {restore_step::outcome::load, std::move(path)};
}

std::vector<int> kept_restore_points(std::string_view app_dir) {
  std::vector<int> slots;
  for (int slot = 0; slot < restore_point_slots; ++slot)
    if (file_exists(restore_point_file(app_dir, slot))) slots.push_back(slot);
  return slots;
}

std::string kept_restore_points_line(std::string_view app_dir, const std::vector<int>& slots) {
  // A read-only or full disk may have kept none or only some of them: naming
  // all five would send the user looking for files that are not there.
  if (slots.empty()) return "最近的过滤条件没有保存在任何恢复点文件中。";
  std::string names;
  for (const int slot : slots) {
    if (!names.empty()) names += "、";
    names += "hfset" + std::to_string(slot) + ".zh";
  }
  return "最近的过滤条件仍保存在文件夹 " + std::string(app_dir) + " 的 " + names + " 中。";
}

void delete_restore_points(std::string_view app_dir) {
  for (int slot = 0; slot < restore_point_slots; ++slot) {
    // A point that cannot be removed is overwritten by the next run anyway.
    remove_file(restore_point_file(app_dir, slot));
  }
}

}  // namespace tesmira
