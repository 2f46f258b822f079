/*
 * Appends base64 text to 8-bit and 16-bit strings through one template, with an ordinary overload
 * for each so that TextBuffer.h need not include the codec.
 */
#include "tvk/strings/TextBuffer.h"

#include "tvk/codec/Base64.h"

namespace tvk::detail {
namespace {

template <typename Char>
void AppendBase64To(std::basic_string<Char>& out, const void* data, size_t byteCount)
{
    std::string scratch(CBase64::EncodedLength(byteCount), '\0');
    const int written = GetBase64().Encode(data, byteCount, scratch.data(), static_cast<int>(scratch.size()));
    // Takes the count from Encode, not the scratch size; a count of zero or less appends nothing.
    for (int i = 0; i < written; ++i) out.push_back(static_cast<unsigned char>(scratch[i]));
}

}  // namespace

void AppendBase64Text(std::string& out, const void* data, size_t byteCount) { AppendBase64To(out, data, byteCount); }

void AppendBase64Text(std::u16string& out, const void* data, size_t byteCount) { AppendBase64To(out, data, byteCount); }

}  // namespace tvk::detail
