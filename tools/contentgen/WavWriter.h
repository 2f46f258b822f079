#pragma once
// Writes mono samples as a RIFF WAVE file of 16-bit PCM, the form the
// battle's environment sounds take.
#include <string>
#include <vector>

namespace contentgen {

// Samples in -1..1 (clipped beyond) at `rate` Hz; the file's bytes.
std::string EncodeWav(const std::vector<float>& samples, int rate);

}  // namespace contentgen
