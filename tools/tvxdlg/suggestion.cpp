#include "suggestion.h"

#include <algorithm>
#include <cctype>

namespace tvxdlg {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Edits between a and b, a swap of two neighbours counting as one (optimal string alignment).
std::size_t edits(const std::string& a, const std::string& b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

}  // namespace

std::string NearestName(std::string_view given, const std::vector<std::string>& names) {
  const std::string g = lower(given);
  if (g.empty()) return {};
  std::string best;
  std::size_t best_edits = 0;
  // A slip is a few edits, fewer for a short name.
  const std::size_t allowed = std::max<std::size_t>(1, std::min<std::size_t>(3, g.size() / 3));
  for (const std::string& name : names) {
    const std::string n = lower(name);
    std::size_t e = edits(g, n);
    // The part of a longer name a person remembers: its end or its start (three letters at least).
    const bool part = g.size() >= 3 && n.size() > g.size() &&
                      (n.compare(n.size() - g.size(), g.size(), g) == 0 || n.compare(0, g.size(), g) == 0);
    if (part) e = std::min(e, allowed);
    if (e <= allowed && (best.empty() || e < best_edits)) best = name, best_edits = e;
  }
  return best;
}

std::string DidYouMean(std::string_view given, const std::vector<std::string>& names) {
  const std::string near = NearestName(given, names);
  return near.empty() ? std::string() : " (did you mean " + near + "?)";
}

}  // namespace tvxdlg
