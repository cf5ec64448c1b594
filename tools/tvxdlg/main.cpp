// tvxdlg: calls one export of libtvxdlg32 from the command line and prints one JSON object with
// its result, its outputs and any error (docs/tvxdlg.md).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "call_values.h"
#include "export_table.h"
#include "interface_exports.h"
#include "common/json_writer.h"
#include "tvx/automation.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

// Under the leak checker: fontconfig keeps its configuration for the life of the process. The
// library's own suppression is not visible from here, as it exports nothing but its interface.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// A picture that fails in the gallery ends with this code too, not only an error in a script.
constexpr int kExitScriptError = 1;
// Covers more than a malformed command line: an unknown or absent export, a script or trace file
// that cannot be used and a failed owner window end here too.
constexpr int kExitUsage = 2;
constexpr int kExitNoDisplay = 3;

const char kUsage[] =
    "usage: tvxdlg EXPORT name=value ... [--script FILE] [--trace FILE] [--settings FILE]\n"
    "       tvxdlg help EXPORT\n"
    "       tvxdlg list\n"
    "       tvxdlg gallery DIR [--settings FILE]\n"
    "       tvxdlg --version\n";

// The has_ flags record that an option was given, so an empty value as in "--settings=" still
// counts as given.
struct Options {
  std::string export_name;
  std::vector<std::string> pairs;
  std::string script, trace, settings;
  bool has_script = false, has_trace = false, has_settings = false;
};

// Reads the options wherever they stand; false with a message for one without its value.
bool read_options(int argc, char** argv, Options* o, std::string* error) {
  // The caller must ensure that argv[1] exists. It is taken as the name unseen, and the options
  // start at argv[2].
  o->export_name = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    struct Opt {
      const char* name;
      std::string* value;
      bool* seen;
    } opts[] = {{"--script", &o->script, &o->has_script},
                {"--trace", &o->trace, &o->has_trace},
                {"--settings", &o->settings, &o->has_settings}};
    bool matched = false;
    for (const Opt& opt : opts) {
      std::string n = opt.name;
      if (a == n) {
        // The comma operator stores the message and then yields false as the return value. The
        // same form serves the unknown option below.
        if (i + 1 >= argc) return *error = n + " needs a file", false;
        *opt.value = argv[++i];
      } else if (a.rfind(n + "=", 0) == 0) {
        *opt.value = a.substr(n.size() + 1);
      } else {
        continue;
      }
      *opt.seen = matched = true;
    }
    if (matched) continue;
    // Tested only after the known options failed to match. What does not begin with "--" is kept
    // as a name=value pair and is not checked here; CallValues::parse judges it once the export is
    // known.
    if (a.rfind("--", 0) == 0) return *error = "unknown option " + a, false;
    o->pairs.push_back(a);
  }
  return true;
}

// Looks the name up at run time among the objects already loaded and gives null when it is absent.
// Callers test for null, so the program still starts and can report an export that the library
// lacks.
void* library_function(const char* name) { return dlsym(RTLD_DEFAULT, name); }

// Asks twice: the first call, without a buffer, gives the length n, the second fills n + 1 bytes
// to leave room for the ending NUL, which the last resize drops again.
std::string last_script_error() {
  size_t n = tvx_auto_last_error(nullptr, 0);
  std::string s(n + 1, '\0');
  tvx_auto_last_error(s.data(), s.size());
  s.resize(n);
  return s;
}

// The one JSON object of a call.
void print_result(const std::string& name, const std::optional<std::int64_t>& result, const std::string& outputs,
                  const std::string& error) {
  // The outputs come as ready JSON members without their braces, so they go in raw and an empty
  // string gives {}. An absent result and an empty error both become null.
  tvx::JsonWriter w;
  w.begin_object().key("export").string(name).key("result");
  if (result) w.number(*result);
  else w.null();
  w.key("outputs").raw("{" + outputs + "}").key("error");
  if (error.empty()) w.null();
  else w.string(error);
  w.end_object();
  std::printf("%s\n", w.text().c_str());
  // Out before anything at exit (a sanitizer's report) can end the process.
  std::fflush(stdout);
}

// For failures before the export is called. The JSON object still goes to stdout, so a program
// reading it gets the message there, while stderr gets it with the usage text.
int usage_error(const std::string& name, const std::string& message) {
  print_result(name, std::nullopt, "", message);
  std::fprintf(stderr, "tvxdlg: %s\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

const char* kind_name(tvxdlg::ArgKind k) {
  using tvxdlg::ArgKind;
  // There is no default label, so a compiler that checks switches over enums can point out a kind
  // added without a name here.
  switch (k) {
    case ArgKind::owner: return "owner";
    case ArgKind::text_in: return "text";
    case ArgKind::int32_in: return "int32";
    case ArgKind::pointer_in: return "number";
    case ArgKind::text_out: return "out text";
    case ArgKind::text_inout: return "in/out text";
    case ArgKind::version_record: return "out record";
    case ArgKind::size_in: return "size";
    case ArgKind::pointer_inout: return "in/out number";
    case ArgKind::uint32_inout: return "in/out uint32";
    case ArgKind::secret_out: return "out secret";
    case ArgKind::property_items: return "property items";
    case ArgKind::import_items: return "import items";
    case ArgKind::count_of: return "count";
    case ArgKind::scope_record: return "in/out scope record";
    case ArgKind::tv_string_in: return "text";
    case ArgKind::str_list_in: return "list";
    case ArgKind::str_list_out: return "out list";
    case ArgKind::list_inout: return "in/out list";
  }
  return "";
}

// Every export of the interface: those tvxdlg can call with their arguments, the others by name;
// one the loaded library does not have is marked so.
int list_exports() {
  for (const char* name : tvxdlg::InterfaceExports()) {
    std::printf("%s", name);
    const tvxdlg::ExportRow* row = tvxdlg::FindExport(name);
    if (row)
      for (const tvxdlg::ArgumentInfo& a : row->args) std::printf(" %s", a.name);
    // Absence from the library is tested first, so an export that is both absent and without a
    // table row gets only the first mark.
    if (!library_function(name)) std::printf("   (not in this library)");
    else if (!row) std::printf("   (hosts only: tvxdlg cannot call it)");
    std::printf("\n");
  }
  return 0;
}

int help_export(const char* name) {
  // The name is null when "help" stands alone; that ends in the same message as an unknown export,
  // with an empty name.
  const tvxdlg::ExportRow* row = name ? tvxdlg::FindExport(name) : nullptr;
  if (!row) {
    std::fprintf(stderr, "tvxdlg: unknown export %s (tvxdlg list shows them)\n", name ? name : "");
    return kExitUsage;
  }
  std::printf("%s: result %s\n", row->name, row->result);
  for (const tvxdlg::ArgumentInfo& a : row->args) {
    std::printf("  %-12s %-14s %s", a.name, kind_name(a.kind), a.help);
    if (a.fixed_size) std::printf(" (%d bytes)", a.fixed_size);
    // With a size argument cb and 2 extra bytes this prints "(cb + 2 bytes)"; with no extra it
    // prints "(cb bytes)".
    if (a.size_arg && a.size_extra) std::printf(" (%s + %d bytes)", a.size_arg, a.size_extra);
    else if (a.size_arg) std::printf(" (%s bytes)", a.size_arg);
    if (a.default_value) std::printf(" [default \"%s\"]", a.default_value);
    std::printf("\n");
  }
  return 0;
}

int call_export(const Options& o) {
  const tvxdlg::ExportRow* row = tvxdlg::FindExport(o.export_name);
  if (!row) return usage_error(o.export_name, "unknown export " + o.export_name);
  tvxdlg::CallValues values;
  std::string error;
  if (!values.parse(*row, o.pairs, &error)) return usage_error(row->name, error);
  void* function = library_function(row->name);
  if (!function) return usage_error(row->name, std::string(row->name) + " is not in this library");

  if (o.has_settings) setenv("TVX_SETTINGS", o.settings.c_str(), 1);
  if (auto init = reinterpret_cast<decltype(InitTracerDLL)*>(library_function("InitTracerDLL"))) init(0);

  // A script or a trace means a headless run; without either a person answers on the display.
  bool scripted = o.has_script || o.has_trace;
  if (scripted) {
    tvx_host_set_presenter("headless");
    if (o.has_trace && tvx_auto_set_trace_file(o.trace.c_str()) != 0)
      return usage_error(row->name, "the trace file " + o.trace + " cannot be written");
    int bad = o.has_script ? tvx_auto_begin_file(o.script.c_str()) : tvx_auto_begin("", 0);
    if (bad < 0) return usage_error(row->name, "the script " + o.script + " cannot be read");
    if (bad > 0) {
      std::string message = last_script_error();
      tvx_auto_end();
      tvx_auto_set_trace_file(nullptr);
      print_result(row->name, std::nullopt, "", message);
      return kExitScriptError;
    }
  }
  if (!values.make_owner(&error)) {
    if (scripted) tvx_auto_end(), tvx_auto_set_trace_file(nullptr);
    return usage_error(row->name, error);
  }
  std::optional<std::int64_t> result = row->call(function, values);
  values.release_owner();
  int errors = scripted ? tvx_auto_end() : 0;
  std::string message = errors ? last_script_error() : std::string();
  if (scripted) tvx_auto_set_trace_file(nullptr);
  // A person was to answer on the display, and the display could not be reached (or went away,
  // or none was named). An export that shows no window answered in full without one.
  if (!scripted && row->shows_windows && tvx_host_can_show() == 0) {
    print_result(row->name, result, values.outputs_json(*row), "the display cannot be reached: no dialog can be shown");
    return kExitNoDisplay;
  }
  print_result(row->name, result, values.outputs_json(*row), message);
  return errors ? kExitScriptError : 0;
}

// Called by tvx_auto_gallery with a null error for a picture that was drawn. The last parameter is
// the null context passed in draw_gallery.
void tell_picture(const char* file, const char* error, void*) {
  if (error) std::fprintf(stderr, "tvxdlg: %s: %s\n", file, error);
  else std::printf("%s\n", file);
}

// Draws every dialog into DIR; the files drawn on stdout, the pictures that failed on stderr.
int draw_gallery(int argc, char** argv) {
  // The dash test catches an option standing where the directory belongs, as in "gallery
  // --settings FILE".
  if (argc < 3 || argv[2][0] == '-') {
    std::fprintf(stderr, "tvxdlg: gallery needs a directory\n%s", kUsage);
    return kExitUsage;
  }
  Options o;
  std::string error;
  // Shifting by one puts the directory in the export name's place, so reading starts after it: in
  // "gallery out --settings s" the first argument read is "--settings". An empty error in the
  // branch below means the arguments were read but included a pair, a script or a trace.
  if (!read_options(argc - 1, argv + 1, &o, &error) || !o.pairs.empty() || o.has_script || o.has_trace) {
    std::fprintf(stderr, "tvxdlg: %s\n%s", error.empty() ? "gallery takes only --settings" : error.c_str(), kUsage);
    return kExitUsage;
  }
  if (o.has_settings) setenv("TVX_SETTINGS", o.settings.c_str(), 1);
  if (auto init = reinterpret_cast<decltype(InitTracerDLL)*>(library_function("InitTracerDLL"))) init(0);
  tvx_host_set_presenter("headless");
  int failed = tvx_auto_gallery(argv[2], tell_picture, nullptr);
  std::fflush(stdout);
  // Negative means that the directory could not be made, 0 that no picture failed, and a positive
  // value that some did.
  if (failed < 0) {
    std::fprintf(stderr, "tvxdlg: the directory %s cannot be made\n", argv[2]);
    return kExitUsage;
  }
  return failed == 0 ? 0 : kExitScriptError;
}

// The program's version, and the library's as its file (libtvxdlg32.so.1.0.0) names it.
int print_version() {
  std::printf("tvxdlg %s\n", TVX_VERSION);
  Dl_info info{};
  // dladdr finds the file that holds the function, and realpath follows its symbolic links to the
  // full versioned name. The string from realpath is allocated and freed below; if either step
  // fails, file is null and the built-in TVX_LIBRARY_FILE is used.
  char* file = dladdr(library_function("InitTracerDLL"), &info) && info.dli_fname ? realpath(info.dli_fname, nullptr)
                                                                                   : nullptr;
  const std::string path = file ? file : TVX_LIBRARY_FILE;
  std::free(file);
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  const std::string base = path.substr(path.find_last_of('/') + 1);
  // For "libtvxdlg32.so.1.0.0" the text after the four characters ".so." is "1.0.0"; a plain
  // "libtvxdlg32.so" has no match and prints "unknown".
  const size_t so = base.find(".so.");
  std::printf("libtvxdlg32 %s (%s)\n", so == std::string::npos ? "unknown" : base.substr(so + 4).c_str(), path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is not read when there is none. Usage that was asked for
  // goes to stdout with code 0; a bare call gets it on stderr with the usage code.
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? kExitUsage : 0;
  }
  // These words are recognised only as the first argument and before any export lookup; whatever
  // else stands there is taken as an export name.
  if (!std::strcmp(argv[1], "--version")) return print_version();
  if (!std::strcmp(argv[1], "list")) return list_exports();
  if (!std::strcmp(argv[1], "help")) return help_export(argc > 2 ? argv[2] : nullptr);
  if (!std::strcmp(argv[1], "gallery")) return draw_gallery(argc, argv);
  Options o;
  std::string error;
  if (!read_options(argc, argv, &o, &error)) return usage_error(argv[1], error);
  return call_export(o);
}
