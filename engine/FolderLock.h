#pragma once
// One run of the game at a time keeps a data folder, so that progress can never go backwards
// (every save writes the whole store a run loaded): a run takes an advisory lock (flock) on
// kFileName in the folder and holds it for as long as the object lives; the system lets it go on
// any exit, a kill included. The file holds the owner's process id, for the line of a run that
// finds the folder kept.
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* kFileName = "skidra.lock";

    enum class Status {
        Owned,     // this run keeps the folder
        Kept,      // another run keeps it
        ReadOnly,  // the folder takes no files (or cannot be made), so no run saves there
        Unusable,  // the lock cannot be taken (something else at its name)
    };

    // Makes the folder when missing, then tries the lock once, without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Status status() const { return status_; }
    bool owned() const { return status_ == Status::Owned; }
    // Why the folder is not this run's, naming it; empty when it is.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    Status status_ = Status::Unusable;
    std::string reason_;
};

}  // namespace engine
