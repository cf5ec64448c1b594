// What the portals' answers mean to the dialogs, and what the portal module sends and reads on a
// real bus (a private one, answered by the stand-in portal of tests/portal).
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/present/portal/portal_answers.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

namespace tvx {
namespace {

using portal::FileChooserReply;
using Outcome = DesktopFileAnswer::Outcome;

// An empty path in a row stands for "no local file". Escapes decode to raw bytes: %20 becomes a
// space, and %C3%BC the two UTF-8 bytes C3 BC. The host part may be empty or localhost; a named
// server gives no path, although the scheme is still file.
TEST(PortalAnswers, AFileUriIsItsDecodedPathAndNothingElseIsAPath) {
  const struct {
    const char* uri;
    const char* path;
  } cases[] = {
      {"file:///home/ann/plant%20A/report.ics", "/home/ann/plant A/report.ics"},
      {"file://localhost/srv/x.tra", "/srv/x.tra"},
      {"file:///t/%C3%BC.tra", "/t/\xC3\xBC.tra"},
      {"file:///t/100%", "/t/100%"},       // a stray percent stays
      {"file:///t/a%00b", ""},             // a NUL names no file
      {"file://server/share/x", ""},       // another machine's file
      {"sftp://server/x", ""},
      {"/plain/path", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(portal::PathOfFileUri(c.uri), c.path) << c.uri;
}

// Where several files are chosen, the first URI alone becomes the path. A chosen reply turns into
// a refusal when its URI is no local file, and also when the path lies under the user's document
// mount in /run/user. Refused and failed answers must carry a message; the other outcomes are not
// checked for one.
TEST(PortalAnswers, EachResponseBecomesTheDialogsAnswer) {
  // Built from the running user's id, so for uid 1000 the row names
  // /run/user/1000/doc/3a5f/report.ics.
  const std::string doc = "file:///run/user/" + std::to_string(getuid()) + "/doc/3a5f/report.ics";
  const struct {
    FileChooserReply reply;
    Outcome outcome;
    const char* path;
  } cases[] = {
      {{.status = FileChooserReply::Status::chosen, .uris = {"file:///srv/a.tra", "file:///srv/b.tra"}},
       Outcome::chosen, "/srv/a.tra"},
      {{.status = FileChooserReply::Status::cancelled}, Outcome::cancelled, ""},
      {{.status = FileChooserReply::Status::chosen}, Outcome::cancelled, ""},  // chosen, but nothing
      {{.status = FileChooserReply::Status::chosen, .uris = {"smb://server/a.tra"}}, Outcome::refused, ""},
      {{.status = FileChooserReply::Status::chosen, .uris = {doc}}, Outcome::refused, ""},
      {{.status = FileChooserReply::Status::failed, .error = "gone"}, Outcome::failed, ""},
  };
  for (const auto& c : cases) {
    const DesktopFileAnswer a = portal::AnswerOf(c.reply);
    EXPECT_EQ(a.outcome, c.outcome) << (c.reply.uris.empty() ? "(none)" : c.reply.uris[0]);
    EXPECT_EQ(a.path, c.path);
    if (c.outcome == Outcome::refused || c.outcome == Outcome::failed) EXPECT_FALSE(a.message.empty());
  }
}

// An empty optional means that the desktop stated no choice. The two keys treat 0 differently:
// color_scheme 0 leaves the choice open, while contrast 0 is a definite false. Accent parts run
// from 0 to 1 and are scaled to bytes, so 0.5 gives 127.5 and rounds to 128; parts of -1 lie
// outside the range and give no accent.
TEST(PortalAnswers, TheAppearanceKeysSayWhatTheDesktopChose) {
  const struct {
    portal::AppearanceReply reply;
    std::optional<bool> dark, high;
    std::optional<COLORREF> accent;
  } cases[] = {
      {{}, std::nullopt, std::nullopt, std::nullopt},
      {{.color_scheme = 0, .contrast = 0}, std::nullopt, false, std::nullopt},
      {{.color_scheme = 1}, true, std::nullopt, std::nullopt},
      {{.color_scheme = 2, .contrast = 1}, false, true, std::nullopt},
      {{.accent = std::array<double, 3>{1.0, 0.5, 0.0}}, std::nullopt, std::nullopt, RGB(255, 128, 0)},
      {{.accent = std::array<double, 3>{-1.0, -1.0, -1.0}}, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const DesktopAppearance a = portal::AppearanceOf(c.reply);
    EXPECT_EQ(a.prefer_dark, c.dark);
    EXPECT_EQ(a.high_contrast, c.high);
    EXPECT_EQ(a.accent, c.accent);
  }
}

// A private session bus with the stand-in portal on it, for as long as the test runs.
class PrivateDesktop {
 public:
  // The bus has to come first, because the portal needs its address. A failed step returns early
  // and leaves up_ false, so a test must check up() before it uses the desktop.
  PrivateDesktop() {
    int out[2];
    if (pipe(out) != 0) return;
    // The daemon writes its address to the pipe's write end, whose number it gets as an argument;
    // spawn leaves just that descriptor open for it.
    bus_ = spawn({"dbus-daemon", "--session", "--nofork", "--print-address=" + std::to_string(out[1])}, out[1]);
    // With this copy left open, fgets below would wait forever if the daemon died without printing
    // anything; closed, it sees the end of the pipe.
    close(out[1]);
    char address[512] = {};
    FILE* f = fdopen(out[0], "r");
    if (f && fgets(address, sizeof address, f)) address_ = std::string(address, std::strcspn(address, "\n"));
    if (f) fclose(f);
    if (address_.empty()) return;
    // Set before the portal is forked, so that the portal, the gdbus calls and the module loaded
    // into this process find the private bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    const std::string ready = dir_.file("ready");
    portal_ = spawn({"/usr/bin/python3", TVX_SOURCE_DIR "/tests/portal/stand_in_portal.py", ready}, -1);
    // Waits at most 400 times 10 ms, about four seconds, for the ready file whose path the portal
    // got as its argument.
    for (int i = 0; i < 400 && !std::filesystem::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    up_ = std::filesystem::exists(ready);
  }
  ~PrivateDesktop() {
    // The portal is stopped before the bus it is connected to, and waitpid reaps each one. The
    // test for a positive pid matters: kill with -1 would signal every process this user may
    // signal.
    for (pid_t p : {portal_, bus_})
      if (p > 0) {
        kill(p, SIGTERM);
        waitpid(p, nullptr, 0);
      }
  }
  bool up() const { return up_; }
  // What the stand-in answers and what it recorded, through its own interface.
  std::string control(const std::string& method, const std::string& args = "") const {
    // The text goes through a shell, so args must already be written as command-line words. What
    // comes back is gdbus's printed output, which callers search for substrings.
    const std::string command = "gdbus call --session --dest org.freedesktop.portal.Desktop --object-path "
                                "/org/tvxdlg32/stand_in --method org.tvxdlg32.StandInPortal." + method + " " + args;
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[4096];
      for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      pclose(p);
    }
    return out;
  }

 private:
  // Gives the child's pid, or -1 when fork fails. A keep_fd of -1 keeps nothing open beyond the
  // three standard streams.
  static pid_t spawn(std::vector<std::string> argv, int keep_fd) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> args;
      for (std::string& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != keep_fd) close(fd);
      execvp(args[0], args.data());
      // _exit skips the exit handlers and the buffered output that the child copied from the test
      // process.
      _exit(127);
    }
    return pid;
  }

  // Members are destroyed after the destructor's body, so the directory outlives both child
  // processes.
  testing::ScratchDir dir_;
  testing::scoped_env address_env_{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
  std::string address_;
  pid_t bus_ = -1, portal_ = -1;
  bool up_ = false;
};

// Gives null when the module cannot be loaded or lacks the entry point. The module is not closed
// here, since the session's code lives in it; the caller owns the session.
portal::Session* OpenModule() {
  void* module = dlopen(TVX_BINARY_DIR "/tvxdlg32/tvxdlg32-portal.so", RTLD_NOW | RTLD_LOCAL);
  if (!module) return nullptr;
  auto open = reinterpret_cast<portal::SessionOpen>(dlsym(module, portal::kModuleEntryPoint));
  return open ? open(portal::kModuleVersion) : nullptr;
}

// Serves the bus until the reply comes (or five seconds pass).
void ServeUntil(portal::Session& s, const bool& done) {
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       !done && std::chrono::steady_clock::now() < until;) {
    // Descriptor and events are asked for anew each round, as they may change while the session
    // works. The 50 ms limit lets the loop look at done and the deadline even when the bus is
    // silent. The reply callback sets done from within process().
    pollfd fd{s.fd(), s.events(), 0};
    poll(&fd, 1, 50);
    s.process();
  }
}

TEST(PortalModule, TheFileChooserCallCarriesTheFiltersAndTheAppearanceIsRead) {
  if (!std::filesystem::exists(TVX_BINARY_DIR "/tvxdlg32/tvxdlg32-portal.so")) GTEST_SKIP() << "built without sd-bus";
  PrivateDesktop desktop;
  ASSERT_TRUE(desktop.up()) << "no private bus with the stand-in portal";
  std::unique_ptr<portal::Session> session(OpenModule());
  ASSERT_NE(session, nullptr);
  EXPECT_TRUE(session->offers_file_chooser());

  desktop.control("SetAnswer", "uri file:///srv/plant/a.ics");
  // current_filter counts from zero, so 1 picks "All (*.*)", and the recorded call must repeat
  // that whole filter, name and patterns, as its current one.
  DesktopFileRequest request{.save = false,
                             .title = "Open",
                             .accept_label = "_Open",
                             .filters = {{"Report Files (*.ics)", {"*.ics"}}, {"All (*.*)", {"*.ics", "*.tra"}}},
                             .current_filter = 1,
                             .folder = "/srv/plant"};
  bool done = false;
  FileChooserReply reply;
  // A true result means only that the call went out; the reply arrives later, through the
  // callback, while ServeUntil serves the bus.
  ASSERT_TRUE(session->choose_file(portal::CallFor(request, "x11:2a"), [&](FileChooserReply r) {
    reply = std::move(r);
    done = true;
  }));
  ServeUntil(*session, done);
  ASSERT_TRUE(done) << "no Response came";
  EXPECT_EQ(reply.status, FileChooserReply::Status::chosen);
  EXPECT_EQ(reply.uris, std::vector<std::string>{"file:///srv/plant/a.ics"});
  const std::string calls = desktop.control("Calls");
  EXPECT_NE(calls.find(R"x("filters": [["Report Files (*.ics)", [[0, "*.ics"]]], ["All (*.*)", [[0, "*.ics"], [0, "*.tra"]]]])x"),
            std::string::npos)
      << calls;
  EXPECT_NE(calls.find(R"x("current_filter": ["All (*.*)", [[0, "*.ics"], [0, "*.tra"]]])x"), std::string::npos)
      << calls;
  EXPECT_NE(calls.find(R"x("parent_window": "x11:2a")x"), std::string::npos) << calls;

  desktop.control("SetAppearance", "1 1");
  std::optional<portal::AppearanceReply> appearance;
  // Kept apart from appearance, because an empty optional could mean either no answer yet or an
  // answer without values.
  bool read = false;
  ASSERT_TRUE(session->read_appearance([&](std::optional<portal::AppearanceReply> a) {
    appearance = std::move(a);
    read = true;
  }));
  ServeUntil(*session, read);
  ASSERT_TRUE(appearance);
  EXPECT_EQ(appearance->color_scheme, 1u);
  EXPECT_EQ(appearance->contrast, 1u);
}

}  // namespace
}  // namespace tvx
