/*
 * Writes floats through std::to_chars in fixed notation, so the text never has an exponent.
 */
#include "engine/TextFormat.h"

#include <charconv>

namespace engine {

std::string shortDecimal(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

}  // namespace engine
