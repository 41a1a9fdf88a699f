#pragma once
// Saving a file so that a crash mid-save leaves the old file or the new one, never half of one:
// the bytes go to a temporary file in the same folder, are flushed to the disk and renamed over
// the old file. The temporary file is made fresh under a unique name and never through a link,
// so a link planted at its name cannot send the bytes elsewhere; a failed save removes it.
// Only a regular file or nothing is replaced: a link, a device, a pipe or a folder at the name is
// refused, so that a save can neither turn /dev/null into a file nor take a link's place.
// Every file the game writes goes through here (outputs named on the command line, which may
// also be devices and pipes, through OutputStream.h).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Names tried for the temporary file, <file>.tmp-<process id>-<0 to this - 1>, before giving up.
inline constexpr int kTemporaryNameTries = 16;

// Writes all of `bytes` to `fd`, going on after short writes; false with errno set when a write
// fails (a write of nothing counts as a full disk).
bool writeWhole(int fd, std::string_view bytes);

// A name beside `file` that nothing holds yet, <file><suffix>, else <file><suffix>1 and so on,
// to keep a bad copy under without overwriting an earlier one.
std::filesystem::path freeNameBeside(const std::filesystem::path& file, std::string_view suffix);

// Makes the folder when missing. False, with the reason in `error`, when any step fails (a full
// disk, something other than a regular file at the name); the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error);

// Removes from `folder` the temporary files that saves cut short by a kill left there: names of
// this writer's own pattern, of processes no longer running, regular files only (never a link,
// never a subfolder). Only the run that owns the folder may call it. Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine
