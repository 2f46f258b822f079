#pragma once
// Runs a reader on a fresh keyword stream over a fuzz input, in the binary or
// the text form. The streams live on the stack: the heap form takes a large
// block of the start-up pool each time.
#include <cstddef>
#include <cstdint>

#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace fuzz_input {

template <typename Reader>
int WithStream(bool binary, const uint8_t* data, size_t size, Reader read)
{
    if (binary) {
        jrx::CBinLoadStream stream(data, size);
        return read(stream);
    }
    jrx::CTextLoadStream stream(reinterpret_cast<const char*>(data), size);
    return read(stream);
}

}  // namespace fuzz_input
