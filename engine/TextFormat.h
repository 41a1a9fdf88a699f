#pragma once
#include <string>

namespace engine {

// A float in its shortest decimal form that reads back as the same float: 0.8 → "0.8",
// 10 → "10", 0.005308767 → "0.005308767".
std::string shortDecimal(float value);

}  // namespace engine
