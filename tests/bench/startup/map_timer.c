/*
 * map_timer: starts a program and measures how soon its window reaches the screen.
 *
 *   map_timer [--idle SECONDS] -- PROGRAM ARGS...
 *
 * Prints one line, tab-separated: mapped_ms drawn_ms peak_rss_kib idle_cpu_percent shared_objects
 * (idle_cpu_percent is "-" without --idle), or "FAILED <reason>".
 *
 * mapped: from fork() to the MapNotify of the program's first top-level window that is not
 *   override-redirect, seen through SubstructureNotify on the root window (no window manager runs,
 *   so top-level windows are the root's children).
 * drawn: from fork() to the first moment the window's pixels (XGetImage, polled every 0.25 ms)
 *   hold more than one colour. The X server is started with a black root (-br) and a window
 *   before its first paint shows one colour (black, or its background), so this is the first
 *   frame, whatever toolkit drew it.
 * peak RSS: ru_maxrss of the child (getrusage through wait4) once it has ended; it is asked to
 *   close through WM_DELETE_WINDOW, as a window manager's close box does, and killed after 3 s.
 * idle CPU: processor time the child used (/proc/PID/schedstat) over SECONDS after its first
 *   frame, as a percentage of one core.
 * shared objects: the files of shared libraries (names with ".so") the child has mapped once it
 *   has settled (after the idle measurement, or 200 ms after its first frame: what it loads when
 *   its queue first runs dry counts too), each counted once (/proc/PID/maps).
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void sleep_ms(double ms) {
  struct timespec t = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
  nanosleep(&t, NULL);
}

/* The window may go away under a poll: errors are expected and ignored. */
static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d, (void)e;
  return 0;
}

static int fail(const char* why, pid_t child) {
  printf("FAILED %s\n", why);
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
  }
  return 1;
}

/* More than one colour in the window's pixels. */
static int drawn(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
  XImage* image = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long first = XGetPixel(image, 0, 0);
  int more = 0;
  for (int y = 0; y < a.height && !more; ++y)
    for (int x = 0; x < a.width && !more; ++x) more = XGetPixel(image, x, y) != first;
  XDestroyImage(image);
  return more;
}

static unsigned long long cpu_ns(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/schedstat", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return 0;
  unsigned long long ns = 0;
  if (fscanf(f, "%llu", &ns) != 1) ns = 0;
  fclose(f);
  return ns;
}

/* The shared libraries the process has mapped, each file once (its mappings are adjacent). */
static int shared_objects(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  char line[4096], last[4096] = "";
  int count = 0;
  while (fgets(line, sizeof line, f)) {
    const char* name = strchr(line, '/');
    if (!name || !strstr(name, ".so")) continue;
    if (strcmp(name, last) != 0) ++count;
    snprintf(last, sizeof last, "%s", name);
  }
  fclose(f);
  return count;
}

static void ask_to_close(Display* d, Window w) {
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
}

/* Waits for the child to end (killing it after the grace time) and answers its peak RSS. */
static long reap(pid_t child, double grace_ms) {
  struct rusage ru;
  int status = 0;
  const double until = now_ms() + grace_ms;
  for (;;) {
    memset(&ru, 0, sizeof ru);
    pid_t got = wait4(child, &status, WNOHANG, &ru);
    if (got == child) return ru.ru_maxrss;
    if (got < 0) return -1;
    if (now_ms() > until) break;
    sleep_ms(5);
  }
  kill(child, SIGTERM);
  sleep_ms(200);
  kill(child, SIGKILL);
  memset(&ru, 0, sizeof ru);
  if (wait4(child, &status, 0, &ru) != child) return -1;
  return ru.ru_maxrss;
}

int main(int argc, char** argv) {
  double idle_s = 0;
  int first = 1;
  for (; first < argc; ++first) {
    if (!strcmp(argv[first], "--idle") && first + 1 < argc) idle_s = atof(argv[++first]);
    else if (!strcmp(argv[first], "--")) {
      ++first;
      break;
    } else break;
  }
  if (first >= argc) {
    fprintf(stderr, "usage: map_timer [--idle SECONDS] -- PROGRAM ARGS...\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) return fail("no display", 0);
  XSetErrorHandler(ignore_errors);
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  const double start = now_ms();
  const pid_t child = fork();
  if (child < 0) return fail("fork", 0);
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) dup2(null, STDIN_FILENO), dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
    execvp(argv[first], argv + first);
    _exit(127);
  }

  Window window = 0;
  double mapped = -1;
  while (!window) {
    if (now_ms() - start > 10000) return fail("no window mapped within 10 s", child);
    if (waitpid(child, NULL, WNOHANG) == child) return fail("the program ended before mapping a window", 0);
    while (XPending(d) && !window) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type != MapNotify || e.xmap.override_redirect) continue;
      XWindowAttributes a;
      if (!XGetWindowAttributes(d, e.xmap.window, &a) || a.width < 20 || a.height < 20) continue;
      window = e.xmap.window;
      mapped = now_ms() - start;
    }
    if (!window) {
      struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 5);
    }
  }

  double painted = -1;
  while (painted < 0) {
    if (now_ms() - start > 10000) return fail("the window was not drawn within 10 s", child);
    if (drawn(d, window)) painted = now_ms() - start;
    else sleep_ms(0.25);
  }

  double idle = -1;
  if (idle_s > 0) {
    const unsigned long long before = cpu_ns(child);
    sleep_ms(idle_s * 1000);
    const unsigned long long after = cpu_ns(child);
    idle = (double)(after - before) / (idle_s * 1e9) * 100.0;
  } else {
    sleep_ms(200);
  }
  const int objects = shared_objects(child);

  ask_to_close(d, window);
  const long rss = reap(child, 3000);
  XCloseDisplay(d);
  if (idle >= 0) printf("%.1f\t%.1f\t%ld\t%.2f\t%d\n", mapped, painted, rss, idle, objects);
  else printf("%.1f\t%.1f\t%ld\t-\t%d\n", mapped, painted, rss, objects);
  return 0;
}
