#pragma once
// A linked shader program. The sources start without a version line: the window's line (GLSL
// ES 3.00 or GLSL 3.30 core) goes first, then `defines` (the C++ side's limits, so the two
// never disagree), so one source serves both kinds of context. A program the cache holds for
// the same sources is loaded from it instead of compiled.
#include <initializer_list>
#include <string>
#include <utility>

namespace backend {

class ProgramCache;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; vertex attributes get the locations given. False, with the compiler's
    // words in `error`, when it fails.
    bool build(ProgramCache& cache, const std::string& defines, const char* vertex,
               const char* fragment,
               std::initializer_list<std::pair<unsigned, const char*>> attributes,
               std::string& error);
    void use() const;
    int uniform(const char* name) const;  // -1 when the program has none of that name
    unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
};

}  // namespace backend
