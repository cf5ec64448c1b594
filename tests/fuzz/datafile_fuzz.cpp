// Fuzzes the data file's reading, and checks that writing a section into any text reads back as
// written while every other section keeps its lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/datafile_document.h"
#include "services/text_escape.h"

using tvx::datafile::parse_document;
using tvx::datafile::parse_lists;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (tvx::text::unescape(tvx::text::escape(input)) != input) std::abort();

  const auto doc = parse_document(input);
  auto lists_of = [](const tvx::datafile::document& d, const tvx::datafile::block& b) {
    return parse_lists(std::string_view(d.text).substr(b.body, b.end - b.body));
  };
  for (const auto& b : doc.blocks) lists_of(doc, b);

  // The input itself, cut in two, serves as texts and as a section name.
  const std::string name = input.substr(0, input.size() / 2);
  const std::vector<tvx::datafile::list> written = {{{input, -1}, {name, 1}}, {}};
  const auto out = parse_document(tvx::datafile::apply_changes(doc, {{name, false, written}}));
  const auto* b = out.find(name);
  if (!b || lists_of(out, *b) != written) std::abort();
  // Every other section still reads the same (compared in order, skipping the written name).
  std::size_t j = 0;
  for (const auto& old : doc.blocks) {
    if (old.name == name) continue;
    while (j < out.blocks.size() && out.blocks[j].name == name) ++j;
    if (j >= out.blocks.size() || out.blocks[j].name != old.name || lists_of(out, out.blocks[j]) != lists_of(doc, old))
      std::abort();
    ++j;
  }
  return 0;
}
