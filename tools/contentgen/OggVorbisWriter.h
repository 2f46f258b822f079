#pragma once
// Encodes PCM into an Ogg Vorbis file held in memory, with libvorbis's
// encoder at a fixed quality. Samples are floats in -1..1, one vector per
// channel, all of the same length.
#include <string>
#include <vector>

namespace contentgen {

// The encoded file, or an empty string when the encoder refuses the
// parameters (no channels, channels of different lengths, a bad rate).
std::string EncodeOggVorbis(const std::vector<std::vector<float>>& channels, int rate, float quality);

}  // namespace contentgen
