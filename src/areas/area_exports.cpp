// Unit areas, components, the selection lists and the quoted equipment category.
#include <algorithm>
#include <cstring>

#include "areas/area_info.h"
#include "areas/area_name.h"
#include "areas/area_select.h"
#include "areas/coa_select.h"
#include "areas/comp_name.h"
#include "areas/drop_comp.h"
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "services/c_buffer.h"
#include "tvxdlg32.h"

using namespace tvx;

namespace {

// What a caller's in-and-out buffer is known to hold: the size its interface names, or more
// when the text passed in was longer (a text that is set is not cut to an edit's limit, and may
// come back as it was).
long long CapacityOf(const char* passed_in, long long stated) {
  return std::max<long long>(stated, static_cast<long long>(std::strlen(passed_in)) + 1);
}

constexpr long long kNameSize = 26;       // area name, area type, component description
constexpr long long kDimensionSize = 128;  // length, width, height
constexpr long long kUserTagSize = 13;

}  // namespace

extern "C" {

TVX_API int16_t tvx_dlgs_area_info(tvx_hwnd owner, char* name, const char* types, char* type, char* length,
                                   char* width, char* height, const char* units, int32_t nameEditable) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  // The answers have nowhere to go without the buffers.
  if (!name || !type || !length || !width || !height) return 0;
  return GuardedExport<int16_t>(0, [&] {
    const long long name_size = CapacityOf(name, kNameSize), type_size = CapacityOf(type, kNameSize);
    const long long length_size = CapacityOf(length, kDimensionSize), width_size = CapacityOf(width, kDimensionSize);
    const long long height_size = CapacityOf(height, kDimensionSize);
    Careainfo dialog(CWnd::FromHandle(owner), name, types, type, width, length, height, units, nameEditable);
    if (dialog.DoModal() != IDOK) return 0;  // -1: it could not be made, never confirmed
    buffers::copy_cut(dialog.Name(), name, name_size);
    buffers::copy_cut(dialog.Type(), type, type_size);
    buffers::copy_cut(dialog.Length(), length, length_size);
    buffers::copy_cut(dialog.Width(), width, width_size);
    buffers::copy_cut(dialog.Height(), height, height_size);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_areaname(tvx_hwnd owner, char* name) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  if (!name) return 0;
  return GuardedExport<int16_t>(0, [&] {
    areaname dialog(CWnd::FromHandle(owner));
    if (dialog.DoModal() != IDOK) return 0;  // -1: it could not be made, never confirmed
    buffers::copy_cut(dialog.Name(), name, kNameSize);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_show_list_merge(tvx_hwnd owner, CtvString caption1, CtvString caption2, CStrList* items,
                                         CStrList* selected, int32_t mode) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  if (!selected) return 0;
  // The two texts passed by value belong to the call; the caller's ABI destroys them afterwards.
  return GuardedExport<int16_t>(0, [&] {
    CAreaSelect dialog(CWnd::FromHandle(owner), caption1, caption2, items, mode);
    if (dialog.DoModal() != IDOK) return 0;
    *selected = dialog.Selected();
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_comp_name(tvx_hwnd owner, char* description, const char* itemCode,
                                   const char* internalName, char* userTag) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  if (!description || !userTag) return 0;
  return GuardedExport<int16_t>(0, [&] {
    const long long description_size = CapacityOf(description, kNameSize);
    const long long user_tag_size = CapacityOf(userTag, kUserTagSize);
    CCompName dialog(CWnd::FromHandle(owner), description, itemCode, internalName, userTag);
    if (dialog.DoModal() != IDOK) return 0;  // -1: it could not be made, never confirmed
    buffers::copy_cut(dialog.Description(), description, description_size);
    buffers::copy_cut(dialog.UserTag(), userTag, user_tag_size);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_drop_comp(tvx_hwnd owner, const char* componentType, char* description, char* userTag,
                                   CStrList* areas, char* areaName) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  if (!componentType || !areaName || !description || !userTag) return 0;
  return GuardedExport<int16_t>(0, [&] {
    const long long description_size = CapacityOf(description, kNameSize);
    const long long user_tag_size = CapacityOf(userTag, kUserTagSize);
    // The area name comes back as one of the listed names, or as it was passed in.
    long long area_size = CapacityOf(areaName, 1);
    for (unsigned i = 0, n = areas ? areas->GetLength() : 0; i < n; ++i)
      if (const char* area = areas->GetTextAt(static_cast<int>(i), nullptr))
        area_size = std::max(area_size, CapacityOf(area, 1));
    CDropComp dialog(CWnd::FromHandle(owner), componentType, description, userTag, areas, areaName);
    if (dialog.DoModal() != IDOK) return 0;
    buffers::copy_cut(dialog.Description(), description, description_size);
    buffers::copy_cut(dialog.AreaName(), areaName, area_size);
    buffers::copy_cut(dialog.UserTag(), userTag, user_tag_size);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_select_coa(tvx_hwnd owner, const char* subject) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    CCoaSelect dialog(CWnd::FromHandle(owner), subject);
    if (dialog.DoModal() != IDOK) return -1;
    return dialog.CategoryCode();
  });
}

}  // extern "C"
