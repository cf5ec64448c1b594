// Two processes that commit to the same data file, catalogue or profile at once keep each other's
// commits: the read, the edit and the rename of each commit are one step against the other.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scratch.h"
#include "tvx/datafile.h"
#include "tvx/lists.h"
#include "tvx/profile.h"
#include "tvx/util.h"

namespace {

using tvx::testing::hidden_files;
using tvx::testing::scoped_env;
using tvx::testing::scratch_dir;

constexpr int kWriters = 2;
constexpr int kCommitsEach = 100;

std::string item_name(int writer, int i) { return "w" + std::to_string(writer) + "-" + std::to_string(i); }

struct Kind {
  const char* name;
  const char* file;
  // One commit of the item; true when it reports success.
  std::function<bool(const std::string& path, const std::string& item)> commit;
  // Whether the file holds the item now.
  std::function<bool(const std::string& path, const std::string& item)> holds;
};

const Kind kKinds[] = {
    {"data file sections", "project.dat",
     [](const std::string& path, const std::string& item) {
       tvx_list2_handle list = list2_create();
       list2_append_to_end(list, item.c_str(), 1);
       const int ok = lo_unload_list2(path.c_str(), item.c_str(), list);
       list2_delete(list);
       return ok == 1;
     },
     [](const std::string& path, const std::string& item) {
       tvx_list2_handle list = list2_create();
       const bool found = tvx_datafile_read_section(path.c_str(), item.c_str(), 0, list) == 1 &&
                          list2_length(list) == 1 && list2_get_item(list, 0, nullptr) == item;
       list2_delete(list);
       return found;
     }},
    {"catalogue entries", "STDBASIS.OBI",
     [](const std::string& path, const std::string& item) {
       return ascob_update_slot_value(path.c_str(), "Standard Basis Files", item.c_str(), ("about " + item).c_str()) == 0;
     },
     [](const std::string& path, const std::string& item) {
       std::vector<char> buf(TVX_ASCOB_VALUE_SIZE, '\0');
       return ascob_get_slot_value_l(path.c_str(), "Standard Basis Files", item.c_str(), buf.data()) == 0 &&
              std::string(buf.data()) == "about " + item;
     }},
    {"profile keys", "profile.ini",
     [](const std::string& path, const std::string& item) {
       scoped_env profile("TVX_PROFILE", path);
       return tvx::profile::write_profile_string("Drives", item.c_str(), item.c_str()) == 1;
     },
     [](const std::string& path, const std::string& item) {
       scoped_env profile("TVX_PROFILE", path);
       char value[64] = {};
       tvx::profile::get_profile_string("Drives", item.c_str(), "", value, sizeof value);
       return item == value;
     }},
};

TEST(ConcurrentCommits, TwoWriterProcessesKeepEveryCommit) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    scratch_dir dir;
    const std::string path = dir.file(kind.file);
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        int failures = 0;
        for (int i = 0; i < kCommitsEach; ++i)
          if (!kind.commit(path, item_name(w, i))) ++failures;
        ::_exit(failures == 0 ? 0 : 1);
      }
      ASSERT_GT(pid, 0);
      children.push_back(pid);
    }
    for (pid_t pid : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a commit reported failure";
    }
    int missing = 0;
    for (int w = 0; w < kWriters; ++w)
      for (int i = 0; i < kCommitsEach; ++i)
        if (!kind.holds(path, item_name(w, i))) ++missing;
    EXPECT_EQ(missing, 0) << "of " << kWriters * kCommitsEach << " commits";
    EXPECT_EQ(hidden_files(dir.path()), 0) << "a lock or temporary file was left";
  }
}

}  // namespace
