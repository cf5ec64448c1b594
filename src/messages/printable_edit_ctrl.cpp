#include "messages/printable_edit_ctrl.h"

#include "platform/afx/print_dialog.h"
#include "common/code_page.h"
#include "platform/afx/write_failure_box.h"
#include "platform/user/presenter.h"

namespace tvx {

int g_oemCodePageIsDbcs = 1;

namespace {

constexpr DWORD kPrintFlags = 0x0014000C;  // all pages, no selection, no page numbers, no print to file

// Covers bytes 9 to 13, so a line feed with no carriage return before it is a place to wrap.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Width of [from, to): the low word of the device's tabbed extent, taken as signed.
int TabbedWidth(CDC* dc, std::string_view text, UINT from, UINT to, int tab_width) {
  return static_cast<int>(dc->GetTabbedTextExtent(text.data() + from, static_cast<int>(to - from), 1, &tab_width).cx);
}

// One character back from p, never before index.
UINT CharBack(std::string_view text, UINT index, UINT p) {
  if (p <= index) return index;
  if (!g_oemCodePageIsDbcs) return p - 1;
  return index + static_cast<UINT>(chars::previous_char_start(text.substr(index, p - index), p - index));
}

// One character forward from p, never past end.
UINT CharForward(std::string_view text, UINT p, UINT end) {
  if (p >= end) return end;
  const auto n = static_cast<UINT>(chars::char_length(text.substr(0, end), p));
  return std::min(end, p + n);
}

}  // namespace

void CPrintableEditCtrl::PrintContents() {
  CPrintDialog chooser(FALSE, kPrintFlags, nullptr);
  if (chooser.DoModal() != IDOK) return;
  CDC dc;
  if (!dc.Attach(chooser.GetPrinterDC())) return;
  dc.m_bPrinting = TRUE;
  CPrintingDialog progress;
  const bool shown = progress.Show(m_hWnd);
  PrintDocument(&dc, shown ? &progress : nullptr);
  // A PDF file that could not be made or written is said, with the file's reason (a job the
  // person stopped wrote nothing on purpose).
  const files::write_result& pdf = files::last_write_result();
  if (!(shown && progress.StopAsked()) && !chooser.pdf_path().empty() && !pdf.written && pdf.path == chooser.pdf_path())
    ShowWriteFailure(m_hWnd, pdf);
}  // the progress window goes, and the CDC deletes the printer device context

int CPrintableEditCtrl::PrintDocument(CDC* dc, CPrintingDialog* progress) {
  const CString name = DocumentName();
  DOCINFO info;
  info.cbSize = sizeof(DOCINFO);
  info.lpszDocName = name.c_str();
  bool running = dc->StartDoc(&info) > 0;

  CPrintInfo print;
  print.m_rectDraw = RECT{0, 0, dc->GetDeviceCaps(gdi::HORZRES), dc->GetDeviceCaps(gdi::VERTRES)};
  m_pageStarts.RemoveAll();
  m_pageStarts.Add(0);
  int printed = 0;
  // The job lays out the control's text where it lies: should the text change while the person's
  // input is taken between pages, the job stops rather than read what went.
  const std::string_view text = LayoutText();
  const auto text_changed = [&] {
    const std::string_view now = LayoutText();
    return now.data() != text.data() || now.size() != text.size();
  };
  bool stopped = false, counted = false;
  try {
    if (progress && running) {
      counted = CountPages(dc, print, *progress);
      stopped = !counted || text_changed();
    }
    for (UINT page = print.GetMinPage();
         page <= print.GetMaxPage() && running && !stopped && print.m_bContinuePrinting; ++page) {
      if (progress) {
        progress->ShowPrinting(page, static_cast<UINT>(m_pageStarts.GetSize()));
        if (progress->Cancelled() || text_changed()) {
          stopped = true;
          break;
        }
      }
      dc->StartPage();
      print.m_nCurPage = page;
      PrintPage(dc, &print);
      running = dc->EndPage() > 0;
      if (running) ++printed;
    }
  } catch (...) {
    m_pageStarts.RemoveAll();
    laying_out_ = false;
    dc->AbortDoc();
    throw;
  }
  const auto pages = static_cast<UINT>(m_pageStarts.GetSize());
  m_pageStarts.RemoveAll();
  if (running && !stopped) {
    dc->EndDoc();
    return printed;
  }
  // The person stopped it: said before the document is thrown away (pages 0 while they were
  // still being counted).
  const bool changed = stopped && text_changed();
  if (stopped && !changed)
    presenter().note("print_cancel", "\"printed\":" + std::to_string(printed) + ",\"pages\":" +
                                         std::to_string(counted ? pages : 0));
  dc->AbortDoc();
  if (changed)
    MessageBox("The text changed while it was being printed. Nothing was printed.", "Print", MB_ICONEXCLAMATION);
  return 0;
}

bool CPrintableEditCtrl::CountPages(CDC* dc, CPrintInfo& print, CPrintingDialog& progress) {
  // The same steps as the pages themselves take, on a copy of the drawing rectangle (each page
  // lowers its bottom), so that the pages printed start where they were counted.
  const RECT draw = print.m_rectDraw;
  const auto length = static_cast<UINT>(LayoutText().size());
  laying_out_ = true;
  bool cancelled = false;
  for (UINT start = 0;;) {
    progress.ShowCounting(static_cast<UINT>(m_pageStarts.GetSize()));
    if ((cancelled = progress.Cancelled())) break;
    const UINT next = RenderTextRange(dc, print.m_rectDraw, start, length);
    if (next >= length || m_pageStarts.GetSize() >= static_cast<INT_PTR>(print.GetMaxPage())) break;
    m_pageStarts.Add(next);
    start = next;
  }
  laying_out_ = false;
  print.m_rectDraw = draw;
  return !cancelled;
}

void CPrintableEditCtrl::PrintPage(CDC* dc, CPrintInfo* info) {
  const UINT start = m_pageStarts.GetAt(static_cast<INT_PTR>(info->m_nCurPage) - 1);
  const auto length = static_cast<UINT>(LayoutText().size());
  const UINT next = RenderTextRange(dc, info->m_rectDraw, start, length);
  if (info->m_nCurPage == static_cast<UINT>(m_pageStarts.GetSize()) && next < length) m_pageStarts.Add(next);
  if (info->m_nCurPage >= static_cast<UINT>(m_pageStarts.GetSize())) info->m_bContinuePrinting = FALSE;
}

UINT CPrintableEditCtrl::RenderTextRange(CDC* dc, RECT& rect, UINT start, UINT stop) {
  const bool word_wrap = (GetStyle() & ES_AUTOHSCROLL) == 0;
  const std::string_view text = LayoutText();
  const auto length = static_cast<UINT>(text.size());
  if (start >= length) return length;
  if (stop > length) stop = length;

  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  const int line_height = tm.tmHeight + tm.tmExternalLeading;
  int tab_stop = static_cast<int>(dc->GetTabbedTextExtent("\t", 1, 0, nullptr).cx);
  int char_widths[256] = {};
  dc->GetCharWidth(0, 255, char_widths);

  int y = rect.top;
  const int max_width = rect.right - rect.left;
  UINT index = start;
  dc->SaveDC();
  const bool draw = !laying_out_ && dc->IntersectClipRect(&rect) != gdi::NULLREGION;
  auto draw_line = [&](UINT from, UINT to) {
    const RECT line{rect.left, y, rect.right, y + line_height};
    if (draw && dc->RectVisible(&line))
      dc->TabbedTextOut(rect.left, y, text.data() + from, static_cast<int>(to - from), 1, &tab_stop, rect.left);
  };
  do {
    UINT line_end = FindLineEnd(text, stop, index);
    if (index == line_end) {
      y += line_height;
    } else if (word_wrap) {
      do {
        UINT wrap = FitLineWidth(dc, char_widths, max_width, tab_stop, text, index, line_end);
        // A character wider than the page takes a line of its own, so that the line moves on.
        if (wrap == index) wrap = CharForward(text, index, line_end);
        UINT brk = wrap;
        if (brk != line_end) {
          while (brk > index && !IsWhiteSpace(text[brk])) --brk;
          if (brk == index) brk = wrap;
        }
        draw_line(index, brk);
        y += line_height;
        index = brk;
        while (index < line_end && IsWhiteSpace(text[index])) ++index;
      } while (index < line_end && y + line_height <= rect.bottom);
      line_end = index;
    } else {
      const RECT line{rect.left, y, rect.right, y + line_height};
      if (draw && dc->RectVisible(&line)) {
        UINT clip = FitLineWidth(dc, char_widths, max_width, tab_stop, text, index, line_end);
        // The character cut by the right edge is drawn, and clipped.
        if (clip < line_end) clip = CharForward(text, clip, line_end);
        draw_line(index, clip);
      }
      y += line_height;
    }
    index = SkipLineBreak(text, stop, line_end);
  } while (index < stop && y + line_height <= rect.bottom);
  dc->RestoreDC(-1);
  rect.bottom = y;
  return index;
}

UINT CPrintableEditCtrl::FitLineWidth(CDC* dc, const int* charWidths, int maxWidth, int tabWidth,
                                      std::string_view text, UINT index, UINT lineEnd) {
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  lineEnd = std::min<UINT>(lineEnd, static_cast<UINT>(text.size()));
  if (index >= lineEnd) return index;
  const int tab = tabWidth > 0 ? tabWidth : 1;
  // Estimate from the width table, up to and including the byte that overflows.
  UINT p = index;
  int width = 0;
  while (p < lineEnd) {
    const auto byte = static_cast<unsigned char>(text[p]);
    if (byte == '\t') {
      width += tab - width % tab;
      p += 1;
    } else if (g_oemCodePageIsDbcs && chars::is_lead_byte(byte)) {
      p = CharForward(text, p, lineEnd);
      width += tm.tmAveCharWidth;
    } else {
      width += charWidths[byte];
      p += 1;
    }
    if (width > maxWidth) break;
  }
  // The device's exact extent corrects the estimate one character at a time.
  width = TabbedWidth(dc, text, index, p, tabWidth);
  if (width > maxWidth) {
    do {
      p = CharBack(text, index, p);
      width = TabbedWidth(dc, text, index, p, tabWidth);
    } while (width > maxWidth && p > index);
  } else if (width < maxWidth) {
    while (p < lineEnd) {
      p = CharForward(text, p, lineEnd);
      if (TabbedWidth(dc, text, index, p, tabWidth) > maxWidth) {
        p = CharBack(text, index, p);
        break;
      }
    }
  }
  return p;
}

UINT CPrintableEditCtrl::FindLineEnd(std::string_view text, UINT stop, UINT index) {
  stop = std::min<UINT>(stop, static_cast<UINT>(text.size()));
  if (index >= stop) return stop;
  const std::size_t cr = text.substr(0, stop).find('\r', index);
  return cr == std::string_view::npos ? stop : static_cast<UINT>(cr);
}

// In "a\r\n\r\nb" a call at 1 stops at 3, so the second pair is still there to make an empty line.
UINT CPrintableEditCtrl::SkipLineBreak(std::string_view text, UINT stop, UINT index) {
  stop = std::min<UINT>(stop, static_cast<UINT>(text.size()));
  while (index < stop && text[index] == '\r') ++index;
  if (index < stop && text[index] == '\n') ++index;
  return index;
}

CString CPrintableEditCtrl::DocumentName() const {
  // The name the job is queued under: the caption of the window the control lies in (never the
  // control's own text), cut to a length a print queue shows.
  constexpr std::size_t kMaxName = 127;
  HWND parent = m_hWnd ? ::tvx::GetParent(m_hWnd) : nullptr;
  HWND top = parent ? GetAncestorTop(parent) : nullptr;
  CString caption = top ? ::tvx::GetWindowText(top) : CString();
  if (caption.size() > kMaxName) {
    std::size_t cut = 0;
    while (cut + chars::char_length(caption, cut) <= kMaxName) cut += chars::char_length(caption, cut);
    caption.resize(cut);
  }
  return caption.empty() ? CString("Messages") : caption;
}

}  // namespace tvx
