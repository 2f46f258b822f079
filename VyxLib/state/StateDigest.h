#pragma once
// A digest of live game state, to tell whether two games are the same: one
// readable line per value ("path value"), in the order the values were
// added, and a 64-bit hash of those lines. Two games that add their values
// in the same order compare by the hash; the lines show where they part.
// Floats are written exactly (shortest round-trip form), so a value that
// changed in its last bit changes the digest.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class StateDigest {
public:
    // The lines added from here on are prefixed by "`name`." until Leave.
    void Enter(std::string_view name);
    void Enter(std::string_view name, int64_t index);
    void Leave();

    void Add(std::string_view name, int64_t value);
    void Add(std::string_view name, uint64_t value);
    void Add(std::string_view name, int32_t value) { Add(name, static_cast<int64_t>(value)); }
    void Add(std::string_view name, uint32_t value) { Add(name, static_cast<uint64_t>(value)); }
    void Add(std::string_view name, bool value) { Add(name, static_cast<int64_t>(value)); }
    void Add(std::string_view name, float value);
    void Add(std::string_view name, double value);
    void Add(std::string_view name, std::string_view value);
    void Add(std::string_view name, const char* value) { Add(name, std::string_view(value ? value : "")); }
    void Add(std::string_view name, const std::string& value) { Add(name, std::string_view(value)); }

    // FNV-1a over the lines.
    uint64_t Hash() const;
    const std::string& Text() const { return text; }

private:
    void Line(std::string_view name, std::string_view value);

    std::string prefix;
    std::vector<size_t> marks;  // the prefix's length before each Enter
    std::string text;
};

// The first line in which `second` differs from `first` (both as the
// Text of a StateDigest), with its number; empty for equal texts.
std::string FirstDifference(const std::string& first, const std::string& second);
