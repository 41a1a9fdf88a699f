#include "backend/ProgramCache.h"

#include <string_view>

#include "backend/CacheBytes.h"
#include "backend/Gl.h"
#include "engine/AtomicFile.h"
#include "engine/FileLimits.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/Quoted.h"

namespace backend {

namespace {

// read turns down a file without exactly this line, so a change of layout needs a change here.
constexpr std::string_view kMagic = "skidra programs 1\n";

bool driverHandsProgramsBack() {
#if defined(__EMSCRIPTEN__)
    const bool can = false;  // WebGL hands no program back
#else
    const bool can = epoxy_is_desktop_gl() ? epoxy_gl_version() >= 41 ||
                                                 epoxy_has_gl_extension("GL_ARB_get_program_binary")
                                           : epoxy_gl_version() >= 30;
#endif
    GLint formats = 0;
    if (can) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

// The driver a program binary is good for, one line.
std::string driverLine() {
    std::string line;
    for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        // glGetString can return null; that part is then left empty.
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        line.append(text ? text : "").append(" | ");
    }
    return line + "\n";
}

}  // namespace

ProgramCache::ProgramCache(const char* versionLine, const std::filesystem::path& folder)
    : versionLine_(versionLine) {
    if (folder.empty() || !driverHandsProgramsBack()) return;
    // Set before the file is read, so a missing or rejected file still leaves caching on and this
    // run can fill a new one.
    file_ = folder / kFileName;
    driver_ = driverLine();
    const engine::FileRead in = engine::readFile(file_, engine::limits::kProgramCacheBytes);
    if (in.ok() && read(in.bytes)) return;
    // A missing file is normal on a first start and is not logged.
    if (in.status != engine::FileRead::Status::Missing)
        engine::log("the program cache " +
                    (in.ok() ? engine::quotePath(file_) + " is stale or broken"
                             : engine::describeFailedRead(file_, in)) +
                    "; compiling the shaders again");
    // read may have added entries before it met a broken one; those go too.
    entries_.clear();
}

// Eats the input from the front. substr shortens itself at the end of the data, so a file cut off
// in its header fails the comparison.
bool ProgramCache::read(std::string_view in) {
    if (in.substr(0, kMagic.size()) != kMagic) return false;
    in.remove_prefix(kMagic.size());
    if (in.substr(0, driver_.size()) != driver_) return false;
    in.remove_prefix(driver_.size());
    while (!in.empty()) {
        Entry e;
        std::uint32_t size = 0;
        // The checks run left to right, so size is filled before it is compared: 10 bytes
        // announced with 6 left is a broken file.
        if (!cache::take(in, e.key) || !cache::take(in, e.format) || !cache::take(in, size) ||
            in.size() < size)
            return false;
        e.binary.assign(in.substr(0, size));
        in.remove_prefix(size);
        entries_.push_back(std::move(e));
    }
    return true;
}

// Must write the same fields, in the same order and widths, as read takes them.
std::string ProgramCache::bytes() const {
    std::string out(kMagic);
    out += driver_;
    for (const Entry& e : entries_) {
        cache::put(out, e.key);
        cache::put(out, e.format);
        cache::put(out, static_cast<std::uint32_t>(e.binary.size()));
        out += e.binary;
    }
    return out;
}

bool ProgramCache::load(std::uint64_t key, unsigned id) {
    for (const Entry& e : entries_) {
        if (e.key != key) continue;
        glProgramBinary(id, e.format, e.binary.data(), static_cast<GLsizei>(e.binary.size()));
        GLint linked = GL_FALSE;
        // Loading a binary sets the link status, which is how a refusal by the driver shows.
        glGetProgramiv(id, GL_LINK_STATUS, &linked);
        loaded_ += linked ? 1 : 0;
        return linked;
    }
    return false;
}

void ProgramCache::keep(std::uint64_t key, unsigned id) {
    ++compiled_;
    if (file_.empty()) return;
    GLint size = 0;
    glGetProgramiv(id, GL_PROGRAM_BINARY_LENGTH, &size);
    Entry e;
    e.key = key;
    e.binary.resize(static_cast<std::size_t>(size));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(id, size, &written, &format, e.binary.data());
    if (written <= 0) return;
    e.binary.resize(static_cast<std::size_t>(written));
    e.format = format;
    std::erase_if(entries_, [key](const Entry& old) { return old.key == key; });
    entries_.push_back(std::move(e));
    changed_ = true;
}

void ProgramCache::save() {
    if (!changed_) return;
    changed_ = false;
    std::string error;
    if (!engine::writeFileAtomically(file_, bytes(), error))
        engine::warn("cannot save the program cache: " + error);
}

}  // namespace backend
