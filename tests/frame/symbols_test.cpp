// The built shared library exports exactly the names of tests/frame/exported_symbols.txt.
#include <cxxabi.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "tvxdlg32.h"

namespace {

struct Expected {
  std::set<std::string> c_names;
  std::set<std::string> classes;
};

// An unreadable file gives two empty sets and no error here; SetUp turns that into a failure. A
// line starting with "class " goes to the classes without those six characters; other lines,
// except blank ones and # lines, count as C names.
Expected ReadExpected() {
  Expected e;
  std::ifstream in(TVX_SOURCE_DIR "/tests/frame/exported_symbols.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("class ", 0) == 0) {
      e.classes.insert(line.substr(6));
    } else {
      e.c_names.insert(line);
    }
  }
  return e;
}

std::string Demangle(const std::string& name) {
  int status = 0;
  // __cxa_demangle allocates the text with malloc, so it must be released with free, not delete. A
  // name it rejects is returned unchanged.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && text ? std::string(text.get()) : name;
}

// The defined dynamic symbols of the library, mangled names as they stand, with the version
// node each one carries ("" for none).
std::map<std::string, std::string> DynamicSymbols(const std::string& library) {
  std::map<std::string, std::string> names;
  // Errors of nm are thrown away, so a missing library or tool shows only as an empty map, which
  // SetUp reports.
  const std::string command = "nm -D --defined-only '" + library + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return names;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::istringstream fields(buffer);
    std::string address, kind, name;
    // An "A" entry is a version node's own name, not a symbol of the interface.
    if (!(fields >> address >> kind >> name) || kind == "A") continue;
    const size_t at = name.find('@');
    // Skips one or two @ signs: tvx_dlgs_confirm@@TVXDLG32_1.0 is stored as tvx_dlgs_confirm with
    // the node TVXDLG32_1.0.
    names[name.substr(0, at)] = at == std::string::npos ? "" : name.substr(name.find_first_not_of('@', at));
  }
  ::pclose(pipe);
  return names;
}

// The class a C++ symbol belongs to: "X" for "X::member(...)", "vtable for X", "typeinfo for X"
// and "typeinfo name for X"; empty for anything else.
std::string OwningClass(const std::string& demangled) {
  static const std::regex pattern(R"(^(?:vtable for |typeinfo for |typeinfo name for )?([A-Za-z_]\w*)(?:::.*)?$)");
  std::smatch m;
  if (!std::regex_match(demangled, m, pattern)) return {};
  // A bare identifier also fits the pattern, for example a mangled name that Demangle gave back as
  // it was, but it names no class.
  if (demangled.find("::") == std::string::npos && demangled.find(" for ") == std::string::npos) return {};
  return m[1];
}

// Reads the list and the symbols anew for each test. The ASSERT lines in SetUp keep a test body
// from running on empty sets, where a loop would check nothing and pass.
class ExportedSymbols : public ::testing::Test {
 protected:
  void SetUp() override {
    expected_ = ReadExpected();
    ASSERT_FALSE(expected_.c_names.empty()) << "cannot read exported_symbols.txt";
    for (const auto& [name, version] : DynamicSymbols(TVX_BINARY_DIR "/libtvxdlg32.so")) {
      symbols_.insert(name);
      versions_[name] = version;
    }
    ASSERT_FALSE(symbols_.empty()) << "cannot list the symbols of libtvxdlg32.so";
  }
  Expected expected_;
  std::set<std::string> symbols_;
  std::map<std::string, std::string> versions_;
};

// Hosts link against versioned names, so a later interface can add a node without breaking them.
TEST_F(ExportedSymbols, EveryNameCarriesTheInterfaceVersion) {
  for (const std::string& s : symbols_) EXPECT_EQ(versions_[s], "TVXDLG32_1.0") << s;
}

TEST(InstalledName, TheLibraryIsKnownByItsSoname) {
  FILE* pipe = ::popen("objdump -p '" TVX_BINARY_DIR "/libtvxdlg32.so' 2>/dev/null", "r");
  ASSERT_NE(pipe, nullptr);
  std::string soname;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::istringstream fields(buffer);
    std::string key, value;
    // Lines that do not begin with the word SONAME are passed over. If objdump cannot run, soname
    // stays empty and the comparison below fails.
    if (fields >> key >> value && key == "SONAME") soname = value;
  }
  ::pclose(pipe);
  EXPECT_EQ(soname, "libtvxdlg32.so.1");
}

TEST_F(ExportedSymbols, CNamesAreExactlyTheListedOnes) {
  std::set<std::string> c_names;
  for (const std::string& s : symbols_)
    if (s.rfind("_Z", 0) != 0) c_names.insert(s);
  // Checking each direction in its own loop makes a failure name the missing or the surplus
  // symbol.
  for (const std::string& name : expected_.c_names) EXPECT_TRUE(c_names.count(name)) << "not exported: " << name;
  for (const std::string& name : c_names) EXPECT_TRUE(expected_.c_names.count(name)) << "exported, not listed: " << name;
}

TEST_F(ExportedSymbols, CppNamesBelongToTheListedClasses) {
  std::set<std::string> seen;
  for (const std::string& s : symbols_) {
    if (s.rfind("_Z", 0) != 0) continue;
    const std::string demangled = Demangle(s);
    const std::string owner = OwningClass(demangled);
    // A symbol without an owning class, such as a free C++ function, gives an empty owner and is
    // reported here by its demangled name.
    EXPECT_TRUE(expected_.classes.count(owner)) << "exported, not listed: " << demangled;
    seen.insert(owner);
  }
  for (const std::string& cls : expected_.classes) EXPECT_TRUE(seen.count(cls)) << "no member exported: " << cls;
}

TEST_F(ExportedSymbols, CNamesAreDeclaredInThePublicHeaders) {
  std::set<std::string> declared;
  // The group captures the word just before the opening parenthesis: "TVX_API int name(" gives
  // "name". The part between takes only words, white space and stars, so a match cannot run past a
  // parenthesis into the next declaration.
  static const std::regex declaration(R"(TVX_API\s+[\w\s\*]*?\b(\w+)\s*\()");
  std::vector<std::filesystem::path> headers = {TVX_SOURCE_DIR "/include/tvxdlg32.h"};
  for (const auto& e : std::filesystem::directory_iterator(TVX_SOURCE_DIR "/include/tvx"))
    if (e.path().extension() == ".h") headers.push_back(e.path());
  for (const auto& header : headers) {
    std::ifstream in(header);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
      declared.insert((*it)[1]);
  }
  // Without this check, a failure to read the headers would make each export look undeclared.
  ASSERT_TRUE(declared.count("tvx_dlgs_GetVersionInfo")) << "cannot read the declarations of the headers";
  for (const std::string& name : expected_.c_names)
    EXPECT_TRUE(declared.count(name)) << "exported, not declared in a public header: " << name;
}

// A host that loads the library and looks the exports up by their plain names.
TEST(LoadedLibrary, ExportsAnswerByName) {
  tvx::testing::ScratchDir dir;
  dir.write("Version.txt", "Version=12.1\r\nBuild Number=0457\r\n");
  const std::string ini = "[product]\nname = TVX\n[install]\nSourceDir = " + dir.path() +
                          "\n[user]\nTitleBar - TVX = Estimator\n";
  ::setenv("TVX_SETTINGS", dir.write("settings.ini", ini).c_str(), 1);

  // The settings are in place before the load. RTLD_NOW makes an unresolved function fail here,
  // not at its first call; RTLD_LOCAL keeps the library's names out of the global scope, so they
  // are reached through the handle.
  void* library = ::dlopen(TVX_BINARY_DIR "/libtvxdlg32.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  // decltype takes the function type from the header without calling anything; the cast is
  // unchecked, so header and library must agree on the signature.
  auto get_version = reinterpret_cast<decltype(&tvx_dlgs_GetVersionInfo)>(::dlsym(library, "tvx_dlgs_GetVersionInfo"));
  auto get_name =
      reinterpret_cast<decltype(&tvx_dlgs_GetVisibleProgramName)>(::dlsym(library, "tvx_dlgs_GetVisibleProgramName"));
  ASSERT_NE(get_version, nullptr);
  ASSERT_NE(get_name, nullptr);

  VersionInfoRecord record{};
  EXPECT_EQ(get_version(reinterpret_cast<char*>(&record)), 1);
  // The lines of Version.txt end in CR LF, so the exact comparison also shows that no carriage
  // return stays in the value.
  EXPECT_STREQ(record.version, "12.1");
  EXPECT_STREQ(record.buildNumber, "0457");
  char name[128] = {};
  EXPECT_EQ(get_name(name), 1);
  EXPECT_STREQ(name, "Zemral Estimator");

  ::dlclose(library);
  ::unsetenv("TVX_SETTINGS");
}

}  // namespace
