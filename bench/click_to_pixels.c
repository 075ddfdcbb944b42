/* Times a click in a real window from the press to the painted pixels: an X
 * client that grabs a strip of the screen, runs the command that clicks
 * (xdotool), and grabs the strip again and again until it has changed and
 * then stayed the same for a settle time. Prints, per click, the time to the
 * first changed grab and to the last one, in milliseconds. The clock starts
 * before the command is started, so the figures include its own start (a
 * few milliseconds); a grab of the strip costs well under a millisecond.
 *
 *   click_to_pixels <x> <y> <width> <height> <clicks> <command ...>
 *
 * Built and run by bench/scroll_step_run.sh (cc click_to_pixels.c -lxcb). */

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

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: click_to_pixels x y width height clicks command...\n");
    return 2;
  }
  const int x = atoi(argv[1]), y = atoi(argv[2]), w = atoi(argv[3]), h = atoi(argv[4]), clicks = atoi(argv[5]);
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) return 3;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const double settle = 150.0, limit = 5000.0;
  for (int k = 0; k < clicks; ++k) {
    int length = 0;
    uint8_t* before = grab(c, root, x, y, w, h, &length);
    if (!before) return 4;
    const double t0 = now_ms();
    const pid_t child = fork();
    if (child == 0) {
      execvp(argv[6], argv + 6);
      _exit(127);
    }
    double first = -1.0, last = -1.0;
    uint8_t* seen = before;
    for (;;) {
      int n = 0;
      uint8_t* img = grab(c, root, x, y, w, h, &n);
      const double t = now_ms();
      if (img && n == length && memcmp(img, seen, (size_t)n) != 0) {
        if (first < 0) first = t - t0;
        last = t - t0;
        if (seen != before) free(seen);
        seen = img;
      } else {
        free(img);
      }
      if (last >= 0 && t - t0 - last > settle) break;
      if (t - t0 > limit) break;
    }
    waitpid(child, NULL, 0);
    if (seen != before) free(seen);
    free(before);
    printf("click %d: first change %.1f ms, last change %.1f ms\n", k + 1, first, last);
    fflush(stdout);
    usleep(300000);
  }
  xcb_disconnect(c);
  return 0;
}
