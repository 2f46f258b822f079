#pragma once
// Base64 text of bytes (standard alphabet, "=" as padding), and back.
#include <cstddef>

namespace tvk {

class CBase64 {
public:
    CBase64();

    // Characters `Encode` writes for `byteCount` bytes: 4 per started group of 3.
    static size_t EncodedLength(size_t byteCount) { return (byteCount + 2) / 3 * 4; }

    // Writes the base64 of `sourceLength` bytes: every 3 bytes give 4
    // characters, a final 1 or 2 bytes give 2 or 3 characters and two or one
    // "=". Stops after `outCapacity` characters; writes no terminator.
    // Returns the characters written.
    int Encode(const void* source, size_t sourceLength, char* out, int outCapacity) const;

    // Every group of up to 4 characters gives 3 bytes; a missing or "="
    // character counts as zero bits, so a padded group still gives 3 bytes.
    // Stops after `outCapacity` bytes (-1: no limit). Returns the bytes
    // written, or -1 when the text holds a character outside the alphabet
    // (nothing is promised about `out` then).
    int Decode(const char* source, size_t sourceLength, void* out, int outCapacity) const;

private:
    char alphabet[65];  // 64 digits, then the padding character
    signed char values[256];
};

// The codec with the standard alphabet.
const CBase64& GetBase64();

}  // namespace tvk
