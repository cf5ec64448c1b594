// How a benchmark's cost grows with the size of its input: each case runs at two sizes ten times
// apart, and at the end of the program every case prints the ratio of its times (and of its peak
// heap, where measured). A linear cost grows about ten times, n log n a little more; anything
// near a hundred is quadratic.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>

namespace tvx::bench {

class Growth {
 public:
  static Growth& instance() {
    static Growth g;
    return g;
  }
  void record(const std::string& name, double size, double seconds, double peak_bytes) {
    auto& points = cases_[name];
    points[size] = Point{seconds, peak_bytes};
  }
  ~Growth() {
    // Each step from one size to the next, so that a third size shows whether the growth stays.
    for (const auto& [name, points] : cases_) {
      for (auto it = points.begin(), next = std::next(it); next != points.end(); ++it, ++next) {
        const auto& [n1, p1] = *it;
        const auto& [n2, p2] = *next;
        std::printf("growth %s: n=%.0f %.3f ms, n=%.0f %.3f ms: time x%.1f for size x%.1f", name.c_str(), n1,
                    p1.seconds * 1e3, n2, p2.seconds * 1e3, p2.seconds / p1.seconds, n2 / n1);
        if (p1.peak > 0 && p2.peak > 0)
          std::printf(", peak heap %.1f MB -> %.1f MB (x%.1f)", p1.peak / 1e6, p2.peak / 1e6, p2.peak / p1.peak);
        std::printf("\n");
      }
    }
  }

 private:
  struct Point {
    double seconds = 0;
    double peak = 0;
  };
  std::map<std::string, std::map<double, Point>> cases_;
};

// Times the loop of a benchmark as Growth records it: construct before the loop, call done()
// after it.
class GrowthTimer {
 public:
  GrowthTimer(benchmark::State& state, std::string name, double size)
      : state_(state), name_(std::move(name)), size_(size), start_(std::chrono::steady_clock::now()) {}
  void done(double peak_bytes = 0) {
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - start_;
    double per = state_.iterations() ? d.count() / static_cast<double>(state_.iterations()) : 0;
    Growth::instance().record(name_, size_, per, peak_bytes);
    if (peak_bytes > 0) state_.counters["peak_heap_MB"] = peak_bytes / 1e6;
  }

 private:
  benchmark::State& state_;
  std::string name_;
  double size_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace tvx::bench
