#pragma once
// Plain values copied in and out of a cache file's bytes, in this machine's own layout (a cache
// never leaves it).
#include <cstring>
#include <string>
#include <string_view>

namespace backend::cache {

template <class T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// False, leaving `in` as it was, when fewer bytes are left than `value` takes.
template <class T>
bool take(std::string_view& in, T& value) {
    if (in.size() < sizeof value) return false;
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

}  // namespace backend::cache
