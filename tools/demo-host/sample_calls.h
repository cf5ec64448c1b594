// The exports the demo host offers, as data: one row per export with the sample arguments it
// passes (as the window shows them) and the call itself. A later export is one more row.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host_library.h"
#include "tvx/lists.h"

namespace demo {

// One call of an export: the owner window, output buffers of the sizes the interface asks for,
// and afterwards what the call gave back, as lines of text.
class SampleCall {
 public:
  SampleCall(const HostLibrary& library, const char* name, tvx_hwnd owner)
      : library_(library), name_(name), owner_(owner) {}
  ~SampleCall();
  SampleCall(const SampleCall&) = delete;
  SampleCall& operator=(const SampleCall&) = delete;

  tvx_hwnd owner() const { return owner_; }
  const HostLibrary& library() const { return library_; }
  template <class F>
  F* fn() const {
    return library_.function<F>(name_);
  }
  // A buffer the export writes (starting with initial), shown after the call.
  char* out(const char* label, std::size_t size, const char* initial = "");
  // The same for a password: shown as one "*" per byte.
  char* secret(const char* label, std::size_t size);
  // A fixed-width record, shown field by field.
  struct Field {
    const char* name;
    std::size_t offset, size;
  };
  char* record(const char* label, std::size_t size, std::vector<Field> fields);
  // A record of 32-bit numbers (zeros at first, or the values given), shown number by number.
  std::int32_t* numbers(const char* label, std::vector<const char*> names, std::vector<std::int32_t> initial = {});
  // A host list made through the library's list functions, shown item by item after the call
  // and freed with the call; null when the library has no list functions.
  tvx_list2_handle list(const char* label, const std::vector<std::string>& items);

  // "result 1" and one line per output.
  std::vector<std::string> report(std::optional<std::int64_t> result) const;

 private:
  struct Output {
    std::string label;
    std::vector<char> bytes;
    bool masked = false;
    std::vector<Field> fields;
    std::vector<const char*> numbers;  // the names of a record of 32-bit numbers
  };
  char* add(Output o, const char* initial);

  const HostLibrary& library_;
  const char* name_;
  tvx_hwnd owner_;
  std::vector<Output> outputs_;  // buffers stay where they are: reserved up front
  std::vector<std::pair<std::string, tvx_list2_handle>> lists_;
};

// What a call leaves behind: most exports' windows are gone when they return; the error list
// stays open until it is closed, and the host's loop must run its messages meanwhile.
enum class Modeless { none, opens, closes };

struct SampleRow {
  const char* name;
  const char* arguments;  // what the call passes, in words
  std::optional<std::int64_t> (*run)(SampleCall& call);
  Modeless modeless = Modeless::none;
};

const std::vector<SampleRow>& SampleRows();

// A message file of two components (for the message lists), written once, removed at exit.
const char* SampleMessageFile();
// A folder with two report templates for the reporting assistant, made once, removed at exit.
std::string SampleReportingFolder();

// A text as the window shows it: bytes that are not printable are written as \xHH.
std::string Printable(const char* bytes, std::size_t size);

}  // namespace demo
