// SPDX-License-Identifier: GPL-3.0-or-later
/* Starts a program and prints the milliseconds from its exec to the first window mapped on the
 * screen, heard as MapNotify on the root window (so no polling adds its own delay), then its
 * process id. Usage: map_time PROGRAM [ARGUMENTS...]; DISPLAY names the X server. The program
 * is left running. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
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
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const double start = Now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) break;
    if (Now() - start > 30000) {
      fprintf(stderr, "map_time: no window within 30 s\n");
      return 1;
    }
  }
  printf("%.1f %d\n", Now() - start, (int)pid);
  return 0;
}
