/*
 * Builds the file in one string, header first, since both size fields follow from the sample
 * count.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cstdint>

namespace contentgen {

namespace {

// Least significant byte first on any host: 0x1234 in 2 bytes gives 34 12.
void Put(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeWav(const std::vector<float>& samples, int rate)
{
    constexpr int kBytesPerSample = 2;
    const uint32_t dataSize = uint32_t(samples.size()) * kBytesPerSample;
    std::string out = "RIFF";
    // Bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data chunk's
    // header.
    Put(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, uint32_t(rate), 4);
    Put(out, uint32_t(rate) * kBytesPerSample, 4);
    Put(out, kBytesPerSample, 2);
    Put(out, 8 * kBytesPerSample, 2);
    out += "data";
    Put(out, dataSize, 4);
    // Fractions are cut toward zero; -1 becomes -32767, stored as 01 80.
    for (const float sample : samples)
        Put(out, uint32_t(uint16_t(int16_t(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))), kBytesPerSample);
    return out;
}

}  // namespace contentgen
