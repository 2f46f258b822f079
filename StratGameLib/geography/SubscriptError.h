#pragma once
// The report of the geography's checked element access, which throws
// std::out_of_range with it for a position outside the container.
inline const char* const kSubscriptError = "invalid vector<T> subscript";
