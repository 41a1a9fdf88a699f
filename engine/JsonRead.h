#pragma once
// Parsing JSON from a file without trusting its shape: nothing is kept deeper than a depth cap,
// so no later walk of the document (a dump, a copy) can run out of stack on a crafted file.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonRead {
    nlohmann::json doc;  // discarded when the text is not JSON
    // Top-level keys whose values went deeper than the cap; they are left out of `doc`.
    std::vector<std::string> tooDeep;
};

JsonRead parseJson(std::string_view text, int maxDepth);

}  // namespace engine
