#pragma once
// A file opened for reading, closed with the object. Not blocking on the open, so a pipe planted
// at its name cannot hang whoever opens it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // False when it could not be opened; errno then says why.
    bool opened() const { return fd_ >= 0; }
    // The size of a regular file; -1 for anything else (a folder, a pipe) or none.
    std::int64_t regularFileSize() const;
    // Fills `into` from byte `offset`, going on after short reads; false when the file ends
    // first or a read fails.
    bool readAt(std::uint64_t offset, std::span<std::byte> into) const;
    // Asks the system to read [offset, offset + bytes) ahead into its cache, without waiting.
    void readAhead(std::uint64_t offset, std::size_t bytes) const;

private:
    int fd_;
};

}  // namespace engine
