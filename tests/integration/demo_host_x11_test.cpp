// The demo host as a person uses it on a real server (bare and under a window manager): the
// error list it opens stands beside its window, not over it, and on the screen; running
// show_errors again while the list is open opens no second list.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "integration/x11_fixture.h"
#include "sample_calls.h"

// Last: Xlib's macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tvx {
namespace {

using namespace std::chrono_literals;
using testing::Geometry;
using testing::server;
using testing::XPerson;
using testing::XWindowId;

// The demo host, started on the test's server with the built library; ended with the test.
class DemoProcess {
 public:
  DemoProcess() {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("TVX_LIBRARY", TVX_BINARY_DIR "/libtvxdlg32.so.1", 1);
      unsetenv("TVX_PRESENTER");
      execl(TVX_BINARY_DIR "/demo-host", "demo-host", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~DemoProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  DemoProcess(const DemoProcess&) = delete;
  DemoProcess& operator=(const DemoProcess&) = delete;
  bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

// The viewable windows with this title, at most three levels below the root (a manager's frames).
void FindTitled(Display* d, Window parent, const char* title, int depth, std::vector<Window>& found) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, parent, &root, &up, &children, &n)) return;
  for (unsigned i = 0; i < n; ++i) {
    char* name = nullptr;
    XWindowAttributes a{};
    if (XFetchName(d, children[i], &name) && name && !std::strcmp(name, title) &&
        XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
      found.push_back(children[i]);
    if (name) XFree(name);
    if (depth > 1) FindTitled(d, children[i], title, depth - 1, found);
  }
  if (children) XFree(children);
}

std::vector<Window> Titled(Display* d, const char* title) {
  XSync(d, False);
  std::vector<Window> found;
  FindTitled(d, DefaultRootWindow(d), title, 3, found);
  return found;
}

Window WaitForTitled(Display* d, const char* title) {
  for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(20ms))
    if (std::vector<Window> w = Titled(d, title); !w.empty()) return w.front();
  return 0;
}

// The window's box on the screen with its manager's frame (_NET_FRAME_EXTENTS) around it.
Geometry Outer(XPerson& p, XWindowId w) {
  Geometry g = p.geometry(w);
  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(p.display(), w, XInternAtom(p.display(), "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
      data && n == 4) {
    const long* e = reinterpret_cast<const long*>(data);
    g = {g.x - static_cast<int>(e[0]), g.y - static_cast<int>(e[2]), g.width + static_cast<int>(e[0] + e[1]),
         g.height + static_cast<int>(e[2] + e[3])};
  }
  if (data) XFree(data);
  return g;
}

bool Overlap(const Geometry& a, const Geometry& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where the show_errors row is in the demo's list: its rows are the exports the library has.
int ShowErrorsRow() {
  void* library = dlopen(TVX_BINARY_DIR "/libtvxdlg32.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!library) return -1;
  int row = 0, found = -1;
  for (const demo::SampleRow& r : demo::SampleRows()) {
    if (!std::strcmp(r.name, "tvx_dlgs_show_errors")) found = row;
    if (found < 0 && dlsym(library, r.name)) ++row;
  }
  dlclose(library);
  return found;
}

TEST(DemoHost, TheErrorListStandsBesideTheWindowAndASecondIsNotOpened) {
  if (!server().running()) {
    if (std::getenv("CI")) FAIL() << testing::server_problem();
    GTEST_SKIP() << testing::server_problem();
  }
  const int row = ShowErrorsRow();
  ASSERT_GE(row, 0);
  XPerson person(server().display());
  ASSERT_TRUE(person.connected());
  Display* d = person.display();
  DemoProcess demo;
  const Window host = WaitForTitled(d, "tvxdlg32 demo host");
  ASSERT_NE(host, 0u) << "the demo host did not show its window";
  ASSERT_TRUE(person.wait_for_keyboard(host));

  auto run_show_errors = [&] {
    person.focus(host);
    person.press(XK_Home);
    for (int i = 0; i < row; ++i) person.press(XK_Down);
    person.press(XK_Return);
  };
  run_show_errors();
  const Window list = WaitForTitled(d, "Capital Cost Errors");
  ASSERT_NE(list, 0u) << "the error list did not show";
  // The demo moves the list once it shows: the test waits for it to stand clear of the window.
  const Geometry screen{0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  Geometry host_box, list_box;
  for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(50ms)) {
    host_box = Outer(person, host), list_box = Outer(person, list);
    if (!Overlap(host_box, list_box)) break;
  }
  EXPECT_FALSE(Overlap(host_box, list_box)) << "the list at " << list_box.x << "," << list_box.y << " "
                                            << list_box.width << "x" << list_box.height << " covers the window at "
                                            << host_box.x << "," << host_box.y << " " << host_box.width << "x"
                                            << host_box.height;
  EXPECT_GE(list_box.x, 0);
  EXPECT_GE(list_box.y, 0);
  EXPECT_LE(list_box.x + list_box.width, screen.width);
  EXPECT_LE(list_box.y + list_box.height, screen.height);

  // Again while it is open: the library answers 0 and no second list comes up; the demo goes on.
  run_show_errors();
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(Titled(d, "Capital Cost Errors").size(), 1u);
  EXPECT_TRUE(demo.running());
}

}  // namespace
}  // namespace tvx
