#pragma once
// Small sound files written by the tests: WAV by hand, Ogg Vorbis and FLAC
// through the libraries' encoders. Samples are a quiet sawtooth so decoded
// data is not all zero.
#include <cstdint>
#include <string>
#include <vector>

namespace jrx::testing {

// One RIFF chunk.
struct SChunk {
    std::string id;
    std::vector<uint8_t> body;
};

std::vector<uint8_t> FormatChunk(int tag, int channels, int rate, int bits);
// A RIFF WAVE file of the chunks (each padded to even size); `riffSize` -1
// states the true size.
std::vector<uint8_t> MakeWav(const std::vector<SChunk>& chunks, int64_t riffSize = -1);
// 16-bit or 8-bit PCM bytes: `frames` sample frames of `channels`.
std::vector<uint8_t> PcmBytes(int frames, int channels, int bytesPerSample);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFile(const std::string& path);

// An Ogg Vorbis file of `frames` sample frames.
bool WriteOgg(const std::string& path, int channels, int rate, int frames);
// A FLAC file of `frames` sample frames at `bits` per sample.
bool WriteFlac(const std::string& path, int channels, int rate, int bits, int frames);

// Writes "clip.ogg" and "clip.flac" of `frames` sample frames (22,050 Hz
// mono) and a game archive at `path` holding each twice: stored as
// "stored/<file>" and compressed as "packed/<file>".
bool PackClips(const std::string& path, int frames);

}  // namespace jrx::testing
