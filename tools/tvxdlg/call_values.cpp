/*
 * Turns name=value texts into the typed arguments of an export and turns what the export wrote
 * back into JSON. parse() checks the texts against the row's argument table and fills one map per
 * kind of storage, keyed by argument name; the accessors hand out pointers into those maps, and
 * outputs_json() reads the same storage after the call. The order is therefore parse(),
 * make_owner(), the call, outputs_json() and release_owner(), with the same row throughout.
 */
#include "call_values.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#include "json_list.h"
#include "common/json_writer.h"
#include "tvx/host.h"

namespace tvxdlg {
namespace {

// Takes an optional minus sign, then decimal or 0x digits, and nothing else: "-0x10" gives -16,
// while "+5", " 5" and "5k" are refused. On failure *out keeps its value, which callers use as
// their default.
bool parse_number(const std::string& text, std::int64_t* out) {
  std::string_view w(text);
  bool negative = !w.empty() && w[0] == '-';
  if (negative) w.remove_prefix(1);
  int base = 10;
  // More than two characters are required, so a bare "0x" stays decimal and fails at the x.
  if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) base = 16, w.remove_prefix(2);
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, base);
  // Checking the end pointer refuses trailing characters. The magnitude may not exceed INT64_MAX,
  // so the negation below cannot overflow.
  if (w.empty() || ec != std::errc() || end != w.data() + w.size() || v > static_cast<std::uint64_t>(INT64_MAX)) return false;
  *out = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
  return true;
}

// The kinds whose text must be present and parse as a number; a count is left out because it can
// be derived from its array.
bool is_numeric(ArgKind k) {
  return k == ArgKind::int32_in || k == ArgKind::pointer_in || k == ArgKind::size_in || k == ArgKind::pointer_inout ||
         k == ArgKind::uint32_inout;
}

// The kinds that get a byte buffer in the last pass of parse().
bool is_buffer(ArgKind k) {
  return k == ArgKind::text_out || k == ArgKind::text_inout || k == ArgKind::version_record || k == ArgKind::secret_out;
}

// A secret as it may be shown: one "*" per UTF-8 character.
std::string masked(std::string_view text) {
  // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter gives one
  // asterisk.
  std::string out;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) out += '*';
  return out;
}

// The bytes of a buffer up to its first NUL.
std::string_view until_nul(const char* p, size_t size) {
  // Without a NUL the whole buffer is the text, so an export that fills it completely is still
  // read within bounds.
  const void* nul = std::memchr(p, '\0', size);
  return std::string_view(p, nul ? static_cast<const char*>(nul) - p : size);
}

// 16,777,216 bytes: a mistyped size is refused before anything is allocated.
constexpr size_t kMaxBuffer = 1u << 24;

// The elements of a list separated by the separator; none for an empty text.
std::vector<std::string> split(const std::string& text, char separator) {
  // Empty elements are kept: "a;;b;" gives a, an empty text, b and another empty text.
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(separator, at)) != std::string::npos; at = next + 1)
    out.push_back(text.substr(at, next - at));
  out.push_back(text.substr(at));
  return out;
}

// "\n" as a line feed, "\\" as a backslash.
std::string with_line_feeds(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The escaped backslash makes it possible to write a literal backslash followed by n. A
    // backslash before any other character, or at the end, is kept as it is.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// The handles were created by parse() and belong to this object, so an export must not free them.
CallValues::~CallValues() {
  for (auto& [name, list] : lists_) list2_delete(list);
}

// Matches the exact name and returns null for an unknown one.
const ArgumentInfo* CallValues::argument_of(const ExportRow& row, const std::string& name) const {
  for (const ArgumentInfo& a : row.args)
    if (name == a.name) return &a;
  return nullptr;
}

// Stops at the first problem, with its text in *error. Nothing is cleared at the start, so an
// object serves one parse: a second would find its old names and report them as given twice. The
// passes depend on each other: counts need the parsed arrays, and buffers need the numbers and
// defaults.
bool CallValues::parse(const ExportRow& row, const std::vector<std::string>& pairs, std::string* error) {
  for (const std::string& pair : pairs) {
    // Only the first equals sign separates, so a value may contain more: items=1=pilot;2=Metric
    // has the value "1=pilot;2=Metric".
    size_t eq = pair.find('=');
    if (eq == std::string::npos) return *error = "expected name=value, found \"" + pair + "\"", false;
    std::string name = pair.substr(0, eq);
    const ArgumentInfo* info = argument_of(row, name);
    if (!info) return *error = std::string(row.name) + " has no argument \"" + name + "\"", false;
    // These kinds are filled by the export alone, so a value for one is an error and not silently
    // ignored.
    if (info->kind == ArgKind::text_out || info->kind == ArgKind::version_record || info->kind == ArgKind::secret_out ||
        info->kind == ArgKind::str_list_out)
      return *error = "\"" + name + "\" is an output of " + row.name, false;
    if (!given_.emplace(name, pair.substr(eq + 1)).second) return *error = "\"" + name + "\" is given twice", false;
  }
  // Defaults, numbers, then buffers (whose sizes may come from numbers).
  for (const ArgumentInfo& a : row.args) {
    // A default is stored as if it had been given, so the later passes and the accessors need no
    // special case for it.
    if (!given_.count(a.name) && a.default_value) given_[a.name] = a.default_value;
    if (is_numeric(a.kind)) {
      std::int64_t v = 0;
      if (!given_.count(a.name)) return *error = std::string(row.name) + " needs " + a.name + "=", false;
      if (!parse_number(given_[a.name], &v)) return *error = std::string(a.name) + " must be a number", false;
      // The cells are separate from the text because the export writes through their address;
      // outputs_json() reads the cell and not the text.
      if (a.kind == ArgKind::pointer_inout) pointer_cells_[a.name] = static_cast<std::uintptr_t>(v);
      if (a.kind == ArgKind::uint32_inout) uint32_cells_[a.name] = static_cast<std::uint32_t>(v);
    }
    // Only noted here; the window itself is made later by make_owner().
    if (a.kind == ArgKind::owner) owner_text_ = given_.count(a.name) ? given_[a.name] : "0";
    if (a.kind == ArgKind::list_inout || a.kind == ArgKind::str_list_in || a.kind == ArgKind::str_list_out) {
      // Starts as an empty list, so an omitted argument still gets a list object. If ParseJsonList
      // leaves the optional without a value, no list is made and the accessor returns null.
      std::optional<std::vector<JsonListItem>> items = std::vector<JsonListItem>();
      std::string why;
      if (given_.count(a.name) && !ParseJsonList(given_[a.name], &items, &why))
        return *error = std::string(a.name) + ": " + why, false;
      if (items && a.kind == ArgKind::list_inout) {
        tvx_list2_handle list = list2_create();
        for (const JsonListItem& item : *items)
          list2_append_to_end(list, item.text.c_str(), static_cast<long long>(item.value));
        lists_[a.name] = list;
      } else if (items) {
        CStrList& list = str_lists_[a.name];
        for (const JsonListItem& item : *items) list.AddItem(item.text.c_str(), item.value);
      }
    }
  }
  for (const ArgumentInfo& a : row.args) {
    if (!parse_record(a, error)) return false;
  }
  // A count that was not given is taken from the array named by size_arg: three elements give "3",
  // and a name without an array gives 0. A given count is kept even if it differs from the array.
  for (const ArgumentInfo& a : row.args) {
    if (a.kind != ArgKind::count_of) continue;
    if (!given_.count(a.name)) {
      const std::string of = a.size_arg ? a.size_arg : "";
      const std::size_t n = property_items_.count(of) ? property_items_[of].size() : import_items_.count(of) ? import_items_[of].size() : 0;
      given_[a.name] = std::to_string(n);
    }
    std::int64_t v = 0;
    if (!parse_number(given_[a.name], &v)) return *error = std::string(a.name) + " must be a number", false;
  }
  for (const ArgumentInfo& a : row.args) {
    if (!is_buffer(a.kind)) continue;
    // The fixed size applies only when no other argument carries the size. With size_arg, a value
    // of 20 and a size_extra of 1 give 21 bytes.
    std::int64_t size = a.kind == ArgKind::version_record ? static_cast<std::int64_t>(sizeof(VersionInfoRecord)) : a.fixed_size;
    if (a.size_arg) {
      if (!given_.count(a.size_arg) || !parse_number(given_[a.size_arg], &size))
        return *error = std::string(row.name) + " needs " + a.size_arg + "= (the size of " + a.name + ")", false;
      size += a.size_extra;
    }
    // At least one byte is needed so that size - 1 below cannot wrap round and the NUL has a
    // place.
    if (size < 1 || static_cast<std::uint64_t>(size) > kMaxBuffer)
      return *error = std::string("the size of ") + a.name + " must be 1 to " + std::to_string(kMaxBuffer), false;
    std::vector<char>& b = buffers_[a.name];
    b.assign(static_cast<size_t>(size), '\0');
    if (a.kind == ArgKind::text_inout && given_.count(a.name)) {
      const std::string& initial = given_[a.name];
      // The last byte stays zero, so a longer text is cut: "ABCD" in a buffer of 4 becomes "ABC".
      std::memcpy(b.data(), initial.data(), std::min(initial.size(), b.size() - 1));
    }
  }
  return true;
}

// Fills the structured arguments from their text and returns true untouched for other kinds, so
// parse() can call it for each argument.
bool CallValues::parse_record(const ArgumentInfo& a, std::string* error) {
  const std::string given = given_.count(a.name) ? given_[a.name] : "";
  switch (a.kind) {
    case ArgKind::property_items: {
      std::vector<ProjectPropertyItem>& items = property_items_[a.name];
      for (const std::string& element : split(given, ';')) {
        const std::size_t eq = element.find('=');
        std::int64_t code = 0;
        if (!parse_number(element.substr(0, eq), &code))
          return *error = std::string(a.name) + ": \"" + element + "\" does not start with a number", false;
        const char* text = nullptr;
        // The item keeps a pointer into array_texts_, so that container must leave its strings in
        // place as it grows. "1=pilot;14" gives a text for 1 and null for 14, whereas "14=" gives
        // an empty text.
        if (eq != std::string::npos) text = array_texts_.emplace_back(element.substr(eq + 1)).c_str();
        items.push_back({static_cast<std::int32_t>(code), text});
      }
      return true;
    }
    case ArgKind::import_items: {
      std::vector<ImportItem>& items = import_items_[a.name];
      for (const std::string& element : split(given, ';')) {
        const std::size_t eq = element.find('=');
        const char* name = array_texts_.emplace_back(element.substr(0, eq)).c_str();
        const char* description = nullptr;
        // Line feeds are decoded in the description only; the name is taken as written.
        if (eq != std::string::npos) description = array_texts_.emplace_back(with_line_feeds(element.substr(eq + 1))).c_str();
        items.push_back({name, description});
      }
      return true;
    }
    case ArgKind::scope_record: {
      EvalScopeRecord& record = scopes_[a.name];
      // Clearing the record makes the fields that are not read from the text start at zero.
      record = {};
      const std::vector<std::string> fields = split(given, ',');
      std::int64_t v = 0;
      if (fields.size() > 2) return *error = std::string(a.name) + " takes at most two numbers", false;
      if (fields.size() > 0 && !parse_number(fields[0], &v)) return *error = std::string(a.name) + " must be numbers", false;
      record.input1 = static_cast<std::int32_t>(v);
      // Without this reset a lone first number would also land in input2: "1" must give 1 and 0.
      v = 0;
      if (fields.size() > 1 && !parse_number(fields[1], &v)) return *error = std::string(a.name) + " must be numbers", false;
      record.input2 = static_cast<std::int32_t>(v);
      return true;
    }
    default: return true;
  }
}

// An empty array is passed as null, the same as an unknown name.
const ProjectPropertyItem* CallValues::property_items(const char* name) const {
  auto it = property_items_.find(name);
  return it == property_items_.end() || it->second.empty() ? nullptr : it->second.data();
}

const ImportItem* CallValues::import_items(const char* name) const {
  auto it = import_items_.find(name);
  return it == import_items_.end() || it->second.empty() ? nullptr : it->second.data();
}

// An unknown name gets a new record here and not null, unlike the accessors that search.
EvalScopeRecord* CallValues::scope(const char* name) { return &scopes_[name]; }

// An absent argument reads as an empty text and not as null. The pointer goes into given_ and
// lives as long as its entry.
const char* CallValues::text(const char* name) const {
  auto it = given_.find(name);
  return it == given_.end() ? "" : it->second.c_str();
}

// Keeps the low 32 bits of the wider value, so -1 stays -1.
std::int32_t CallValues::int32(const char* name) const { return static_cast<std::int32_t>(pointer_sized(name)); }

// Absent or non-numeric text gives 0, because a failed parse_number leaves v alone.
std::uintptr_t CallValues::pointer_sized(const char* name) const {
  auto it = given_.find(name);
  std::int64_t v = 0;
  if (it != given_.end()) parse_number(it->second, &v);
  return static_cast<std::uintptr_t>(v);
}

// The buffer got its final size in parse(), so the address holds until the object is destroyed.
char* CallValues::buffer(const char* name) {
  auto it = buffers_.find(name);
  return it == buffers_.end() ? nullptr : it->second.data();
}

std::uintptr_t* CallValues::pointer_sized_cell(const char* name) { return &pointer_cells_[name]; }
std::uint32_t* CallValues::uint32_cell(const char* name) { return &uint32_cells_[name]; }

tvx_list2_handle CallValues::list(const char* name) const {
  auto it = lists_.find(name);
  return it == lists_.end() ? nullptr : it->second;
}

CStrList* CallValues::str_list(const char* name) {
  auto it = str_lists_.find(name);
  return it == str_lists_.end() ? nullptr : &it->second;
}

// An empty text, "0" or "none" means no owner and counts as success. Otherwise owner_made_ records
// that there is something for release_owner() to destroy.
bool CallValues::make_owner(std::string* error) {
  if (owner_text_.empty() || owner_text_ == "0" || owner_text_ == "none") return true;
  if (owner_text_ == "host") {
    owner_ = tvx_host_create_window("tvxdlg", nullptr, nullptr);
    owner_made_ = owner_ != nullptr;
  } else if (owner_text_.rfind("x11:", 0) == 0) {
    std::int64_t xid = 0;
    // The id goes through parse_number, so x11:0x10 and x11:16 name the same window.
    if (!parse_number(owner_text_.substr(4), &xid) || xid <= 0) return *error = "owner=x11:ID needs a window id", false;
    owner_ = tvx_host_wrap_x11_window(static_cast<unsigned long>(xid));
    owner_made_ = owner_ != nullptr;
  } else {
    return *error = "owner must be host, x11:ID or 0", false;
  }
  if (!owner_) return *error = "the owner window cannot be made", false;
  return true;
}

// Clearing the flag makes a second call harmless.
void CallValues::release_owner() {
  if (owner_made_) tvx_host_destroy_window(owner_);
  owner_ = nullptr;
  owner_made_ = false;
}

// The at() lookups throw if parse() has not succeeded for this row, because that is where the
// entries are made. Kinds that are pure inputs fall to the default case and do not appear.
std::string CallValues::outputs_json(const ExportRow& row) const {
  tvx::JsonWriter w = tvx::JsonWriter::members();
  for (const ArgumentInfo& a : row.args) {
    switch (a.kind) {
      case ArgKind::text_out:
      case ArgKind::text_inout: {
        const std::vector<char>& b = buffers_.at(a.name);
        w.key(a.name).string(until_nul(b.data(), b.size()));
        break;
      }
      case ArgKind::secret_out: {
        const std::vector<char>& b = buffers_.at(a.name);
        w.key(a.name).string(masked(until_nul(b.data(), b.size())));
        break;
      }
      case ArgKind::version_record: {
        const std::vector<char>& b = buffers_.at(a.name);
        struct Field {
          const char* name;
          size_t offset, size;
        };
        const Field fields[] = {
            {"version", offsetof(VersionInfoRecord, version), sizeof(VersionInfoRecord::version)},
            {"costBasis", offsetof(VersionInfoRecord, costBasis), sizeof(VersionInfoRecord::costBasis)},
            {"buildNumber", offsetof(VersionInfoRecord, buildNumber), sizeof(VersionInfoRecord::buildNumber)},
            {"date", offsetof(VersionInfoRecord, date), sizeof(VersionInfoRecord::date)},
            {"suite", offsetof(VersionInfoRecord, suite), sizeof(VersionInfoRecord::suite)},
            {"release", offsetof(VersionInfoRecord, release), sizeof(VersionInfoRecord::release)},
            {"updateNumber", offsetof(VersionInfoRecord, updateNumber), sizeof(VersionInfoRecord::updateNumber)},
        };
        w.key(a.name).begin_object();
        // Each field is read within its own width, so one without a NUL does not run into the
        // next.
        for (const Field& f : fields) w.key(f.name).string(until_nul(b.data() + f.offset, f.size));
        w.end_object();
        break;
      }
      case ArgKind::str_list_out: w.key(a.name).raw(StrListJson(str_lists_.at(a.name))); break;
      case ArgKind::pointer_inout: w.key(a.name).number(static_cast<std::int64_t>(pointer_cells_.at(a.name))); break;
      case ArgKind::uint32_inout: w.key(a.name).number(uint32_cells_.at(a.name)); break;
      case ArgKind::scope_record: {
        const EvalScopeRecord& r = scopes_.at(a.name);
        w.key(a.name).begin_object();
        w.key("input1").number(r.input1).key("input2").number(r.input2);
        w.key("capitalCosts").number(r.capitalCosts).key("operatingCosts").number(r.operatingCosts);
        w.key("investmentAnalysis").number(r.investmentAnalysis);
        w.end_object();
        break;
      }
      case ArgKind::list_inout: {
        tvx_list2_handle l = list(a.name);
        // An argument for which parse() made no list is written as null, which keeps it apart from
        // an empty list.
        if (!l) {
          w.key(a.name).null();
          break;
        }
        w.key(a.name).begin_array();
        for (int i = 0; i < list2_length(l); ++i) w.string(list2_get_item(l, i, nullptr));
        w.end_array();
        break;
      }
      default: break;
    }
  }
  return w.take();
}

}  // namespace tvxdlg
