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

#include "screen_strip.h"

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

/* The first grab with the colours of the drawn page. */
struct painted_when {
  int colours;
  double at;
};

static int painted_at(void* data, const uint8_t* img, int n, double at) {
  struct painted_when* p = data;
  if (p->at < 0 && colours_of(img, n) >= p->colours) p->at = at;
  return p->at >= 0;
}

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: start_to_pixels x y width height colours command...\n");
    return 2;
  }
  const int want = atoi(argv[5]);
  struct strip strip;
  if (!open_strip(&strip, argv)) return 3;
  const double settle = 300.0, limit = 20000.0;
  int length = 0;
  uint8_t* empty = grab_strip(&strip, &length);
  if (!empty) return 4;
  const double t0 = now_ms();
  const pid_t child = start_command(argv + 6);
  struct painted_when when = {want, -1.0};
  const struct strip_watch seen = watch_strip(&strip, empty, length, t0, settle, limit, child, painted_at, &when);
  kill(child, SIGTERM);
  waitpid(child, NULL, 0);
  free(empty);
  xcb_disconnect(strip.c);
  if (when.at < 0) {
    printf("never painted (first change %.1f ms)\n", seen.first);
    return 5;
  }
  printf("first change %.1f ms, painted %.1f ms, settled after %.1f ms\n", seen.first, when.at, seen.last);
  return 0;
}
