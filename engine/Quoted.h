#pragma once
// Text from outside (a command-line word, a script line, a key or value from a file) shown in
// an error or log line: in single quotes, control characters and bytes that are not UTF-8
// escaped (\n, \x1b), cut after about 80 characters with the whole length added, so a hostile
// input can neither hide in nor flood one line.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kQuotedChars = 80;
// Paths are cut later: their end, the file name, is the part that matters.
inline constexpr std::size_t kQuotedPathChars = 400;

std::string quote(std::string_view text, std::size_t maxChars = kQuotedChars);
std::string quotePath(const std::filesystem::path& path);

}  // namespace engine
