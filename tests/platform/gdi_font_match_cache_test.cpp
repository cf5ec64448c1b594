// fontconfig's answers kept between runs: found again while the font file and the configuration
// are the same, and never once either changed.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/gdi/font_match_cache.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

namespace tvx::gdi {
namespace {

using testing::ScratchDir;

// Plays successive program runs with separate FontMatchCache objects on the same file: one stores
// a match, and another built later must find it or refuse it. The first tests pass the path and
// configuration stamp directly, while the later ones use the default constructor, which is steered
// through TVX_FONT_CACHE and XDG_CACHE_HOME. Since a match counts only while its font file is
// unchanged, the tests that look one up write a real file into a ScratchDir first. The last test
// adds a second process that holds the lock.
TEST(FontMatchCache, AnAnswerIsFoundAgainByTheNextRun) {
  ScratchDir dir;
  const std::string font = dir.write("Sans.ttf", "glyphs");
  const std::string file = dir.file("font-matches");
  FontMatchCache first(file, "config 1");
  EXPECT_FALSE(first.find("ms sans serif|r"));
  first.store("ms sans serif|r", {"Liberation Sans", font, 2, 1});

  // The first object is still alive here, so store itself must have written the file; leaving that
  // to the destructor would fail this test.
  FontMatchCache next(file, "config 1");
  std::optional<FontFileMatch> got = next.find("ms sans serif|r");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->family, "Liberation Sans");
  EXPECT_EQ(got->file, font);
  EXPECT_EQ(got->index, 2);
  EXPECT_EQ(got->synthesize, 1);
  EXPECT_FALSE(next.find("ms sans serif|b")) << "another key";
}

TEST(FontMatchCache, AChangeOfFontFileOrConfigurationAsksFontconfigAgain) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the directory and the font
    // path are passed in.
    void (*change)(const ScratchDir& dir, const std::string& font);
    const char* stamp_next;
    bool found;
  };
  // The grown file goes from 6 to 11 bytes, so it differs in size even if both writes get the same
  // modification time.
  const Case cases[] = {
      {"same file, same configuration", [](const ScratchDir&, const std::string&) {}, "config 1", true},
      {"another configuration", [](const ScratchDir&, const std::string&) {}, "config 2", false},
      {"the font file grew", [](const ScratchDir& d, const std::string&) { d.write("Sans.ttf", "more glyphs"); },
       "config 1", false},
      {"the font file is gone", [](const ScratchDir&, const std::string& f) { std::remove(f.c_str()); }, "config 1",
       false},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string font = dir.write("Sans.ttf", "glyphs");
    // The temporary object is gone at the end of this statement, so the change falls between two
    // runs.
    FontMatchCache(dir.file("matches"), "config 1").store("system|r", {"Liberation Sans", font, 0, 0});
    c.change(dir, font);
    EXPECT_EQ(FontMatchCache(dir.file("matches"), c.stamp_next).find("system|r").has_value(), c.found) << c.name;
  }
}

TEST(FontMatchCache, NoFileKeepsNothingAndTextsThatWouldBreakALineAreNotKept) {
  ScratchDir dir;
  const std::string font = dir.write("Sans.ttf", "glyphs");
  FontMatchCache none("", "config");
  // With an empty path the match lives only in this object, which is why a second object with the
  // same stamp finds nothing.
  none.store("system|r", {"Liberation Sans", font, 0, 0});
  EXPECT_TRUE(none.find("system|r")) << "kept for this run";
  EXPECT_FALSE(FontMatchCache("", "config").find("system|r")) << "but nowhere for the next";

  FontMatchCache cache(dir.file("matches"), "config");
  cache.store("bad\tkey|r", {"Liberation Sans", font, 0, 0});
  cache.store("bad family|r", {"Liberation\nSans", font, 0, 0});
  // Stored after the two refused entries, to show that they neither stop later writes nor damage
  // the file.
  cache.store("good|r", {"Liberation Sans", font, 0, 0});
  FontMatchCache next(dir.file("matches"), "config");
  EXPECT_FALSE(next.find("bad\tkey|r"));
  EXPECT_FALSE(next.find("bad family|r"));
  EXPECT_TRUE(next.find("good|r"));
}

TEST(FontMatchCache, TheConfigurationStampFollowsFontconfigsEnvironment) {
  const char* old = getenv("FONTCONFIG_FILE");
  const std::string before = FontMatchCache::current_config_stamp();
  setenv("FONTCONFIG_FILE", "/nonexistent/fonts.conf", 1);
  EXPECT_NE(FontMatchCache::current_config_stamp(), before);
  // The environment belongs to the whole process, so it is put back for the tests that follow. The
  // last check then shows that the stamp depends on the state of the configuration and not on how
  // often it was asked for.
  if (old) setenv("FONTCONFIG_FILE", old, 1);
  else unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(FontMatchCache::current_config_stamp(), before);
}

// The cache is written like every other file: only the user's own cache directory is made (and
// private), a file named by TVX_FONT_CACHE needs its directory, and no link is written through.
TEST(FontMatchCache, MakesOnlyTheUsersCacheDirectoryAndFollowsNoLink) {
  ScratchDir dir;
  const std::string font = dir.write("Sans.ttf", "glyphs");
  const FontFileMatch match{"Liberation Sans", font, 0, 0};
  // lstat looks at the path itself and does not follow a link. A missing path gives -1, which
  // can't equal an expected mode.
  auto mode = [](const std::string& p) {
    struct stat st {};
    return lstat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  {
    // TVX_FONT_CACHE is cleared so that the cache's place comes from XDG_CACHE_HOME.
    testing::scoped_env forced("TVX_FONT_CACHE", std::nullopt);
    testing::scoped_env cache("XDG_CACHE_HOME", dir.file("cache"));
    FontMatchCache().store("system|r", match);
    EXPECT_EQ(mode(dir.file("cache")), 0700);
    EXPECT_EQ(mode(dir.file("cache/tvxdlg32")), 0700);
    EXPECT_TRUE(FontMatchCache().find("system|r"));
  }
  {
    testing::scoped_env forced("TVX_FONT_CACHE", std::nullopt);
    // The parent of this cache home does not exist, so store has to give up without making
    // anything; checking the topmost missing directory covers all the levels below it.
    testing::scoped_env cache("XDG_CACHE_HOME", dir.file("no/such/home/.cache"));
    FontMatchCache().store("system|r", match);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no"))) << "directories above the cache home were made";
  }
  {
    testing::scoped_env forced("TVX_FONT_CACHE", dir.file("made/by/nobody/matches"));
    FontMatchCache().store("system|r", match);
    EXPECT_FALSE(std::filesystem::exists(dir.file("made")));
  }
  {
    const std::string victim = dir.write("victim", "keep");
    const std::string link = dir.file("linked-matches");
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    testing::scoped_env forced("TVX_FONT_CACHE", link);
    FontMatchCache().store("system|r", match);
    EXPECT_EQ(ScratchDir::read(victim), "keep");
    // The victim's text alone would also survive if the link were replaced by a regular file, so
    // the link itself is checked too.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(FontMatchCache().find("system|r")) << "read through the link";
  }
  {
    // A link planted at the name of the temporary file that an older writer used.
    const std::string victim = dir.write("victim2", "keep");
    const std::string file = dir.file("matches");
    // store runs in this same process, so getpid() gives the number that such a temporary name
    // would contain.
    ASSERT_EQ(symlink(victim.c_str(), (file + ".tmp-" + std::to_string(getpid())).c_str()), 0);
    testing::scoped_env forced("TVX_FONT_CACHE", file);
    FontMatchCache().store("system|r", match);
    EXPECT_EQ(ScratchDir::read(victim), "keep");
    EXPECT_TRUE(FontMatchCache().find("system|r"));
  }
}

// A process stopped while it writes the cache holds its lock: the next dialog does not wait for it.
TEST(FontMatchCache, AHeldCacheLockIsSkippedAtOnce) {
  ScratchDir dir;
  const std::string file = dir.file("matches");
  // The child writes one byte once it holds the lock, and the parent's read waits for that, so
  // store can't run too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    // The lock is a separate hidden file beside the cache, named after it: "matches" has
    // ".matches.lock".
    const int fd = open((dir.file(".matches.lock")).c_str(), O_RDONLY | O_CREAT, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    (void)!write(ready[1], "r", 1);
    for (;;) pause();
  }
  // With the parent's write end closed, a child that fails and exits makes read return 0, so the
  // test fails instead of hanging.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  const auto start = std::chrono::steady_clock::now();
  FontMatchCache(file, "config").store("system|r", FontFileMatch{"Liberation Sans", "/fonts/a.ttf", 0, 0});
  const auto waited = std::chrono::steady_clock::now() - start;
  // The child is killed before the checks so that it never outlives a failure. Its death frees the
  // lock, and waitpid makes sure that has happened before the second store.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
  // A skipped write leaves no cache file at all. The tests here look for the file instead of
  // calling find, which would also need the font file to exist.
  EXPECT_FALSE(std::filesystem::exists(file));
  // Once the lock is free the cache is written again.
  FontMatchCache(file, "config").store("system|r", FontFileMatch{"Liberation Sans", "/fonts/a.ttf", 0, 0});
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace tvx::gdi
