/*
 * Answers ATK's calls on an accessible object by asking the model, which holds the live state of
 * the windows and items. An object carries a NodeRecord with its node id, and the callbacks test
 * that the node still exists, so a tool may hold an object longer than the window behind it.
 * Objects for other nodes come from the ObjectSource, which has to be set before an object is
 * created or queried. NewNodeObject chooses a GType by the interfaces the node has at that moment,
 * and the type's init functions put the callbacks into ATK's tables. The record also keeps strings
 * that ATK receives as bare pointers.
 */
#include "platform/accessibility/atk/atk_node_object.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace tvx::accessibility::atk {
namespace {

// The AtkObject has to stay the first member: GObject treats a pointer to the instance as a
// pointer to its parent type. The record is owned by the object, made in instance_init and deleted
// in finalize.
struct TvxNodeObject {
  AtkObject parent;
  NodeRecord* record;
};
struct TvxNodeObjectClass {
  AtkObjectClass parent_class;
};

// Borrowed, not owned. The model and the objects of other nodes are both reached through it
// without a null test, so it must stay valid as long as objects are in use.
ObjectSource* g_source = nullptr;
// AtkObject's class, saved by class_init so that finalize can chain up to it.
gpointer g_parent_class = nullptr;

Model& model() { return g_source->model(); }

// Takes an AtkObject as well as an interface pointer such as AtkText, since these all point to the
// same instance. The type is not checked.
NodeRecord* record(gpointer object) { return reinterpret_cast<TvxNodeObject*>(object)->record; }
NodeId node_of(gpointer object) { return record(object)->node; }
bool is_root(gpointer object) { return record(object)->is_root; }
// The root stands for the application and has no node to look up, so it counts as alive at all
// times.
bool alive(gpointer object) { return is_root(object) || model().exists(node_of(object)); }

// The children, remembered as reported so that their changes are told.
std::vector<NodeId> children_of(gpointer object) {
  if (is_root(object)) return model().top_levels();
  NodeRecord* r = record(object);
  // A node that is gone is remembered with no children, and that empty list counts as known.
  r->children = alive(object) ? model().children(r->node) : std::vector<NodeId>{};
  r->children_known = true;
  return r->children;
}

// Adds a reference for the ref_ callbacks, whose caller owns the result. get_parent returns the
// source's pointer without one, as ATK expects there.
AtkObject* ref_object(NodeId node) {
  AtkObject* o = g_source->object_of(node);
  return o ? ATK_OBJECT(g_object_ref(o)) : nullptr;
}

// --- AtkObject ---

const gchar* get_name(AtkObject* object) {
  // ATK gets a pointer into the record, so the string has to outlive the call; it holds until the
  // name is next fetched or the object is finalized. A node that is gone keeps its last known
  // name.
  NodeRecord* r = record(object);
  if (r->is_root) r->name = model().application_name();
  else if (alive(object)) r->name = model().describe(r->node).name;
  return r->name.c_str();
}

// Counting and taking one child stay linear in a long list's entries over a whole walk; the
// children are remembered (for their changes' events) when the count is asked.
gint get_n_children(AtkObject* object) {
  if (is_root(object)) return static_cast<gint>(model().top_levels().size());
  if (!alive(object)) return 0;
  NodeRecord* r = record(object);
  // Called for its side effect on the record. The full list is built only while it is not yet
  // known; the number returned comes from the model each time.
  if (!r->children_known) children_of(object);
  return model().child_count(r->node);
}

AtkObject* ref_child(AtkObject* object, gint index) {
  if (is_root(object)) {
    std::vector<NodeId> tops = model().top_levels();
    // The root checks the range itself, while for other nodes the model answers a missing child
    // with nullopt. Both end as nullptr.
    if (index < 0 || index >= static_cast<gint>(tops.size())) return nullptr;
    return ref_object(tops[static_cast<size_t>(index)]);
  }
  if (!alive(object)) return nullptr;
  std::optional<NodeId> child = model().child_at(node_of(object), index);
  return child ? ref_object(*child) : nullptr;
}

AtkObject* get_parent(AtkObject* object) {
  if (is_root(object)) return nullptr;
  std::optional<NodeId> parent = alive(object) ? model().parent(node_of(object)) : std::nullopt;
  // The root is the parent of top-level nodes, and also the fallback for a node that is gone.
  return parent ? g_source->object_of(*parent) : g_source->root();
}

gint get_index_in_parent(AtkObject* object) {
  if (is_root(object) || !alive(object)) return -1;
  return model().index_in_parent(node_of(object));
}

AtkRole get_role(AtkObject* object) {
  if (is_root(object)) return ATK_ROLE_APPLICATION;
  return alive(object) ? AtkRoleOf(model().describe(node_of(object)).role) : ATK_ROLE_UNKNOWN;
}

AtkStateSet* ref_state_set(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  if (is_root(object)) return set;
  if (!alive(object)) {
    // DEFUNCT is the one state reported for a node that is gone, telling the tool to drop the
    // object.
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  for (AtkStateType s : AtkStatesOf(model().describe(node_of(object)).states)) atk_state_set_add_state(set, s);
  return set;
}

AtkRelationSet* ref_relation_set(AtkObject* object) {
  AtkRelationSet* set = atk_relation_set_new();
  if (is_root(object) || !alive(object)) return set;
  NodeId me = node_of(object);
  // The two relations are asked for separately: a control points to its label, and a label points
  // back to its control. A relation is left out when the source gives no object for the other end.
  if (std::optional<NodeId> label = model().labelled_by(me))
    if (AtkObject* target = g_source->object_of(*label))
      atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABELLED_BY, target);
  if (std::optional<NodeId> control = model().label_for(me))
    if (AtkObject* target = g_source->object_of(*control))
      atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABEL_FOR, target);
  return set;
}

AtkAttributeSet* get_attributes(AtkObject* object) {
  // The toolkit, as other toolkits name themselves to the tools.
  auto* a = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
  // GLib allocates the attribute and both strings because the caller releases the list with
  // atk_attribute_set_free, which uses g_free on them.
  a->name = g_strdup("toolkit");
  a->value = g_strdup("tvxdlg32");
  return g_slist_append(nullptr, a);
}

// --- AtkComponent ---

void get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  RECT r{};
  if (!is_root(component) && alive(component)) r = model().extents(node_of(component));
  if (coords == ATK_XY_WINDOW && !is_root(component)) {
    // Relative to the top-level window that holds the node.
    NodeId top = node_of(component);
    while (std::optional<NodeId> p = model().parent(top)) top = *p;
    // Both corners are shifted by the window's origin, so the size is unchanged. A node at (130,
    // 90)-(230, 110) in a window whose corner is (100, 50) becomes (30, 40)-(130, 60), still 100
    // by 20. A top-level node gets (0, 0) as its own corner.
    RECT t = model().extents(top);
    r = RECT{r.left - t.left, r.top - t.top, r.right - t.left, r.bottom - t.top};
  }
  // The caller may pass null for values it does not want.
  if (x) *x = r.left;
  if (y) *y = r.top;
  if (width) *width = r.width();
  if (height) *height = r.height();
}

gboolean grab_focus(AtkComponent* component) {
  return !is_root(component) && alive(component) && model().grab_focus(node_of(component));
}

void component_init(gpointer g_iface, gpointer) {
  auto* iface = static_cast<AtkComponentIface*>(g_iface);
  iface->get_extents = get_extents;
  iface->grab_focus = grab_focus;
}

// --- AtkAction ---

gint get_n_actions(AtkAction* action) {
  // The root needs no test in this or the later interfaces: NewNodeObject gives it a mask of 0, so
  // its type implements AtkComponent alone.
  return alive(action) ? static_cast<gint>(model().actions(node_of(action)).size()) : 0;
}

const gchar* action_name(AtkAction* action, gint index) {
  NodeRecord* r = record(action);
  // The list is stored in the record so that the returned pointer survives the return. The next
  // query for an action name replaces it.
  r->action_names = alive(action) ? model().actions(r->node) : std::vector<std::string>{};
  if (index < 0 || index >= static_cast<gint>(r->action_names.size())) return nullptr;
  return r->action_names[static_cast<size_t>(index)].c_str();
}

gboolean do_action(AtkAction* action, gint index) {
  return alive(action) && model().do_action(node_of(action), index);
}

void action_init(gpointer g_iface, gpointer) {
  auto* iface = static_cast<AtkActionIface*>(g_iface);
  iface->get_n_actions = get_n_actions;
  iface->get_name = action_name;
  iface->get_localized_name = action_name;
  iface->do_action = do_action;
}

// --- AtkText ---

std::string text_of(gpointer object) { return alive(object) ? model().describe(node_of(object)).text : std::string(); }

// Counts characters, not bytes, as ATK's offsets do: "né" is 3 bytes in UTF-8 but counts as 2.
gint char_count(const std::string& text) { return static_cast<gint>(g_utf8_strlen(text.c_str(), -1)); }

// Characters [start, end) of the text, clamped; end -1 for its end.
gchar* substring(const std::string& text, gint start, gint end) {
  gint n = char_count(text);
  // The end is settled first so that the start can be clamped against it, which keeps start <= end
  // for g_utf8_substring. With "hello", (3, -1) becomes (3, 5) and gives "lo", (9, 20) becomes (5,
  // 5) and (4, 2) becomes (2, 2), both empty. The caller frees the new string.
  if (end < 0 || end > n) end = n;
  start = std::clamp(start, 0, end);
  return g_utf8_substring(text.c_str(), start, end);
}

gchar* get_text(AtkText* t, gint start, gint end) { return substring(text_of(t), start, end); }
gint get_character_count(AtkText* t) { return char_count(text_of(t)); }
gint get_caret_offset(AtkText* t) { return alive(t) ? model().caret(node_of(t)) : -1; }
gboolean set_caret_offset(AtkText* t, gint offset) { return alive(t) && model().set_caret(node_of(t), offset); }

gunichar get_character_at_offset(AtkText* t, gint offset) {
  std::string text = text_of(t);
  // Tested before the pointer walk, which would run past the end otherwise. The place after the
  // last character is a valid caret offset but has no character, so "ab" at 2 gives 0.
  if (offset < 0 || offset >= char_count(text)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

std::optional<TextBoundary> boundary_of(AtkTextBoundary b) {
  switch (b) {
    case ATK_TEXT_BOUNDARY_CHAR: return TextBoundary::character;
    case ATK_TEXT_BOUNDARY_WORD_START: return TextBoundary::word_start;
    case ATK_TEXT_BOUNDARY_WORD_END: return TextBoundary::word_end;
    case ATK_TEXT_BOUNDARY_SENTENCE_START: return TextBoundary::sentence_start;
    case ATK_TEXT_BOUNDARY_SENTENCE_END: return TextBoundary::sentence_end;
    case ATK_TEXT_BOUNDARY_LINE_START: return TextBoundary::line_start;
    case ATK_TEXT_BOUNDARY_LINE_END: return TextBoundary::line_end;
  }
  // A value outside the list yields nullopt, which segment answers without asking the model.
  return std::nullopt;
}

// Shared by the calls that return a piece of text around an offset. The model finds the span in
// characters and substring cuts it out. Without a known boundary or a live node the span keeps its
// initial value.
gchar* segment(AtkText* t, gint offset, std::optional<TextBoundary> boundary, TextSide side, gint* start, gint* end) {
  TextSpan span{};
  std::string text = text_of(t);
  if (boundary && alive(t)) span = model().text_segment(node_of(t), offset, *boundary, side);
  if (start) *start = span.start;
  if (end) *end = span.end;
  return substring(text, span.start, span.end);
}

// This and the next two differ only in the side they pass: the piece that holds the offset, the
// one before it or the one after it.
gchar* get_text_at_offset(AtkText* t, gint offset, AtkTextBoundary b, gint* start, gint* end) {
  return segment(t, offset, boundary_of(b), TextSide::at, start, end);
}
gchar* get_text_before_offset(AtkText* t, gint offset, AtkTextBoundary b, gint* start, gint* end) {
  return segment(t, offset, boundary_of(b), TextSide::before, start, end);
}
gchar* get_text_after_offset(AtkText* t, gint offset, AtkTextBoundary b, gint* start, gint* end) {
  return segment(t, offset, boundary_of(b), TextSide::after, start, end);
}

// A granularity is the segment that begins where its piece begins; a paragraph is a line here.
gchar* get_string_at_offset(AtkText* t, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  std::optional<TextBoundary> b;
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR: b = TextBoundary::character; break;
    case ATK_TEXT_GRANULARITY_WORD: b = TextBoundary::word_start; break;
    case ATK_TEXT_GRANULARITY_SENTENCE: b = TextBoundary::sentence_start; break;
    case ATK_TEXT_GRANULARITY_LINE: case ATK_TEXT_GRANULARITY_PARAGRAPH: b = TextBoundary::line_start; break;
  }
  return segment(t, offset, b, TextSide::at, start, end);
}

void text_init(gpointer g_iface, gpointer) {
  auto* iface = static_cast<AtkTextIface*>(g_iface);
  iface->get_text = get_text;
  iface->get_character_count = get_character_count;
  iface->get_caret_offset = get_caret_offset;
  iface->set_caret_offset = set_caret_offset;
  iface->get_character_at_offset = get_character_at_offset;
  iface->get_string_at_offset = get_string_at_offset;
  iface->get_text_at_offset = get_text_at_offset;
  iface->get_text_before_offset = get_text_before_offset;
  iface->get_text_after_offset = get_text_after_offset;
}

// --- AtkEditableText ---

void set_text_contents(AtkEditableText* t, const gchar* text) {
  // Null is ignored rather than taken as an empty text, so it does not clear the field.
  if (alive(t) && text) model().set_text(node_of(t), text);
}

void insert_text(AtkEditableText* t, const gchar* text, gint length, gint* position) {
  if (!alive(t) || !text || !position) return;
  // The length is in bytes, and a negative one means up to the terminator. strnlen also stops at
  // the terminator, so "abc" with a length of 10 is read as 3 bytes.
  std::string s = length < 0 ? std::string(text) : std::string(text, strnlen(text, static_cast<size_t>(length)));
  // The position moves only when the model accepts the text, and by characters: inserting "né" at
  // 4 leaves it at 6, not 7.
  if (model().insert_text(node_of(t), s, *position)) *position += char_count(s);
}

void delete_text(AtkEditableText* t, gint start, gint end) {
  if (alive(t)) model().delete_text(node_of(t), start, end);
}

void editable_init(gpointer g_iface, gpointer) {
  auto* iface = static_cast<AtkEditableTextIface*>(g_iface);
  iface->set_text_contents = set_text_contents;
  iface->insert_text = insert_text;
  iface->delete_text = delete_text;
}

// --- AtkSelection ---

std::vector<int> selected(gpointer s) { return alive(s) ? model().selected_children(node_of(s)) : std::vector<int>{}; }

gboolean add_selection(AtkSelection* s, gint i) { return alive(s) && model().select_child(node_of(s), i); }
gboolean clear_selection(AtkSelection* s) { return alive(s) && model().clear_selection(node_of(s)); }
gint get_selection_count(AtkSelection* s) { return static_cast<gint>(selected(s).size()); }

AtkObject* ref_selection(AtkSelection* s, gint i) {
  std::optional<NodeId> chosen = alive(s) ? model().selected_node(node_of(s), i) : std::nullopt;
  return chosen ? ref_object(*chosen) : nullptr;
}

// Here the index is the child's place among all children, unlike in remove_selection, where it
// counts within the selection.
gboolean is_child_selected(AtkSelection* s, gint i) {
  std::vector<int> chosen = selected(s);
  return std::find(chosen.begin(), chosen.end(), i) != chosen.end();
}

// The index counts within the selection and is translated to a child index: with children 2 and 5
// selected, removing 1 deselects child 5. A node that is gone has an empty selection, so the range
// test turns it away too.
gboolean remove_selection(AtkSelection* s, gint i) {
  std::vector<int> chosen = selected(s);
  if (i < 0 || i >= static_cast<gint>(chosen.size())) return FALSE;
  return model().deselect_child(node_of(s), chosen[static_cast<size_t>(i)]);
}

void selection_init(gpointer g_iface, gpointer) {
  auto* iface = static_cast<AtkSelectionIface*>(g_iface);
  iface->add_selection = add_selection;
  iface->clear_selection = clear_selection;
  iface->ref_selection = ref_selection;
  iface->get_selection_count = get_selection_count;
  iface->is_child_selected = is_child_selected;
  iface->remove_selection = remove_selection;
}

void window_init(gpointer, gpointer) {}  // AtkWindow has signals only

// --- the types ---

void instance_init(GTypeInstance* instance, gpointer) {
  // GObject runs this inside g_object_new, so the record exists before NewNodeObject fills in the
  // node.
  reinterpret_cast<TvxNodeObject*>(instance)->record = new NodeRecord();
}

void finalize(GObject* object) {
  // Pointers handed out by get_name and action_name end with the record. The parent's finalize
  // comes last because it takes down the part of the object that AtkObject owns.
  delete record(object);
  reinterpret_cast<TvxNodeObject*>(object)->record = nullptr;
  G_OBJECT_CLASS(g_parent_class)->finalize(object);
}

void class_init(gpointer klass, gpointer) {
  // Runs for the base type alone. The types made by type_for have no class_init and inherit these
  // entries, so the saved parent stays AtkObject's class and finalize does not chain to itself.
  g_parent_class = g_type_class_peek_parent(klass);
  G_OBJECT_CLASS(klass)->finalize = finalize;
  auto* k = ATK_OBJECT_CLASS(klass);
  k->get_name = get_name;
  k->get_n_children = get_n_children;
  k->ref_child = ref_child;
  k->get_parent = get_parent;
  k->get_index_in_parent = get_index_in_parent;
  k->get_role = get_role;
  k->ref_state_set = ref_state_set;
  k->ref_relation_set = ref_relation_set;
  k->get_attributes = get_attributes;
}

// Added here on top of the model's mask, not reported by the model, so its bit must stay distinct
// from the model's interface bits.
constexpr unsigned kWindowInterface = 1u << 8;

GType base_type() {
  static GType type = 0;
  if (type) return type;
  GTypeInfo info{};
  info.class_size = sizeof(TvxNodeObjectClass);
  info.class_init = class_init;
  info.instance_size = sizeof(TvxNodeObject);
  info.instance_init = instance_init;
  type = g_type_register_static(ATK_TYPE_OBJECT, "TvxNodeObject", &info, GTypeFlags(0));
  // AtkComponent sits on the base type, so the root and the types derived in type_for have it
  // without a mask bit.
  GInterfaceInfo component{component_init, nullptr, nullptr};
  g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
  return type;
}

// GObject ties interfaces to a type, not to an instance, so a distinct set of interfaces needs its
// own type. It is registered at first use and kept, since a type name can be registered only once.
// A top-level node with no other interface has mask 256 and gets "TvxNodeObject256".
GType type_for(unsigned mask) {
  static std::map<unsigned, GType> types;
  if (mask == 0) return base_type();
  if (auto it = types.find(mask); it != types.end()) return it->second;
  GTypeInfo info{};
  // The sizes equal the base type's because a derived type adds interfaces but no fields.
  info.class_size = sizeof(TvxNodeObjectClass);
  info.instance_size = sizeof(TvxNodeObject);
  std::string name = "TvxNodeObject" + std::to_string(mask);
  GType type = g_type_register_static(base_type(), name.c_str(), &info, GTypeFlags(0));
  struct Entry {
    unsigned bit;
    GType (*iface)();
    GInterfaceInitFunc init;
  };
  const Entry entries[] = {
      {kAction, atk_action_get_type, action_init},
      {kText, atk_text_get_type, text_init},
      {kEditableText, atk_editable_text_get_type, editable_init},
      {kSelection, atk_selection_get_type, selection_init},
      {kWindowInterface, atk_window_get_type, window_init},
  };
  // The interfaces are added before the type is returned, hence before g_object_new builds its
  // class and first instance.
  for (const Entry& e : entries) {
    if (!(mask & e.bit)) continue;
    GInterfaceInfo i{e.init, nullptr, nullptr};
    g_type_add_interface_static(type, e.iface(), &i);
  }
  types.emplace(mask, type);
  return type;
}

}  // namespace

void SetObjectSource(ObjectSource* source) { g_source = source; }

// The object must come from NewNodeObject; another AtkObject has no record where this reads one.
NodeRecord* RecordOf(AtkObject* object) { return record(object); }

// Returns a new reference that the caller owns. The interfaces are fixed here for the object's
// life, because its type cannot change afterwards.
AtkObject* NewNodeObject(NodeId node, bool root) {
  unsigned mask = 0;
  if (!root) {
    mask = model().interfaces(node);
    // Having no parent is what marks a node as top-level, and such a node gets AtkWindow with its
    // signals.
    if (!model().parent(node)) mask |= kWindowInterface;
  }
  auto* object = ATK_OBJECT(g_object_new(type_for(mask), nullptr));
  NodeRecord* r = record(object);
  r->node = node;
  r->is_root = root;
  // The first description is kept in the record as the starting point of what has been reported;
  // the root has no node to describe.
  if (!root) r->reported = model().describe(node);
  // The role as a field too: ATK reads it from there for some of its own answers.
  object->role = root ? ATK_ROLE_APPLICATION : AtkRoleOf(r->reported.role);
  return object;
}

AtkRole AtkRoleOf(Role role) {
  switch (role) {
    case Role::dialog: return ATK_ROLE_DIALOG;
    case Role::frame: return ATK_ROLE_FRAME;
    case Role::panel: return ATK_ROLE_PANEL;
    case Role::push_button: return ATK_ROLE_PUSH_BUTTON;
    case Role::check_box: return ATK_ROLE_CHECK_BOX;
    case Role::radio_button: return ATK_ROLE_RADIO_BUTTON;
    case Role::text: return ATK_ROLE_TEXT;
    case Role::password_text: return ATK_ROLE_PASSWORD_TEXT;
    case Role::list: return ATK_ROLE_LIST;
    case Role::list_item: return ATK_ROLE_LIST_ITEM;
    case Role::combo_box: return ATK_ROLE_COMBO_BOX;
    case Role::menu: return ATK_ROLE_MENU;
    case Role::menu_item: return ATK_ROLE_MENU_ITEM;
    case Role::separator: return ATK_ROLE_SEPARATOR;
    case Role::page_tab_list: return ATK_ROLE_PAGE_TAB_LIST;
    case Role::page_tab: return ATK_ROLE_PAGE_TAB;
    case Role::label: return ATK_ROLE_LABEL;
    case Role::spin_button: return ATK_ROLE_SPIN_BUTTON;
    case Role::icon: return ATK_ROLE_ICON;
  }
  // Reached only for a value outside the enumerators above; a new role needs its own case or tools
  // see it as unknown.
  return ATK_ROLE_UNKNOWN;
}

std::vector<AtkStateType> AtkStatesOf(std::uint32_t states) {
  // A list of pairs rather than a map by bit, because kEnabled stands twice: ATK separates enabled
  // from sensitive. kEnabled | kFocused therefore gives ENABLED, SENSITIVE and FOCUSED, in table
  // order. A bit with no row is dropped.
  static const std::pair<std::uint32_t, AtkStateType> map[] = {
      {kVisible, ATK_STATE_VISIBLE},       {kShowing, ATK_STATE_SHOWING},
      {kEnabled, ATK_STATE_ENABLED},       {kEnabled, ATK_STATE_SENSITIVE},
      {kFocusable, ATK_STATE_FOCUSABLE},   {kFocused, ATK_STATE_FOCUSED},
      {kCheckable, ATK_STATE_CHECKABLE},   {kChecked, ATK_STATE_CHECKED},
      {kIndeterminate, ATK_STATE_INDETERMINATE}, {kSelectable, ATK_STATE_SELECTABLE},
      {kSelected, ATK_STATE_SELECTED},     {kDefault, ATK_STATE_DEFAULT},
      {kModal, ATK_STATE_MODAL},           {kEditable, ATK_STATE_EDITABLE},
      {kMultiLine, ATK_STATE_MULTI_LINE},  {kSingleLine, ATK_STATE_SINGLE_LINE},
      {kActive, ATK_STATE_ACTIVE},         {kExpandable, ATK_STATE_EXPANDABLE},
      {kExpanded, ATK_STATE_EXPANDED},     {kMultiSelectable, ATK_STATE_MULTISELECTABLE},
      {kReadOnly, ATK_STATE_READ_ONLY},
  };
  std::vector<AtkStateType> out;
  for (const auto& [bit, atk] : map)
    if (states & bit) out.push_back(atk);
  return out;
}

}  // namespace tvx::accessibility::atk
