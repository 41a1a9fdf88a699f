#include "engine/TextFormat.h"

#include "engine/FloatChars.h"

namespace engine {

std::string shortDecimal(float value) {
    char buf[32];
    auto [end, ec] = toCharsFixed(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

}  // namespace engine
