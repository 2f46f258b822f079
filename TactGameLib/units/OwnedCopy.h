#pragma once
// A copy of what a pointer points at, owned by the copier.
#include <memory>

// Null for a null `source`.
template <class T>
std::unique_ptr<T> CopyOf(const T* source)
{
    return source ? std::make_unique<T>(*source) : nullptr;
}
