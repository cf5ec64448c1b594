// The component lookup of a double click on arbitrary text: split into lines as the edit control
// splits them, looked up from every line; each lookup must end, reading every line at most once.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "messages/component_lookup.h"
#include "platform/user/controls/edit_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvx::EditText text(true);
  text.assign(std::string_view(reinterpret_cast<const char*>(data), size));
  const int lines = static_cast<int>(text.line_count());
  // Every line of a short text; for longer ones a spread of them.
  const int step = lines > 256 ? lines / 256 : 1;
  for (int start = -1; start <= lines; start += step) {
    long reads = 0;
    const int reference = tvx::ComponentLookup::FindReference(start, [&](int n, char* buffer) {
      ++reads;
      if (n < 0 || n >= lines) return 0;
      const std::string_view line = text.line_text(static_cast<std::size_t>(n));
      const std::size_t count = std::min<std::size_t>(line.size(), tvx::ComponentLookup::kMaxLineBytes);
      line.copy(buffer, count);
      return static_cast<int>(count);
    });
    if (reads > lines + 2) std::abort();  // a line was read twice: the walk turned
    (void)reference;
  }
  return 0;
}
