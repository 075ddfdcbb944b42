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

#include "screen_strip.h"

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: click_to_pixels x y width height clicks command...\n");
    return 2;
  }
  const int clicks = atoi(argv[5]);
  struct strip strip;
  if (!open_strip(&strip, argv)) return 3;
  const double settle = 150.0, limit = 5000.0;
  for (int k = 0; k < clicks; ++k) {
    int length = 0;
    uint8_t* before = grab_strip(&strip, &length);
    if (!before) return 4;
    const double t0 = now_ms();
    const pid_t child = start_command(argv + 6);
    const struct strip_watch seen = watch_strip(&strip, before, length, t0, settle, limit, 0, NULL, NULL);
    waitpid(child, NULL, 0);
    free(before);
    printf("click %d: first change %.1f ms, last change %.1f ms\n", k + 1, seen.first, seen.last);
    fflush(stdout);
    usleep(300000);
  }
  xcb_disconnect(strip.c);
  return 0;
}
