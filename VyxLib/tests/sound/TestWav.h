#pragma once
// A short sound for the tests that play through OpenAL: 16-bit mono PCM at
// 8,000 Hz written as a WAV file into the working folder, since the sound
// readers take their files from a real folder. The file is removed with
// the object.
#include <cstdint>
#include <string>
#include <vector>

#include "tvk/vfs/VirtualFileSystem.h"

namespace soundtest {

inline void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// `samples` samples of a sawtooth.
inline std::vector<uint8_t> WavBytes(uint32_t samples)
{
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
    PutLittleEndian(bytes, 36 + 2 * samples, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, 1, 2);  // mono
    PutLittleEndian(bytes, 8000, 4);
    PutLittleEndian(bytes, 16000, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    for (char c : std::string("data")) bytes.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(bytes, 2 * samples, 4);
    for (uint32_t i = 0; i < samples; ++i) PutLittleEndian(bytes, (i % 32) * 512, 2);
    return bytes;
}

class CWavFile {
public:
    CWavFile(tvk::CVirtualFileSystem& folder, std::string fileName, uint32_t samples)
        : files(folder), name(std::move(fileName))
    {
        const std::vector<uint8_t> wav = WavBytes(samples);
        const int handle = files.Open(name.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate, 1);
        written = handle >= 0 && files.Write(handle, wav.data(), int(wav.size())) == int(wav.size());
        if (handle >= 0) files.Close(handle);
    }
    ~CWavFile() { files.Remove(name.c_str()); }
    CWavFile(const CWavFile&) = delete;
    CWavFile& operator=(const CWavFile&) = delete;

    bool IsWritten() const { return written; }
    const char* Name() const { return name.c_str(); }

private:
    tvk::CVirtualFileSystem& files;
    std::string name;
    bool written = false;
};

}  // namespace soundtest
