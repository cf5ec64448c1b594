// The dialogs library as the suite's host loads it: dlopen of libtvxdlg32.so, InitTracerDLL once,
// the exports found by name, and the host services of tvx/host.h it needs for its window and its
// message loop. Nothing of the library is linked: only its C interface is seen.
#pragma once
#include <string>

#include "tvx/host.h"
#include "tvxdlg32.h"

namespace demo {

class HostLibrary {
 public:
  // Loads the library named by TVX_LIBRARY, else the one beside this program, else the first
  // the dynamic loader finds. loaded() tells whether it worked; error() why not.
  HostLibrary();
  ~HostLibrary();
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

  // The export's address, nullptr when this library does not have it (yet).
  void* find(const char* name) const;
  template <class F>
  F* function(const char* name) const {
    return reinterpret_cast<F*>(find(name));
  }

  // The host's side of the library's messages: what is waiting is fetched, offered to
  // FilterDllMsg and dispatched; then the idle work runs. Never waits.
  void pump_messages();

 private:
  void* handle_ = nullptr;
  std::string path_;
  std::string error_;
};

}  // namespace demo
