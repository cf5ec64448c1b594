// CPrintableEditCtrl: a multi-line edit control that prints its whole text on a printer the user
// picks. Plain text only: no header, footer, page number, margin or font of its own; the text is
// drawn in the printer's default font from the top-left corner of the printable area, one line
// per line height of that font.
//
// The control paginates the text itself. Lines end at a carriage return; every carriage return
// that follows it and at most one line feed belong to the break (so "\r\n" and the multi-line
// edit's soft break "\r\r\n" end one line, a lone "\r" ends a line too, and a line feed that
// follows no carriage return is an ordinary byte). Long lines wrap at white space unless the
// control scrolls horizontally (ES_AUTOHSCROLL), in which case each line is cut at the right
// edge. Tabs advance to the printer's default tab stops. A multibyte character is never split.
//
// While a job chosen in the printer chooser runs, a progress window stands in the chooser's place
// (CPrintingDialog): the job first lays the whole text out without drawing, to know how many
// pages it has, then prints "page n of N"; Cancel stops it between two pages, and the document is
// thrown away (no file is left, and the trace's print record says it was not completed).
//
// Two mends of the layout: a character wider than the page still takes a line of its own (cut at
// the edge), so that every line moves on and a job always ends; and a job lays out the control's
// own text where it lies (no copy, not read again per page), so that printing grows with the
// text, not with pages times text, and a long text is held once while it prints.
#pragma once
#include <string>

#include "platform/afx/dc.h"
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/print_info.h"
#include "platform/afx/printing_dialog.h"
#include "platform/afx/uint_array.h"

namespace tvx {

// 1 when the installation's code page has characters of more than one byte (UTF-8), which
// selects the multibyte stepping of the line measurement; set when the library is loaded. In a
// single-byte code page no byte is a lead byte, so the stepping is byte by byte either way.
extern int g_oemCodePageIsDbcs;

class CPrintableEditCtrl : public CEdit {
 public:
  CPrintableEditCtrl() = default;
  ~CPrintableEditCtrl() override = default;

  // Shows the printer chooser and, unless the user cancels, prints the current text.
  void PrintContents();
  // The print job on a printer device context that is ready (StartDoc to EndDoc or AbortDoc).
  // Returns the number of pages whose EndPage succeeded (0 for a job that was stopped). With a
  // progress window, the pages are counted first and the person may stop the job between pages.
  int PrintDocument(CDC* dc, CPrintingDialog* progress = nullptr);

  // Prints the print information's current page; updates the page starts and the continue flag.
  void PrintPage(CDC* dc, CPrintInfo* info);
  // Lays out the bytes [start, stop) in rect, draws what lies inside the clip area, lowers rect's
  // bottom to the y reached and answers where the next page starts.
  UINT RenderTextRange(CDC* dc, RECT& rect, UINT start, UINT stop);

  // The index past the last byte of [index, lineEnd) that fits in maxWidth (index itself when not
  // even the first character fits).
  static UINT FitLineWidth(CDC* dc, const int* charWidths, int maxWidth, int tabWidth, std::string_view text,
                           UINT index, UINT lineEnd);
  // The first carriage return at or after index, or stop.
  static UINT FindLineEnd(std::string_view text, UINT stop, UINT index);
  // Past every carriage return from index on, then at most one line feed, never past stop.
  static UINT SkipLineBreak(std::string_view text, UINT stop, UINT index);

  // Where the pages of the running job start (empty outside a job).
  const CUIntArray& page_starts() const { return m_pageStarts; }

 private:
  // The text being laid out: the control's own, as it stands.
  std::string_view LayoutText() const { return GetTextView(); }
  CString DocumentName() const;
  // Finds every page's start without drawing (page starts from 0 to the last); false when the
  // person stopped the job meanwhile.
  bool CountPages(CDC* dc, CPrintInfo& print, CPrintingDialog& progress);

  CUIntArray m_pageStarts;
  bool laying_out_ = false;  // RenderTextRange measures only
};

}  // namespace tvx
