#pragma once
// Saving a small file so that a crash mid-save leaves the old file or the new one, never half of
// one: the text goes to a temporary file in the same folder, is flushed to the disk and renamed
// over the old file.
#include <filesystem>
#include <string>

namespace engine {

// Makes the folder when missing. False, with the reason in `error`, when any step fails.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& text,
                         std::string& error);

}  // namespace engine
