// The component a line of a message list belongs to, on texts as the host writes them and on texts
// it should not write.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "messages/component_lookup.h"

namespace tvx {
namespace {

struct Lines {
  std::vector<std::string> lines;
  int reads = 0;
  int find(int line) {
    return ComponentLookup::FindReference(line, [this](int n, char* buffer) {
      ++reads;
      if (n < 0 || n >= static_cast<int>(lines.size())) return 0;
      const std::string& l = lines[static_cast<std::size_t>(n)];
      const int count = std::min<int>(static_cast<int>(l.size()), ComponentLookup::kMaxLineBytes);
      l.copy(buffer, static_cast<std::size_t>(count));
      return count;
    });
  }
};

const std::vector<std::string> kBlocks = {
    "Component Item Description: Centrifugal pump",  // 0
    "User Tag Number: P-101",                        // 1
    "*Component Ref #: 42",                          // 2
    "   Design flow rate is missing.",               // 3
    "   Driver power is below the shaft power.",     // 4
    "",                                              // 5
    "  Component Tag: E-204",                        // 6
    "\t*Component Ref #:    70000",                  // 7
    "Heat transfer area exceeds the largest shell.", // 8
    "   \t ",                                        // 9
    "A note outside every block.",                   // 10
};

TEST(ComponentLookup, EveryLineOfABlockFindsItsReference) {
  Lines text{kBlocks};
  struct Case {
    int line;
    int reference;
  };
  const Case cases[] = {
      {0, 42}, {1, 42}, {2, 42}, {3, 42}, {4, 42},  // labels above, the reference, messages below
      {5, 0},                                        // the empty line between blocks
      {6, 70000}, {7, 70000}, {8, 70000},            // leading white space is ignored
      {9, 0},                                        // a line of white space only
      {10, 0},                                       // up into the blank line: no block
      {-1, 0}, {11, 0}, {400, 0},                    // outside the text
  };
  for (const Case& c : cases) EXPECT_EQ(text.find(c.line), c.reference) << "line " << c.line;
}

TEST(ComponentLookup, TheReferenceNumberAsTheLineWritesIt) {
  struct Case {
    const char* line;
    int reference;
  };
  const Case cases[] = {
      {"*Component Ref #: 17", 17},
      {"*Component Ref #:17 (pump)", 17},
      {"*Component Ref #: ", 0},
      {"*Component Ref #: none", 0},
      {"*Component Ref #: -5", -5},
      {"*Component Ref #: 99999999999999999999", INT_MAX},
      {"*Component Ref #: -99999999999999999999", INT_MIN},
      {"*Component Ref # 17", INT_MIN + 1},  // not the label: a message line, no number
  };
  for (const Case& c : cases) {
    int reference = INT_MIN + 1;
    ComponentLookup::Classify(c.line, &reference);
    EXPECT_EQ(reference, c.reference) << c.line;
  }
  using K = ComponentLookup::LineKind;
  EXPECT_EQ(ComponentLookup::Classify("Component Tagged: x", nullptr), K::label) << "the colon is not compared";
  EXPECT_EQ(ComponentLookup::Classify("Component Item Description x", nullptr), K::message);
  EXPECT_EQ(ComponentLookup::Classify("user tag number: x", nullptr), K::message) << "case counts";
  EXPECT_EQ(ComponentLookup::Classify("\r\n\v\f", nullptr), K::empty);
}

TEST(ComponentLookup, ALabelFollowedByAMessageEndsWithoutAReference) {
  // Down from the label to the message, which would send the walk back up without end.
  Lines text{{"User Tag Number: P-1", "a message without a reference line", "*Component Ref #: 5"}};
  EXPECT_EQ(text.find(0), 0);
  EXPECT_EQ(text.find(1), 0);
  EXPECT_LE(text.reads, 6);
}

TEST(ComponentLookup, AWalkReadsEachLineAtMostOnce) {
  // A long run of message lines under a label: the walk from the last one goes up once and stops.
  Lines text;
  text.lines.push_back("Component Tag: T");
  for (int i = 0; i < 10000; ++i) text.lines.push_back("message " + std::to_string(i));
  EXPECT_EQ(text.find(10000), 0);
  EXPECT_LE(text.reads, 10002);
  text.reads = 0;
  // Labels all the way down: the walk stops below the last line.
  Lines labels;
  for (int i = 0; i < 1000; ++i) labels.lines.push_back("Component Tag: T" + std::to_string(i));
  EXPECT_EQ(labels.find(0), 0);
  EXPECT_EQ(labels.reads, 1001);
}

TEST(ComponentLookup, OnlyTheFirst512BytesOfALineAreRead) {
  // The label is cut by the end of what is read of the line: it reads as a message line.
  Lines text{{"*Component Ref #: 9", std::string(510, ' ') + "User Tag Number: x", "*Component Ref #: 3"}};
  EXPECT_EQ(text.find(1), 9);
}

}  // namespace
}  // namespace tvx
