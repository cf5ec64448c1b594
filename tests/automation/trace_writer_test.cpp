// The trace: JSON lines that stay valid whatever bytes they carry, written to a callback and to a
// file replaced as a whole.
#include "automation/trace_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scratch_dir.h"

namespace tvx {
namespace {

TEST(JsonWriter, EscapesEveryByteThatIsNotValidUtf8) {
  struct Case {
    std::string bytes;
    const char* json;
  };
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"q\"b\\", R"("q\"b\\")"},
      {"\n\r\t", R"("\n\r\t")"},
      {std::string("\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
      {"\xc3\xa9", "\"\xc3\xa9\""},                              // é stays as it is
      {"\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xe2\x82\xac\xf0\x9f\x98\x80\""},  // € and an emoji
      {"\xe9t\xe9", R"("\u00e9t\u00e9")"},                       // Windows-1252 bytes
      {"\xc3", R"("\u00c3")"},                                   // a sequence cut short
      {"\xc3\x28", R"("\u00c3(")"},                              // a bad continuation
      {"\xc0\xaf", R"("\u00c0\u00af")"},                         // an overlong form
      {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},               // a surrogate
      {"\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},     // above U+10FFFF
      {"\xff\xfe", R"("\u00ff\u00fe")"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonWriter::quote(c.bytes), c.json) << c.json;
}

TEST(JsonWriter, NestsObjectsAndArraysWithSeparators) {
  JsonWriter w;
  w.begin_object().key("a").number(-3).key("b").begin_array().boolean(true).null().string("x").end_array();
  w.key("c").begin_object().end_object().key("d").raw("{\"e\":1}").end_object();
  EXPECT_EQ(w.text(), R"({"a":-3,"b":[true,null,"x"],"c":{},"d":{"e":1}})");

  JsonWriter m = JsonWriter::members();
  m.key("x").number(1).key("y").string("z");
  EXPECT_EQ(m.text(), R"("x":1,"y":"z")");
}

TEST(TraceWriter, LinesGoToTheCallbackAndToTheFileAtCommit) {
  testing::ScratchDir dir;
  std::vector<std::string> lines;
  TraceWriter t;
  t.set_callback([&](std::string_view line) { lines.emplace_back(line); });
  ASSERT_TRUE(t.set_file(dir.file("trace.jsonl")));
  EXPECT_EQ(testing::ScratchDir::read(dir.file("trace.jsonl")), "");

  t.event("beep", [](JsonWriter& w) { w.key("type").number(0); });
  t.event_fields("help", R"("location":"file:///h#0")");
  t.event("ask");
  const std::vector<std::string> expected = {R"({"event":"beep","type":0})",
                                             R"({"event":"help","location":"file:///h#0"})", R"({"event":"ask"})"};
  EXPECT_EQ(lines, expected);
  ASSERT_TRUE(t.commit());
  EXPECT_EQ(testing::ScratchDir::read(dir.file("trace.jsonl")), expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n");

  // Moving the trace commits the old file and starts the new one empty.
  t.event("error", [](JsonWriter& w) { w.key("message").string("\xff"); });
  ASSERT_TRUE(t.set_file(dir.file("second.jsonl")));
  EXPECT_NE(testing::ScratchDir::read(dir.file("trace.jsonl")).find(R"({"event":"error","message":"\u00ff"})"),
            std::string::npos);
  EXPECT_EQ(testing::ScratchDir::read(dir.file("second.jsonl")), "");
}

TEST(TraceWriter, AFileThatCannotBeWrittenIsRefused) {
  testing::ScratchDir dir;
  TraceWriter t;
  EXPECT_FALSE(t.set_file(dir.file("missing-dir/trace.jsonl")));
  EXPECT_FALSE(t.has_sink());
}

}  // namespace
}  // namespace tvx
