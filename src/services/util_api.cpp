// The utility library's C functions: file copy, field splitting, catalogue lookup and update.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "services/c_buffer.h"
#include "services/catalogue_text.h"
#include "common/file_io.h"
#include "common/hook_slot.h"
#include "tvx/util.h"

namespace tvx::util {

write_hook set_write_hook(write_hook h) { return services::slot<write_hook>().replace(std::move(h)); }

namespace {

// Copies and catalogue updates both report through here, with written false for a failed one; the
// operation word tells the hook which it was.
void report(const std::string& path, const char* operation, bool written) {
  services::slot<write_hook>()(write_record{path, operation, written});
}

// Streams the source into the replacement, so large files are not held in memory.
bool copy_file(const std::string& source, const std::string& destination) {
  const int in = files::open_regular_for_reading(source);
  if (in < 0) return false;
  // The lambda's result says whether the whole source reached the replacement: false on a read or
  // write error, true at the end of the source.
  const bool ok = files::replace_file_with(destination, [&](int out) {
    char block[65536];
    for (;;) {
      const ssize_t n = ::read(in, block, sizeof block);
      // A signal interrupted the read before any byte came, so it is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) return true;
      if (!files::write_all(out, std::string_view(block, static_cast<std::size_t>(n)))) return false;
    }
  }).written;
  ::close(in);
  return ok;
}

}  // namespace

}  // namespace tvx::util

namespace tvx::catalogue {

// Nothing means either an unreadable catalogue or no such entry; the caller cannot tell which.
std::optional<std::string> lookup(const std::string& path, std::string_view kind, std::string_view name) {
  const auto text = files::read_file(path);
  if (!text) return std::nullopt;
  return find(*text, kind, name);
}

bool update(const std::string& path, std::string_view kind, std::string_view name, std::string_view description) {
  // Refused before the file is touched, and without a report to the hook.
  if (path.empty() || kind.empty() || name.empty()) return false;
  const bool written = files::update_file(path, [&](const std::string& text) -> std::optional<std::string> {
    return set_entry(text, kind, name, description);
  }).written;
  util::report(path, "catalogue", written);
  return written;
}

}  // namespace tvx::catalogue

extern "C" {

int dir_copy_file(const char* source, const char* destination) {
  if (!source || !destination || !*source || !*destination) return 0;
  try {
    const bool ok = tvx::util::copy_file(source, destination);
    tvx::util::report(destination, "copy", ok);
    return ok ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Cuts one field off the front by writing into the text itself, so the text must be writable and
// outlive the tokens. With ',' the text "a,,b" gives "a", "" and "b"; the last one sets the cursor
// to null, and the next call returns 0.
int str_pointers_pop_first(char** cursor, char** token, char separator) {
  if (!token) return 0;
  if (!cursor || !*cursor) {
    *token = nullptr;
    return 0;
  }
  char* start = *cursor;
  char* sep = std::strchr(start, separator);
  // strchr finds the terminator when asked for '\0', and the cursor would then move past the end
  // of the text.
  if (separator == '\0') sep = nullptr;  // the terminator is never a separator
  *token = start;
  if (sep) {
    *sep = '\0';
    *cursor = sep + 1;
  } else {
    *cursor = nullptr;
  }
  return 1;
}

// value must have room for TVX_ASCOB_VALUE_SIZE bytes; a longer description is cut to fit.
int ascob_get_slot_value_l(const char* catalogue, const char* kind, const char* name, char* value) {
  tvx::buffers::copy_cut({}, value, TVX_ASCOB_VALUE_SIZE);
  if (!catalogue || !kind || !name || !value) return -1;
  try {
    const auto found = tvx::catalogue::lookup(catalogue, kind, name);
    if (!found) return -1;
    tvx::buffers::copy_cut(*found, value, TVX_ASCOB_VALUE_SIZE);
    return 0;
  } catch (...) {
    tvx::buffers::copy_cut({}, value, TVX_ASCOB_VALUE_SIZE);
    return -1;
  }
}

int ascob_update_slot_value(const char* catalogue, const char* kind, const char* name, const char* description) {
  // An empty description goes through, while update refuses an empty path, kind or name, which
  // reads as -1 here.
  if (!catalogue || !kind || !name || !description) return -1;
  try {
    return tvx::catalogue::update(catalogue, kind, name, description) ? 0 : -1;
  } catch (...) {
    return -1;
  }
}

}  // extern "C"
