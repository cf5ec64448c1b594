// Copy and paste between the library's edits and another X program (xclip), bare and under a
// window manager: CLIPBOARD both ways, PRIMARY with the middle button, a large text by INCR both
// ways (and a transfer given up half-way that leaves the next whole), the text kept after the
// dialog ended, a password that copies nothing, and the hand-over to a clipboard manager.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "integration/x11_fixture.h"
#include "common/code_page.h"
#include "platform/present/x11/x11_connection.h"
#include "platform/present/x11/x11_selections.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/window_system.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tvx {
namespace {

using namespace std::chrono_literals;
using testing::dialog_of;
using testing::server;
using testing::XPerson;
using testing::XWindowId;

bool have_xclip() { return std::system("command -v xclip >/dev/null 2>&1") == 0; }

// xclip's command line on the test's server. A reader waits for an owner that vanished during its
// transfer (xclip -i ends when it loses the selection, even half-way): it is given up on in time.
std::string xclip(const std::string& args) {
  return "DISPLAY=" + server().display() + " timeout 4 xclip " + args;
}

// What xclip reads from a selection ("" when it got nothing).
std::string read_with_xclip(const char* selection) {
  std::string out;
  if (FILE* f = popen((xclip("-o -selection ") + selection + " 2>/dev/null").c_str(), "r")) {
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    pclose(f);
  }
  return out;
}

// What xclip reads once the library has taken the input before (a person waits for the copy).
std::string read_when(const char* selection, const std::string& expected) {
  std::string got;
  for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(20ms))
    if ((got = read_with_xclip(selection)) == expected) break;
  return got;
}

// xclip takes the selection with the text and keeps serving it from the background.
void put_with_xclip(const char* selection, const std::string& text) {
  FILE* f = popen((xclip("-i -selection ") + selection + " >/dev/null 2>&1").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  ASSERT_EQ(pclose(f), 0);
}

// A key with Ctrl held, as XPerson has Shift only.
void press_with_ctrl(XPerson& p, unsigned long keysym, bool shift = false) {
  Display* d = p.display();
  const unsigned ctrl = XKeysymToKeycode(d, XK_Control_L), sh = XKeysymToKeycode(d, XK_Shift_L);
  const unsigned code = XKeysymToKeycode(d, keysym);
  XTestFakeKeyEvent(d, ctrl, True, 0);
  if (shift) XTestFakeKeyEvent(d, sh, True, 0);
  XTestFakeKeyEvent(d, code, True, 0);
  XTestFakeKeyEvent(d, code, False, 0);
  if (shift) XTestFakeKeyEvent(d, sh, False, 0);
  XTestFakeKeyEvent(d, ctrl, False, 0);
  XSync(d, False);
}

class X11Clipboard : public testing::X11DialogTest {
 protected:
  void SetUp() override {
    X11DialogTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!have_xclip()) {
      if (std::getenv("CI")) FAIL() << "xclip is not installed";
      GTEST_SKIP() << "xclip is not installed";
    }
  }

  // The value prompt, answered by the person once the dialog has the keyboard.
  static int16_t value_prompt(const char* caption, int32_t limit, char* value, const std::function<void(XPerson&, XWindowId)>& act) {
    testing::ModelPublisher model({{1059, {}}});
    return answered(
        [&](XPerson& p) {
          XWindowId w = dialog_of(p, caption);
          if (!w || !testing::ModelPublisher::wait().ready || !p.wait_for_keyboard(w)) return;
          act(p, w);
          p.press(XK_Return);
        },
        [&] { return tvx_dlgs_get_value(nullptr, limit, caption, "Text:", value); });
  }

  // Runs the library's queue (as a host's loop does through tvx_host_get_message) until another
  // program, run on another thread, has what it asked for.
  template <class Read>
  static auto while_the_host_loop_runs(Read read) {
    auto got = std::async(std::launch::async, read);
    while (got.wait_for(5ms) != std::future_status::ready) {
      tvx_msg m;
      while (tvx_host_get_message(&m, 0) > 0) tvx_host_dispatch_message(&m);
    }
    return got.get();
  }
  static std::string read_while_the_host_loop_runs(const char* selection) {
    return while_the_host_loop_runs([=] { return read_with_xclip(selection); });
  }
};

TEST_F(X11Clipboard, CopiedTextReachesAnotherProgramAndStaysAfterTheDialog) {
  std::string during;
  char value[64] = "";
  const int16_t got = value_prompt("Copy", 40, value, [&](XPerson& p, XWindowId) {
    p.type("Pump 12");
    p.press(XK_Home, true);
    press_with_ctrl(p, XK_c);
    // While the dialog is up, its loop answers.
    during = read_when("clipboard", "Pump 12");
  });
  EXPECT_EQ(got, 1);
  EXPECT_STREQ(value, "Pump 12");
  EXPECT_EQ(during, "Pump 12");
  // The dialog has ended; the library still owns the clipboard and the host's loop serves it.
  EXPECT_EQ(read_while_the_host_loop_runs("clipboard"), "Pump 12");
}

TEST_F(X11Clipboard, TextFromAnotherProgramIsPastedInTheCodePage) {
  struct Case {
    chars::CodePage page;
    const char* expect;
  };
  const Case cases[] = {
      {chars::CodePage::Utf8, "caf\xC3\xA9 \xE2\x82\xAC 5"},
      {chars::CodePage::Windows1252, "caf\xE9 \x80 5"},
  };
  const chars::CodePage before = chars::code_page();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page == chars::CodePage::Utf8 ? "UTF-8" : "Windows-1252");
    chars::set_code_page(c.page);
    // The first line only: the value entry is a single-line edit.
    put_with_xclip("clipboard", "caf\xC3\xA9 \xE2\x82\xAC 5\nsecond line\n");
    char value[64] = "";
    const int16_t got = value_prompt("Paste", 40, value, [](XPerson& p, XWindowId) { press_with_ctrl(p, XK_v); });
    EXPECT_EQ(got, 1);
    EXPECT_STREQ(value, c.expect);
  }
  chars::set_code_page(before);
}

TEST_F(X11Clipboard, TheSelectionIsPrimaryAndTheMiddleButtonPastesPrimary) {
  put_with_xclip("primary", "from elsewhere");
  char value[64] = "";
  std::string primary;
  const int16_t got = value_prompt("Primary", 40, value, [&](XPerson& p, XWindowId w) {
    const testing::ModelView v = testing::settled_view(p, w);
    if (!v.ready) return;
    const RECT edit = v.controls.at(1059);
    const testing::Screenshot before = p.drawn_screenshot(w);
    p.click(edit.left + 4, (edit.top + edit.bottom) / 2, 2);
    // The person sees the text come (a window manager may hold the click a while) before typing on.
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(20ms))
      if (p.screenshot(w).pixels != before.pixels) break;
    // What the person then selects with the keyboard is the selection others paste.
    p.press(XK_End);
    p.type("!");
    p.press(XK_Left, true);
    primary = read_when("primary", "!");
  });
  EXPECT_EQ(got, 1);
  EXPECT_STREQ(value, "from elsewhere!");
  EXPECT_EQ(primary, "!");
}

// A dialog of its own with a multi-line edit without a limit: a large text is more than the
// library's dialogs take (and a single-line edit draws its whole line each time).
struct LargeEditDialog {
  static constexpr int kEdit = 1165;
  static INT_PTR proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) {
      SendDlgItemMessage(hwnd, kEdit, EM_LIMITTEXT, 0, 0);
      SetFocus(GetDlgItem(hwnd, kEdit));
      return FALSE;
    }
    if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
      text() = GetWindowText(GetDlgItem(hwnd, kEdit));
      EndDialog(hwnd, LOWORD(wp));
      return TRUE;
    }
    return FALSE;
  }
  static std::string& text() {
    static std::string t;
    return t;
  }
  static INT_PTR run() {
    DialogTemplate t;
    t.caption = "Large";
    t.x = 10, t.y = 10, t.cx = 240, t.cy = 140;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    t.items = {DialogItemTemplate{kEdit, "Edit", "", 4, 4, 232, 110,
                                  WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                                      ES_AUTOHSCROLL | ES_WANTRETURN},
               DialogItemTemplate{IDOK, "Button", "OK", 186, 120, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}};
    return DialogBoxIndirectParam(t, nullptr, &LargeEditDialog::proc, 0);
  }
};

// About n bytes of lines of printable ASCII, each ended by LF.
std::string large_text(std::size_t n) {
  std::string s;
  s.reserve(n + 32);
  for (std::size_t i = 0; s.size() < n; ++i) s += "line " + std::to_string(i) + ": pump, valve, heat exchanger\n";
  return s;
}

std::string crlf(const std::string& lf) {
  std::string out;
  for (char c : lf) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST_F(X11Clipboard, ALargeTextGoesByIncrBothWays) {
  // Larger than xclip's own single write (about 1 MB on this server) and than ours (64 KB).
  const std::string text = large_text((1u << 20) + (1u << 18));
  put_with_xclip("clipboard", text);
  std::string copied;
  const INT_PTR got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Large");
        if (!w || !p.wait_for_keyboard(w)) return;
        press_with_ctrl(p, XK_v);
        // One more character at the start, then all of it back to the clipboard.
        press_with_ctrl(p, XK_Home);
        p.type("X");
        press_with_ctrl(p, XK_Home);
        press_with_ctrl(p, XK_End, true);
        press_with_ctrl(p, XK_Insert);
        copied = read_when("clipboard", "X" + text);
        p.press(XK_Tab);
        p.press(XK_Return);
      },
      [&] { return LargeEditDialog::run(); });
  EXPECT_EQ(got, IDOK);
  EXPECT_EQ(LargeEditDialog::text().size(), crlf("X" + text).size());
  EXPECT_TRUE(LargeEditDialog::text() == crlf("X" + text)) << "the pasted text did not arrive whole";
  EXPECT_EQ(copied.size(), text.size() + 1);
  EXPECT_TRUE(copied == "X" + text) << "the copied text did not arrive whole";
}

// A program that reads the clipboard by hand, a step at a time, so that it can give up half-way
// through an INCR transfer. Its window goes with its connection.
class HandRequestor {
 public:
  HandRequestor() : d_(XOpenDisplay(server().display().c_str())) {
    if (!d_) return;
    w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d_, w_, PropertyChangeMask);
    property_ = atom("HAND_TRANSFER");
    XSync(d_, False);
  }
  ~HandRequestor() {
    if (d_) XCloseDisplay(d_);
  }
  HandRequestor(const HandRequestor&) = delete;
  HandRequestor& operator=(const HandRequestor&) = delete;
  bool connected() const { return d_ != nullptr; }
  Window window() const { return w_; }

  // Asks for the clipboard's UTF8_STRING; true when the owner answered with INCR. Taking the
  // answer asks for the first chunk.
  bool ask() {
    XConvertSelection(d_, atom("CLIPBOARD"), atom("UTF8_STRING"), property_, w_, CurrentTime);
    XFlush(d_);
    XEvent e;
    if (!next(SelectionNotify, &e) || e.xselection.property == 0) return false;
    // The owner's write came before its answer: that notice is no chunk.
    XSync(d_, False);
    while (XCheckTypedWindowEvent(d_, w_, PropertyNotify, &e)) {}
    Atom type = 0;
    take(&type);
    return type == atom("INCR");
  }
  // The next chunk ("" for the last, nullopt when none comes in time); taking it asks for the
  // one after.
  std::optional<std::string> chunk() {
    XEvent e;
    do {
      if (!next(PropertyNotify, &e)) return std::nullopt;
    } while (e.xproperty.atom != property_ || e.xproperty.state != PropertyNewValue);
    Atom type = 0;
    return take(&type);
  }
  // The chunks up to the last, joined (what came before a chunk failed to come, and "!" after it).
  std::string rest() {
    std::string all;
    for (;;) {
      std::optional<std::string> c = chunk();
      if (!c) return all + "!";
      if (c->empty()) return all;
      all += *c;
    }
  }

 private:
  Atom atom(const char* name) const { return XInternAtom(d_, name, False); }
  bool next(int type, XEvent* e) {
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(1ms))
      if (XCheckTypedWindowEvent(d_, w_, type, e)) return true;
    return false;
  }
  std::string take(Atom* type) {
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    XGetWindowProperty(d_, w_, property_, 0, 1 << 22, True, AnyPropertyType, type, &format, &n, &after, &data);
    if (data) {
      if (format == 8) out.assign(reinterpret_cast<char*>(data), n);
      XFree(data);
    }
    XFlush(d_);
    return out;
  }

  Display* d_ = nullptr;
  Window w_ = 0;
  Atom property_ = 0;
};

TEST_F(X11Clipboard, AnAbandonedIncrTransferLeavesTheNextOneWhole) {
  // Four chunks and a bit, on the library's clipboard through a person's paste and copy.
  const std::string text = large_text(4 * 65536 + 1000);
  put_with_xclip("clipboard", text);
  std::string copied;
  answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Large");
        if (!w || !p.wait_for_keyboard(w)) return;
        press_with_ctrl(p, XK_v);
        press_with_ctrl(p, XK_Home);
        press_with_ctrl(p, XK_End, true);
        press_with_ctrl(p, XK_Insert);
        copied = read_when("clipboard", text);
        p.press(XK_Tab);
        p.press(XK_Return);
      },
      [&] { return LargeEditDialog::run(); });
  ASSERT_TRUE(copied == text) << "the library did not take the clipboard";

  struct Case {
    const char* name;
    // Gives up after the first chunk; the second requestor then reads the whole text.
    std::function<std::string()> run;
  };
  const Case cases[] = {
      {"the first requestor's window goes, and the server gives its id to the next",
       [&] {
         Window first = 0;
         {
           HandRequestor r;
           if (!r.connected() || !r.ask()) return std::string("no INCR");
           if (r.chunk() != text.substr(0, 65536)) return std::string("a wrong first chunk");
           first = r.window();
         }
         HandRequestor again;
         if (!again.connected() || !again.ask()) return std::string("no INCR the second time");
         // The case is the server's reuse of the id; another id would hide nothing, but say so.
         return (again.window() == first ? std::string() : std::string("(another id) ")) + again.rest();
       }},
      {"the same window asks again half-way",
       [&] {
         HandRequestor r;
         if (!r.connected() || !r.ask()) return std::string("no INCR");
         if (r.chunk() != text.substr(0, 65536)) return std::string("a wrong first chunk");
         if (!r.ask()) return std::string("no INCR the second time");
         return r.rest();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = while_the_host_loop_runs(c.run);
    EXPECT_EQ(got.size(), text.size()) << got.substr(0, 80);
    EXPECT_TRUE(got == text) << "the second transfer did not bring the text whole";
  }
}

// A requestor that stops taking chunks while its window stays: the owner gives the transfer up
// after its idle time (short here), and the same window's next request gets the text whole.
TEST_F(X11Clipboard, AnIncrTransferWhoseRequestorStopsIsGivenUp) {
  std::unique_ptr<x11::X11Connection> connection = x11::X11Connection::open();
  ASSERT_NE(connection, nullptr);
  x11::X11Selections owner(*connection, 300ms);
  const std::string text = large_text(3 * 65536 + 100);
  owner.set_text(Presenter::Selection::clipboard, text, CurrentTime);
  ASSERT_TRUE(owner.owns(Presenter::Selection::clipboard));
  // The owner's loop, as the presenter runs it: its events answered, idle transfers ended.
  Display* d = connection->display();
  const auto serve_once = [&] {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      owner.handle(e);
    }
    owner.expire_idle_transfers();
    std::this_thread::sleep_for(2ms);
  };
  const auto serve_until = [&](auto& done) {
    while (done.wait_for(0s) != std::future_status::ready) serve_once();
    return done.get();
  };
  HandRequestor r;
  ASSERT_TRUE(r.connected());
  std::future<std::string> first = std::async(std::launch::async, [&] {
    if (!r.ask()) return std::string("no INCR");
    return r.chunk().value_or("no chunk");
  });
  EXPECT_TRUE(serve_until(first) == text.substr(0, 65536));
  ASSERT_TRUE(owner.next_expiry().has_value()) << "the transfer waits for the requestor";
  for (auto until = std::chrono::steady_clock::now() + 10s; owner.next_expiry() && std::chrono::steady_clock::now() < until;)
    serve_once();
  EXPECT_FALSE(owner.next_expiry().has_value()) << "the transfer was not given up";
  std::future<std::string> again = std::async(std::launch::async, [&] {
    return r.ask() ? r.rest() : std::string("no INCR");
  });
  const std::string whole = serve_until(again);
  EXPECT_EQ(whole.size(), text.size());
  EXPECT_TRUE(whole == text);
}

TEST_F(X11Clipboard, APasswordCopiesNothing) {
  put_with_xclip("clipboard", "kept");
  put_with_xclip("primary", "kept too");
  char password[TVX_PASSWORD_SIZE] = "";
  std::string clipboard, primary;
  const int16_t got = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Enter Password");
        if (!w || !p.wait_for_keyboard(w)) return;
        p.type("secret");
        p.press(XK_Home, true);
        press_with_ctrl(p, XK_c);
        press_with_ctrl(p, XK_x);
        p.press(XK_Delete, true);
        clipboard = read_with_xclip("clipboard");
        primary = read_with_xclip("primary");
        p.press(XK_Return);
      },
      [&] { return tvx_dlgs_get_password(nullptr, password); });
  EXPECT_EQ(got, 1);
  EXPECT_STREQ(password, "secret");
  EXPECT_EQ(clipboard, "kept");
  EXPECT_EQ(primary, "kept too");
}

// A clipboard manager of the person's own: it owns CLIPBOARD_MANAGER and, asked to SAVE_TARGETS,
// converts the clipboard's UTF8_STRING from its owner as a manager does.
class FakeClipboardManager {
 public:
  explicit FakeClipboardManager(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
    if (!d_) return;
    w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d_, w_, PropertyChangeMask);
    XSetSelectionOwner(d_, atom("CLIPBOARD_MANAGER"), w_, CurrentTime);
    XSync(d_, False);
  }
  ~FakeClipboardManager() {
    if (d_) XCloseDisplay(d_);
  }
  bool running() const { return d_ && XGetSelectionOwner(d_, atom("CLIPBOARD_MANAGER")) == w_; }

  // Answers one SAVE_TARGETS request; the text it saved ("" when none came in time).
  std::string serve_one(std::chrono::milliseconds timeout) {
    std::string saved;
    const auto until = std::chrono::steady_clock::now() + timeout;
    XEvent e;
    while (std::chrono::steady_clock::now() < until) {
      if (!XCheckTypedEvent(d_, SelectionRequest, &e)) {
        std::this_thread::sleep_for(5ms);
        continue;
      }
      const XSelectionRequestEvent r = e.xselectionrequest;
      if (r.target != atom("SAVE_TARGETS")) continue;
      XConvertSelection(d_, atom("CLIPBOARD"), atom("UTF8_STRING"), atom("SAVED"), w_, CurrentTime);
      XSync(d_, False);
      while (std::chrono::steady_clock::now() < until && !XCheckTypedWindowEvent(d_, w_, SelectionNotify, &e))
        std::this_thread::sleep_for(5ms);
      if (e.type == SelectionNotify && e.xselection.property) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(d_, w_, atom("SAVED"), 0, 1 << 20, True, AnyPropertyType, &type, &format, &n, &after, &data);
        if (data) saved.assign(reinterpret_cast<char*>(data), n), XFree(data);
      }
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = r.requestor;
      reply.xselection.selection = r.selection;
      reply.xselection.target = r.target;
      reply.xselection.property = r.property;
      reply.xselection.time = r.time;
      XSendEvent(d_, r.requestor, False, NoEventMask, &reply);
      XSync(d_, False);
      break;
    }
    return saved;
  }

 private:
  Atom atom(const char* name) const { return XInternAtom(d_, name, False); }
  Display* d_ = nullptr;
  Window w_ = 0;
};

TEST_F(X11Clipboard, WhenTheLastDialogEndsAManagerTakesTheClipboard) {
  FakeClipboardManager manager(server().display());
  ASSERT_TRUE(manager.running());
  std::future<std::string> saved = std::async(std::launch::async, [&] { return manager.serve_one(30s); });
  char value[64] = "";
  const int16_t got = value_prompt("Keep", 40, value, [](XPerson& p, XWindowId) {
    p.type("to keep");
    p.press(XK_Home, true);
    press_with_ctrl(p, XK_c);
  });
  EXPECT_EQ(got, 1);
  // The hand-over happened as the dialog went, before the call returned.
  ASSERT_EQ(saved.wait_for(1s), std::future_status::ready);
  EXPECT_EQ(saved.get(), "to keep");
}

}  // namespace
}  // namespace tvx
