// The list box's item store against a plain vector: inserts and erases at any place, enough of
// them that blocks split and empty again at the front, in the middle and at the end.
#include "platform/user/controls/list_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

void ExpectSame(const ListItems& items, const std::vector<std::string>& model) {
  ASSERT_EQ(items.size(), model.size());
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(items[i].text, model[i]) << "item " << i;
}

TEST(ListItems, IndexesStayRightThroughSplitsAndErasesAnywhere) {
  ListItems items;
  std::vector<std::string> model;
  unsigned seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
  for (int round = 0; round < 3; ++round) {
    // Grows to a few dozen blocks: at the end, at the front and anywhere.
    for (int i = 0; i < 1500; ++i) {
      std::string text = "item " + std::to_string(round) + "." + std::to_string(i);
      size_t at = i % 3 == 0 ? model.size() : i % 3 == 1 ? 0 : next() % (model.size() + 1);
      items.insert(at, ListItem{text});
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), text);
    }
    ExpectSame(items, model);
    // Whole runs go, so that blocks empty and leave.
    for (int i = 0; i < 1100; ++i) {
      size_t at = i % 2 ? 0 : next() % model.size();
      items.erase(at);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    }
    ExpectSame(items, model);
  }
}

TEST(ListItems, SortedInsertsKeepTheOrderAndTheFirstPlace) {
  ListItems items;
  std::vector<std::string> model;
  unsigned seed = 11;
  for (int i = 0; i < 2500; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::string text = "Name " + std::to_string(seed % 900);
    size_t at = items.sorted_position(text);
    // After every item that sorts before it, before the first one equal to it.
    size_t expected = 0;
    while (expected < model.size() && CompareNoCase(model[expected], text) < 0) ++expected;
    ASSERT_EQ(at, expected) << text;
    items.insert(at, ListItem{text});
    model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), text);
  }
  ExpectSame(items, model);
  // A search from the top finds the first of equal names.
  const std::string wanted = model[model.size() / 2];
  size_t first = 0;
  while (!EqualsNoCase(model[first], wanted)) ++first;
  EXPECT_EQ(items.find_exact(0, wanted), first);
}

}  // namespace
}  // namespace tvx
