// A printable edit control on its own window, printed on the fixed-metric device context: every
// byte 10 units wide, lines 20 units high, a page of 200 x 100 units (20 characters, 5 lines).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "messages/printable_edit_ctrl.h"
#include "platform/gdi/fixed_metric_dc.h"
#include "platform/present/headless/headless_presenter.h"

namespace tvx::testing {

inline gdi::FixedMetrics PageMetrics(SIZE page = {200, 100}) {
  gdi::FixedMetrics m;
  m.char_width = 10;
  m.multibyte_width = 10;
  m.height = 20;
  m.page = page;
  return m;
}

class PrintableEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CurrentHeadlessPresenter()) set_presenter(std::make_unique<HeadlessPresenter>());
    make_control(0);
  }
  void TearDown() override {
    edit_.DestroyWindow();
    if (window_) DestroyWindow(window_);
  }
  // A new control with extra styles (ES_AUTOHSCROLL: no word wrap).
  void make_control(DWORD extra_style) {
    if (edit_.m_hWnd) edit_.DestroyWindow();
    HWND control = CreateWindowEx(0, "Edit", "", WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | extra_style,
                                  0, 0, 300, 200, nullptr, 1091);
    ASSERT_TRUE(edit_.SubclassWindow(control));
    window_ = nullptr;
  }

  struct Job {
    int pages_started = 0;
    int pages_ended = 0;
    bool ended = false;    // EndDoc
    bool aborted = false;  // AbortDoc
    std::vector<gdi::TextOut> lines;
  };
  // Prints the text on a fresh fixed-metric printer; the device's record of the job.
  Job print(const std::string& text, gdi::FixedMetrics metrics = PageMetrics(), int fail_end_page = 0,
            bool fail_start_doc = false) {
    edit_.SetWindowText(text);
    auto* device = new gdi::FixedMetricDC(metrics);
    device->fail_end_page_at(fail_end_page);
    device->fail_start_doc(fail_start_doc);
    CDC dc;
    EXPECT_TRUE(dc.Attach(device));
    dc.m_bPrinting = TRUE;
    edit_.PrintDocument(&dc);
    EXPECT_TRUE(edit_.page_starts().IsEmpty()) << "the page starts live only as long as the job";
    Job job;
    for (const gdi::DrawCall& c : device->calls()) {
      using K = gdi::DrawCall::Kind;
      if (c.kind == K::StartPage) ++job.pages_started;
      if (c.kind == K::EndPage) ++job.pages_ended;
      if (c.kind == K::EndDoc) job.ended = true;
      if (c.kind == K::AbortDoc) job.aborted = true;
    }
    job.lines = device->visible_text();
    return job;
  }
  static std::vector<std::string> texts(const Job& job, int page = 0) {
    std::vector<std::string> out;
    for (const gdi::TextOut& t : job.lines)
      if (page == 0 || t.page == page) out.push_back(t.text);
    return out;
  }

  CPrintableEditCtrl edit_;
  HWND window_ = nullptr;
};

}  // namespace tvx::testing
