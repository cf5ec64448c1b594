// The printing calls answer as GDI does: a job id and positive values in order, a failure
// (<= 0) for every call out of order, and the document can always be aborted once started.
#include <gtest/gtest.h>

#include <set>

#include "platform/gdi/fixed_metric_dc.h"

namespace tvx::gdi {
namespace {

// Drives a fixed-metric context through sequences of printing calls and checks after each call
// whether the answer is positive. The enum lets a table spell such a sequence as data, and run
// turns each entry into the real call. The context carries the state between calls, namely whether
// a document and a page are open, so each sequence gets a context of its own.
enum class Call { StartDoc, StartPage, EndPage, EndDoc, AbortDoc };

int run(DeviceContext& dc, Call call) {
  switch (call) {
    case Call::StartDoc: return dc.start_doc("job");
    case Call::StartPage: return dc.start_page();
    case Call::EndPage: return dc.end_page();
    case Call::EndDoc: return dc.end_doc();
    case Call::AbortDoc: return dc.abort_doc();
  }
  // Reached only for a value outside the enum; 0 counts as a failure.
  return 0;
}

struct Step {
  Call call;
  // True stands for any answer above 0, since start_doc returns a job id and not a fixed value.
  bool succeeds;
};

TEST(PrintOrder, CallsOutOfOrderFail) {
  using C = Call;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // A refused call must leave the state as it was: end_doc with a page open fails, yet end_page
  // and a second end_doc then succeed. An abort closes the open page along with the document, so
  // end_page after it fails.
  const Case cases[] = {
      {"a whole document",
       {{C::StartDoc, true}, {C::StartPage, true}, {C::EndPage, true}, {C::EndDoc, true}}},
      {"a page before the document", {{C::StartPage, false}, {C::EndPage, false}, {C::EndDoc, false}}},
      {"a second document while one runs", {{C::StartDoc, true}, {C::StartDoc, false}, {C::AbortDoc, true}}},
      {"a page inside a page", {{C::StartDoc, true}, {C::StartPage, true}, {C::StartPage, false}, {C::EndPage, true}}},
      {"the end of a page never started", {{C::StartDoc, true}, {C::EndPage, false}, {C::EndDoc, true}}},
      {"the document's end while a page is open",
       {{C::StartDoc, true}, {C::StartPage, true}, {C::EndDoc, false}, {C::EndPage, true}, {C::EndDoc, true}}},
      {"abort inside a page", {{C::StartDoc, true}, {C::StartPage, true}, {C::AbortDoc, true}, {C::EndPage, false}}},
      {"abort with no document", {{C::AbortDoc, false}}},
      {"a new document after an abort", {{C::StartDoc, true}, {C::AbortDoc, true}, {C::StartDoc, true}}},
  };
  for (const Case& c : cases) {
    FixedMetricDC dc;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const int result = run(dc, c.steps[i].call);
      EXPECT_EQ(result > 0, c.steps[i].succeeds) << c.name << ", step " << i << " answered " << result;
    }
  }
}

TEST(PrintOrder, StartDocAnswersDistinctJobIds) {
  std::set<int> ids;
  for (int i = 0; i < 3; ++i) {
    // Each round has a new context, so ids counted per context would repeat and the set would hold
    // fewer than three.
    FixedMetricDC dc;
    int id = dc.start_doc("job");
    EXPECT_GT(id, 0);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 3u);
}

TEST(PrintOrder, ADisplayIsNoPrinter) {
  FixedMetrics m;
  m.printer = false;
  FixedMetricDC dc(m);
  EXPECT_LE(dc.start_doc("job"), 0);
  EXPECT_LE(dc.start_page(), 0);
}

TEST(PrintOrder, RehearsedFailuresAnswerLikeADriver) {
  FixedMetricDC refused;
  refused.fail_start_doc(true);
  EXPECT_LE(refused.start_doc("job"), 0);
  EXPECT_LE(refused.start_page(), 0) << "no document was started";

  FixedMetricDC dc;
  // Pages count from 1: the first end_page succeeds and the second fails.
  dc.fail_end_page_at(2);
  ASSERT_GT(dc.start_doc("job"), 0);
  ASSERT_GT(dc.start_page(), 0);
  EXPECT_GT(dc.end_page(), 0);
  ASSERT_GT(dc.start_page(), 0);
  EXPECT_LE(dc.end_page(), 0);
  // Only pages that ended successfully count, so the failed second one is left out.
  EXPECT_EQ(dc.pages_printed(), 1);
  EXPECT_GT(dc.abort_doc(), 0) << "a failed page leaves a document to abort";
  std::vector<DrawCall::Kind> kinds;
  for (const DrawCall& call : dc.calls()) kinds.push_back(call.kind);
  using K = DrawCall::Kind;
  // The failed end_page is recorded like a successful one, so the list of calls alone does not
  // tell whether a page came out.
  EXPECT_EQ(kinds, (std::vector<K>{K::StartDoc, K::StartPage, K::EndPage, K::StartPage, K::EndPage, K::AbortDoc}));
}

}  // namespace
}  // namespace tvx::gdi
