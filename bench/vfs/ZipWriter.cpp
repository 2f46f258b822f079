/*
 * Writes a zip front to back without seeking. Each Add puts out a local header, the name and the
 * body, and remembers them as an entry; Finish turns those entries into the central directory and
 * its end record. Every byte goes through Put, whose running offset supplies the positions
 * recorded there. Finish must come last and only once, since it closes the file.
 */
#include "bench/vfs/ZipWriter.h"

#include <zlib.h>

namespace vfsbench {

ZipWriter::ZipWriter(const char* path) { handle = plain.Open(path, tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate); }

bool ZipWriter::Put(const void* data, size_t size)
{
    const int n = static_cast<int>(size);
    offset += static_cast<uint32_t>(size);
    return plain.Write(handle, data, n) == n;
}

bool ZipWriter::Add(const std::string& name, const std::string& bytes, bool deflate)
{
    // The offset is taken before the header is written, as the directory must point at the header.
    // A first entry stored.bin of 209,715,200 bytes puts the next at 209,715,240: 30 header bytes
    // and 10 for the name.
    SEntry entry{name, 0, 0, static_cast<uint32_t>(bytes.size()), offset, static_cast<uint16_t>(deflate ? 8 : 0)};
    // Taken over the original bytes even when the entry is deflated, as zip requires.
    entry.crc = static_cast<uint32_t>(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    std::string packed;
    if (deflate) {
        z_stream z{};
        // Negative window bits give a raw deflate stream; zip entries carry no zlib header or
        // trailer.
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        packed.resize(deflateBound(&z, static_cast<uLong>(bytes.size())));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z.avail_in = static_cast<uInt>(bytes.size());
        z.next_out = reinterpret_cast<Bytef*>(packed.data());
        z.avail_out = static_cast<uInt>(packed.size());
        // The leading colons are needed because the parameter deflate hides the zlib function.
        while (::deflate(&z, Z_FINISH) == Z_OK) {
        }
        packed.resize(z.total_out);
        deflateEnd(&z);
    }
    const std::string& body = deflate ? packed : bytes;
    entry.packedSize = static_cast<uint32_t>(body.size());
    bool ok = PutValue<uint32_t>(0x04034b50) && PutValue<uint16_t>(20) && PutValue<uint16_t>(0) &&
              PutValue<uint16_t>(entry.method) && PutValue<uint32_t>(0) && PutValue<uint32_t>(entry.crc) &&
              PutValue<uint32_t>(entry.packedSize) && PutValue<uint32_t>(entry.size) &&
              PutValue<uint16_t>(static_cast<uint16_t>(name.size())) && PutValue<uint16_t>(0) &&
              Put(name.data(), name.size()) && Put(body.data(), body.size());
    entries.push_back(entry);
    return ok;
}

bool ZipWriter::Finish()
{
    const uint32_t start = offset;
    bool ok = true;
    for (const SEntry& e : entries) {
        ok = ok && PutValue<uint32_t>(0x02014b50) && PutValue<uint16_t>(20) && PutValue<uint16_t>(20) &&
             PutValue<uint16_t>(0) && PutValue<uint16_t>(e.method) && PutValue<uint32_t>(0) &&
             PutValue<uint32_t>(e.crc) && PutValue<uint32_t>(e.packedSize) && PutValue<uint32_t>(e.size) &&
             PutValue<uint16_t>(static_cast<uint16_t>(e.name.size())) && PutValue<uint16_t>(0) &&
             PutValue<uint16_t>(0) && PutValue<uint16_t>(0) && PutValue<uint16_t>(0) && PutValue<uint32_t>(0) &&
             PutValue<uint32_t>(e.offset) && Put(e.name.data(), e.name.size());
    }
    // Directory records only, as start was taken before the first one.
    const uint32_t size = offset - start;
    const uint16_t count = static_cast<uint16_t>(entries.size());
    ok = ok && PutValue<uint32_t>(0x06054b50) && PutValue<uint16_t>(0) && PutValue<uint16_t>(0) &&
         PutValue<uint16_t>(count) && PutValue<uint16_t>(count) && PutValue<uint32_t>(size) &&
         PutValue<uint32_t>(start) && PutValue<uint16_t>(0);
    // Close stands first so that the file is closed even after a failed write.
    return plain.Close(handle) == 0 && ok;
}

}  // namespace vfsbench
