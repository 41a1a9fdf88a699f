#pragma once
// Parsing JSON from a file without trusting its shape: nothing is kept deeper than a depth cap,
// so no later walk of the document (a dump, a copy) can run out of stack on a crafted file.
// A number too large for a double spoils only its own key, not the whole file; a NUL byte
// anywhere makes the text no JSON at all (the parser would stop there and miss what follows).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonRead {
    nlohmann::json doc;  // discarded when the text is not JSON
    // Top-level keys whose values went deeper than the cap; they are left out of `doc`.
    std::vector<std::string> tooDeep;
    // Top-level keys whose values hold a number beyond a double (1e400); left out of `doc`.
    std::vector<std::string> tooLarge;
    // Top-level keys given more than once; `doc` holds the last of each.
    std::vector<std::string> repeated;
};

JsonRead parseJson(std::string_view text, int maxDepth);

}  // namespace engine
