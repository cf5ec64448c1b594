// The layers hold: every quoted include under src/ is a pair that tests/frame/layers.txt allows,
// and the table itself lets no folder reach itself through others.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct LayerTable {
  std::map<std::string, std::set<std::string>> allowed;  // folder: the folders it may include
  std::map<std::string, std::string> headers;            // public header: its folder
  std::vector<std::string> errors;                       // lines that are not understood
};

// Reads the table line by line and does not stop at a bad one: the error is kept with its line
// number in errors, which CheckTable reports first.
LayerTable ReadTable(const fs::path& file) {
  LayerTable t;
  std::ifstream in(file);
  if (!in) t.errors.push_back(file.string() + ": cannot be read");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "header") {
      std::string header, folder, extra;
      // Fewer than two words fail the first read, and a third one makes the second read succeed;
      // both refuse the line.
      if (!(words >> header >> folder) || (words >> extra)) {
        t.errors.push_back("layers.txt:" + std::to_string(number) + ": expected \"header PATH FOLDER\"");
        continue;
      }
      t.headers[header] = folder;
    } else if (first.size() > 1 && first.back() == ':') {
      // The entry is made even when no folder follows, so "include:" declares a folder that may
      // include nothing, as opposed to one the table does not know. A second line for the same
      // folder adds to its set.
      std::set<std::string>& to = t.allowed[first.substr(0, first.size() - 1)];
      for (std::string folder; words >> folder;) to.insert(folder);
    } else {
      t.errors.push_back("layers.txt:" + std::to_string(number) + ": expected \"FOLDER: FOLDERS\"");
    }
  }
  return t;
}

// The folder a file under src/ belongs to: the platform's parts are folders of their own.
std::string FolderOf(const fs::path& relative) {
  std::vector<std::string> parts;
  for (const fs::path& p : relative) parts.push_back(p.string());
  // platform/user/host_window.h gives "platform/user", while a file directly in platform/ gives
  // "platform". A file directly under src/ belongs to no folder.
  if (parts.size() >= 3 && parts[0] == "platform") return "platform/" + parts[1];
  return parts.size() >= 2 ? parts[0] : std::string();
}

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".c";
}

// Every pair the table does not allow, as "file:line: ..." (paths from the tree's root).
std::vector<std::string> CheckIncludes(const fs::path& root, const LayerTable& table) {
  std::vector<std::string> out;
  const fs::path src = root / "src", include = root / "include";
  // Anchored at the line's start with blanks allowed around '#', so angle-bracket includes and
  // commented-out ones do not match.
  const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && IsSource(e.path())) files.push_back(e.path());
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run, and
  // a test below compares it as a whole.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, src);
    const std::string from = FolderOf(relative);
    const std::string where = "src/" + relative.generic_string();
    // Checked before the file is read, so even an empty file in an unlisted folder is reported;
    // the continue also keeps table.allowed.at(from) below from throwing.
    if (!table.allowed.count(from)) {
      out.push_back(where + ": its folder \"" + from + "\" has no line in the table");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (line.find("include") == std::string::npos || !std::regex_search(line, m, quoted)) continue;
      const std::string name = m[1];
      const std::string at = where + ":" + std::to_string(number) + ": #include \"" + name + "\"";
      std::string to;
      // Looked up in src/ first, then in include/, then beside the including file. A public
      // header's path says nothing about its folder, so the table's header line supplies it.
      if (fs::exists(src / name)) {
        to = FolderOf(fs::path(name));
      } else if (fs::exists(include / name)) {
        auto h = table.headers.find(name);
        if (h == table.headers.end()) {
          out.push_back(at + ": the public header has no \"header\" line in the table");
          continue;
        }
        to = h->second;
      } else if (fs::exists(file.parent_path() / name)) {
        // Resolving both sides removes "..": "../base/types.h" in src/ui becomes base/types.h,
        // folder "base".
        to = FolderOf(fs::relative(fs::weakly_canonical(file.parent_path() / name), fs::weakly_canonical(src)));
      } else {
        out.push_back(at + ": no such file under src/ or include/");
        continue;
      }
      // A folder may include itself without being listed. Other permissions are direct: ui to base
      // and base to include do not together allow ui to include.
      if (to != from && !table.allowed.at(from).count(to))
        out.push_back(at + ": " + from + " may not include " + to);
    }
  }
  return out;
}

// The folders named in the table without a line of their own, and every cycle it allows: a
// folder that reaches itself through the folders it may include.
std::vector<std::string> CheckTable(const LayerTable& table) {
  std::vector<std::string> out = table.errors;
  for (const auto& [folder, to] : table.allowed)
    for (const std::string& t : to)
      if (!table.allowed.count(t)) out.push_back(folder + ": names \"" + t + "\", which has no line");
  for (const auto& [header, folder] : table.headers)
    if (!table.allowed.count(folder)) out.push_back("header " + header + ": names \"" + folder + "\", which has no line");
  enum class Mark { none, open, done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  // Depth-first walk: open marks the folders on the current path, done those fully explored.
  // Meeting an open folder closes a cycle, printed from that folder's place in path up to here. A
  // folder not seen yet gets Mark::none from operator[], the enum's zero value.
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    marks[folder] = Mark::open;
    path.push_back(folder);
    auto it = table.allowed.find(folder);
    if (it != table.allowed.end()) {
      for (const std::string& next : it->second) {
        // A folder naming itself is open at this point and would be reported as a cycle, although
        // includes within a folder are allowed.
        if (next == folder) continue;
        if (marks[next] == Mark::open) {
          std::string cycle;
          for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) cycle += *p + " -> ";
          out.push_back("upward pair: " + cycle + next);
        } else if (marks[next] == Mark::none) {
          visit(next);
        }
      }
    }
    path.pop_back();
    marks[folder] = Mark::done;
  };
  // A start from each unmarked folder is needed, since one walk reaches only what its first folder
  // leads to.
  for (const auto& entry : table.allowed)
    if (marks[entry.first] == Mark::none) visit(entry.first);
  return out;
}

// Every public header has a place, so that a new one is placed on purpose.
std::vector<std::string> CheckHeaders(const fs::path& root, const LayerTable& table) {
  std::vector<std::string> out;
  const fs::path include = root / "include";
  for (const auto& e : fs::recursive_directory_iterator(include))
    if (e.is_regular_file() && IsSource(e.path())) {
      const std::string name = fs::relative(e.path(), include).generic_string();
      if (!table.headers.count(name)) out.push_back("include/" + name + ": no \"header\" line in the table");
    }
  return out;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

const fs::path kRoot = TVX_SOURCE_DIR;

TEST(Layers, TheTableAllowsNoUpwardPair) {
  const LayerTable table = ReadTable(kRoot / "tests/frame/layers.txt");
  // An empty table would pass CheckTable, having nothing to contradict.
  EXPECT_FALSE(table.allowed.empty());
  const std::vector<std::string> problems = CheckTable(table);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(Layers, EveryIncludeUnderSrcIsAPairTheTableAllows) {
  const LayerTable table = ReadTable(kRoot / "tests/frame/layers.txt");
  std::vector<std::string> problems = CheckIncludes(kRoot, table);
  for (const std::string& p : CheckHeaders(kRoot, table)) problems.push_back(p);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// The checks on a small tree of their own: an include against the table is found with its file
// and line, and a table whose folders reach each other is refused.
class LayersOnATree : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of its statement, so the checks read complete
  // files; it does not create folders, hence create_directories.
  void write(const std::string& relative, const std::string& text) {
    const fs::path p = fs::path(dir_.path()) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  fs::path root() const { return dir_.path(); }

  tvx::testing::ScratchDir dir_;
};

TEST_F(LayersOnATree, AnIncludeTheTableDoesNotAllowIsNamedWithItsFileAndLine) {
  write("tests/layers.txt",
        "ui: base include\n"
        "base: include\n"
        "include:\n"
        "header lib.h include\n");
  write("include/lib.h", "");
  write("src/ui/window.h", "#include \"base/types.h\"\n");
  // Three allowed lookups: the own folder under src/, a public header, and local.h found beside
  // the file.
  write("src/ui/window.cpp", "#include \"ui/window.h\"\n#include \"lib.h\"\n#include \"local.h\"\n");
  write("src/ui/local.h", "");
  write("src/base/types.h", "#include \"lib.h\"\n");
  write("src/base/clock.cpp", "#include <ctime>\n\n  #include \"ui/window.h\"  // upward\n#include \"base/gone.h\"\n");
  write("src/extra/tool.cpp", "");
  const LayerTable table = ReadTable(root() / "tests/layers.txt");
  ASSERT_TRUE(CheckTable(table).empty()) << Lines(CheckTable(table));
  const std::vector<std::string> expected = {
      "src/base/clock.cpp:3: #include \"ui/window.h\": base may not include ui",
      "src/base/clock.cpp:4: #include \"base/gone.h\": no such file under src/ or include/",
      "src/extra/tool.cpp: its folder \"extra\" has no line in the table",
  };
  EXPECT_EQ(CheckIncludes(root(), table), expected);
  EXPECT_TRUE(CheckHeaders(root(), table).empty());
  write("include/new.h", "");
  EXPECT_EQ(CheckHeaders(root(), table), std::vector<std::string>{"include/new.h: no \"header\" line in the table"});
}

TEST_F(LayersOnATree, ATableWhoseFoldersReachEachOtherIsRefused) {
  write("tests/layers.txt",
        "top: middle\n"
        "middle: bottom\n"
        "bottom: top\n"
        "alone: nowhere\n"
        "not a line\n");
  const std::vector<std::string> problems = CheckTable(ReadTable(root() / "tests/layers.txt"));
  // The line that is not understood comes first, then the unknown folder, then the cycle. Folders
  // are walked in name order: alone, then bottom, which goes to top and middle and meets bottom
  // still open. Middle and top are done when their turn comes, so the same cycle is not printed
  // again.
  const std::vector<std::string> expected = {
      "layers.txt:5: expected \"FOLDER: FOLDERS\"",
      "alone: names \"nowhere\", which has no line",
      "upward pair: bottom -> top -> middle -> bottom",
  };
  EXPECT_EQ(problems, expected);
}

}  // namespace
