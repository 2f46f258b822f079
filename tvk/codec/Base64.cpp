#include "tvk/codec/Base64.h"

#include <cstdint>
#include <cstring>

namespace tvk {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr int kPad = 64;

}  // namespace

CBase64::CBase64()
{
    std::memcpy(alphabet, kAlphabet, sizeof(alphabet));
    std::memset(values, -1, sizeof(values));
    for (int i = 0; i <= kPad; ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
}

int CBase64::Encode(const void* source, size_t sourceLength, char* out, int outCapacity) const
{
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    int written = 0;
    for (size_t i = 0; i < sourceLength && written < outCapacity; i += 3) {
        const size_t left = sourceLength - i;
        const uint32_t group = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        const int digits[4] = {
            static_cast<int>(group >> 18 & 63),
            static_cast<int>(group >> 12 & 63),
            left > 1 ? static_cast<int>(group >> 6 & 63) : kPad,
            left > 2 ? static_cast<int>(group & 63) : kPad,
        };
        for (int d = 0; d < 4 && written < outCapacity; ++d) out[written++] = alphabet[digits[d]];
    }
    return written;
}

int CBase64::Decode(const char* source, size_t sourceLength, void* out, int outCapacity) const
{
    uint8_t* bytes = static_cast<uint8_t*>(out);
    const size_t limit = outCapacity < 0 ? SIZE_MAX : static_cast<size_t>(outCapacity);
    size_t written = 0;
    for (size_t i = 0; i < sourceLength && written < limit; i += 4) {
        uint32_t group = 0;
        for (size_t d = 0; d < 4; ++d) {
            int value = 0;
            if (i + d < sourceLength) {
                value = values[static_cast<unsigned char>(source[i + d])];
                if (value < 0) return -1;
                if (value == kPad) value = 0;
            }
            group = group << 6 | static_cast<uint32_t>(value);
        }
        for (int b = 2; b >= 0 && written < limit; --b) bytes[written++] = static_cast<uint8_t>(group >> (8 * b));
    }
    return static_cast<int>(written);
}

const CBase64& GetBase64()
{
    static const CBase64 codec;
    return codec;
}

}  // namespace tvk
