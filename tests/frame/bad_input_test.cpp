// Bad input at every built export, passed as a careless host would pass it: null pointers where
// the declaration allows them, empty and 1 MB texts, bytes that are not UTF-8, no owner, and
// handles that name no window. No call may crash or write outside the caller's buffer: every
// buffer is a heap block of exactly the size the declaration asks for, so the address sanitizer
// sees a stray byte. Each call gives the result its declaration promises, and where that result
// leaves a buffer unchanged the buffer is filled with a marker beforehand and compared whole.
// Dialogs are answered by the scripted user.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/wnd.h"
#include "prompts/scripted_call.h"
#include "support/help_recorder.h"
#include "tvx/help.h"
#include "tvx/host.h"
#include "tvx/profile.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::ScratchDir;
using testing::ScriptSession;
using testing::TestInstallation;

constexpr std::size_t kMegabyte = 1 << 20;
constexpr char kMarker = '\x5A';

// Bytes no UTF-8 decoder accepts: bytes that never occur, a lead byte without its continuation, a
// cut three-byte sequence, an encoded surrogate, an overlong "/", a lone continuation byte.
constexpr char kNotUtf8[] = "\xFF\xFE lone \xC3( cut \xE2\x82 surrogate \xED\xA0\x80 overlong \xC0\xAF end \x80";

// 1 MB of words and line feeds.
std::string MegabyteOfWords() {
  const std::string sentence = "Pump P-101 relocated to area U-200, see note 4.\n";
  std::string text;
  text.reserve(kMegabyte + sentence.size());
  while (text.size() < kMegabyte) text += sentence;
  text.resize(kMegabyte);
  return text;
}

// A text argument: absent (a null pointer) or some bytes.
struct BadText {
  const char* name;
  std::optional<std::string> bytes;
  const char* c_str() const { return bytes ? bytes->c_str() : nullptr; }
  // What a dialog shows for it: a null text shows as the empty one.
  std::string shown() const { return bytes.value_or(""); }
};

std::vector<BadText> BadTexts() {
  return {
      {"a null text", std::nullopt},
      {"an empty text", std::string()},
      {"a 1 MB text", MegabyteOfWords()},
      {"bytes that are not UTF-8", std::string(kNotUtf8)},
  };
}

// The bytes as a string of the script language, every byte that is not plain ASCII escaped.
std::string Quoted(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  out.reserve(bytes.size() + 2);
  for (unsigned char c : bytes) {
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// A caller's buffer: a heap block of exactly the size asked for, marker bytes where no text was
// given. The address sanitizer reports any write past its end.
class HostBuffer {
 public:
  explicit HostBuffer(std::size_t size, std::optional<std::string_view> text = std::nullopt)
      : size_(size), bytes_(new char[size == 0 ? 1 : size]) {
    std::memset(bytes_.get(), kMarker, size_);
    if (text) {
      const std::size_t n = std::min(text->size(), size_);
      std::memcpy(bytes_.get(), text->data(), n);
      if (n < size_) bytes_[n] = '\0';
    }
  }
  char* data() { return bytes_.get(); }
  std::size_t size() const { return size_; }
  int32_t size32() const { return static_cast<int32_t>(size_); }
  std::string bytes() const { return std::string(bytes_.get(), size_); }
  // The text up to its terminator; nullopt when the buffer holds none.
  std::optional<std::string> text() const {
    const std::size_t n = strnlen(bytes_.get(), size_);
    if (n == size_) return std::nullopt;
    return std::string(bytes_.get(), n);
  }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
};

// Short reports for long texts, so that a failed check does not print a megabyte.
std::string Describe(const std::optional<std::string>& text) {
  if (!text) return "<no terminator>";
  if (text->size() <= 80) return Quoted(*text);
  return Quoted(text->substr(0, 40)) + "... (" + std::to_string(text->size()) + " bytes)";
}

using testing::HelpRecorder;

// A settings file of any bytes in force for the object's life, and the library initialised on it.
class RawSettings {
 public:
  explicit RawSettings(std::string_view bytes) {
    setenv("TVX_SETTINGS", dir_.write("settings.ini", bytes).c_str(), 1);
    setenv("TVX_PROFILE", dir_.file("profile.ini").c_str(), 1);
    InitTracerDLL(0);
  }
  ~RawSettings() {
    unsetenv("TVX_SETTINGS");
    unsetenv("TVX_PROFILE");
  }
  RawSettings(const RawSettings&) = delete;
  RawSettings& operator=(const RawSettings&) = delete;
  const ScratchDir& dir() const { return dir_; }

 private:
  ScratchDir dir_;
};

// 1 MB of every byte value in turn, NUL, CR and LF among them, and no key of any file.
std::string MegabyteOfBinary() {
  std::string bytes(kMegabyte, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 151 + 7) & 0xFF);
  return bytes;
}

// ---- Owners ---------------------------------------------------------------------------------------

struct Owner {
  const char* name;
  tvx_hwnd hwnd;
};

// A handle that named a host window until the window was destroyed.
tvx_hwnd StaleHandle() {
  tvx_hwnd hwnd = tvx_host_create_window("Gone", nullptr, nullptr);
  EXPECT_NE(hwnd, nullptr);
  EXPECT_EQ(tvx_host_destroy_window(hwnd), 1);
  return hwnd;
}

tvx_hwnd MadeUpHandle() { return reinterpret_cast<tvx_hwnd>(std::uintptr_t{0xDEADBEE0}); }

// Owners that name no window. A handle is never read through: the address of the host's own
// memory is as good (and as bad) a handle as any other number.
std::vector<Owner> OwnersThatAreNoWindow(tvx_hwnd stale, void* host_memory) {
  return {
      {"no owner", nullptr},
      {"a stale handle", stale},
      {"a made-up handle", MadeUpHandle()},
      {"the address of host memory", reinterpret_cast<tvx_hwnd>(host_memory)},
  };
}

// One dialog export as a host calls it, with two ways of answering it.
struct DialogCall {
  const char* name;
  std::size_t buffer_size;                  // 0: the export takes no buffer
  std::optional<std::string> buffer_text;   // what the buffer holds on entry (none: marker bytes)
  std::string answer;                       // a person's answer...
  int16_t answer_result;                    // ...its result...
  std::optional<std::string> answer_text;   // ...and the buffer's text after it
  std::string refusal;                      // a cancel or the like...
  int16_t refusal_result;                   // ...its result...
  std::optional<std::string> refusal_text;  // ...and the buffer's text (none: the buffer unchanged)
  std::function<int16_t(tvx_hwnd owner, char* buffer)> call;
};

// A message file for the message lists: a double click on its message asks the owner for 42.
const char* MessageFile() {
  static const ScratchDir dir;
  static const std::string path = dir.write("messages.txt", "*Component Ref #: 42\r\n   A message.\r\n");
  return path.c_str();
}

std::vector<DialogCall> DialogCalls() {
  return {
      {"tvx_dlgs_confirm", 0, {}, "key Enter\n", 1, {}, "key Esc\n", 0, {},
       [](tvx_hwnd o, char*) { return tvx_dlgs_confirm(o, "Delete", "Delete it?"); }},
      {"tvx_dlgs_yes_or_no", 0, {}, "msgbox Yes\n", 1, {}, "msgbox No\n", 0, {},
       [](tvx_hwnd o, char*) { return tvx_dlgs_yes_or_no(o, "Save", "Save it?"); }},
      {"tvx_dlgs_choose_one", 0, {}, "key Enter\n", 2, {}, "key Esc\n", 0, {},
       [](tvx_hwnd o, char*) { return tvx_dlgs_choose_one(o, "Units", "Metric", "Imperial", 0); }},
      {"tvx_dlgs_choose_from_three", 0, {}, "key Enter\n", 3, {}, "close\n", 0, {},
       [](tvx_hwnd o, char*) { return tvx_dlgs_choose_from_three(o, "Pick", "a", "b", "c", 3); }},
      {"tvx_dlgs_develop_new_exist", 0, {}, "click 1082\nclick 1044\n", 2, {}, "key Esc\n", 0, {},
       [](tvx_hwnd o, char*) { return tvx_dlgs_develop_new_exist(o, "Develop"); }},
      {"tvx_dlgs_ReportGroupBatLocEdit", 2, "O", "click 1185\nkey Enter\n", 1, "I", "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) { return tvx_dlgs_ReportGroupBatLocEdit(o, b); }},
      {"tvx_dlgs_mapbox", 0, {}, "click 1003\n", 1, {}, "key Esc\n", 2, {},
       [](tvx_hwnd o, char*) { return tvx_dlgs_mapbox(o); }},
      {"tvx_dlgs_get_value", 9, {}, "type 1059 \"12.5\"\nkey Enter\n", 1, "12.5", "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) { return tvx_dlgs_get_value(o, 8, "Rate", "Rate:", b); }},
      {"tvx_dlgs_get_cd_drive", 255, {}, "type 1009 \"r\"\nkey Enter\n", 1, "R:", "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) { return tvx_dlgs_get_cd_drive(o, b, 1); }},
      {"tvx_dlgs_get_password", TVX_PASSWORD_SIZE, {}, "type 1107 \"pw\"\nkey Enter\n", 1, "pw", "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) { return tvx_dlgs_get_password(o, b); }},
      {"tvx_dlgs_change_password", TVX_PASSWORD_SIZE, {},
       "type 1301 \"old\"\ntype 1303 \"new\"\ntype 1304 \"new\"\nkey Enter\n", 1, "new", "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) { return tvx_dlgs_change_password(o, "old", b); }},
      {"tvx_dlgs_Remarks_Edit", 64, "a remark", "click 1\n", 1, "a remark", "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) { return tvx_dlgs_Remarks_Edit(o, b, 64); }},
      {"tvx_dlgs_dropdown_select", sizeof "Open\nSave", {}, "menu \"Save\"\n", 1, "Save", "menu dismiss\n", 0,
       std::string(), [](tvx_hwnd o, char* b) { return tvx_dlgs_dropdown_select(o, 0, "Open\nSave", b, 40, 30); }},
      // Projects and files.
      {"tvx_dlgs_filedlg", 260, {}, "file \"/plant/reports/chosen.tra\"\n", 1, "/plant/reports/chosen.tra", "file cancel\n", 0, {},
       [](tvx_hwnd o, char* b) { return tvx_dlgs_filedlg(o, 0, "tra", nullptr, b); }},
      {"tvx_dlgs_saveas_descr", 9, {}, "type 1106 \"MAP3 new\"\nkey Enter\n", 1, "MAP3_new", "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) { return tvx_dlgs_saveas_descr(o, "MAP1\n", b, "", 1); }},
      {"tvx_dlgs_DevOptions_Duplicate", 101, {}, "type 1106 \"" + std::string(120, 'n') + "\"\nkey Enter\n", 1,
       std::string(100, 'n'), "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) {
         HostBuffer description(201);
         return tvx_dlgs_DevOptions_Duplicate(o, "", b, description.data(), "", 5);
       }},
      {"tvx_dlgs_edit_project", 0, {}, "key Down\nkey Enter\n", 3, {}, "key Esc\n", 0, {},
       [](tvx_hwnd o, char*) {
         const ProjectPropertyItem items[] = {{3, "std1"}, {14, nullptr}};
         return tvx_dlgs_edit_project(o, "P", items, 2, 1);
       }},
      {"tvx_dlgs_edit_imports", sizeof "Alpha", {}, "click 1009\n", 1, "Alpha", "key Esc\n", -1, "Alpha",
       [](tvx_hwnd o, char* b) {
         const ImportItem items[] = {{"Alpha", "a"}, {"Beta", nullptr}};
         return tvx_dlgs_edit_imports(o, "P", items, 2, b);
       }},
      {"tvx_dlgs_eval_process", 9, "eval1", "key Enter\n", 1, "EVAL1", "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) {
         HostBuffer item(6, "P-101");
         EvalScopeRecord scope{};
         return tvx_dlgs_eval_process(o, item.data(), b, &scope);
       }},
      {"tvx_dlgs_item_report", 9, "items", "key Enter\n", 1, "ITEMS", "key Esc\n", 0, {},
       [](tvx_hwnd o, char* b) {
         HostBuffer item(6, "P-101");
         return tvx_dlgs_item_report(o, item.data(), b);
       }},
      // The double click asks the owner to edit component 42: a handle that is no window hears nothing.
      {"tvx_dlgs_show_scan_errors", 0, {}, "dblclick 1091 line 1\nclick 1002\n", 1, {}, "key Esc\n", 0, {},
       [](tvx_hwnd o, char*) { return tvx_dlgs_show_scan_errors(o, MessageFile(), 0); }},
      {"tvx_dlgs_show_scale_errors", 0, {}, "dblclick 1091 line 1\nclick 1002\n", 1, {}, "click 1003\n", 0, {},
       [](tvx_hwnd o, char*) { return tvx_dlgs_show_scale_errors(o, MessageFile()); }},
      // No template list and no data file: OK applies with nothing to write.
      {"tvx_dlgs_edit_repasst", 0, {}, "click 1\n", 1, {}, "key Esc\n", 0, {},
       [](tvx_hwnd o, char*) {
         tvx_list2_handle reports = list2_create(), templates = list2_create();
         const int16_t r = tvx_dlgs_edit_repasst(o, reports, templates, nullptr, nullptr);
         list2_delete(reports);
         list2_delete(templates);
         return r;
       }},
      {"tvx_dlgs_about", 0, {}, "key Enter\n", 1, {}, "close\n", 1, {}, [](tvx_hwnd o, char*) { return tvx_dlgs_about(o); }},
      {"tvx_dlgs_costbasis", 0, {}, "key Enter\n", 1, {}, "key Esc\n", 1, {},
       [](tvx_hwnd o, char*) { return tvx_dlgs_costbasis(o); }},
  };
}

// Runs one way of answering the call with the owner and checks its result and the buffer.
void ExpectAnswer(const DialogCall& c, const Owner& owner, const std::string& script, int16_t result,
                  const std::optional<std::string>& text) {
  const std::string where = std::string(c.name) + ", " + owner.name + ": " + script;
  HostBuffer buffer(c.buffer_size, c.buffer_text);
  const std::string before = buffer.bytes();
  ScriptSession s(script);
  EXPECT_EQ(c.call(owner.hwnd, c.buffer_size ? buffer.data() : nullptr), result) << where;
  EXPECT_EQ(s.end(), 0) << where << ScriptSession::last_error();
  if (c.buffer_size == 0) return;
  if (text) EXPECT_EQ(Describe(buffer.text()), Describe(text)) << where;
  else EXPECT_TRUE(buffer.bytes() == before) << where << ": the buffer was written";
}

// A handle that names no window gives no owner: the dialog is asked all the same, as for a null
// handle, and is answered as usual.
TEST(BadInput, AnOwnerThatIsNoWindowIsNoOwner) {
  TestInstallation inst;
  char host_memory[32] = "host data, not a window";
  const tvx_hwnd stale = StaleHandle();
  for (const DialogCall& c : DialogCalls()) {
    for (const Owner& owner : OwnersThatAreNoWindow(stale, host_memory)) {
      ExpectAnswer(c, owner, c.answer, c.answer_result, c.answer_text);
      ExpectAnswer(c, owner, c.refusal, c.refusal_result, c.refusal_text);
    }
  }
  EXPECT_STREQ(host_memory, "host data, not a window");
  EXPECT_EQ(tvx_host_destroy_window(stale), 0) << "the stale handle came back to life";
}

// ---- Texts ----------------------------------------------------------------------------------------

// One export whose texts all receive the bad text at once, and what its dialog shows for it.
struct TextCall {
  const char* name;
  std::function<std::string(const std::string& shown)> shows;  // script lines that check what is shown
  std::string answer;
  int16_t result;
  std::optional<std::string> value;  // the value buffer's text after the answer (none: not used)
  std::function<int16_t(const char* text, char* value)> call;
};

// Script lines that check the waiting dialog's caption and the texts of some of its controls.
std::string Shows(const std::string& caption, const std::vector<std::pair<int, std::string>>& controls) {
  std::string lines = "dialog " + Quoted(caption) + "\n";
  for (const auto& [id, text] : controls) lines += "expect " + std::to_string(id) + " text " + Quoted(text) + "\n";
  return lines;
}

std::vector<TextCall> TextCalls() {
  return {
      {"tvx_dlgs_confirm", [](const std::string& t) { return Shows(t, {{1058, t}}); }, "key Enter\n", 1, {},
       [](const char* t, char*) { return tvx_dlgs_confirm(nullptr, t, t); }},
      // Each option shows with one space before it.
      {"tvx_dlgs_choose_one", [](const std::string& t) { return Shows(t, {{1083, " " + t}, {1084, " " + t}}); },
       "key Enter\n", 1, {}, [](const char* t, char*) { return tvx_dlgs_choose_one(nullptr, t, t, t, 1); }},
      {"tvx_dlgs_choose_from_three",
       [](const std::string& t) { return Shows(t, {{1083, t}, {1084, t}, {1085, t}}); }, "key Enter\n", 2, {},
       [](const char* t, char*) { return tvx_dlgs_choose_from_three(nullptr, t, t, t, t, 2); }},
      {"tvx_dlgs_develop_new_exist", [](const std::string& t) { return Shows(t.empty() ? "Develop" : t, {}); },
       "key Enter\n", 1, {}, [](const char* t, char*) { return tvx_dlgs_develop_new_exist(nullptr, t); }},
      {"tvx_dlgs_get_value", [](const std::string& t) { return Shows(t, {{1060, t}}); },
       "type 1059 \"7\"\nkey Enter\n", 1, "7",
       [](const char* t, char* v) { return tvx_dlgs_get_value(nullptr, 8, t, t, v); }},
      // The caption and the list of names in use; an empty caption leaves the kind's.
      {"tvx_dlgs_saveas_descr", [](const std::string& t) { return Shows(t.empty() ? "Select a Map File" : t, {}); },
       "type 1106 \"ZZ9\"\nkey Enter\n", 1, "ZZ9",
       [](const char* t, char* v) { return tvx_dlgs_saveas_descr(nullptr, t, v, t, 1); }},
      {"tvx_dlgs_DevOptions_Duplicate",
       [](const std::string& t) { return Shows(t.empty() ? "Select the Design Criteria" : t, {}); },
       "type 1106 \"ZZ9\"\nkey Enter\n", 1, "ZZ9",
       [](const char* t, char* v) {
         HostBuffer name(101), description(201);
         const int16_t r = tvx_dlgs_DevOptions_Duplicate(nullptr, t, name.data(), description.data(), t, 5);
         std::strncpy(v, name.data(), 8);
         return r;
       }},
      {"tvx_dlgs_edit_project", [](const std::string& t) { return Shows("Edit Project: " + t, {}); }, "key Esc\n", 0,
       {}, [](const char* t, char*) {
         const ProjectPropertyItem items[] = {{0, t}, {3, t}, {1, t}};
         return tvx_dlgs_edit_project(nullptr, t, items, 3, 0);
       }},
      {"tvx_dlgs_edit_imports", [](const std::string& t) { return Shows(t + " : Import List", {}); }, "click 1010\n", 0,
       {}, [](const char* t, char*) {
         const ImportItem items[] = {{t, t}, {"B", t}};
         std::string selected(std::strlen(t ? t : "") + 2, '\0');
         return tvx_dlgs_edit_imports(nullptr, t, items, 2, selected.data());
       }},
  };
}

TEST(BadInput, TextsAreShownAsGivenAndAnsweredAsUsual) {
  TestInstallation inst;
  for (const TextCall& c : TextCalls()) {
    for (const BadText& t : BadTexts()) {
      const std::string where = std::string(c.name) + " with " + t.name;
      HostBuffer value(9);
      ScriptSession s(c.shows(t.shown()) + c.answer);
      EXPECT_EQ(c.call(t.c_str(), value.data()), c.result) << where;
      EXPECT_EQ(s.end(), 0) << where << ": " << ScriptSession::last_error().substr(0, 300);
      if (c.value) {
        EXPECT_EQ(Describe(value.text()), Describe(c.value)) << where;
      }
    }
  }
}

TEST(BadInput, TextsOfADialogThatIsCancelledLeaveTheValueBufferAlone) {
  TestInstallation inst;
  for (const BadText& t : BadTexts()) {
    HostBuffer value(9);
    const std::string before = value.bytes();
    ScriptSession s("key Esc\n");
    EXPECT_EQ(tvx_dlgs_get_value(nullptr, 8, t.c_str(), t.c_str(), value.data()), 0) << t.name;
    EXPECT_EQ(s.end(), 0) << t.name << ": " << ScriptSession::last_error().substr(0, 300);
    EXPECT_TRUE(value.bytes() == before) << t.name;
  }
}

// A text as the trace writes it, for texts without a well-formed multi-byte sequence (all of
// BadTexts): every byte from 0x80 up stands as \u00XX.
std::string TraceText(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + static_cast<char>(c);
    else if (c >= 0x80) out += std::string("\\u00") + kHex[c >> 4] + kHex[c & 0xF];
    else out += static_cast<char>(c);
  }
  return out + "\"";
}

// The yes/no box shows the host's texts as given; without a caption it shows the application's name.
TEST(BadInput, YesOrNoShowsTheTextsAsGiven) {
  TestInstallation inst;
  for (const BadText& t : BadTexts()) {
    ScriptSession s("msgbox No\n");
    EXPECT_EQ(tvx_dlgs_yes_or_no(MadeUpHandle(), t.c_str(), t.c_str()), 0) << t.name;
    EXPECT_EQ(s.end(), 0) << t.name << ": " << ScriptSession::last_error().substr(0, 300);
    const std::string caption = t.bytes ? *t.bytes : "tvx_dlgs.dll";
    const std::string box =
        FindEvent(s, "msgbox", "\"text\":" + TraceText(t.shown()) + ",\"caption\":" + TraceText(caption) + ",");
    EXPECT_NE(box, "") << t.name << ": no box showed the texts";
  }
}

// ---- Frame and help -------------------------------------------------------------------------------

TEST(BadInput, InitTracerDllPassesAnyProductValueOn) {
  TestInstallation inst;
  int host_object = 0;
  const intptr_t products[] = {0, -1, INTPTR_MIN, INTPTR_MAX, reinterpret_cast<intptr_t>(&host_object)};
  for (intptr_t product : products) {
    InitTracerDLL(product);
    HelpRecorder help;
    EXPECT_EQ(tvx_dlgs_help_context(0, 0), 1) << product;
    EXPECT_EQ(help.locations, std::vector<std::string>{"file://" + inst.help_dir() + "/Tarvel_CSH.htm#0"}) << product;
  }
  InitTracerDLL(0);
}

// The help directory is read into 260 bytes: one that does not fit is no directory at all, and
// the page stands at the root.
TEST(BadInput, InitTracerDllWithBadHelpDirectories) {
  // A help directory that cannot be had opens nothing: no page is looked for at the root.
  struct Case {
    const char* name;
    std::string settings;
    std::vector<std::string> locations;
  };
  const Case cases[] = {
      {"a 1 MB help directory", "[install]\nHelpDir = /" + std::string(kMegabyte, 'h') + "\n", {}},
      {"a help directory that is not UTF-8", "[install]\nHelpDir = /opt/\xFF\xFE\xC3(\n",
       {"file:///opt/%FF%FE%C3%28/Tarvel_CSH.htm#0"}},
      {"an empty help directory", "[install]\nHelpDir =\n", {}},
      {"a settings file of 1 MB of binary bytes", MegabyteOfBinary(), {}},
      {"an empty settings file", "", {}},
  };
  for (const Case& c : cases) {
    RawSettings settings(c.settings);
    HelpRecorder help;
    EXPECT_EQ(tvx_dlgs_help_context(0, 0), 1) << c.name;
    EXPECT_EQ(help.locations, c.locations) << c.name;
  }
}

TEST(BadInput, FilterDllMsgLeavesEveryBadRecordToTheHost) {
  TestInstallation inst;
  EXPECT_EQ(FilterDllMsg(nullptr), 0);
  char host_memory[16] = "host data";
  const tvx_hwnd stale = StaleHandle();
  const tvx_hwnd host = tvx_host_create_window("Host", nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  struct Case {
    const char* name;
    tvx_hwnd hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
  };
  const Case cases[] = {
      {"Tab to a made-up handle", MadeUpHandle(), WM_KEYDOWN, VK_TAB, 0},
      {"Esc to a stale handle", stale, WM_KEYDOWN, VK_ESCAPE, 0},
      {"Enter to host memory", reinterpret_cast<tvx_hwnd>(host_memory), WM_KEYDOWN, VK_RETURN, 0},
      {"a character to a stale handle", stale, WM_CHAR, 'a', 1},
      {"a click to a made-up handle", MadeUpHandle(), WM_LBUTTONDOWN, MK_LBUTTON, INTPTR_MIN},
      {"no such message, extreme parameters", MadeUpHandle(), 0xFFFFFFFFu, UINTPTR_MAX, INTPTR_MAX},
      {"a thread message without a window", nullptr, WM_QUIT, UINTPTR_MAX, INTPTR_MIN},
      {"Tab to the host's own window", host, WM_KEYDOWN, VK_TAB, 0},
      {"Destroy to the host's own window", host, WM_DESTROY, 0, 0},
  };
  for (const Case& c : cases) {
    tvx_msg msg{};
    msg.hwnd = c.hwnd;
    msg.message = c.message;
    msg.wParam = c.wParam;
    msg.lParam = c.lParam;
    msg.time = UINT32_MAX;
    msg.pt = {INT32_MIN, INT32_MAX};
    EXPECT_EQ(FilterDllMsg(&msg), 0) << c.name;
  }
  EXPECT_STREQ(host_memory, "host data");
  EXPECT_EQ(tvx_host_destroy_window(host), 1) << "the host's window went away";
}

// Window objects made for handles that name no window are released like any others.
TEST(BadInput, ProcessDllIdleReleasesObjectsOfHandlesThatNameNoWindow) {
  TestInstallation inst;
  char host_memory[16] = "host data";
  const tvx_hwnd stale = StaleHandle();
  for (const Owner& owner : OwnersThatAreNoWindow(stale, host_memory)) CWnd::FromHandle(owner.hwnd);
  ASSERT_NE(CWnd::TemporaryObjectCount(), 0u);
  ProcessDllIdle();
  EXPECT_EQ(CWnd::TemporaryObjectCount(), 0u);
  ProcessDllIdle();  // nothing left to do
  EXPECT_EQ(CWnd::TemporaryObjectCount(), 0u);
  EXPECT_STREQ(host_memory, "host data");
}

TEST(BadInput, HelpExportsTakeAnyArgumentAndOpenTheContents) {
  TestInstallation inst;
  const std::string contents = "file://" + inst.help_dir() + "/Tarvel_CSH.htm#0";
  struct Pair {
    uintptr_t a, b;
  };
  for (Pair p : {Pair{0, 0}, Pair{UINTPTR_MAX, UINTPTR_MAX}, Pair{65, 11}}) {
    HelpRecorder help;
    EXPECT_EQ(tvx_dlgs_help_context(p.a, p.b), 1) << p.a;
    EXPECT_EQ(help.locations, std::vector<std::string>{contents}) << p.a;
  }
  for (const BadText& t : BadTexts()) {
    HelpRecorder help;
    EXPECT_EQ(tvx_dlgs_help_context_app(t.c_str()), 1) << t.name;
    EXPECT_EQ(help.locations, std::vector<std::string>{contents}) << t.name;
  }
}

TEST(BadInput, HelpContextGetDataWritesOnlyTheCommandOfContextZero) {
  struct Case {
    const char* name;
    bool pass_context;
    uintptr_t context;
    bool pass_command;
    uint32_t command_after;  // the command starts as 0x5A5A5A5A
  };
  constexpr uint32_t kBefore = 0x5A5A5A5Au;
  const Case cases[] = {
      {"both given, context 0", true, 0, true, 11},
      {"both given, context 1", true, 1, true, kBefore},
      {"both given, the largest context", true, UINTPTR_MAX, true, kBefore},
      {"no context", false, 0, true, kBefore},
      {"no command", true, 0, false, kBefore},
      {"neither", false, 0, false, kBefore},
  };
  for (const Case& c : cases) {
    uintptr_t context = c.context;
    uint32_t command = kBefore;
    tvx_dlgs_help_context_get_data(c.pass_context ? &context : nullptr, c.pass_command ? &command : nullptr);
    EXPECT_EQ(command, c.command_after) << c.name;
    EXPECT_EQ(context, c.context) << c.name;
  }
}

// ---- Buffers of the prompts -----------------------------------------------------------------------

// A call that must show nothing: no window, no menu, no script action waited for.
template <class Call>
int16_t CallShowingNothing(const std::string& where, Call&& call) {
  ScriptSession s("");
  const int16_t result = call();
  EXPECT_EQ(s.end(), 0) << where << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty()) << where << ": a window was shown";
  EXPECT_TRUE(s.events("msgbox").empty()) << where << ": a message box was shown";
  return result;
}

TEST(BadInput, NullBuffersGiveZeroWithoutADialog) {
  TestInstallation inst;
  ASSERT_TRUE(profile::write_profile_string("TARVEL Help", "HelpDrive", "R:"));
  struct Case {
    const char* name;
    std::function<int16_t()> call;
  };
  const Case cases[] = {
      {"tvx_dlgs_ReportGroupBatLocEdit", [] { return tvx_dlgs_ReportGroupBatLocEdit(nullptr, nullptr); }},
      {"tvx_dlgs_get_value", [] { return tvx_dlgs_get_value(nullptr, 8, "Rate", "Rate:", nullptr); }},
      {"tvx_dlgs_get_cd_drive, stored drive", [] { return tvx_dlgs_get_cd_drive(nullptr, nullptr, 0); }},
      {"tvx_dlgs_get_cd_drive, asking", [] { return tvx_dlgs_get_cd_drive(nullptr, nullptr, 1); }},
      {"tvx_dlgs_get_password", [] { return tvx_dlgs_get_password(nullptr, nullptr); }},
      {"tvx_dlgs_change_password", [] { return tvx_dlgs_change_password(nullptr, "old", nullptr); }},
      {"tvx_dlgs_Remarks_Edit", [] { return tvx_dlgs_Remarks_Edit(nullptr, nullptr, 64); }},
      {"tvx_dlgs_dropdown_select", [] { return tvx_dlgs_dropdown_select(nullptr, 0, "Open\nSave", nullptr, 0, 0); }},
      {"tvx_dlgs_GetVersionInfo", [] { return tvx_dlgs_GetVersionInfo(nullptr); }},
      {"tvx_dlgs_GetVisibleProgramName", [] { return tvx_dlgs_GetVisibleProgramName(nullptr); }},
      {"tvx_dlgs_filedlg", [] { return tvx_dlgs_filedlg(nullptr, 1, "tra", "x", nullptr); }},
      {"tvx_dlgs_saveas_descr", [] { return tvx_dlgs_saveas_descr(nullptr, "", nullptr, "", 1); }},
      {"tvx_dlgs_DevOptions_Duplicate",
       [] {
         char name[101];
         return tvx_dlgs_DevOptions_Duplicate(nullptr, "", name, nullptr, "", 5);
       }},
  };
  for (const Case& c : cases) EXPECT_EQ(CallShowingNothing(c.name, c.call), 0) << c.name;
  EXPECT_EQ(profile::find("TARVEL Help", "HelpDrive").value_or("<none>"), "R:");
}

TEST(BadInput, ReportGroupBatLocEditReadsOneByteAndWritesTwo) {
  TestInstallation inst;
  struct Case {
    const char* name;
    std::string setting;  // the buffer's text on entry
    int starts_on;        // the radio button checked when the dialog opens
    const char* after_ok;
  };
  const Case cases[] = {
      {"an empty setting", "", 1185, "I"},
      {"a byte that is not UTF-8", "\xFF", 1186, "O"},
      {"a cut UTF-8 sequence", "\xC3", 1186, "O"},
      {"a 1 MB setting", std::string(kMegabyte, 'i'), 1185, "I"},
  };
  for (const Case& c : cases) {
    const std::string script = "expect " + std::to_string(c.starts_on) + " checked 1\n";
    {
      HostBuffer buffer(std::max<std::size_t>(c.setting.size() + 1, 2), c.setting);
      const std::string before = buffer.bytes();
      ScriptSession s(script + "key Esc\n");
      EXPECT_EQ(tvx_dlgs_ReportGroupBatLocEdit(nullptr, buffer.data()), 0) << c.name;
      EXPECT_EQ(s.end(), 0) << c.name << ScriptSession::last_error();
      EXPECT_TRUE(buffer.bytes() == before) << c.name << ": Esc changed the buffer";
    }
    HostBuffer buffer(std::max<std::size_t>(c.setting.size() + 1, 2), c.setting);
    const std::string before = buffer.bytes();
    ScriptSession s(script + "key Enter\n");
    EXPECT_EQ(tvx_dlgs_ReportGroupBatLocEdit(nullptr, buffer.data()), 1) << c.name;
    EXPECT_EQ(s.end(), 0) << c.name << ScriptSession::last_error();
    EXPECT_EQ(buffer.bytes().substr(0, 2), std::string(c.after_ok) + '\0') << c.name;
    EXPECT_TRUE(buffer.bytes().substr(2) == before.substr(2)) << c.name << ": more than two bytes were written";
  }
}

TEST(BadInput, GetValueNeverWritesPastLimitPlusOne) {
  TestInstallation inst;
  struct Case {
    const char* name;
    int32_t limit;
    const char* typed;  // script string
    std::string value;
  };
  const Case cases[] = {
      {"limit 0", 0, "\"abc\"", ""},
      {"limit -1", -1, "\"abc\"", ""},
      {"the smallest limit", INT32_MIN, "\"abc\"", ""},
      {"bytes that are not UTF-8, each a character", 4, "\"\\xFF\\xFE\\xFD\\xFC\\xFB\"", "\xFF\xFE\xFD\xFC"},
      {"a character that does not fit whole", 3, "\"ab\\xC3\\xA9\"", "ab"},
      {"more than the limit", 8, "\"0123456789abcdef\"", "01234567"},
  };
  for (const Case& c : cases) {
    HostBuffer buffer(c.limit > 0 ? static_cast<std::size_t>(c.limit) + 1 : 1);
    ScriptSession s(std::string("type 1059 ") + c.typed + "\nkey Enter\n");
    EXPECT_EQ(tvx_dlgs_get_value(nullptr, c.limit, "Rate", "Rate:", buffer.data()), 1) << c.name;
    EXPECT_EQ(s.end(), 0) << c.name << ScriptSession::last_error();
    EXPECT_EQ(Describe(buffer.text()), Describe(c.value)) << c.name;
  }
}

TEST(BadInput, GetCdDriveWithBadStoredDrives) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // none: the profile file is 1 MB of binary bytes
    int32_t ask;
    std::string script;
    int16_t result;
    std::optional<std::string> drive;  // none: the buffer unchanged
  };
  const std::string long_drive(kMegabyte, 'K');
  const Case cases[] = {
      // A stored value is handed back as it stands, cut to the 255 bytes of the buffer.
      {"a 1 MB stored drive", long_drive, 0, "", 1, long_drive.substr(0, 254)},
      {"a stored drive that is not UTF-8", std::string("\xFF\xFE"), 0, "", 1, std::string("\xFF\xFE")},
      // Asked for: the entry starts with the stored bytes, which are no drive letter.
      {"a stored byte that is not UTF-8, asked", std::string("\xFF"), 1,
       "key Enter\nmsgbox OK\ndialog \"TARVEL CD-ROM PATH\"\nkey Esc\n", 0, std::nullopt},
      // Any nonzero flag asks.
      {"the smallest flag", std::string("R:"), INT32_MIN, "dialog \"TARVEL CD-ROM PATH\"\nkey Esc\n", 0, std::nullopt},
      {"flag -1", std::string("R:"), -1, "dialog \"TARVEL CD-ROM PATH\"\nkey Enter\n", 1, std::string("R:")},
      // Nothing readable is stored: the user is asked even without the flag.
      {"a profile of binary bytes", std::nullopt, 0, "type 1009 \"d\"\nkey Enter\n", 1, std::string("D:")},
  };
  for (const Case& c : cases) {
    TestInstallation inst;
    if (c.stored) ASSERT_TRUE(profile::write_profile_string("TARVEL Help", "HelpDrive", c.stored->c_str())) << c.name;
    else inst.dir().write("profile.ini", MegabyteOfBinary());
    HostBuffer buffer(255);
    const std::string before = buffer.bytes();
    ScriptSession s(c.script);
    EXPECT_EQ(tvx_dlgs_get_cd_drive(nullptr, buffer.data(), c.ask), c.result) << c.name;
    EXPECT_EQ(s.end(), 0) << c.name << ScriptSession::last_error();
    if (c.drive) EXPECT_EQ(Describe(buffer.text()), Describe(c.drive)) << c.name;
    else EXPECT_TRUE(buffer.bytes() == before) << c.name << ": the buffer was written";
    // A refused or cancelled dialog stores nothing; a stored value handed back stays as it was.
    if (c.stored && c.result == 0) {
      EXPECT_EQ(profile::find("TARVEL Help", "HelpDrive").value_or("<none>"), *c.stored) << c.name;
    }
  }
}

TEST(BadInput, GetPasswordNeverWritesPastThePasswordSize) {
  TestInstallation inst;
  struct Case {
    const char* name;
    std::string typed;  // script string
    std::string password;
  };
  const Case cases[] = {
      {"300 characters", "\"" + std::string(300, 'a') + "\"", std::string(TVX_PASSWORD_SIZE - 1, 'a')},
      {"bytes that are not UTF-8", "\"\\xFF\\xFE\\xC3(\"", "\xFF\xFE\xC3("},
  };
  for (const Case& c : cases) {
    HostBuffer buffer(TVX_PASSWORD_SIZE);
    ScriptSession s("type 1107 " + c.typed + "\nkey Enter\n");
    EXPECT_EQ(tvx_dlgs_get_password(nullptr, buffer.data()), 1) << c.name;
    EXPECT_EQ(s.end(), 0) << c.name << ScriptSession::last_error();
    EXPECT_EQ(Describe(buffer.text()), Describe(c.password)) << c.name;
  }
}

TEST(BadInput, ChangePasswordWithBadCurrentPasswords) {
  TestInstallation inst;
  const std::string refused = "key Enter\nmsgbox OK\ndialog \"Change Password\"\nkey Esc\n";
  struct Case {
    const char* name;
    std::optional<std::string> current;
    std::string script;
    int16_t result;
    std::optional<std::string> password;  // none: the buffer unchanged
  };
  const Case cases[] = {
      {"a null current password is the empty one", std::nullopt, "type 1303 \"n\"\ntype 1304 \"n\"\nkey Enter\n", 1,
       std::string("n")},
      {"a 1 MB current password", std::string(kMegabyte, 'a'), "type 1301 \"a\"\n" + refused, 0, std::nullopt},
      // Longer than a password entry takes: no old password typed can match it.
      {"a current password of 300 bytes", std::string(300, 'a'),
       "type 1301 \"" + std::string(300, 'a') + "\"\n" + refused, 0, std::nullopt},
      {"a current password that is not UTF-8", std::string("\xFF\xFE\xC3("),
       "type 1301 \"\\xFF\\xFE\\xC3(\"\ntype 1303 \"\\xE9\\x80\"\ntype 1304 \"\\xE9\\x80\"\nkey Enter\n", 1,
       std::string("\xE9\x80")},
      {"a new password of 300 characters", std::string("old"),
       "type 1301 \"old\"\ntype 1303 \"" + std::string(300, 'b') + "\"\ntype 1304 \"" + std::string(300, 'b') +
           "\"\nkey Enter\n",
       1, std::string(TVX_PASSWORD_SIZE - 1, 'b')},
  };
  for (const Case& c : cases) {
    HostBuffer buffer(TVX_PASSWORD_SIZE);
    const std::string before = buffer.bytes();
    ScriptSession s(c.script);
    EXPECT_EQ(tvx_dlgs_change_password(nullptr, c.current ? c.current->c_str() : nullptr, buffer.data()), c.result)
        << c.name;
    EXPECT_EQ(s.end(), 0) << c.name << ScriptSession::last_error();
    if (c.password) EXPECT_EQ(Describe(buffer.text()), Describe(c.password)) << c.name;
    else EXPECT_TRUE(buffer.bytes() == before) << c.name << ": the buffer was written";
    if (c.result == 0) {
      EXPECT_NE(FindEvent(s, "msgbox", "Old Password is incorrect"), "") << c.name;
    }
  }
}

TEST(BadInput, RemarksEditRefusesSizesBelowOne) {
  TestInstallation inst;
  for (int32_t size : {0, -1, INT32_MIN}) {
    HostBuffer buffer(16, "a remark");
    const std::string before = buffer.bytes();
    const auto call = [&] { return tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), size); };
    EXPECT_EQ(CallShowingNothing(std::to_string(size), call), 0) << size;
    EXPECT_TRUE(buffer.bytes() == before) << size;
  }
}

// The host's text runs to its terminator or the buffer's end; on OK the buffer is cleared over
// its whole size and gets the wrapped text, cut to size - 1 bytes between characters.
TEST(BadInput, RemarksEditWithBadTexts) {
  TestInstallation inst;
  std::string wrapped_megabyte;
  while (wrapped_megabyte.size() < kMegabyte) wrapped_megabyte += std::string(79, 'x') + "\n";
  wrapped_megabyte.resize(kMegabyte);
  struct Case {
    const char* name;
    std::string text;
    std::size_t size;
    bool terminated;  // the text's terminator is in the buffer
    std::string after_ok;
  };
  const Case cases[] = {
      {"no terminator within the size", "abcdefgh", 8, false, "abcdefg"},
      {"bytes that are not UTF-8", "\xFF\xFE\xC3( \xE2\x82", 32, true, "\xFF\xFE\xC3( \xE2\x82"},
      {"a character that does not fit whole", "ab\xC3\xA9", 4, false, "ab"},
      {"bytes that are no character are cut one by one", "\xFF\xFF\xFF", 3, false, "\xFF\xFF"},
      {"an empty text", "", 1, true, ""},
      {"1 MB without a space", std::string(kMegabyte, 'x'), kMegabyte + 1, true, wrapped_megabyte},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.text.size() < c.size, c.terminated) << c.name;
    {
      HostBuffer buffer(c.size, c.text);
      const std::string before = buffer.bytes();
      ScriptSession s("key Esc\n");
      EXPECT_EQ(tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), buffer.size32()), 0) << c.name;
      EXPECT_EQ(s.end(), 0) << c.name << ScriptSession::last_error();
      EXPECT_TRUE(buffer.bytes() == before) << c.name << ": Esc changed the buffer";
    }
    HostBuffer buffer(c.size, c.text);
    ScriptSession s("click 1\n");
    EXPECT_EQ(tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), buffer.size32()), 1) << c.name;
    EXPECT_EQ(s.end(), 0) << c.name << ScriptSession::last_error();
    std::string expected = c.after_ok;
    expected.resize(c.size, '\0');
    EXPECT_TRUE(buffer.bytes() == expected) << c.name << ": got " << Describe(buffer.text()) << ", expected "
                                            << Describe(c.after_ok);
  }
}

// What the editor shows of a text without its terminator: the bytes of the buffer, no more.
TEST(BadInput, RemarksEditShowsNoByteBeyondTheSize) {
  TestInstallation inst;
  HostBuffer buffer(6, std::string("abcdef"));
  ScriptSession s("expect 1165 text \"abcdef\"\nkey Esc\n");
  EXPECT_EQ(tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), buffer.size32()), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
}

TEST(BadInput, DropdownSelectWithBadItemLists) {
  TestInstallation inst;
  const std::string long_line(kMegabyte, 'w');
  struct Case {
    const char* name;
    std::optional<std::string> items;
    std::string script;
    int16_t result;
    std::string chosen;
  };
  const Case cases[] = {
      {"no items", std::nullopt, "menu dismiss\n", 0, ""},
      {"an empty list", std::string(), "menu dismiss\n", 0, ""},
      {"separators only", std::string("*\n*\n*"), "menu dismiss\n", 0, ""},
      {"items that are not UTF-8", std::string("\xFF\xFE\n\xC3(\n\xED\xA0\x80"), "menu \"\\xC3(\"\n", 1,
       std::string("\xC3(")},
      {"a submenu caption that is not UTF-8", std::string("#\xFF\n@\xFE"), "menu \"\\xFF/\\xFE\"\n", 1,
       std::string("\xFE")},
      {"an item beside a 1 MB item", "Open\n" + long_line, "menu \"Open\"\n", 1, std::string("Open")},
      {"a 1 MB item", "Open\n" + long_line, "menu \"" + long_line + "\"\n", 1, long_line},
  };
  for (const Case& c : cases) {
    HostBuffer chosen((c.items ? c.items->size() : 0) + 1);
    ScriptSession s(c.script);
    const char* items = c.items ? c.items->c_str() : nullptr;
    EXPECT_EQ(tvx_dlgs_dropdown_select(nullptr, 0, items, chosen.data(), 40, 30), c.result) << c.name;
    EXPECT_EQ(s.end(), 0) << c.name << ": " << ScriptSession::last_error().substr(0, 300);
    EXPECT_EQ(Describe(chosen.text()), Describe(c.chosen)) << c.name;
  }
}

// The menu's corner anywhere in the coordinate range: the menu is still shown on the desktop and
// can be chosen from.
TEST(BadInput, DropdownSelectAtExtremeCoordinates) {
  TestInstallation inst;
  struct Point {
    int32_t x, y;
  };
  for (Point p : {Point{INT32_MIN, INT32_MIN}, Point{INT32_MAX, INT32_MAX}, Point{INT32_MIN, INT32_MAX},
                  Point{-100000, 100000}}) {
    const std::string where = std::to_string(p.x) + "," + std::to_string(p.y);
    HostBuffer chosen(sizeof "Open\nSave");
    ScriptSession s("menu \"Save\"\n");
    EXPECT_EQ(tvx_dlgs_dropdown_select(nullptr, 0, "Open\nSave", chosen.data(), p.x, p.y), 1) << where;
    EXPECT_EQ(s.end(), 0) << where << ": " << ScriptSession::last_error();
    EXPECT_EQ(Describe(chosen.text()), Describe(std::string("Save"))) << where;
  }
}

// ---- Product information --------------------------------------------------------------------------

struct Field {
  const char* name;
  std::size_t offset, width;
};
constexpr Field kFields[] = {{"version", 0, 20},       {"costBasis", 20, 50}, {"buildNumber", 70, 20},
                             {"date", 90, 20},         {"suite", 110, 50},    {"release", 160, 20},
                             {"updateNumber", 180, 20}};

// The record's fields by name; each must end within its width.
std::map<std::string, std::string> FieldsOf(const HostBuffer& record, const std::string& where) {
  std::map<std::string, std::string> fields;
  const std::string bytes = record.bytes();
  for (const Field& f : kFields) {
    const std::string field = bytes.substr(f.offset, f.width);
    const std::size_t end = field.find('\0');
    EXPECT_NE(end, std::string::npos) << where << ": " << f.name << " has no terminator";
    fields[f.name] = field.substr(0, end);
  }
  return fields;
}

TEST(BadInput, GetVersionInfoWithBadInstallations) {
  struct Case {
    const char* name;
    // Makes the installation's files in a directory and gives the SourceDir setting.
    std::function<std::string(const ScratchDir&)> install;
    int16_t result;
    std::map<std::string, std::string> fields;  // the fields not named are empty
  };
  const std::string not_utf8_dir = "\xFF\xFE";
  const Case cases[] = {
      {"no Version.txt", [](const ScratchDir& d) { return d.path(); }, 0, {}},
      {"Version.txt is a directory",
       [](const ScratchDir& d) {
         std::filesystem::create_directory(d.file("Version.txt"));
         return d.path();
       },
       0, {}},
      {"a 1 MB SourceDir", [](const ScratchDir&) { return "/" + std::string(kMegabyte, 's'); }, 0, {}},
      {"a SourceDir that is not UTF-8",
       [&](const ScratchDir& d) {
         std::filesystem::create_directory(d.file(not_utf8_dir));
         d.write(not_utf8_dir + "/Version.txt", "Version=12.0\n");
         return d.file(not_utf8_dir);
       },
       1, {{"version", "12.0"}}},
      {"a 1 MB line",
       [](const ScratchDir& d) {
         d.write("Version.txt", "Suite=" + std::string(kMegabyte, 'u') + "\nRelease=R2\n");
         return d.path();
       },
       1, {{"suite", std::string(49, 'u')}, {"release", "R2"}}},
      {"values that are not UTF-8",
       [](const ScratchDir& d) {
         d.write("Version.txt", "Version=\xFF\xFE\r\nCost Basis:\xC3(\xE2\x82\r\nDate \xED\xA0\x80\n");
         return d.path();
       },
       1, {{"version", "\xFF\xFE"}, {"costBasis", "\xC3(\xE2\x82"}, {"date", "\xED\xA0\x80"}}},
      {"1 MB of binary bytes",
       [](const ScratchDir& d) {
         d.write("Version.txt", MegabyteOfBinary());
         return d.path();
       },
       1, {}},
      {"binary bytes between the lines",
       [](const ScratchDir& d) {
         d.write("Version.txt", MegabyteOfBinary() + "\nBuild Number=B7\n" + MegabyteOfBinary().substr(0, 5000));
         return d.path();
       },
       1, {{"buildNumber", "B7"}}},
  };
  for (const Case& c : cases) {
    ScratchDir source;
    // The later SourceDir line wins over the installation's own.
    TestInstallation inst("SourceDir = " + c.install(source));
    HostBuffer record(sizeof(VersionInfoRecord));
    EXPECT_EQ(tvx_dlgs_GetVersionInfo(record.data()), c.result) << c.name;
    const auto fields = FieldsOf(record, c.name);
    for (const Field& f : kFields) {
      const auto expected = c.fields.find(f.name);
      EXPECT_EQ(Describe(fields.at(f.name)), Describe(expected == c.fields.end() ? "" : expected->second))
          << c.name << ": " << f.name;
    }
  }
}

TEST(BadInput, GetVisibleProgramNameWithBadSettings) {
  struct Case {
    const char* name;
    std::string product;
    std::string title_key_product;
    std::string title;
    std::string visible;
  };
  const std::string long_product(kMegabyte, 'p');
  const Case cases[] = {
      {"a 1 MB title", "TVX", "TVX", std::string(kMegabyte, 't'), "Zemral " + std::string(120, 't')},
      {"a title that is not UTF-8", "TVX", "TVX", "\xFF\xFE\xC3(", "Zemral \xFF\xFE\xC3("},
      {"a product name that is not UTF-8", "\xFF\xFE", "\xFF\xFE", "T", "Zemral T"},
      // The product name is read into 256 bytes: a longer one never names its title.
      {"a 1 MB product name", long_product, long_product, "T", "Zemral "},
  };
  for (const Case& c : cases) {
    TestInstallation inst("\n[user]\nTitleBar - " + c.title_key_product + " = " + c.title + "\n", c.product);
    HostBuffer name(128);
    EXPECT_EQ(tvx_dlgs_GetVisibleProgramName(name.data()), 1) << c.name;
    EXPECT_EQ(Describe(name.text()), Describe(c.visible)) << c.name;
  }
}

}  // namespace
}  // namespace tvx
