// The labels of the area and component dialogs show their whole text in the dialog's font: a label
// one line high that its text overflows wraps its last words out of sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/builtin_classes.h"
#include "platform/user/font_metrics.h"
#include "resources/dialog_templates.h"

namespace tvx {
namespace {

struct Label {
  int dialog;
  int id;
  std::string text;
  int cx, cy;
};

// Every label that is shown (or may be shown) with its template text, and the prompts the
// selection list puts into its label 1191.
std::vector<Label> LabelsToShow() {
  std::vector<Label> out;
  for (int dialog : {137, 110, 3013, 148, 154, 133}) {
    const DialogTemplate* t = FindLibraryTemplate(dialog);
    if (!t) {
      ADD_FAILURE() << "no template " << dialog;
      continue;
    }
    for (const DialogItemTemplate& item : t->items) {
      if (item.class_name != kStaticClass || item.text.empty() || (item.style & SS_TYPEMASK) > SS_LEFTNOWORDWRAP)
        continue;
      out.push_back({dialog, item.id, item.text, item.cx, item.cy});
      if (dialog == 3013 && item.id == 1191)
        for (const char* prompt : {"Select Steel Material Specification:Maximum of 10",
                                   "Select Hot Insulation Specification:Maximum of 20",
                                   "Select Cold Insulation Specification:Maximum of 10",
                                   "DeSelect Hot Insulation Specification", "DeSelect Cold Insulation Specification",
                                   "DeSelect Steel Material Specification", "Select Areas For Merging"})
          out.push_back({dialog, item.id, prompt, item.cx, item.cy});
    }
  }
  return out;
}

TEST(AreaTemplates, EveryOneLineLabelHoldsItsWholeText) {
  HFONT font = FontFor("MS Sans Serif", 8);
  const SIZE base = DialogBaseUnits(font);
  const int line = MetricsOf(font).height;
  for (const Label& l : LabelsToShow()) {
    const int width = l.cx * base.cx / 4, height = l.cy * base.cy / 8;
    if (height >= 2 * line) continue;  // room for a second line
    EXPECT_LE(TextWidth(font, l.text), width) << "template " << l.dialog << " label " << l.id << " \"" << l.text << "\"";
  }
}

}  // namespace
}  // namespace tvx
