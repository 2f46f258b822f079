// File and stream access of the images.
#include <algorithm>
#include <memory>

#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/render/images/ImageFile.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

// Files beyond this size are not images this engine can use.
constexpr int kMaxImageFileBytes = 512 * 1024 * 1024;

}  // namespace

// Works on the one global file system and gives -1 when there is none. After a failed read `bytes`
// may already hold a block and a size, so a caller must test the result before using them.
int ReadImageFile(const char* fileName, SFileBytes& bytes)
{
    tvk::CVirtualFileSystem* fs = tvk::GetGlobalFileSystem();
    if (!fs || !fileName) return -1;
    const int handle = fs->Open(fileName, tvk::fmRead);
    if (handle < 0) return -1;
    const int length = fs->GetLength(handle);
    int result = -1;
    if (length >= 0 && length <= kMaxImageFileBytes) {
        // One byte more than the file is allocated, so an empty file still gets a real block; size
        // leaves that byte out.
        bytes.data.reset(new uint8_t[size_t(length) + 1]);
        bytes.size = size_t(length);
        // A short read counts as failure, because the decoders take size as the number of bytes
        // really present. Both outcomes just set result, so the handle is closed either way.
        result = fs->Read(handle, bytes.data.get(), length) == length ? 0 : -1;
    }
    fs->Close(handle);
    return result;
}

// Returns -1 when no file was opened and -2 when writing or closing it failed; by then the file
// has been opened with the truncate flag, so its former content is not to be relied on.
int CTgaWriter::WriteFile(const char* path) const
{
    // Screenshots go below the working directory, never into an archive.
    tvk::CVirtualFileSystem folder;
    const int handle = path ? folder.Open(path, tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate) : -1;
    if (handle < 0) return -1;
    std::vector<uint8_t> bytes;
    Encode(bytes);
    const bool written = folder.Write(handle, bytes.data(), int(bytes.size())) == int(bytes.size());
    // Close has its own statement so that it runs after a short write too; inside the && below it
    // would be skipped and the handle left open.
    const bool closed = folder.Close(handle) == 0;
    return written && closed ? 0 : -2;
}

namespace {

// Read switches on these ids and Write hands them to the stream. They run parallel to kRawNames,
// starting at 1: rkPitch is 10 and belongs to entry 9, ALGN_BYTE_WIDTH. A keyword added here must
// go to the same place in the names.
enum ERawKeyword {
    rkRawImage = 1,
    rkBitsPerPixel,
    rkComponents,
    rkPacked,
    rkCompressed,
    rkBlockSize,
    rkInternalFormat,
    rkWidth,
    rkHeight,
    rkPitch,
    rkFormat,
    rkType,
    rkMipmapped,
    rkMaxLevel,
    rkMipmaps,
    rkMmLevel,
    rkMmWidth,
    rkMmHeight,
    rkMmOffset,
    rkMmPitch,
    rkMmLevelEnd,
    rkMipmapsEnd,
    rkImgData,
    rkImgDataEnd,
    rkRawImageEnd,
};
const char* const kRawNames[] = {
    "RAW_IMAGE",
    "BITS_PER_PIXEL",
    "COMPONENTS",
    "PACKED",
    "COMPRESSED",
    "BLOCK_SIZE",
    "TEX_INTERNAL_FORMAT",
    "WIDTH",
    "HEIGHT",
    "ALGN_BYTE_WIDTH",
    "TEX_FORMAT",
    "TEX_TYPE",
    "MIPMAPPED",
    "MAX_LEVEL",
    "MIPMAPS",
    "MM_LEVEL",
    "MM_WIDTH",
    "MM_HEIGHT",
    "MM_OFFSET",
    "MM_ALGN_BYTE_WIDTH",
    "MM_LEVEL_END",
    "MIPMAPS_END",
    "IMG_DATA",
    "IMG_DATA_END",
    "RAW_IMAGE_END",
};
SKeywordTable gRaw(kRawNames);

// The deepest level table a 16,384-pixel image can have.
constexpr int kMaxLevels = 15;
// Compared with the byte count a record states before memory for it is allocated.
constexpr int kMaxRecordBytes = 256 * 1024 * 1024;

// One level of a record read from a file must lie inside the data and have
// rows long enough for what OpenGL will read.
bool LevelFits(const RawImageBase& img, const SImageLevel& l)
{
    if (l.width < 1 || l.height < 1 || l.width > kMaxImageSize || l.height > kMaxImageSize) return false;
    uint64_t bytes;
    if (img.compressed) {
        bytes = RawImageBase::CompressedLevelBytes(l.width, l.height, img.blockBytes);
    } else {
        // A longer pitch is accepted, a shorter one is not: a 3-pixel row of 24 bits needs 12
        // bytes, so a pitch of 9 fails.
        if (l.pitch < RawImageBase::RowPitch(l.width, img.bitsPerPixel, img.components, img.packed)) return false;
        bytes = uint64_t(l.height) * l.pitch;
    }
    // The sum is 64-bit because the offset may be any 32-bit value and would otherwise wrap past
    // the test. A record without pixel data has nothing to run past, so just its sizes count.
    return !img.data || uint64_t(l.offset) + bytes <= uint64_t(img.dataSize);
}

// The last check on a record that was read. It ties the fields to each other, which cannot be done
// while they arrive one by one.
bool LayoutFits(const RawImageBase& img)
{
    if (img.width < 1 || img.height < 1 || img.width > kMaxImageSize || img.height > kMaxImageSize) return false;
    // The lower bound is 4 bits, not 8, because DXT1 blocks come to 4 bits per pixel.
    if (img.components < 1 || img.components > 4 || img.bitsPerPixel < 4 || img.bitsPerPixel > 128) return false;
    if (img.compressed && img.blockBytes != 8 && img.blockBytes != 16) return false;
    // The level getters index the table up to maxLevel, so a mipmapped record must bring exactly
    // maxLevel + 1 entries.
    if (img.mipmapped && int(img.levels.size()) != img.maxLevel + 1) return false;
    // Without a table the whole image is tested as a single level at offset 0.
    if (img.levels.empty()) return LevelFits(img, {img.width, img.height, 0, img.pitch});
    return std::all_of(img.levels.begin(), img.levels.end(), [&](const SImageLevel& l) { return LevelFits(img, l); });
}

}  // namespace

// The three unnamed parameters have no effect here. The name is set before Read, which carries it
// over its reset of the layout, so it stays set even when Read fails.
int RawImageBase::Load(const char* fileName, bool, int, bool)
{
    std::unique_ptr<CLoadStream> stream(fileName ? CLoadStream::CreateLoadStream(nullptr, fileName) : nullptr);
    if (!stream) return -1;
    name = fileName;
    return Read(*stream);
}

// A null fileName saves under the stored name. Write is virtual, so a derived image such as
// DdsImage puts its own format into the same stream.
int RawImageBase::Save(const char* fileName)
{
    const char* target = fileName ? fileName : name.c_str();
    std::unique_ptr<CSaveStream> stream(CSaveStream::CreateSaveStream(nullptr, target, true, false));
    if (!stream) return -1;
    return Write(*stream);
}

// The order of the lines matters to Read: MAX_LEVEL has to precede MIPMAPS, which sizes the table
// from it, and MM_LEVEL has to precede the fields of its level.
int RawImageBase::Write(CSaveStream& s)
{
    gRaw.Install(s);
    s.WriteHeader(nullptr);
    s.WriteKeywordLine(rkRawImage);
    s.IndentIn();
    s.WriteKeywordIntLine(rkBitsPerPixel, bitsPerPixel);
    s.WriteKeywordIntLine(rkComponents, components);
    s.WriteKeywordBoolLine(rkPacked, packed);
    s.WriteKeywordBoolLine(rkCompressed, compressed);
    s.WriteKeywordIntLine(rkBlockSize, blockBytes);
    s.WriteKeywordIntLine(rkInternalFormat, int(internalFormat));
    s.WriteKeywordIntLine(rkWidth, width);
    s.WriteKeywordIntLine(rkHeight, height);
    s.WriteKeywordIntLine(rkPitch, int(pitch));
    s.WriteKeywordIntLine(rkFormat, int(format));
    s.WriteKeywordIntLine(rkType, int(type));
    s.WriteKeywordBoolLine(rkMipmapped, mipmapped);
    s.WriteKeywordIntLine(rkMaxLevel, maxLevel);
    if (mipmapped) {
        s.WriteKeywordLine(rkMipmaps);
        s.IndentIn();
        // The second condition keeps the loop inside the table if maxLevel claims more levels than
        // there are entries.
        for (int i = 0; i <= maxLevel && size_t(i) < levels.size(); ++i) {
            s.WriteKeywordIntLine(rkMmLevel, i);
            s.IndentIn();
            s.WriteKeywordIntLine(rkMmWidth, levels[i].width);
            s.WriteKeywordIntLine(rkMmHeight, levels[i].height);
            s.WriteKeywordIntLine(rkMmOffset, int(levels[i].offset));
            s.WriteKeywordIntLine(rkMmPitch, int(levels[i].pitch));
            s.IndentOut();
            s.WriteKeywordIntLine(rkMmLevelEnd, i);
        }
        s.IndentOut();
        s.WriteKeywordLine(rkMipmapsEnd);
    }
    const int bytes = data ? dataSize : 0;
    s.WriteKeywordIntLine(rkImgData, bytes);
    if (bytes) s.WriteBytes(data.get(), bytes);
    s.EndLine();
    s.WriteKeywordLine(rkImgDataEnd);
    s.IndentOut();
    s.WriteKeywordLine(rkRawImageEnd);
    return 0;
}

// Takes the fields in whatever order they come, apart from the level table, and judges them
// together at RAW_IMAGE_END. Unknown keywords are passed over. Each failure after the opening
// keyword clears the layout, so no half-read image remains; a wrong opening keyword leaves the
// image untouched.
int RawImageBase::Read(CLoadStream& s)
{
    gRaw.Install(s);
    if (s.ReadKeyword() != rkRawImage) return -1;
    std::string keepName = std::move(name);
    ClearLayout();
    name = std::move(keepName);
    // -1 means that MAX_LEVEL has not been seen. MIPMAPS is refused in that state, and the end of
    // the record turns it into 0.
    maxLevel = -1;
    int level = -1;
    auto fail = [this] {
        ClearLayout();
        return -1;
    };
    for (;;) {
        const int id = s.ReadKeyword();
        if (s.EndOfInput(id)) return fail();
        // Looked up anew for each keyword, since MIPMAPS may replace the table and MM_LEVEL
        // changes the level. It is null outside a level, and the MM_ fields then store nothing.
        SImageLevel* entry = level >= 0 && size_t(level) < levels.size() ? &levels[level] : nullptr;
        switch (id) {
        case rkBitsPerPixel: bitsPerPixel = s.ReadInt(); break;
        case rkComponents: components = s.ReadInt(); break;
        case rkPacked: packed = s.ReadBool(); break;
        case rkCompressed: compressed = s.ReadBool(); break;
        // Clamped before narrowing: 264 would become 8 as a uint8_t and pass for a valid block
        // size, whereas 255 is refused for a compressed image.
        case rkBlockSize: blockBytes = uint8_t(std::clamp(s.ReadInt(), 0, 255)); break;
        case rkInternalFormat: internalFormat = uint32_t(s.ReadInt()); break;
        case rkWidth: width = s.ReadInt(); break;
        case rkHeight: height = s.ReadInt(); break;
        case rkPitch: pitch = uint32_t(s.ReadInt()); break;
        case rkFormat: format = uint32_t(s.ReadInt()); break;
        case rkType: type = uint32_t(s.ReadInt()); break;
        case rkMipmapped: mipmapped = s.ReadBool(); break;
        case rkMaxLevel: maxLevel = s.ReadInt(); break;
        case rkMipmaps:
            if (maxLevel < 0 || maxLevel >= kMaxLevels) return fail();
            levels.assign(size_t(maxLevel) + 1, SImageLevel{});
            break;
        case rkMmLevel:
            level = s.ReadInt();
            if (level < 0 || size_t(level) >= levels.size()) return fail();
            break;
        case rkMmWidth:
            if (entry) entry->width = s.ReadInt();
            break;
        case rkMmHeight:
            if (entry) entry->height = s.ReadInt();
            break;
        case rkMmOffset:
            if (entry) entry->offset = uint32_t(s.ReadInt());
            break;
        case rkMmPitch:
            if (entry) entry->pitch = uint32_t(s.ReadInt());
            break;
        case rkMmLevelEnd:
            // The closing line repeats the level number; it is read to get past it and not
            // compared.
            s.ReadInt();
            level = -1;
            break;
        case rkImgData: {
            const int bytes = s.ReadInt();
            if (bytes < 0 || bytes > kMaxRecordBytes) return fail();
            data.reset(new uint8_t[std::max(bytes, 1)]);
            dataSize = bytes;
            // The block is not zeroed when allocated, so after a short read its tail would be
            // undefined; the record is refused instead.
            if (s.ReadBytes(data.get(), bytes) != bytes) return fail();
            s.ReadKeyword();  // IMG_DATA_END
            break;
        }
        case rkRawImageEnd:
            if (maxLevel < 0) maxLevel = 0;
            if (!data) dataSize = 0;
            // Level extents and offsets can be compared with the data size just here, when both
            // are known.
            return LayoutFits(*this) ? 0 : fail();
        default: break;
        }
    }
}

// The file is built in memory first, so a failed Encode puts nothing into the stream.
int DdsImage::Write(CSaveStream& s)
{
    std::vector<uint8_t> bytes;
    if (Encode(bytes) != 0) return -1;
    s.WriteBytes(bytes.data(), int(bytes.size()));
    return 0;
}

// Like DdsImage::Write, it sends the encoded bytes without the keyword record that
// RawImageBase::Write produces.
int TgaImage::Write(CSaveStream& s)
{
    std::vector<uint8_t> bytes;
    if (Encode(bytes) != 0) return -1;
    s.WriteBytes(bytes.data(), int(bytes.size()));
    return 0;
}

}  // namespace jrx
