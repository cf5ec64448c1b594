// The list box's item store against a plain vector: inserts and erases at any place, enough of
// them that blocks split and empty again at the front, in the middle and at the end, and that the
// tree over the blocks grows several levels deep and shrinks again.
#include "platform/user/controls/list_items.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Enough items for a tree several levels deep, grown and shrunk at random places and at both
// ends, so that nodes split, merge, share their children and the root rises and falls.
TEST(ListItems, ADeepTreeKeepsIndexesSearchesAndDataThroughGrowthAndShrinking) {
  ListItems items;
  std::vector<int> model;  // the number each item's text and data carry
  auto text = [](int n) { return "item " + std::to_string(n); };
  auto expect_same = [&] {
    ASSERT_EQ(items.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) {
      ASSERT_EQ(items[i].text, text(model[i])) << "item " << i;
      ASSERT_EQ(items[i].data, model[i]) << "item " << i;
    }
  };
  unsigned seed = 3;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
  int number = 0;
  for (size_t grown : {24000u, 36000u}) {
    while (model.size() < grown) {
      unsigned r = next();
      size_t at = r % 4 == 0 ? model.size() : r % 4 == 1 ? 0 : (r >> 2) % (model.size() + 1);
      items.insert(at, ListItem{text(number), number});
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), number++);
    }
    expect_same();
    // A search from anywhere wraps around the end to the top.
    const size_t last = model.size() - 1;
    EXPECT_EQ(items.find_exact(last, text(model[3])), 3u);
    EXPECT_EQ(items.find_from(last, [&](const ListItem& it) { return it.data == model[last / 2]; }), last / 2);
    items[last / 3].data = -1;
    model[last / 3] = -1;
    EXPECT_EQ(items.find_from(0, [](const ListItem& it) { return it.data == -1; }), last / 3);
    items[last / 3].data = model[last / 3] = number;
    items[last / 3].text = text(number++);
    // Down to a few items: runs from the front and the back, and single items anywhere.
    while (model.size() > 50) {
      unsigned r = next();
      size_t at = r % 3 == 0 ? 0 : r % 3 == 1 ? model.size() - 1 : (r >> 2) % model.size();
      items.erase(at);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
      if (model.size() % 9973 == 0) expect_same();
    }
    expect_same();
  }
  while (!model.empty()) {
    items.erase(model.size() / 2);
    model.erase(model.begin() + static_cast<std::ptrdiff_t>(model.size() / 2));
  }
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(items.find_exact(0, "item 1"), std::nullopt);
  items.insert(0, ListItem{"again"});
  EXPECT_EQ(items[0].text, "again");
}

// Sorted inserts into a deep tree: each goes after every item that sorts before it and before the
// first one equal to it, however the names came.
TEST(ListItems, SortedPlacesInADeepTree) {
  ListItems items;
  std::vector<std::string> sorted;  // the texts inserted, to sort at the end
  unsigned seed = 5;
  for (int i = 0; i < 30000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Long shared beginnings, so that keys tie and the texts decide.
    std::string name = (seed & 1 ? "Component of the plant area " : "COMPONENT OF THE PLANT AREA ") +
                       std::to_string((seed >> 4) % 5000);
    const size_t at = items.sorted_position(name);
    ASSERT_TRUE(at == 0 || CompareNoCase(items[at - 1].text, name) < 0) << name;
    ASSERT_TRUE(at == items.size() || CompareNoCase(items[at].text, name) >= 0) << name;
    items.insert(at, ListItem{name, i});
    sorted.push_back(name);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  for (size_t i = 0; i < sorted.size(); ++i) ASSERT_TRUE(EqualsNoCase(items[i].text, sorted[i])) << i;
  // The first of equal names, found from the top and from past them.
  const std::string wanted = "component of the plant area 1234";
  const size_t first = items.sorted_position(wanted);
  ASSERT_TRUE(EqualsNoCase(items[first].text, wanted));
  EXPECT_EQ(items.find_exact(0, wanted), first);
  EXPECT_EQ(items.find_prefix(first + 1, "COMPONENT OF THE PLANT AREA 1234"), first + 1);
  EXPECT_EQ(items.find_exact(items.size() - 1, wanted), first);
}

}  // namespace
}  // namespace tvx
