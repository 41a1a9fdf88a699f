#pragma once
// Linked shader programs as the driver hands them back, kept in the data folder so that a later
// start loads them instead of compiling: compiling is a good part of a start's time and, on a
// software driver, of its memory (the compiler's own tables stay for the whole run once it has
// run at all). Made under one driver (vendor, renderer and version); a cache from another one,
// or broken, is dropped with one log line and the programs are compiled again. A program the
// driver refuses to load is compiled again too.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace backend {

class ProgramCache {
public:
    static constexpr const char* kFileName = "programs.cache";

    // With the context current: reads the cache in `folder` when the driver can hand programs
    // back (else, or with an empty folder, keeps nothing).
    ProgramCache(const char* versionLine, const std::filesystem::path& folder);
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // The line every shader starts with (GLSL ES 3.00 or GLSL 3.30 core).
    const char* versionLine() const { return versionLine_; }

    bool keeps() const { return !file_.empty(); }
    // Into the new program `id` (nothing attached), the one kept under `key`, linked; false when
    // none is kept or the driver refuses it.
    bool load(std::uint64_t key, unsigned id);
    // Keeps the linked program `id` under `key`.
    void keep(std::uint64_t key, unsigned id);
    // Writes the file when anything was kept since it was read.
    void save();

    int loaded() const { return loaded_; }      // programs loaded rather than compiled
    int compiled() const { return compiled_; }  // programs compiled and kept

private:
    struct Entry {
        std::uint64_t key = 0;
        std::uint32_t format = 0;
        std::string binary;
    };
    bool read(std::string_view bytes);
    std::string bytes() const;

    const char* versionLine_;
    std::filesystem::path file_;  // empty: keeps nothing
    std::string driver_;
    std::vector<Entry> entries_;
    bool changed_ = false;
    int loaded_ = 0;
    int compiled_ = 0;
};

}  // namespace backend
