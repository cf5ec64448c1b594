/*
 * run_timer: how long a program takes from fork() to its exit, for programs that end by
 * themselves (a scripted dialog, /bin/true).
 *
 *   run_timer RUNS -- PROGRAM ARGS...
 *
 * Runs the program RUNS times, one after another, its output thrown away, and prints one line,
 * tab-separated: median_ms median_cpu_ms peak_rss_kib, the medians of the runs' wall time, of the
 * processor time they used (user and system, from wait4: what the machine's other load does not
 * lengthen) and of their ru_maxrss; or "FAILED <reason>" when a run could not start or did not
 * exit 0 or 1.
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 4 || argv[2][0] != '-' || argv[2][1] != '-') {
    fprintf(stderr, "usage: run_timer RUNS -- PROGRAM ARGS...\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  if (runs < 1) return 2;
  double* ms = calloc((size_t)runs, sizeof *ms);
  double* rss = calloc((size_t)runs, sizeof *rss);
  double* cpu = calloc((size_t)runs, sizeof *cpu);
  if (!ms || !rss || !cpu) return 2;
  for (int i = 0; i < runs; ++i) {
    const double start = now_ms();
    const pid_t child = fork();
    if (child < 0) return printf("FAILED fork\n"), 1;
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 1), dup2(null, 2);
      execvp(argv[3], argv + 3);
      _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child) return printf("FAILED wait\n"), 1;
    ms[i] = now_ms() - start;
    rss[i] = (double)usage.ru_maxrss;
    cpu[i] = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return printf("FAILED exit status %d\n", status), 1;
  }
  qsort(ms, (size_t)runs, sizeof *ms, by_value);
  qsort(rss, (size_t)runs, sizeof *rss, by_value);
  qsort(cpu, (size_t)runs, sizeof *cpu, by_value);
  printf("%.2f\t%.2f\t%.0f\n", ms[runs / 2], cpu[runs / 2], rss[runs / 2]);
  return 0;
}
