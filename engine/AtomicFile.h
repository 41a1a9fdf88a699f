#pragma once
// Saving a file so that a crash mid-save leaves the old file or the new one, never half of one:
// the bytes go to a temporary file in the same folder, are flushed to the disk and renamed over
// the old file. The temporary file is made fresh under a unique name and never through a link,
// so a link planted at its name cannot send the bytes elsewhere; a failed save removes it.
// Every file the game writes goes through here.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Names tried for the temporary file, <file>.tmp-<process id>-<0 to this - 1>, before giving up.
inline constexpr int kTemporaryNameTries = 16;

// Makes the folder when missing. False, with the reason in `error`, when any step fails (a full
// disk, a folder in the way); the old file is then untouched.
// Writes all of `bytes` to `fd`, going on after short writes; false with errno set when a write
// fails (a write of nothing counts as a full disk).
bool writeWhole(int fd, std::string_view bytes);

// A name beside `file` that nothing holds yet, <file><suffix>, else <file><suffix>1 and so on,
// to keep a bad copy under without overwriting an earlier one.
std::filesystem::path freeNameBeside(const std::filesystem::path& file, std::string_view suffix);

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error);

}  // namespace engine
