/* Installation and user settings, read from one INI file (docs/settings.md).
 *
 * The file is the one the environment variable TVX_SETTINGS names, else
 * $XDG_CONFIG_HOME/tarvel/settings.ini, else ~/.config/tarvel/settings.ini. It is read again
 * whenever it changes and on TvRegInitializeProduct. Sections used here: [product] name,
 * [install] <directory key>, [user] <full key>.
 *
 * The C functions never write more than size bytes, terminator included, and write nothing when
 * the buffer is null or size is 0 or less. A missing key gives the empty string.
 */
#ifndef TVX_SETTINGS_H
#define TVX_SETTINGS_H

#ifdef __cplusplus
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
extern "C" {
#else
#include <stdint.h>
#endif

/* Starts answering for the product and reads the settings file again. The identifier is kept,
 * not interpreted; the second argument is not used. */
void TvRegInitializeProduct(intptr_t product, int reserved);

/* The directory under [install] key, without a trailing "/" (the root stays "/"). A relative
 * directory is taken relative to the settings file's directory. A directory that does not fit
 * the buffer gives the empty string, since a cut path would name another directory. */
void TvRegGetInstallDir(const char* key, char* buffer, int size);
void TVXRegGetInstallDir(const char* key, char* buffer, int size);

/* The text under [user] key, cut to fit the buffer. The first argument is not used. */
void TvRegGetUserInfo(int reserved, const char* key, char* buffer, int size);

/* The product's display name, [product] name, cut to fit the buffer. */
void TvRegGetProductName(char* buffer, int size);

#ifdef __cplusplus
} /* extern "C" */

namespace tvx::settings {

/* The settings file in force now (from the environment); empty when no location can be formed. */
std::string file_path();

/* The directory that holds the settings file (no trailing "/"); empty as file_path. */
std::string file_directory();

/* The value of a key in a section (names compared without regard to ASCII case), or nothing. */
std::optional<std::string> find(std::string_view section, std::string_view key);

/* As find, with the empty string for a missing key. */
std::string value(std::string_view section, std::string_view key);

/* A directory of [install] as TvRegGetInstallDir gives it, without the size limit. */
std::string install_dir(std::string_view key);

/* The identifier given to the last TvRegInitializeProduct (0 before the first). */
std::intptr_t product_id();

/* Forgets what was read, so that the next lookup reads the file again. */
void reload();

}  // namespace tvx::settings

#endif /* __cplusplus */

#endif /* TVX_SETTINGS_H */
