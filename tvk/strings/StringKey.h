#pragma once
// Hash and equality for std::string keys of unordered containers that are
// looked up with std::string_view or C strings, without building a string
// per lookup.
#include <functional>
#include <string>
#include <string_view>

namespace tvk {

struct SStringKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

struct SStringKeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

}  // namespace tvk
