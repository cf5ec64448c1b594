/*
 * frame_timer: starts a program on the Wayland compositor of the environment and tells how long
 * it took from exec to its first picture: the first wl_surface.commit after a wl_surface.attach of
 * a buffer, as the client's own protocol log (WAYLAND_DEBUG=client) reports it while it happens;
 * then ends the program. Prints "ms<TAB>peak RSS KiB", or "FAILED <why>".
 *
 *   frame_timer -- PROGRAM ARGS...
 */
#define _GNU_SOURCE
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  int first = 1;
  if (argc > 1 && strcmp(argv[1], "--") == 0) first = 2;
  if (first >= argc) {
    fprintf(stderr, "usage: frame_timer -- PROGRAM ARGS...\n");
    return 2;
  }
  int pipefd[2];
  if (pipe(pipefd) != 0) return 2;
  const double start = now_ms();
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipefd[0]);
    dup2(pipefd[1], STDERR_FILENO);
    setenv("WAYLAND_DEBUG", "client", 1);
    execvp(argv[first], argv + first);
    _exit(127);
  }
  close(pipefd[1]);
  FILE* log = fdopen(pipefd[0], "r");
  char line[4096];
  int attached = 0;
  double frame = -1;
  struct pollfd p = {pipefd[0], POLLIN, 0};
  while (frame < 0 && now_ms() - start < 10000 && poll(&p, 1, 10000) > 0 && fgets(line, sizeof line, log)) {
    if (strstr(line, " -> wl_surface@") && strstr(line, ".attach(wl_buffer@")) attached = 1;
    else if (attached && strstr(line, " -> wl_surface@") && strstr(line, ".commit()")) frame = now_ms() - start;
  }
  kill(pid, SIGTERM);
  int status = 0;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  if (frame < 0) {
    printf("FAILED no first frame\n");
    return 1;
  }
  printf("%.1f\t%ld\n", frame, usage.ru_maxrss);
  return 0;
}
