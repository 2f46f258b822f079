#pragma once
// Whether an int index names an element of a container: a negative index
// turns into a huge unsigned one, which no container reaches.
#include <cstddef>

namespace tvk {

inline bool IndexInRange(int index, size_t size) { return static_cast<size_t>(static_cast<unsigned>(index)) < size; }

}  // namespace tvk
