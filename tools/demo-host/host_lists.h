// The list library's objects made by a host that only loads the library with dlopen: it links
// nothing of the library, so it runs the library's own constructors, members and destructors,
// found by their C++ symbol names (the Itanium C++ ABI, which every Linux compiler follows),
// on storage of the classes' sizes from tvx/lists.h. A host that links the library uses the
// classes directly instead.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "host_library.h"

namespace demo {

// A CStrList of the library's own making.
class HostStrList {
 public:
  // Items with value 0, then those given with a value; ok() tells whether the library has the class.
  HostStrList(const HostLibrary& library, std::initializer_list<const char*> texts,
              std::initializer_list<std::pair<const char*, unsigned long long>> valued = {});
  ~HostStrList();
  HostStrList(const HostStrList&) = delete;
  HostStrList& operator=(const HostStrList&) = delete;

  bool ok() const { return made_; }
  CStrList* get() { return made_ ? reinterpret_cast<CStrList*>(storage_) : nullptr; }
  // The texts, one after another with ", " between.
  std::string joined() const;

 private:
  using Ctor = void (*)(void*);
  using GetTextAt = const char* (*)(const void*, int, unsigned long long*);
  using GetLength = std::uint32_t (*)(const void*);

  alignas(CStrList) unsigned char storage_[sizeof(CStrList)];
  Ctor destroy_ = nullptr;
  GetTextAt text_at_ = nullptr;
  GetLength length_ = nullptr;
  bool made_ = false;
};

// A CtvString of the library's own making. A CtvString passed by value goes, by the ABI, as the
// address of a copy that the caller makes and destroys after the call (see ShowListMerge).
class HostString {
 public:
  HostString(const HostLibrary& library, const char* text);
  ~HostString();
  HostString(const HostString&) = delete;
  HostString& operator=(const HostString&) = delete;

  bool ok() const { return made_; }
  CtvString* address() { return made_ ? reinterpret_cast<CtvString*>(storage_) : nullptr; }

 private:
  using Dtor = void (*)(void*);

  alignas(CtvString) unsigned char storage_[sizeof(CtvString)];
  Dtor destroy_ = nullptr;
  bool made_ = false;
};

// Calls tvx_dlgs_show_list_merge (at its address) with its two texts by value: the ABI passes each
// as the address of the caller's copy, which the caller destroys afterwards.
std::int16_t ShowListMerge(void* function, tvx_hwnd owner, HostString& caption1, HostString& caption2,
                           CStrList* items, CStrList* selected, std::int32_t mode);

}  // namespace demo
