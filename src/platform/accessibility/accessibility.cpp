#include "platform/accessibility/accessibility.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/accessibility/accessibility_bridge.h"
#include "platform/accessibility/accessible_operations.h"
#include "platform/accessibility/accessible_tree.h"
#include "platform/user/window_changes.h"
#include "platform/user/window_system.h"

namespace tvx::accessibility {
namespace {

// The library's side of the bridge: the tree and the operations, nothing kept.
class LibraryModel final : public Model {
 public:
  // glibc's short name of the running program, so the bus shows the host's name rather than the
  // library's.
  std::string application_name() override { return program_invocation_short_name; }
  std::vector<NodeId> top_levels() override { return TopLevelNodes(); }
  bool exists(NodeId node) override { return NodeExists(node); }
  std::vector<NodeId> children(NodeId node) override { return ChildrenOf(node); }
  std::optional<NodeId> parent(NodeId node) override { return ParentOf(node); }
  int child_count(NodeId node) override { return ChildCount(node); }
  std::optional<NodeId> child_at(NodeId node, int index) override { return ChildAt(node, index); }
  int index_in_parent(NodeId node) override { return IndexInParent(node); }
  NodeInfo describe(NodeId node) override { return Describe(node); }
  RECT extents(NodeId node) override { return ExtentsOf(node); }
  unsigned interfaces(NodeId node) override { return InterfacesOf(node); }
  std::optional<NodeId> labelled_by(NodeId node) override {
    // Only windows take part in label pairs; an item or a combo box's list answers none.
    HWND label = node.is_window() ? LabelOf(node.hwnd) : nullptr;
    return label ? std::optional<NodeId>(NodeId{label}) : std::nullopt;
  }
  std::optional<NodeId> label_for(NodeId node) override {
    HWND control = node.is_window() ? LabelledBy(node.hwnd) : nullptr;
    return control ? std::optional<NodeId>(NodeId{control}) : std::nullopt;
  }
  std::vector<std::string> actions(NodeId node) override { return ActionsOf(node); }
  bool do_action(NodeId node, int index) override { return DoAction(node, index); }
  bool set_text(NodeId node, const std::string& utf8) override { return SetText(node, utf8); }
  bool insert_text(NodeId node, const std::string& utf8, int position) override {
    return InsertText(node, utf8, position);
  }
  bool delete_text(NodeId node, int start, int end) override { return DeleteText(node, start, end); }
  int caret(NodeId node) override { return CaretOf(node); }
  bool set_caret(NodeId node, int offset) override { return SetCaret(node, offset); }
  std::vector<int> selected_children(NodeId node) override { return SelectedChildren(node); }
  bool select_child(NodeId node, int index) override { return SelectChild(node, index); }
  bool deselect_child(NodeId node, int index) override { return DeselectChild(node, index); }
  bool clear_selection(NodeId node) override { return ClearSelection(node); }
  bool grab_focus(NodeId node) override { return GrabFocus(node); }
};

struct Loader {
  bool decided = false;
  // Lives in the static Loader because the bridge is given its address.
  LibraryModel model;
  Bridge* bridge = nullptr;  // the module's; kept for the life of the process (GLib types stay)
  std::vector<HWND> changed;
};

Loader& state() {
  static Loader s;
  return s;
}

// Windows reported as A, A, B, A are kept as A, B, A: only the last entry is compared.
void on_window_changed(HWND hwnd) {
  std::vector<HWND>& changed = state().changed;
  // Consecutive repeats (a control repainting as it is typed in) are kept once.
  if (changed.empty() || changed.back() != hwnd) changed.push_back(hwnd);
}

// A variable that is set but empty counts as not set.
bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The module beside the library: <dir of the library>/tvxdlg32/tvxdlg32-atk-bridge.so.
std::string module_path() {
  Dl_info info{};
  // The address of a function in this library makes dladdr name the library's own file, not the
  // host program, so "/a/b/lib.so" leads to "/a/b/tvxdlg32/". A name without a slash falls back to
  // the current directory.
  if (!dladdr(reinterpret_cast<void*>(&StartIfWanted), &info) || !info.dli_fname) return {};
  std::string self = info.dli_fname;
  size_t slash = self.rfind('/');
  std::string dir = slash == std::string::npos ? "." : self.substr(0, slash);
  return dir + "/tvxdlg32/tvxdlg32-atk-bridge.so";
}

Bridge* open_bridge(Model* model) {
  std::string path = module_path();
  if (path.empty()) return nullptr;
  // RTLD_NOW makes a module with unresolved functions fail here, where it just means no bridge,
  // instead of at a later call.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return nullptr;
  auto open = reinterpret_cast<BridgeOpen>(dlsym(module, kBridgeEntryPoint));
  // The module stays loaded either way: it may have registered GLib types.
  return open ? open(model, kBridgeVersion) : nullptr;
}

}  // namespace

bool StartIfWanted(const std::function<bool()>& bus_on_display, const std::function<bool()>& tool_on_session_bus) {
  Loader& s = state();
  if (s.decided) return s.bridge != nullptr;
  s.decided = true;
  if (const char* no = std::getenv("NO_AT_BRIDGE"); no && std::strcmp(no, "1") == 0) return false;
  // Where neither the environment nor the display announces the bus (a Wayland session, whose
  // X server the dialogs may run on, has no root window property), the session bus is asked
  // whether a tool is on, as toolkits ask, before anything of the bridge is loaded.
  if (!env_set("AT_SPI_BUS_ADDRESS") && !(bus_on_display && bus_on_display()) &&
      !(tool_on_session_bus && tool_on_session_bus()))
    return false;
  s.bridge = open_bridge(&s.model);
  if (!s.bridge) return false;
  SetWindowChangeListener(&on_window_changed);
  return true;
}

bool Running() { return state().bridge != nullptr; }

void PreparePoll(std::vector<pollfd>& fds, int* timeout_ms) {
  Loader& s = state();
  if (!s.bridge) return;
  std::vector<HWND> changed;
  // Takes the batch out first, so a change noted while refresh runs goes into the next batch
  // instead of altering the vector being read.
  changed.swap(s.changed);
  s.bridge->refresh(changed, GetFocus(), GetActiveWindow());
  s.bridge->prepare(fds, timeout_ms);
}

bool DispatchPoll(const std::vector<pollfd>& fds) {
  Loader& s = state();
  if (!s.bridge) return false;
  return s.bridge->dispatch(fds);
}

void NoteModal(HWND hwnd, bool modal) {
  // Recorded even with no bridge, so the mark is already there if one starts during the modal
  // loop.
  SetModal(hwnd, modal);
  if (Running()) on_window_changed(hwnd);
}

}  // namespace tvx::accessibility
