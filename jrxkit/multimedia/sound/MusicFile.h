#pragma once
// The reader interface of sound files, and the choice of reader by extension.
//
// A reader is built for one file name of a virtual file system (the global
// one as a rule) and yields PCM data with an OpenAL format and a sample rate,
// either all at once (Load, then GetData/GetDataSize) or block by block
// (Open, then Read until it returns 0; Rewind starts over). A reader whose
// header failed, or that was never opened, has format 0, which its users treat
// as unplayable. One thread uses a reader at a time.
//
// A file that cannot be opened is a fatal report ("\"%s\": can't open wav
// file\n"); callers test Exists first. Without a log facility the report
// returns and Open answers false.
#include <cstdint>
#include <memory>
#include <string>

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {

// OpenAL format values the readers produce.
constexpr int kFormatMono8 = 0x1100;
constexpr int kFormatMono16 = 0x1101;
constexpr int kFormatStereo8 = 0x1102;
constexpr int kFormatStereo16 = 0x1103;
constexpr int kFormatMonoIMA4 = 0x1300;
constexpr int kFormatStereoIMA4 = 0x1301;

// Reader kinds by file extension.
enum ESoundFileKind : int { sfkUnknown = 0, sfkWAV = 1, sfkOgg = 2, sfkFLAC = 3 };

// The extension after the last dot of the file-name part, without regard to
// case: "wav" 1, "ogg" 2, "flac" 3, anything else (no extension) 0.
int GetSoundFileKind(const char* fileName);

class MusicFile {
public:
    // `fileSystem` is not owned and must outlive the reader.
    MusicFile(tvk::CVirtualFileSystem* fileSystem, const char* fileName);
    virtual ~MusicFile();
    MusicFile(const MusicFile&) = delete;
    MusicFile& operator=(const MusicFile&) = delete;

    // The file opens for reading.
    virtual bool Exists();
    // Decodes the whole file into GetData; false when it cannot be decoded.
    virtual bool Load();
    // Opens the file (and reads its header when asked; the header's result
    // shows only in the format). False when the file cannot be opened.
    virtual bool Open(bool readHeader);
    virtual void Close();

    const uint8_t* GetData() const { return data.get(); }
    int GetFormat() const { return format; }
    // Bytes of PCM data of the whole file (0 when the file does not state it).
    int GetDataSize() const { return dataSize; }
    int GetFrequency() const { return frequency; }
    bool IsMono() const { return format == kFormatMono8 || format == kFormatMono16; }
    bool IsStereo() const { return format == kFormatStereo8 || format == kFormatStereo16; }
    bool Is16Bit() const { return format == kFormatMono16 || format == kFormatStereo16; }
    bool Is8Bit() const { return format == kFormatMono8 || format == kFormatStereo8; }
    bool IsIMA4() const { return format == kFormatMonoIMA4; }
    bool HasLoop() const { return loop; }
    const char* GetFileName() const { return fileName.c_str(); }

    // Back to the first audio byte of an open file.
    virtual void Rewind();
    // Up to `size` bytes of PCM data into `buffer`; 0 at the end, when closed
    // or on a read failure.
    virtual int Read(void* buffer, int size);
    // Whole seconds (0 until a header sets it).
    int GetDuration() const { return duration; }
    // Milliseconds computed from data size, frequency and format.
    int GetDurationMs() const;
    // Whole seconds not yet read.
    virtual int GetSecondsLeft();
    // "file name: ...\ndata size: ... B\nfrequency: ... Hz\ntime: m:s\n".
    std::string PrintInfo() const;
    // Reads the header of the open file; false when it is not understood.
    virtual bool ReadHeader();

protected:
    bool IsOpen() const { return handle != -1; }

    tvk::CVirtualFileSystem* fileSystem;
    std::string fileName;
    int format = 0;
    int dataSize = 0;
    int frequency = 0;
    int duration = 0;
    bool loop = false;
    int handle = -1;
    int dataOffset = 0;
    int bytesRead = 0;
    std::unique_ptr<uint8_t[]> data;
};

}  // namespace jrx
