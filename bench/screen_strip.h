/* What the real-window timing clients share: a monotonic clock in
 * milliseconds, the strip of the screen their first four arguments name
 * (x y width height) and its grabs (a copy of its pixels, freed by the
 * caller; NULL when the server refused), and the command they start. */
#pragma once

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static inline double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static inline uint8_t* grab(xcb_connection_t* c, xcb_window_t root, int x, int y, int w, int h, int* length) {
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

struct strip {
  xcb_connection_t* c;
  xcb_window_t root;
  int x, y, w, h;
};

/* Connects to the display and reads the strip from argv[1] .. argv[4]. */
static inline int open_strip(struct strip* s, char** argv) {
  s->x = atoi(argv[1]);
  s->y = atoi(argv[2]);
  s->w = atoi(argv[3]);
  s->h = atoi(argv[4]);
  s->c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(s->c)) return 0;
  s->root = xcb_setup_roots_iterator(xcb_get_setup(s->c)).data->root;
  return 1;
}

static inline uint8_t* grab_strip(const struct strip* s, int* length) {
  return grab(s->c, s->root, s->x, s->y, s->w, s->h, length);
}

/* The command started beside the client; its pid. */
static inline pid_t start_command(char** argv) {
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  return child;
}

/* What a watch of the strip saw, in milliseconds from t0 (-1: never). */
struct strip_watch {
  double first, last;
};

/* Grabs the strip again and again from t0 on, beside the started command,
 * until it has changed and then stayed the same for `settle` ms, `limit` ms
 * have passed or the command `child` (0: none watched) has ended. Each
 * changed grab goes to `changed` (may be NULL), whose answer says whether
 * the change is the awaited one; the settle time runs from the last change
 * once one was awaited. `from` is the grab before, kept by the caller. */
static inline struct strip_watch watch_strip(const struct strip* s, const uint8_t* from, int length, double t0,
                                             double settle, double limit, pid_t child,
                                             int (*changed)(void* data, const uint8_t* img, int n, double at),
                                             void* data) {
  struct strip_watch seen_at = {-1.0, -1.0};
  int awaited = 0;
  uint8_t* seen = NULL;
  for (;;) {
    int n = 0;
    uint8_t* img = grab_strip(s, &n);
    const double t = now_ms();
    if (img && n == length && memcmp(img, seen ? seen : from, (size_t)n) != 0) {
      if (seen_at.first < 0) seen_at.first = t - t0;
      seen_at.last = t - t0;
      if (!changed || changed(data, img, n, t - t0)) awaited = 1;
      free(seen);
      seen = img;
    } else {
      free(img);
    }
    if (awaited && t - t0 - seen_at.last > settle) break;
    if (t - t0 > limit) break;
    if (child > 0 && waitpid(child, NULL, WNOHANG) == child) break;
  }
  free(seen);
  return seen_at;
}
