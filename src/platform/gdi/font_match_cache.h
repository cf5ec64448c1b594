// What fontconfig answered for a face name, kept between runs: reading fontconfig's
// configuration (dozens of XML files) costs more than the rest of a dialog's start-up, and its
// answer for our few faces rarely changes. An answer is used again only while its font file is
// the same (size and modification time) and fontconfig's configuration has not changed; anything
// else asks fontconfig again. The cache lives in $XDG_CACHE_HOME/tvxdlg32/font-matches (else
// ~/.cache/...), whose missing directories are made private to the user; TVX_FONT_CACHE names
// another file in an existing directory, or "off" for none.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvx::gdi {

struct FontFileMatch {
  std::string family;
  std::string file;
  int index = 0;
  int synthesize = 0;  // cairo-ft's synthesize flags
};

class FontMatchCache {
 public:
  // Reads the cache file of the environment (nothing when there is none or it is stale).
  FontMatchCache();
  // The same with an explicit file ("" for none) and configuration stamp, for tests.
  FontMatchCache(std::string path, std::string config_stamp);

  // The answer kept for the key when its font file is still the one that was matched.
  std::optional<FontFileMatch> find(const std::string& key) const;
  // Keeps a new answer and writes the file again (through the atomic writer; a symbolic link at
  // the path is never written through).
  void store(const std::string& key, const FontFileMatch& match);
  // Keeps several, with one write.
  void store(const std::vector<std::pair<std::string, FontFileMatch>>& answers);

  // What fontconfig's answers depend on, as a text that changes when any of it does.
  static std::string current_config_stamp();
  static std::string default_path();

 private:
  struct Entry {
    FontFileMatch match;
    std::string file_stamp;  // size and modification time of the font file
  };
  void read();
  void write() const;

  std::string path_;
  std::string config_stamp_;
  bool makes_directory_ = false;  // the default file in the user's cache directory
  std::map<std::string, Entry> entries_;
};

}  // namespace tvx::gdi
