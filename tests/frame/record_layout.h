/* The sizes and offsets of the public records, listed once so that a C and a C++ unit can each
 * evaluate them and the two results be compared. */
#ifndef TVX_TEST_RECORD_LAYOUT_H
#define TVX_TEST_RECORD_LAYOUT_H

#define TVX_RECORD_LAYOUT(X)                 \
  X(sizeof(VersionInfoRecord))               \
  X(offsetof(VersionInfoRecord, costBasis))  \
  X(offsetof(VersionInfoRecord, buildNumber)) \
  X(offsetof(VersionInfoRecord, date))       \
  X(offsetof(VersionInfoRecord, suite))      \
  X(offsetof(VersionInfoRecord, release))    \
  X(offsetof(VersionInfoRecord, updateNumber)) \
  X(sizeof(tvx_msg))                         \
  X(offsetof(tvx_msg, message))              \
  X(offsetof(tvx_msg, wParam))               \
  X(offsetof(tvx_msg, lParam))               \
  X(offsetof(tvx_msg, time))                 \
  X(offsetof(tvx_msg, pt))                   \
  X(sizeof(ProjectPropertyItem))             \
  X(offsetof(ProjectPropertyItem, text))     \
  X(sizeof(ImportItem))                      \
  X(offsetof(ImportItem, description))       \
  X(sizeof(EvalScopeRecord))                 \
  X(offsetof(EvalScopeRecord, capitalCosts)) \
  X(offsetof(EvalScopeRecord, operatingCosts)) \
  X(offsetof(EvalScopeRecord, investmentAnalysis)) \
  X(WM_EDIT_COMPONENT)

#define TVX_LAYOUT_ITEM(value) (size_t)(value),

#endif
