#include "backend/GlProgram.h"

#include <string_view>
#include <vector>

#include "backend/Gl.h"
#include "backend/ProgramCache.h"
#include "engine/Hash.h"

namespace backend {

namespace {

// A fixed prefix so every shader body may assume the same precision on both kinds of context.
constexpr const char* kPrecision = "precision highp float;\nprecision highp int;\n";

GLuint compile(GLenum type, const char* versionLine, const std::string& defines, const char* body,
               std::string& error) {
    const GLuint s = glCreateShader(type);
    // GLSL wants the version line before anything else, and the defines must precede the body that
    // uses them.
    const char* parts[] = {versionLine, kPrecision, defines.c_str(), body};
    glShaderSource(s, 4, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(s, length, nullptr, text.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            text.data();
    glDeleteShader(s);
    return 0;
}

// Everything that makes a program what it is; the zero bytes keep the parts apart.
std::uint64_t programKey(std::initializer_list<std::string_view> sources,
                         std::initializer_list<std::pair<unsigned, const char*>> attributes) {
    constexpr std::string_view kApart("", 1);
    // Each part's hash seeds the next, so order counts, and the separator makes the parts "ab",
    // "c" feed other bytes than "a", "bc".
    std::uint64_t key = engine::kFnvOffset;
    for (const std::string_view part : sources)
        key = engine::fnv1a(kApart, engine::fnv1a(part, key));
    for (const auto& [location, name] : attributes)
        key = engine::fnv1a(kApart,
                            engine::fnv1a(name, engine::fnv1a(std::to_string(location), key)));
    return key;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(ProgramCache& cache, const std::string& defines, const char* vertex,
                      const char* fragment,
                      std::initializer_list<std::pair<unsigned, const char*>> attributes,
                      std::string& error) {
    const char* versionLine = cache.versionLine();
    // The attributes belong in the key because a linked program has their locations fixed in it.
    const std::uint64_t key =
        programKey({versionLine, kPrecision, defines, vertex, fragment}, attributes);
    id_ = glCreateProgram();
    if (cache.load(key, id_)) return true;
    glDeleteProgram(id_);

    const GLuint vs = compile(GL_VERTEX_SHADER, versionLine, defines, vertex, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, versionLine, defines, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Locations and the retrievable hint take effect at linking, so both must be set before
    // glLinkProgram.
    for (const auto& [location, name] : attributes) glBindAttribLocation(id_, location, name);
    if (cache.keeps()) glProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(id_);
    // GL only marks a shader for deletion while it is attached; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) {
        cache.keep(key, id_);
        return true;
    }
    GLint length = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    glGetProgramInfoLog(id_, length, nullptr, text.data());
    error = std::string("link: ") + text.data();
    glDeleteProgram(id_);
    id_ = 0;
    return false;
}

void GlProgram::use() const {
    glUseProgram(id_);
}

int GlProgram::uniform(const char* name) const {
    // Also -1 for a uniform the linker dropped as unused; GL ignores values set at -1.
    return glGetUniformLocation(id_, name);
}

}  // namespace backend
