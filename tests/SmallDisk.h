#pragma once
// A small file system of its own for one test: a tmpfs mounted over a fresh folder, in a
// private mount namespace so nothing outside the test process sees it. Only where the test may
// mount one (root with the right to mount, one thread); elsewhere mounted() is false, the folder
// is an ordinary one and fill() makes this process's writes fail instead (a file size limit
// of 0 bytes, which fails a write the way a full disk does).
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"

namespace test {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes = 256 * 1024) {
        static const bool privateNamespace =
            unshare(CLONE_NEWNS) == 0 &&
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = privateNamespace &&
                   mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (limited_) {
            setrlimit(RLIMIT_FSIZE, &before_);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return dir_.path(); }
    // Writes a filler file until no byte is left, so every later write fails as on a full disk.
    void fill() {
        if (!mounted_) {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &before_);
            rlimit none = before_;
            none.rlim_cur = 0;
            limited_ = setrlimit(RLIMIT_FSIZE, &none) == 0;
            return;
        }
        std::ofstream filler(dir_.path() / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }
    // From now on nothing on it can be made, renamed or removed.
    bool makeReadOnly() {
        return mount(nullptr, dir_.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    TempDir dir_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit before_{};
};

}  // namespace test
