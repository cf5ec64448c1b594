/*
 * Gathers the templates of six dialog groups into one vector, sorted by resource number, built on
 * first use and kept until the program ends. Lookup and registration both read that vector, and
 * nothing changes it after the sort, so the pointers handed out stay valid.
 */
#include "resources/dialog_templates.h"

#include <algorithm>

#include "platform/afx/dialog_templates.h"

namespace tvx {
namespace {

const std::vector<DialogTemplate>& all_templates() {
  static const std::vector<DialogTemplate> templates = [] {
    std::vector<DialogTemplate> t;
    AddPromptTemplates(t);
    AddProductTemplates(t);
    AddProjectTemplates(t);
    AddAreaTemplates(t);
    AddMessageTemplates(t);
    AddReportingTemplates(t);
    // FindLibraryTemplate's binary search needs ascending numbers, and the groups don't arrive
    // that way: 3007 is added before 141.
    std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.resource_id < b.resource_id; });
    return t;
  }();
  return templates;
}

}  // namespace

DialogTemplate MakeDialog(int id, const char* caption, int x, int y, int cx, int cy, const char* face, int points,
                          DWORD style, std::vector<DialogItemTemplate> items, DWORD ex_style) {
  DialogTemplate t;
  t.resource_id = id;
  t.caption = caption;
  t.x = x, t.y = y, t.cx = cx, t.cy = cy;
  t.font_face = face;
  t.font_points = points;
  t.style = style;
  t.ex_style = ex_style;
  t.items = std::move(items);
  return t;
}

const DialogTemplate* FindLibraryTemplate(int id) {
  const auto& t = all_templates();
  auto it = std::lower_bound(t.begin(), t.end(), id, [](const DialogTemplate& d, int v) { return d.resource_id < v; });
  // lower_bound stops at the next higher number when id is absent, hence the equality test.
  return (it != t.end() && it->resource_id == id) ? &*it : nullptr;
}

void RegisterLibraryTemplates() {
  for (const DialogTemplate& t : all_templates()) RegisterDialogTemplate(t.resource_id, t);
}

}  // namespace tvx
