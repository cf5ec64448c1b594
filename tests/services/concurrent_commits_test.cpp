// Processes that commit to the same data file, catalogue or profile at once keep each other's
// commits: the read, the edit and the rename of each commit are one step against the others, and
// no commit fails because others keep the file busy.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scratch.h"
#include "services/catalogue_text.h"
#include "services/datafile_document.h"
#include "services/datafile_sessions.h"
#include "services/settings_store.h"
#include "tvx/datafile.h"
#include "tvx/lists.h"
#include "tvx/profile.h"
#include "tvx/util.h"

namespace {

using tvx::testing::hidden_files;
using tvx::testing::read_file;
using tvx::testing::scoped_env;
using tvx::testing::scratch_dir;

constexpr int kWriters = 16;
constexpr int kCommitsEach = 200;
// The data file is rewritten whole by each commit, as the others; fewer of them keep the test short.
constexpr int kDataFileCommitsEach = 50;

std::string item_name(int writer, int i) { return "w" + std::to_string(writer) + "-" + std::to_string(i); }

// What the file holds afterwards, read once: each item with the value stored for it.
using holdings = std::map<std::string, std::string>;

struct Kind {
  const char* name;
  const char* file;
  // One commit of the item; true when it reports success.
  std::function<bool(const std::string& path, const std::string& item)> commit;
  std::function<holdings(const std::string& path)> held;
  // The value a commit of the item stores.
  std::function<std::string(const std::string& item)> value;
};

const Kind kDataFile{
    "data file sections", "project.dat",
    [](const std::string& path, const std::string& item) {
      tvx_list2_handle list = list2_create();
      list2_append_to_end(list, item.c_str(), 1);
      const int ok = lo_unload_list2(path.c_str(), item.c_str(), list);
      list2_delete(list);
      return ok == 1;
    },
    [](const std::string& path) {
      holdings out;
      const auto doc = tvx::datafile::load(path);
      if (!doc) return out;
      for (const auto& b : doc->blocks) {
        const auto lists = tvx::datafile::parse_lists(std::string_view(doc->text).substr(b.body, b.end - b.body));
        if (lists.size() == 1 && lists[0].size() == 1) out[b.name] = lists[0][0].text;
      }
      return out;
    },
    [](const std::string& item) { return item; }};

const Kind kCatalogue{
    "catalogue entries", "STDBASIS.OBI",
    [](const std::string& path, const std::string& item) {
      return ascob_update_slot_value(path.c_str(), "Standard Basis Files", item.c_str(), ("about " + item).c_str()) == 0;
    },
    [](const std::string& path) {
      holdings out;
      for (const auto& e : tvx::catalogue::parse(read_file(path)).entries)
        if (e.kind == "Standard Basis Files") out[e.name] = e.description;
      return out;
    },
    [](const std::string& item) { return "about " + item; }};

const Kind kProfile{
    "profile keys", "profile.ini",
    [](const std::string& path, const std::string& item) {
      scoped_env profile("TVX_PROFILE", path);
      return tvx::profile::write_profile_string("Drives", item.c_str(), item.c_str()) == 1;
    },
    [](const std::string& path) {
      holdings out;
      for (const auto& [key, value] : tvx::settings::parse_values(read_file(path))) out[key] = value;
      return out;
    },
    [](const std::string& item) { return item; }};

// Each of the writers commits its own items to the one file, all at once; afterwards every commit
// reported success and every item is there.
void expect_every_commit_kept(const Kind& kind, int writers, int commits_each) {
  scratch_dir dir;
  const std::string path = dir.file(kind.file);
  std::vector<pid_t> children;
  for (int w = 0; w < writers; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int failures = 0;
      for (int i = 0; i < commits_each; ++i)
        if (!kind.commit(path, item_name(w, i))) ++failures;
      ::_exit(failures == 0 ? 0 : 1 + std::min(failures, 100));
    }
    ASSERT_GT(pid, 0);
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "commits that reported failure: " << (WIFEXITED(status) ? WEXITSTATUS(status) - 1 : -1);
  }
  const holdings held = kind.held(path);
  int missing = 0;
  for (int w = 0; w < writers; ++w)
    for (int i = 0; i < commits_each; ++i) {
      const std::string item = item_name(w, i);
      const std::string key = kind.file == kProfile.file ? tvx::settings::value_key("Drives", item) : item;
      const auto it = held.find(key);
      if (it == held.end() || it->second != kind.value(item)) ++missing;
    }
  EXPECT_EQ(missing, 0) << "of " << writers * commits_each << " commits";
  EXPECT_EQ(hidden_files(dir.path()), 0) << "a temporary file was left";
}

TEST(ConcurrentCommits, SixteenWritersKeepEveryDataFileSection) { expect_every_commit_kept(kDataFile, kWriters, kDataFileCommitsEach); }
TEST(ConcurrentCommits, SixteenWritersKeepEveryCatalogueEntry) { expect_every_commit_kept(kCatalogue, kWriters, kCommitsEach); }
TEST(ConcurrentCommits, SixteenWritersKeepEveryProfileKey) { expect_every_commit_kept(kProfile, kWriters, kCommitsEach); }

}  // namespace
