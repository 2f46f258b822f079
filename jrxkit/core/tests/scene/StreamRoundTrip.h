#pragma once
// Writing a block into memory (text) or into a binary file's bytes, and
// reading it back, for the round-trip tests of the scene and particle
// blocks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace streamtest {

// What `write` puts into a text stream, or the bytes of a binary file.
inline std::string Write(bool binary, const std::function<void(jrx::CSaveStream&)>& write)
{
    if (!binary) {
        jrx::CMemSaveStream out(false);
        write(out);
        return std::string(out.GetBuffer() ? out.GetBuffer() : "", size_t(out.GetSize()));
    }
    const std::string name =
        std::string("scene_") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
    tvk::CVirtualFileSystem fs;
    {
        std::unique_ptr<jrx::CSaveStream> out(jrx::CSaveStream::CreateSaveStream(&fs, name.c_str(), true, false));
        write(*out);
    }
    const int handle = fs.Open(name.c_str(), 1, 1);
    std::string bytes(size_t(fs.GetLength(handle)), '\0');
    fs.Read(handle, bytes.data(), int(bytes.size()));
    fs.Close(handle);
    fs.Remove(name.c_str());
    return bytes;
}

inline int Read(bool binary, const std::string& bytes, const std::function<int(jrx::CLoadStream&)>& read)
{
    if (binary) {
        jrx::CBinLoadStream in(bytes.data(), bytes.size());
        return read(in);
    }
    jrx::CTextLoadStream in(bytes.data(), bytes.size());
    return read(in);
}

}  // namespace streamtest
