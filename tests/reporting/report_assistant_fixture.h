// A reporting assistant call against a scratch installation: a templates directory with the
// blank report and its companion, a data file with a section of its own, and the host's three
// lists.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/script_session.h"
#include "tvx/datafile.h"
#include "tvx/lists.h"
#include "tvxdlg32.h"

namespace tvx::testing {

// Items of a host list, in order.
inline std::vector<std::string> Items(tvx_list2_handle list) {
  std::vector<std::string> out;
  for (int i = 0; i < list2_length(list); ++i) out.emplace_back(list2_get_item(list, i, nullptr));
  return out;
}

inline void Fill(tvx_list2_handle list, const std::vector<std::string>& items) {
  for (const std::string& s : items) list2_append_to_end(list, s.c_str(), 0);
}

// The texts of list index of a data file's section, as the file on disk holds them; nothing when
// the section or list is missing.
inline std::optional<std::vector<std::string>> SectionTexts(const std::string& data_file, const char* section,
                                                            std::size_t index) {
  auto lists = datafile::read_section(data_file, section);
  if (!lists || lists->size() <= index) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& e : (*lists)[index]) out.push_back(e.text);
  return out;
}

// A text in the script's quotes.
inline std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Script lines that select the whole text of an edit box, delete it and type the text.
inline std::string Retype(int id, const std::string& text) {
  return "type " + std::to_string(id) + " \"\"\nkey Home\nkey Shift+End\nkey Delete\ntype " + std::to_string(id) + " " +
         Quoted(text) + "\n";
}

class ReportAssistantTest : public ::testing::Test {
 protected:
  ReportAssistantTest()
      : inst_("TemplatesDir = " + templates_dir_.path() + "\n"),
        reports_(list2_create()),
        report_templates_(list2_create()),
        templates_(list2_create()) {
    templates_dir_.write("Empty.ics", "blank report\r\n");
    templates_dir_.write("RepAsst.ict", "blank companion\r\n");
    data_file_ = dir().write("project.dat", "");
    // A section of the host's own, which the assistant must keep byte for byte.
    _tv_ld_32(data_file_.c_str());
    tvx_list2_handle own = list2_create();
    list2_append_to_end(own, "kept", 7);
    lo_unload_list2(data_file_.c_str(), "Host Section", own);
    list2_delete(own);
    _tv_ld_34(data_file_.c_str());
  }
  ~ReportAssistantTest() override {
    list2_delete(reports_);
    list2_delete(report_templates_);
    list2_delete(templates_);
  }

  const ScratchDir& dir() const { return inst_.dir(); }
  std::string path(const char* name) const { return dir().file(name); }
  std::string write(const char* name, const std::string& bytes) const { return dir().write(name, bytes); }
  static std::string read(const std::string& p) { return ScratchDir::read(p); }

  int16_t call(tvx_list2_handle templates) {
    return tvx_dlgs_edit_repasst(nullptr, reports_, report_templates_, templates, data_file_.c_str());
  }
  // Runs the export against the script, which must run to its end without an error.
  int16_t run(const std::string& script, bool with_templates = true) {
    ScriptSession s(script);
    const int16_t r = call(with_templates ? templates_ : nullptr);
    EXPECT_EQ(s.end(), 0) << script << "\n" << ScriptSession::last_error();
    trace_ = s.trace();
    return r;
  }
  // Runs the script and, each time the user is asked for a script line, reads the files: the
  // result maps a line to what the files held before it was performed.
  std::map<int, std::vector<std::string>> run_watching(const std::string& script, const std::vector<std::string>& files,
                                                       int16_t* result) {
    struct Watch {
      const std::vector<std::string>* files;
      std::map<int, std::vector<std::string>> seen;
      std::vector<std::string>* trace;
    } watch{&files, {}, &trace_};
    trace_.clear();
    tvx_auto_set_trace_callback(
        [](const char* line, size_t length, void* self) {
          auto* w = static_cast<Watch*>(self);
          const std::string text(line, length);
          w->trace->push_back(text);
          const std::string tag = "{\"event\":\"ask\",\"line\":";
          if (text.rfind(tag, 0) != 0) return;
          const int n = std::atoi(text.c_str() + tag.size());
          std::vector<std::string>& now = w->seen[n];
          for (const std::string& f : *w->files) now.push_back(ScratchDir::read(f));
        },
        &watch);
    tvx_auto_begin(script.data(), script.size());
    *result = call(templates_);
    EXPECT_EQ(tvx_auto_end(), 0) << script << "\n" << ScriptSession::last_error();
    tvx_auto_set_trace_callback(nullptr, nullptr);
    return watch.seen;
  }
  std::string trace_text() const {
    std::string all;
    for (const auto& l : trace_) all += l + "\n";
    return all;
  }
  // The trace lines of a kind of event that hold the fragment.
  std::vector<std::string> events(const std::string& kind, const std::string& fragment = "") const {
    std::vector<std::string> out;
    for (const auto& l : trace_)
      if (l.find("\"event\":\"" + kind + "\"") != std::string::npos && l.find(fragment) != std::string::npos)
        out.push_back(l);
    return out;
  }

  ScratchDir templates_dir_;
  TestInstallation inst_;
  std::string data_file_;
  tvx_list2_handle reports_;
  tvx_list2_handle report_templates_;
  tvx_list2_handle templates_;
  std::vector<std::string> trace_;
};

}  // namespace tvx::testing
