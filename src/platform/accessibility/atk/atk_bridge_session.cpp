// The module's Bridge: the application's root object and ATK's toolkit hooks, the cache of node
// objects, the events made by comparing what the model says now with what was reported, and the
// GLib main context (where the at-spi2 ATK bridge serves the bus) run inside the library's poll.
#define ATK_DISABLE_DEPRECATION_WARNINGS
#include <algorithm>
#include <map>
#include <set>

#include "platform/accessibility/atk/atk_node_object.h"

#include <atk-bridge.h>

namespace tvx::accessibility::atk {
namespace {

// Orders by window first and then by item. A window's own key has a negative item, so it comes
// right before its entries, and refresh can walk a window and its entries as one run.
struct NodeKey {
  HWND hwnd;
  int item;
  bool operator<(const NodeKey& o) const { return hwnd != o.hwnd ? hwnd < o.hwnd : item < o.item; }
};

// Ties the model to ATK. Objects are made when first asked for and cached by node; refresh
// compares them with the model and emits signals; prepare and dispatch wrap one poll of the GLib
// context. The presenter has to pass the same descriptor list to dispatch that prepare extended,
// with its order unchanged.
class Session final : public Bridge, public ObjectSource {
 public:
  explicit Session(Model& model) : model_(model) {}

  bool open();

  Model& model() override { return model_; }
  AtkObject* root() override { return root_; }
  AtkObject* object_of(NodeId node) override;

  void refresh(const std::vector<HWND>& changed, HWND focus, HWND active) override;
  void prepare(std::vector<pollfd>& fds, int* timeout_ms) override;
  bool dispatch(const std::vector<pollfd>& fds) override;

 private:
  // Looks up without creating, so a null answer means that no object was ever made for the node or
  // that it has been dropped.
  AtkObject* cached(NodeId node) const {
    auto it = objects_.find(NodeKey{node.hwnd, node.item});
    return it == objects_.end() ? nullptr : it->second;
  }
  void report(AtkObject* object);
  void report_children(AtkObject* parent, std::vector<NodeId> now, std::vector<NodeId>* before);
  void drop_gone();
  void finish_cycle();

  Model& model_;
  AtkObject* root_ = nullptr;
  std::map<NodeKey, AtkObject*> objects_;  // one reference each
  // The top-level nodes as last reported, kept so that refresh can tell which have come and gone.
  std::vector<NodeId> top_levels_;
  HWND focus_ = nullptr;
  HWND active_ = nullptr;
  GMainContext* context_ = nullptr;
  // Filled in the order GLib gave, which dispatch relies on to match each result to its entry.
  std::vector<GPollFD> glib_fds_;
  size_t first_fd_ = 0;  // where the context's descriptors start in the presenter's list
  gint max_priority_ = 0;
  // True while this thread holds the context between prepare and the end of the cycle. Each
  // acquire needs one release, and this flag tells whether one is still owed.
  bool prepared_ = false;
};

// ATK's hooks are plain functions without a data argument, so they reach the session through this
// pointer.
Session* g_session = nullptr;

AtkObject* util_get_root() { return g_session ? g_session->root() : nullptr; }
const gchar* util_toolkit_name() { return "tvxdlg32"; }
const gchar* util_toolkit_version() { return "1.0"; }

bool Session::open() {
  // Another toolkit's bridge in the process (a GTK host) owns ATK's root: that one stays.
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  if (util->get_root) return false;
  // The hooks and the root have to be in place before atk_bridge_adaptor_init, which asks ATK for
  // the root object.
  util->get_root = util_get_root;
  util->get_toolkit_name = util_toolkit_name;
  util->get_toolkit_version = util_toolkit_version;
  SetObjectSource(this);
  root_ = NewNodeObject(NodeId{}, true);
  // Windows that are open already form the starting point, so the first refresh reports only what
  // changed since.
  top_levels_ = model_.top_levels();
  context_ = g_main_context_default();
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
    // Takes the hook back, so that a later attempt does not find the root occupied.
    util->get_root = nullptr;
    return false;
  }
  return true;
}

// The cache keeps the reference, and the caller gets a borrowed pointer that lasts until drop_gone
// finds the node gone. Null means that the node does not exist.
AtkObject* Session::object_of(NodeId node) {
  if (AtkObject* o = cached(node)) return o;
  if (!model_.exists(node)) return nullptr;
  AtkObject* o = NewNodeObject(node, false);
  objects_.emplace(NodeKey{node.hwnd, node.item}, o);
  return o;
}

// The differences between what the object last reported and what its node says now.
void Session::report(AtkObject* object) {
  NodeRecord* r = RecordOf(object);
  if (!model_.exists(r->node)) return;  // made defunct by the next sweep
  NodeInfo now = model_.describe(r->node);
  const NodeInfo& before = r->reported;
  if (now.name != before.name) g_object_notify(G_OBJECT(object), "accessible-name");
  // The bits that differ: 0110 before and 0011 now give 0101, so the lowest state was gained and
  // the third was lost.
  std::uint32_t flipped = now.states ^ before.states;
  // Focus goes last, after the states it may depend on (a list item selected, then focused).
  for (std::uint32_t bit = 1; bit; bit <<= 1) {
    // One of the model's bits can stand for several ATK states, and each of those is announced.
    if (!(flipped & bit) || bit == kFocused) continue;
    for (AtkStateType s : AtkStatesOf(bit)) atk_object_notify_state_change(object, s, (now.states & bit) != 0);
  }
  if (now.text != before.text && ATK_IS_TEXT(object)) {
    // What changed: the part between the common beginning and the common end (in characters).
    const std::string& a = before.text;
    const std::string& b = now.text;
    glong la = g_utf8_strlen(a.c_str(), -1), lb = g_utf8_strlen(b.c_str(), -1);
    // "hello" to "help" shares the prefix "hel" and no suffix, so "lo" is removed at 3 and "p" is
    // inserted at 3.
    glong prefix = 0;
    while (prefix < la && prefix < lb &&
           g_utf8_get_char(g_utf8_offset_to_pointer(a.c_str(), prefix)) ==
               g_utf8_get_char(g_utf8_offset_to_pointer(b.c_str(), prefix)))
      ++prefix;
    glong suffix = 0;
    // The suffix may not reach into the prefix. From "aa" to "aaa" the prefix is 2, which leaves
    // no suffix, and one "a" is inserted at 2; without the bound the same characters would count
    // twice and the added length would come out negative.
    while (suffix < la - prefix && suffix < lb - prefix &&
           g_utf8_get_char(g_utf8_offset_to_pointer(a.c_str(), la - 1 - suffix)) ==
               g_utf8_get_char(g_utf8_offset_to_pointer(b.c_str(), lb - 1 - suffix)))
      ++suffix;
    // Removal is told before insertion, both at the same offset, so a listener that applies them
    // in turn ends up with the new text.
    if (glong removed = la - prefix - suffix; removed > 0) {
      gchar* gone = g_utf8_substring(a.c_str(), prefix, prefix + removed);
      g_signal_emit_by_name(object, "text-remove", static_cast<gint>(prefix), static_cast<gint>(removed), gone);
      g_free(gone);
    }
    if (glong added = lb - prefix - suffix; added > 0) {
      gchar* come = g_utf8_substring(b.c_str(), prefix, prefix + added);
      g_signal_emit_by_name(object, "text-insert", static_cast<gint>(prefix), static_cast<gint>(added), come);
      g_free(come);
    }
  }
  const bool focused_now = (now.states & kFocused) != 0;
  if (flipped & kFocused) {
    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused_now);
    if (focused_now) atk_focus_tracker_notify(object);
  }
  // Comes after the signals, because before, a and b refer into the old and new records, and the
  // move would pull the text from under them.
  r->reported = std::move(now);
  // Children are compared only once they are known to the record; until then there is no earlier
  // list to compare with.
  if (r->children_known) {
    std::vector<NodeId> before_children = r->children;
    report_children(object, model_.children(r->node), &before_children);
    r->children = model_.children(r->node);
  }
}

void Session::report_children(AtkObject* parent, std::vector<NodeId> now, std::vector<NodeId>* before) {
  // From {A, B, C} to {A, C, D}, B is removed with its old index 1 and D is added with its new
  // index 2. Children that only changed places cause no signal.
  if (now == *before) return;
  bool selection_changed = false;
  for (size_t i = 0; i < before->size(); ++i) {
    NodeId gone = (*before)[i];
    if (std::find(now.begin(), now.end(), gone) != now.end()) continue;
    // A child no tool has seen needs no word.
    if (AtkObject* o = cached(gone)) g_signal_emit_by_name(parent, "children-changed::remove", static_cast<guint>(i), o);
  }
  for (size_t i = 0; i < now.size(); ++i) {
    if (std::find(before->begin(), before->end(), now[i]) != before->end()) continue;
    if (AtkObject* o = object_of(now[i])) g_signal_emit_by_name(parent, "children-changed::add", static_cast<guint>(i), o);
    selection_changed = true;
  }
  if (selection_changed && ATK_IS_SELECTION(parent)) g_signal_emit_by_name(parent, "selection-changed");
}

// Objects whose nodes are gone are defunct and let go.
void Session::drop_gone() {
  for (auto it = objects_.begin(); it != objects_.end();) {
    NodeRecord* r = RecordOf(it->second);
    if (model_.exists(r->node)) {
      ++it;
      continue;
    }
    // The object is announced as defunct before the cache gives up its reference, since a tool may
    // still hold one of its own.
    atk_object_notify_state_change(it->second, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(it->second);
    it = objects_.erase(it);
  }
}

void Session::refresh(const std::vector<HWND>& changed, HWND focus, HWND active) {
  std::vector<NodeId> tops = model_.top_levels();
  const bool tops_changed = tops != top_levels_;
  if (tops_changed) {
    std::vector<NodeId> before = top_levels_;
    // Updated before the signals go out, so that the session already holds the new list while
    // listeners run.
    top_levels_ = tops;
    report_children(root_, tops, &before);
  }
  // Comes after the removals above are reported, as those look up the closed windows' objects in
  // the cache.
  if (tops_changed || !changed.empty()) drop_gone();

  std::set<HWND> due(changed.begin(), changed.end());
  // Both the window that lost the focus and the one that gained it are looked at, even if neither
  // is in the changed list.
  if (focus != focus_) due.insert(focus_), due.insert(focus);
  if (active != active_) due.insert(active_), due.insert(active);
  due.erase(nullptr);
  // The window's object and its items' objects.
  std::vector<AtkObject*> to_report;
  // The search starts below the negative item of the window's own key, so the window's object
  // comes before its entries. The objects are gathered first because reporting can add new ones to
  // the cache.
  for (HWND h : due)
    for (auto it = objects_.lower_bound(NodeKey{h, -1000}); it != objects_.end() && it->first.hwnd == h; ++it)
      to_report.push_back(it->second);
  // Deactivation first, then the states, then activation, as a window manager orders them.
  if (active != active_) {
    // Only an object that already exists is told; a window that has closed was dropped above and
    // gets no signal.
    if (AtkObject* old = active_ ? cached(NodeId{active_}) : nullptr) g_signal_emit_by_name(old, "deactivate");
  }
  for (AtkObject* o : to_report) {
    bool selection_before = false, selection_after = false;
    NodeRecord* r = RecordOf(o);
    // The old bit has to be read before report, which overwrites the record it is read from.
    if (!r->node.is_window()) selection_before = (r->reported.states & kSelected) != 0;
    report(o);
    if (!r->node.is_window()) {
      selection_after = (r->reported.states & kSelected) != 0;
      // The list's own states do not show which entry is selected, so a flipped entry makes its
      // list announce the change.
      if (selection_before != selection_after)
        if (AtkObject* list = cached(NodeId{r->node.hwnd}); list && ATK_IS_SELECTION(list))
          g_signal_emit_by_name(list, "selection-changed");
    }
  }
  if (active != active_) {
    // Unlike deactivation, this creates the object if needed, so that a newly opened window is
    // announced.
    if (AtkObject* now = active ? object_of(NodeId{active}) : nullptr) g_signal_emit_by_name(now, "activate");
  }
  focus_ = focus;
  active_ = active;
}

void Session::finish_cycle() {
  if (!prepared_) return;
  // Nothing was polled successfully, so no descriptor may look ready. The check only completes
  // GLib's cycle before the context is released.
  for (GPollFD& f : glib_fds_) f.revents = 0;
  g_main_context_check(context_, max_priority_, glib_fds_.data(), static_cast<gint>(glib_fds_.size()));
  g_main_context_release(context_);
  prepared_ = false;
}

void Session::prepare(std::vector<pollfd>& fds, int* timeout_ms) {
  finish_cycle();  // a poll that failed left the last cycle open
  // On this path prepared_ stays false, so dispatch does nothing and releases nothing.
  if (!g_main_context_acquire(context_)) return;  // another thread runs it
  g_main_context_prepare(context_, &max_priority_);
  gint timeout = -1;
  glib_fds_.resize(8);
  for (;;) {
    gint n = g_main_context_query(context_, max_priority_, &timeout, glib_fds_.data(),
                                  static_cast<gint>(glib_fds_.size()));
    // The query answers how many descriptors there are, even when they do not fit. If 11 are
    // needed and there is room for 8, the array grows to 11 and the query runs again.
    if (n <= static_cast<gint>(glib_fds_.size())) {
      glib_fds_.resize(static_cast<size_t>(n));
      break;
    }
    glib_fds_.resize(static_cast<size_t>(n));
  }
  first_fd_ = fds.size();
  for (const GPollFD& f : glib_fds_) fds.push_back(pollfd{f.fd, static_cast<short>(f.events), 0});
  // A negative time means waiting without limit, so the shorter real limit wins: -1 and 50 give
  // 50, while 20 and 50 give 20.
  if (timeout >= 0 && (*timeout_ms < 0 || timeout < *timeout_ms)) *timeout_ms = timeout;
  prepared_ = true;
}

bool Session::dispatch(const std::vector<pollfd>& fds) {
  if (!prepared_) return false;
  bool any = false;
  // The second bound guards against a list shorter than the one prepare left behind.
  for (size_t i = 0; i < glib_fds_.size() && first_fd_ + i < fds.size(); ++i) {
    glib_fds_[i].revents = static_cast<gushort>(fds[first_fd_ + i].revents);
    any = any || glib_fds_[i].revents != 0;
  }
  // Cleared before handlers run: if one of them polls again, its prepare starts a cycle of its own
  // and does not close and release this one.
  prepared_ = false;
  // Checked even when no descriptor is ready, since timers and idle sources can be due without
  // one.
  if (g_main_context_check(context_, max_priority_, glib_fds_.data(), static_cast<gint>(glib_fds_.size()))) {
    g_main_context_dispatch(context_);
    any = true;
  }
  g_main_context_release(context_);
  return any;
}

}  // namespace
}  // namespace tvx::accessibility::atk

extern "C" __attribute__((visibility("default"))) tvx::accessibility::Bridge* tvx_accessibility_bridge_open(
    tvx::accessibility::Model* model, int version) {
  using tvx::accessibility::atk::Session;
  using tvx::accessibility::atk::g_session;
  // One session at a time, as the ATK hooks can serve only one root, and only for a caller built
  // for the same bridge version.
  if (!model || version != tvx::accessibility::kBridgeVersion || g_session) return nullptr;
  auto* session = new Session(*model);
  // Set before open, because the root hook reads it while the ATK bridge starts up.
  g_session = session;
  if (!session->open()) {
    g_session = nullptr;
    delete session;
    return nullptr;
  }
  return session;
}
