// A process killed (SIGKILL) at any point of an apply leaves every file it writes either as it
// was or as the apply makes it: the data file with both of its sections and the template.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "report_assistant_fixture.h"
#include "reporting/template_file.h"

namespace tvx::testing {
namespace {

constexpr const char kInfo[] = "Reporting Assistant Information";
constexpr const char kTemplateInfo[] = "Reporting Assistant Template Information";

class ApplyKillTest : public ReportAssistantTest {
 protected:
  // Version k of everything the apply writes: the report pair, the list of templates, and the
  // first entry's label, which the child types into the editor.
  std::string report(int k) const { return path(("report-" + std::to_string(k) + ".ics").c_str()); }
  std::string extra(int k) const { return path(("z-extra-" + std::to_string(k) + ".tra").c_str()); }
  static std::string label(int k) { return "Label " + std::to_string(k); }

  // Runs version k's apply in a child process; with a delay the child is killed after it.
  // True when the child ran to its end.
  bool apply_in_child(int k, std::chrono::microseconds kill_after) {
    const pid_t pid = fork();
    if (pid == 0) {
      list2_delete_item_location(reports_, 0);
      list2_delete_item_location(report_templates_, 0);
      list2_add_slot_value(reports_, report_templates_, report(k).c_str(), template_.c_str(), 0);
      list2_delete_item_location(templates_, 1);
      list2_append_to_end(templates_, extra(k).c_str(), 0);
      const std::string script = "dialog \"Reporting Assistant Options\"\nkey Ctrl+Tab\ntype 1140 \"\"\nkey Home\n"
                                 "key Shift+End\nkey Delete\ntype 1140 \"" + label(k) + "\"\nclick 1\n";
      ScriptSession s(script);
      const int16_t r = call(templates_);
      const int errors = s.end();
      if (errors) fprintf(stderr, "%s\n", ScriptSession::last_error().c_str());
      _exit(r == 1 && errors == 0 ? 0 : 3);
    }
    if (kill_after.count() >= 0) {
      std::this_thread::sleep_for(kill_after);
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // The version of each file on disk: -1 for the state before any apply, else k. A file that does
  // not parse, or holds anything else, fails the test.
  struct Versions {
    int info = -1, template_info = -1, label = -1;
  };
  Versions on_disk(int newest) {
    Versions v;
    const auto host = datafile::read_section(data_file_, "Host Section");
    EXPECT_TRUE(host && host->size() == 1 && (*host)[0].size() == 1 && (*host)[0][0].text == "kept") << read(data_file_);
    const auto info = SectionTexts(data_file_, kInfo, 0);
    const auto info_templates = SectionTexts(data_file_, kInfo, 1);
    const auto known = SectionTexts(data_file_, kTemplateInfo, 0);
    TemplateEntries entries;
    EXPECT_TRUE(ReadTemplateFile(template_, entries));
    std::vector<std::string> read_labels;
    for (const TemplateEntry& e : entries) read_labels.push_back(e.label);
    EXPECT_EQ(read_labels.size(), 2u);
    for (int k = 1; k <= newest; ++k) {
      if (info == std::vector<std::string>{report(k)}) {
        EXPECT_EQ(info_templates, std::vector<std::string>{template_});
        v.info = k;
      }
      if (known == std::vector<std::string>{template_, extra(k)}) v.template_info = k;
      if (!read_labels.empty() && read_labels[0] == label(k)) v.label = k;
    }
    if (v.info < 0) EXPECT_FALSE(info.has_value()) << read(data_file_);
    if (v.template_info < 0) EXPECT_FALSE(known.has_value()) << read(data_file_);
    if (v.label < 0) EXPECT_EQ(read_labels, (std::vector<std::string>{"Start", "Second"}));
    return v;
  }

  void SetUp() override {
    template_ = write("t.tra", "Reporting Assistant Template\r\nStart|1|_RUN_||||\r\nSecond|2||Equip.ics|B|3|");
    Fill(reports_, {path("start.ics")});
    Fill(report_templates_, {template_});
    Fill(templates_, {template_, path("z-extra-0.tra")});
  }
  std::string template_;
};

TEST_F(ApplyKillTest, EveryFileIsOldOrNewWhereverTheApplyIsKilled) {
  // How long one whole apply takes, child process included.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(apply_in_child(1, std::chrono::microseconds(-1)));
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  Versions last = on_disk(1);
  EXPECT_EQ(last.info, 1);
  EXPECT_EQ(last.template_info, 1);
  EXPECT_EQ(last.label, 1);

  std::mt19937 random(20261222);
  std::uniform_int_distribution<long> delay(0, whole.count() * 13 / 10);
  std::set<int> outcomes;  // which files the kill found new, as bits
  constexpr int kRuns = 80;
  for (int k = 2; k <= kRuns + 1; ++k) {
    SCOPED_TRACE("run " + std::to_string(k));
    apply_in_child(k, std::chrono::microseconds(delay(random)));
    const Versions now = on_disk(k);
    // Each file is what it was before this run or what this run writes.
    EXPECT_TRUE(now.info == last.info || now.info == k) << now.info;
    EXPECT_TRUE(now.template_info == last.template_info || now.template_info == k) << now.template_info;
    EXPECT_TRUE(now.label == last.label || now.label == k) << now.label;
    outcomes.insert((now.info == k ? 1 : 0) | (now.label == k ? 2 : 0) | (now.template_info == k ? 4 : 0));
    last = now;
  }
  // The kills landed both before the apply and after it.
  EXPECT_TRUE(outcomes.count(0)) << "no kill came before the apply";
  EXPECT_TRUE(outcomes.count(7)) << "no apply ran to its end";
}

}  // namespace
}  // namespace tvx::testing
