#include "engine/JsonRead.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine {

namespace {

// What a number too large for a double becomes before parsing: a string no writer of ours
// makes, which the parse's callback knows and leaves out.
constexpr std::string_view kHugeNumber = "\"\\u0000a number beyond a double\"";
constexpr char kHugeNumberText[] = "\0a number beyond a double";
constexpr std::string_view kHugeNumberValue(kHugeNumberText, sizeof kHugeNumberText - 1);

constexpr std::string_view kNumberChars = "+-.eE";  // besides the digits

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A number as JSON writes it: -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view s) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        return i > from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    if (i < s.size() && s[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < s.size() && s[i] == '.' && (++i, !digits())) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == s.size();
}

bool beyondDouble(std::string_view number) {
    const std::string text(number);
    return std::isinf(std::strtod(text.c_str(), nullptr));
}

// `text` with every number outside strings that a double cannot hold replaced by kHugeNumber;
// false, leaving `out` alone, when there is none.
bool markHugeNumbers(std::string_view text, std::string& out) {
    bool marked = false;
    std::size_t copied = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && !isDigit(c)) continue;
        std::size_t end = i;
        while (end < text.size() &&
               (isDigit(text[end]) || kNumberChars.find(text[end]) != std::string_view::npos))
            ++end;
        const std::string_view number = text.substr(i, end - i);
        if (isJsonNumber(number) && beyondDouble(number)) {
            out.append(text.substr(copied, i - copied)).append(kHugeNumber);
            copied = end;
            marked = true;
        }
        i = end - 1;
    }
    if (marked) out.append(text.substr(copied));
    return marked;
}

}  // namespace

JsonRead parseJson(std::string_view text, int maxDepth) {
    using Event = nlohmann::json::parse_event_t;
    JsonRead r;
    if (text.find('\0') != std::string_view::npos) {
        r.doc = nlohmann::json(nlohmann::json::value_t::discarded);
        return r;
    }
    std::string marked;
    if (markHugeNumbers(text, marked)) text = marked;
    std::string topKey;
    std::map<std::string, int, std::less<>> times;  // each top-level key is given
    // The parser itself keeps its nesting on the heap; the callback keeps the document shallow.
    auto keep = [&](int depth, Event event, nlohmann::json& parsed) {
        if (event == Event::key && depth == 1) {
            topKey = parsed.get<std::string>();
            if (++times[topKey] == 2) r.repeated.push_back(topKey);
        }
        if (event == Event::value && parsed.is_string() &&
            parsed.get_ref<const std::string&>() == kHugeNumberValue) {
            if (r.tooLarge.empty() || r.tooLarge.back() != topKey) r.tooLarge.push_back(topKey);
            return false;
        }
        const bool opens = event == Event::object_start || event == Event::array_start;
        if (!opens || depth < maxDepth) return true;
        if (r.tooDeep.empty() || r.tooDeep.back() != topKey) r.tooDeep.push_back(topKey);
        return false;
    };
    r.doc = nlohmann::json::parse(text, keep, false);
    if (r.doc.is_object()) {
        for (const std::string& key : r.tooDeep) r.doc.erase(key);
        for (const std::string& key : r.tooLarge) r.doc.erase(key);
    }
    return r;
}

}  // namespace engine
