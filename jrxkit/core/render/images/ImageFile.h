#pragma once
// Whole-file access for the image readers and writers, through the global
// file system.
#include <cstdint>
#include <vector>

namespace jrx {

// Reads the whole file; 0, or -1 when it cannot be opened or read.
int ReadImageFile(const char* fileName, std::vector<uint8_t>& bytes);

}  // namespace jrx
