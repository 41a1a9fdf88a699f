#pragma once
// How much the game reads of any file, all in one place. A file past its cap is refused with
// one line naming it, so a hostile or runaway file (a link to /dev/zero, a huge script) cannot
// take the memory; a JSON file nested past the depth cap has the deep part dropped.
#include <cstddef>

namespace engine::limits {

inline constexpr std::size_t kKiB = 1024;
inline constexpr std::size_t kMiB = 1024 * kKiB;

inline constexpr std::size_t kPreferencesBytes = 256 * kKiB;  // a few integers by key
inline constexpr std::size_t kSettingsBytes = 64 * kKiB;      // a handful of options
inline constexpr std::size_t kScriptBytes = 16 * kMiB;        // hours of scripted input
inline constexpr std::size_t kReplayBytes = 64 * kMiB;        // hours of recorded input
inline constexpr std::size_t kFontBytes = 32 * kMiB;          // a TrueType font
inline constexpr std::size_t kGlyphCacheBytes = 8 * kMiB;     // the baked glyphs of the font
inline constexpr std::size_t kProgramCacheBytes = 4 * kMiB;   // the linked shader programs
inline constexpr std::size_t kMusicCacheBytes = 16 * kMiB;    // the music loop as 16-bit samples
// The log file of one run; past it the lines go to standard error only.
inline constexpr std::size_t kLogFileBytes = 4 * kMiB;

// Nesting of JSON arrays and tables at most; the game's own files use two levels.
inline constexpr int kJsonDepth = 16;

}  // namespace engine::limits
