#pragma once
// Reading a whole file into memory, at most a cap of bytes, telling apart a file that is not
// there (a fresh install), one that cannot be read (an I/O error, which is no corruption) and
// one that is too large.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
    enum class Status { Read, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    std::string bytes;   // the whole file when Read
    std::string reason;  // why not, in a few words ("Permission denied", "it is a folder")

    bool ok() const { return status == Status::Read; }
};

// Reads `file` if it holds at most `cap` bytes. Pipes and devices are read up to the cap too
// (a script through a pipe).
FileRead readFile(const std::filesystem::path& file, std::size_t cap);
// Reads `file` only when it is a regular file (checked on the open file, so nothing can be
// swapped in between): the game's own files, where a pipe that nobody writes to would hang the
// start and a device is no save. Anything else is Unreadable ("it is a pipe").
FileRead readRegularFile(const std::filesystem::path& file, std::size_t cap);

// What a file's type (st_mode) says it is, for a line: "a folder", "a pipe", "a link"...
std::string kindOfFile(unsigned mode);

// "<file> <reason>" for an error line, with the file name quoted.
std::string describeFailedRead(const std::filesystem::path& file, const FileRead& read);

}  // namespace engine
