// SPDX-License-Identifier: GPL-3.0-or-later
/* Starts a program and prints the milliseconds from its exec to its first window mapped on the
 * screen (MapNotify heard on the root window, so no polling adds its own delay), to its first
 * complete frame, and its process id: "MAP FRAME PID".
 *
 * The first complete frame is the last drawing into the mapped window (its frame and everything
 * inside it, heard as XDamage events) before the window stays unchanged for QUIET_MS. A program
 * that paints its window in several goes finishes its frame at its last go.
 *
 * Usage: map_time PROGRAM [ARGUMENTS...]; DISPLAY names the X server. The program is left
 * running. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { QUIET_MS = 1000, LIMIT_MS = 30000 };

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Waits for the next event at most until `deadline`; 0 when none came. */
static int NextEvent(Display* display, XEvent* event, double deadline) {
  while (XPending(display) == 0) {
    const double left = deadline - Now();
    if (left <= 0) return 0;
    struct pollfd p = {ConnectionNumber(display), POLLIN, 0};
    poll(&p, 1, (int)left + 1);
  }
  XNextEvent(display, event);
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: map_time PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "map_time: cannot open the display\n");
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    fprintf(stderr, "map_time: the X server has no DAMAGE extension\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const double start = Now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  XEvent event;
  for (;;) {
    if (!NextEvent(display, &event, start + LIMIT_MS)) {
      fprintf(stderr, "map_time: no window within %d s\n", LIMIT_MS / 1000);
      return 1;
    }
    if (event.type == MapNotify) break;
  }
  const double mapped = Now();
  XDamageCreate(display, event.xmap.window, XDamageReportNonEmpty);
  double lastDrawn = mapped;
  for (;;) {
    if (!NextEvent(display, &event, lastDrawn + QUIET_MS)) break;
    if (event.type == damageEvent + XDamageNotify) {
      const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
      lastDrawn = Now();
      XDamageSubtract(display, damage->damage, None, None);
    }
    if (Now() - start > LIMIT_MS) break;
  }
  printf("%.1f %.1f %d\n", mapped - start, lastDrawn - start, (int)pid);
  return 0;
}
