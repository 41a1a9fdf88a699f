#pragma once
// Outputs named on the command line (--state, --trace, --record, --export-sound), which may be
// streams as well as files. Standard output ("-", or a link to it such as /dev/stdout, whatever
// it was sent to), a character device or a pipe (named itself or through links) is written
// directly, every write checked; a regular file or nothing at the name is the run's own file.
// Anything else (a folder, a block device, a link to a file, which could send the bytes
// anywhere) is refused with one line.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The name of standard output as an output.
inline constexpr const char* kStandardOutput = "-";

// An output written as the run goes (the trace); its own file is made or emptied in place.
class OutputStream {
public:
    OutputStream() = default;
    ~OutputStream();
    OutputStream(OutputStream&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), ownFile_(other.ownFile_) {}
    OutputStream& operator=(OutputStream&&) = delete;

    // False, with the reason in `error`, when `name` cannot be written.
    bool open(const std::filesystem::path& name, std::string& error);
    // All of `bytes`; false, with the reason in `error` (a full disk, nobody reading), when any
    // write fails.
    bool write(std::string_view bytes, std::string& error);
    // Flushes a file to the disk and closes; false, with the reason, when that fails.
    bool close(std::string& error);

private:
    int fd_ = -1;
    bool ownFile_ = false;  // a regular file of the run's: flushed to the disk at the close
};

// Writes a whole output at once: a file of the run's is replaced atomically (AtomicFile.h), a
// stream written directly. False, with the reason in `error`, when it cannot be written.
bool writeOutput(const std::filesystem::path& name, std::string_view bytes, std::string& error);

}  // namespace engine
