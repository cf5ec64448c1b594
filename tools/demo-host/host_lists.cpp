/*
 * Finds the library's list and text members by their mangled symbol names and runs them on raw
 * storage inside the wrapper objects. Every symbol is looked up before anything is built, and
 * made_ then decides whether the object may be used and must be destroyed.
 */
#include "host_lists.h"

namespace demo {
namespace {

// The members' symbols (complete-object constructors and destructors: C1, D1).
constexpr const char* kStrListCtor = "_ZN8CStrListC1Ev";
constexpr const char* kStrListDtor = "_ZN8CStrListD1Ev";
// The ending EPKcy encodes the parameters (const char*, unsigned long long), but no return type,
// so the lookup cannot catch a wrong return type in the casts below.
constexpr const char* kStrListAddItem = "_ZN8CStrList7AddItemEPKcy";
constexpr const char* kStrListGetTextAt = "_ZNK8CStrList9GetTextAtEiPy";
// A member of CDLList called with a CStrList's address unadjusted, so it relies on that base lying
// at offset 0.
constexpr const char* kDLListGetLength = "_ZNK7CDLList9GetLengthEv";
constexpr const char* kStringCtor = "_ZN9CtvStringC1EPKc";
constexpr const char* kStringDtor = "_ZN9CtvStringD1Ev";

}  // namespace

HostStrList::HostStrList(const HostLibrary& library, std::initializer_list<const char*> texts,
                         std::initializer_list<std::pair<const char*, unsigned long long>> valued) {
  auto make = library.function<void(void*)>(kStrListCtor);
  auto add = library.function<int(void*, const char*, unsigned long long)>(kStrListAddItem);
  destroy_ = library.function<void(void*)>(kStrListDtor);
  text_at_ = library.function<const char*(const void*, int, unsigned long long*)>(kStrListGetTextAt);
  length_ = library.function<std::uint32_t(const void*)>(kDLListGetLength);
  // Checked before the constructor runs, so that no object exists that could not be destroyed
  // later.
  if (!make || !add || !destroy_ || !text_at_ || !length_) return;
  make(storage_);
  made_ = true;
  for (const char* t : texts) add(storage_, t, 0);
  for (const auto& [t, value] : valued) add(storage_, t, value);
}

HostStrList::~HostStrList() {
  if (made_) destroy_(storage_);
}

std::string HostStrList::joined() const {
  std::string out;
  if (!made_) return out;
  for (std::uint32_t i = 0, n = length_(storage_); i < n; ++i) {
    if (i) out += ", ";
    // A null text adds nothing but keeps its separator: "A", null, "C" gives "A, , C".
    if (const char* t = text_at_(storage_, static_cast<int>(i), nullptr)) out += t;
  }
  return out;
}

HostString::HostString(const HostLibrary& library, const char* text) {
  auto make = library.function<void(void*, const char*)>(kStringCtor);
  destroy_ = library.function<void(void*)>(kStringDtor);
  if (!make || !destroy_) return;
  make(storage_, text);
  made_ = true;
}

HostString::~HostString() {
  if (made_) destroy_(storage_);
}

// The type differs from the export's own in the by-value texts only, which the ABI passes as
// addresses: the sanitizer that checks a called function's type is told so.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
std::int16_t ShowListMerge(void* function, tvx_hwnd owner, HostString& caption1, HostString& caption2,
                           CStrList* items, CStrList* selected, std::int32_t mode) {
  using AsPassed = std::int16_t(tvx_hwnd, CtvString*, CtvString*, CStrList*, CStrList*, std::int32_t);
  return reinterpret_cast<AsPassed*>(function)(owner, caption1.address(), caption2.address(), items, selected, mode);
}

}  // namespace demo
