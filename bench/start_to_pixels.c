/* Times the program's start from the exec to the painted first page: an X
 * client that starts the command and grabs a strip of the screen again and
 * again (a grab of a strip costs well under a millisecond) until the strip
 * shows at least the given number of distinct colours (the drawn page, not a
 * blank window or the splash) and then stays the same for a settle time.
 * Prints the time to the first grab that differs from the empty screen, to
 * the first grab with enough colours and to the last change before the strip
 * settled, in milliseconds, then ends the program.
 *
 *   start_to_pixels <x> <y> <width> <height> <colours> <command ...>
 *
 * Built and run by bench/program_start_run.sh (cc start_to_pixels.c -lxcb). */

#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static uint8_t* grab(xcb_connection_t* c, xcb_window_t root, int x, int y, int w, int h, int* length) {
  xcb_get_image_reply_t* r =
      xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, (int16_t)x, (int16_t)y, (uint16_t)w,
                                           (uint16_t)h, ~0u),
                          NULL);
  if (!r) return NULL;
  *length = xcb_get_image_data_length(r);
  uint8_t* copy = malloc((size_t)*length);
  memcpy(copy, xcb_get_image_data(r), (size_t)*length);
  free(r);
  return copy;
}

static int cmp_u32(const void* a, const void* b) {
  const uint32_t x = *(const uint32_t*)a, y = *(const uint32_t*)b;
  return x < y ? -1 : x > y;
}

/* Distinct 32-bit pixels of a grab (24-bit screens store a pixel in 4 bytes). */
static int colours_of(const uint8_t* img, int length) {
  const int n = length / 4;
  uint32_t* px = malloc((size_t)n * sizeof *px);
  for (int i = 0; i < n; ++i) {
    memcpy(&px[i], img + 4 * i, 4);
    px[i] &= 0x00ffffffu;
  }
  qsort(px, (size_t)n, sizeof *px, cmp_u32);
  int distinct = n > 0;
  for (int i = 1; i < n; ++i) distinct += px[i] != px[i - 1];
  free(px);
  return distinct;
}

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: start_to_pixels x y width height colours command...\n");
    return 2;
  }
  const int x = atoi(argv[1]), y = atoi(argv[2]), w = atoi(argv[3]), h = atoi(argv[4]), want = atoi(argv[5]);
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) return 3;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const double settle = 300.0, limit = 20000.0;
  int length = 0;
  uint8_t* empty = grab(c, root, x, y, w, h, &length);
  if (!empty) return 4;
  const double t0 = now_ms();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[6], argv + 6);
    _exit(127);
  }
  double first = -1.0, painted = -1.0, last = -1.0;
  uint8_t* seen = empty;
  for (;;) {
    int n = 0;
    uint8_t* img = grab(c, root, x, y, w, h, &n);
    const double t = now_ms();
    if (img && n == length && memcmp(img, seen, (size_t)n) != 0) {
      if (first < 0) first = t - t0;
      if (painted < 0 && colours_of(img, n) >= want) painted = t - t0;
      last = t - t0;
      if (seen != empty) free(seen);
      seen = img;
    } else {
      free(img);
    }
    if (painted >= 0 && t - t0 - last > settle) break;
    if (t - t0 > limit || waitpid(child, NULL, WNOHANG) == child) break;
  }
  kill(child, SIGTERM);
  waitpid(child, NULL, 0);
  if (seen != empty) free(seen);
  free(empty);
  xcb_disconnect(c);
  if (painted < 0) {
    printf("never painted (first change %.1f ms)\n", first);
    return 5;
  }
  printf("first change %.1f ms, painted %.1f ms, settled after %.1f ms\n", first, painted, last);
  return 0;
}
