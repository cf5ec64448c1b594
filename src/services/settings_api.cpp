// The settings functions that the dialogs call, answered from the settings file.
#include <atomic>
#include <cstring>

#include "common/platform_settings.h"
#include "services/c_buffer.h"
#include "services/settings_store.h"
#include "tvx/settings.h"

namespace tvx::settings {

namespace {

// Atomic, so TvRegInitializeProduct and product_id may run on different threads without a lock.
std::atomic<std::intptr_t> current_product{0};

// The platform's few settings (scale, desktop, code page) are answered from the settings file.
[[maybe_unused]] const bool platform_reads_settings = (platform_settings::set_reader(&value), true);

// Directory values: no trailing "/" (the root stays "/"); a relative one hangs off the directory
// of the settings file.
std::string as_directory(std::string value) {
  // An unset directory stays empty instead of turning into the settings file's own directory.
  if (value.empty()) return value;
  if (value.front() != '/') {
    // With the file in /etc/app, "data/" becomes "/etc/app/data/" and then loses its last slash. A
    // base of "/" gets no second slash, and with an empty base the value stays relative.
    const std::string base = file_directory();
    if (!base.empty()) value = (base == "/" ? base : base + "/") + value;
  }
  while (value.size() > 1 && value.back() == '/') value.pop_back();
  return value;
}

}  // namespace

std::string file_path() { return settings_store::instance().path(); }

std::string file_directory() { return files::parent_directory(file_path()); }

std::optional<std::string> find(std::string_view section, std::string_view key) {
  return settings_store::instance().find(section, key);
}

// A missing key and a key with an empty value look the same here; find tells them apart.
std::string value(std::string_view section, std::string_view key) { return find(section, key).value_or(""); }

std::string install_dir(std::string_view key) { return as_directory(value("install", key)); }

std::intptr_t product_id() { return current_product.load(); }

// Only marks the values as stale; the file is read at the next find or file_path.
void reload() { settings_store::instance().invalidate(); }

}  // namespace tvx::settings

using tvx::buffers::copy_cut;
using tvx::buffers::copy_whole_or_empty;
using tvx::buffers::guarded;

extern "C" {

void TvRegInitializeProduct(intptr_t product, int) {
  tvx::settings::current_product.store(product);
  tvx::settings::reload();
}

void TvRegGetInstallDir(const char* key, char* buffer, int size) {
  // A path cut short would name another directory, so this does not use copy_cut as the getters
  // below do. A null key is answered as "".
  guarded(buffer, size, [&] { copy_whole_or_empty(key ? tvx::settings::install_dir(key) : "", buffer, size); });
}

void TVXRegGetInstallDir(const char* key, char* buffer, int size) { TvRegGetInstallDir(key, buffer, size); }

void TvRegGetUserInfo(int, const char* key, char* buffer, int size) {
  guarded(buffer, size, [&] { copy_cut(key ? tvx::settings::value("user", key) : "", buffer, size); });
}

void TvRegGetProductName(char* buffer, int size) {
  guarded(buffer, size, [&] { copy_cut(tvx::settings::value("product", "name"), buffer, size); });
}

}  // extern "C"
