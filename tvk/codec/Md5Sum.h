#pragma once
// tvk::Cmd5sum: MD5 digests (RFC 1321) of files, archives and byte ranges.
#include <cstddef>
#include <cstdint>

#include "tvk/object/Object.h"

namespace tvk {

class Cmd5sum : public CObject {
    TVK_DECLARE_CLASS()

public:
    static constexpr int kDigestSize = 16;

    Cmd5sum();

    // Starts a new digest.
    void Reset();
    // Adds `length` bytes.
    void Update(const void* data, size_t length);
    // Writes the 16-byte digest, then zeroes the whole state: Reset before
    // digesting again.
    void Final(uint8_t digestOut[kDigestSize]);

private:
    void Transform(const uint8_t block[64]);

    uint32_t state[4];
    uint32_t countLow;   // bit count, low word
    uint32_t countHigh;  // bit count, high word
    uint8_t buffer[64];  // input not yet transformed
};

}  // namespace tvk
