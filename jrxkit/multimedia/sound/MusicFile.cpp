/*
 * Picks a reader by file extension and supplies the base behaviour the sound readers share. Open
 * drops any handle already held and resets the read position; Read then hands out at most dataSize
 * bytes in blocks, with bytesRead as the running count that Rewind sets back to zero. The base
 * understands no format itself, so its Load and ReadHeader answer false.
 */
#include "jrxkit/multimedia/sound/MusicFile.h"

#include <cstdio>
#include <strings.h>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

int GetSoundFileKind(const char* fileName)
{
    char extension[260] = {};
    tvk::SplitPath(fileName ? fileName : "", nullptr, nullptr, extension, 0, 0, sizeof extension);
    static const struct {
        const char* extension;
        int kind;
    } kKinds[] = {{"wav", sfkWAV}, {"ogg", sfkOgg}, {"flac", sfkFLAC}};
    for (const auto& entry : kKinds) {
        if (strcasecmp(extension, entry.extension) == 0) return entry.kind;
    }
    return sfkUnknown;
}

MusicFile::MusicFile(tvk::CVirtualFileSystem* fileSystem, const char* fileName)
    : fileSystem(fileSystem), fileName(fileName ? fileName : "")
{}

// Only the base Close can run here, because the derived part is already destroyed.
MusicFile::~MusicFile() { MusicFile::Close(); }

bool MusicFile::Exists() { return fileSystem && fileSystem->FileExists(fileName.c_str()) == 1; }

bool MusicFile::Load() { return false; }

bool MusicFile::Open(bool readHeader)
{
    Close();
    handle = fileSystem ? fileSystem->Open(fileName.c_str(), tvk::fmRead, 1) : -1;
    if (handle == -1) {
        TVK_REPORT("\"%s\": can't open wav file\n", fileName.c_str());
        return false;
    }
    dataOffset = 0;
    bytesRead = 0;
    if (readHeader) ReadHeader();
    return true;
}

void MusicFile::Close()
{
    if (handle != -1) {
        fileSystem->Close(handle);
        handle = -1;
    }
}

void MusicFile::Rewind()
{
    if (!IsOpen()) return;
    bytesRead = 0;
    fileSystem->Seek(handle, dataOffset, 0);
}

int MusicFile::Read(void* buffer, int size)
{
    if (bytesRead >= dataSize || !IsOpen() || size <= 0) return 0;
    // The request is capped by the audio still left: with dataSize 1000 and bytesRead 900, a size
    // of 256 becomes 100.
    const int wanted = size < dataSize - bytesRead ? size : dataSize - bytesRead;
    const int got = fileSystem->Read(handle, buffer, wanted);
    if (got <= 0) return 0;
    bytesRead += got;
    return got;
}

// Divides bytes by rate, then by channels and bytes per sample: 176400 bytes of 16-bit stereo at
// 44100 Hz give 4.0, then 2.0, then 1.0, so 1000 ms. A frequency of 0, as before any header, gives
// 0.
int MusicFile::GetDurationMs() const
{
    if (frequency == 0) return 0;
    // Single precision at every step, as the lengths have always been measured.
    float d = static_cast<float>(dataSize) / static_cast<float>(frequency);
    if (IsStereo()) d /= 2.0f;
    if (Is16Bit()) d /= 2.0f;
    if (IsIMA4()) d *= 1.75f;
    return static_cast<int>(d * 1000.0f);
}

int MusicFile::GetSecondsLeft() { return 0; }

std::string MusicFile::PrintInfo() const
{
    char text[512];
    const int seconds = GetDuration();
    std::snprintf(text, sizeof text, "file name: %s\ndata size: %d B\nfrequency: %d Hz\ntime: %d:%d\n",
                  fileName.c_str(), dataSize, frequency, seconds / 60, seconds % 60);
    return text;
}

bool MusicFile::ReadHeader() { return false; }

}  // namespace jrx
