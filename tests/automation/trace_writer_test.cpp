// The trace: JSON lines that stay valid whatever bytes they carry, written to a callback and to a
// file (or a pipe, or a terminal) line by line as they happen.
#include "automation/trace_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <thread>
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
// A crash loses nothing written before it: each line is in the file as soon as it is written.
TEST(TraceWriter, EachLineIsInTheFileAsSoonAsItIsWritten) {
  testing::ScratchDir dir;
  TraceWriter t;
  ASSERT_TRUE(t.set_file(dir.file("trace.jsonl")));
  t.event("beep", [](JsonWriter& w) { w.key("type").number(0); });
  EXPECT_EQ(testing::ScratchDir::read(dir.file("trace.jsonl")), "{\"event\":\"beep\",\"type\":0}\n");
  t.event("ask");
  EXPECT_EQ(testing::ScratchDir::read(dir.file("trace.jsonl")), "{\"event\":\"beep\",\"type\":0}\n{\"event\":\"ask\"}\n");
  // Naming a file that holds an old trace starts it empty.
  TraceWriter again;
  ASSERT_TRUE(again.set_file(dir.file("trace.jsonl")));
  EXPECT_EQ(testing::ScratchDir::read(dir.file("trace.jsonl")), "");
}

// A full disk is a failed commit, described; the writer goes on for the callback.
TEST(TraceWriter, AWriteThatFailsIsReportedByTheCommit) {
  TraceWriter t;
  std::vector<std::string> lines;
  t.set_callback([&](std::string_view line) { lines.emplace_back(line); });
  ASSERT_TRUE(t.set_file("/dev/full"));
  EXPECT_TRUE(t.commit());  // nothing written yet
  t.event("ask");
  t.event("beep");
  EXPECT_FALSE(t.commit());
  EXPECT_NE(t.failure().find("the trace file /dev/full could not be written: No space left on device"), std::string::npos)
      << t.failure();
  EXPECT_EQ(lines.size(), 2u);
}

// A named pipe takes the lines as they come, for a reader at its other end.
TEST(TraceWriter, APipeTakesTheLines) {
  testing::ScratchDir dir;
  const std::string fifo = dir.file("trace.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] {
    std::ifstream in(fifo);
    got.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  {
    TraceWriter t;
    ASSERT_TRUE(t.set_file(fifo));
    t.event("ask");
    EXPECT_TRUE(t.commit());
  }
  reader.join();
  EXPECT_EQ(got, "{\"event\":\"ask\"}\n");
}

}  // namespace tvx
