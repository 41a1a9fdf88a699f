#include "engine/JsonRead.h"

#include <algorithm>

namespace engine {

JsonRead parseJson(std::string_view text, int maxDepth) {
    using Event = nlohmann::json::parse_event_t;
    JsonRead r;
    std::string topKey;
    // The parser itself keeps its nesting on the heap; the callback keeps the document shallow.
    auto keep = [&](int depth, Event event, nlohmann::json& parsed) {
        if (event == Event::key && depth == 1) topKey = parsed.get<std::string>();
        const bool opens = event == Event::object_start || event == Event::array_start;
        if (!opens || depth < maxDepth) return true;
        if (r.tooDeep.empty() || r.tooDeep.back() != topKey) r.tooDeep.push_back(topKey);
        return false;
    };
    r.doc = nlohmann::json::parse(text, keep, false);
    if (r.doc.is_object())
        for (const std::string& key : r.tooDeep) r.doc.erase(key);
    return r;
}

}  // namespace engine
