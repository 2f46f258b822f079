#pragma once
// Whole-file access for the image readers and writers, through the global
// file system.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace jrx {

// The bytes of a whole file (not zero-filled first: images are large).
struct SFileBytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
};

// Reads the whole file; 0, or -1 when it cannot be opened or read.
int ReadImageFile(const char* fileName, SFileBytes& bytes);

}  // namespace jrx
