// Base64 and encoded multi-language texts come from files; the shared string
// must keep its buffers straight whatever the order of edits. The input's
// first half is decoded as base64, the rest drives edits of a few shared
// strings.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tvk/codec/Base64.h"
#include "tvk/happystring.h"
#include "tvk/strings/MLString.h"

namespace {

// Decodes twice into one buffer: first with half the input size as capacity, where a larger
// returned count traps, then with the full size + 3 bytes. A negative result passes the first
// check and skips the re-encoding.
void FuzzBase64(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<uint8_t> out(size + 3);
    const int limited = tvk::GetBase64().Decode(text, size, out.data(), static_cast<int>(size / 2));
    if (limited > static_cast<int>(size / 2)) __builtin_trap();
    const int written = tvk::GetBase64().Decode(text, size, out.data(), static_cast<int>(out.size()));
    if (written >= 0) {
        std::string again(tvk::CBase64::EncodedLength(written), '\0');
        tvk::GetBase64().Encode(out.data(), written, again.data(), static_cast<int>(again.size()));
    }
    tvk::CMLString encoded;
    encoded.GetEncoded().AssignN(text, size);
    encoded.DecodeWide();
    encoded.EncodeWide();
}

// Applies each edit to a string and to its std::string twin in model, which defines the expected
// result. Three bytes make one edit; one or two left over at the end are ignored.
void FuzzHappyStrings(const uint8_t* data, size_t size)
{
    tvk::CHappyString strings[3];
    std::string model[3];
    for (size_t i = 0; i + 3 <= size; i += 3) {
        // Since a may equal b, a string is also edited from itself. Bytes 19 and 100 give op 3, a
        // 2, b 1 and pos 33.
        const int op = data[i] % 8, a = data[i] / 8 % 3, b = data[i + 1] % 3;
        const size_t pos = data[i + 1] / 3, n = data[i + 2];
        tvk::CHappyString& s = strings[a];
        switch (op) {
        case 0:
            s = strings[b];
            model[a] = model[b];
            break;
        case 1:
            s.Append(n % 40, static_cast<char>('a' + n % 26));
            model[a].append(n % 40, static_cast<char>('a' + n % 26));
            break;
        case 2: {
            // std::string throws for a position past its end, so pos is clamped to the length,
            // where the erase removes nothing.
            const size_t p = pos < model[a].size() ? pos : model[a].size();
            s.Erase(p, n);
            model[a].erase(p, n);
            break;
        }
        case 3: {
            const size_t p = pos < model[b].size() ? pos : model[b].size();
            const std::string piece = model[b].substr(p, n);
            s.AssignSubstring(strings[b], p, n);
            model[a] = piece;
            break;
        }
        case 4: {
            const size_t p = pos < model[a].size() ? pos : model[a].size();
            const std::string piece = model[a].substr(p, n % 8);
            // The source lies inside the string's own buffer, so the assignment has to cope with
            // overlap; piece.size() keeps the range within the text.
            s.Assign(s.CStr() + p, piece.size());
            model[a] = piece;
            break;
        }
        case 5: {
            const size_t p = pos < model[b].size() ? pos : model[b].size();
            const std::string piece = model[b].substr(p, n);
            s.Append(strings[b], p, n);
            model[a] += piece;
            break;
        }
        case 6:
            // An empty string has no character to overwrite, and its length would be a zero
            // divisor.
            if (!model[a].empty()) {
                s[pos % model[a].size()] = 'Z';
                model[a][pos % model[a].size()] = 'Z';
            }
            break;
        default:
            s.Assign("");
            model[a].clear();
            break;
        }
        // All three are compared after every edit, not just the edited one, since a write through
        // a shared buffer would show up in another.
        for (int k = 0; k < 3; ++k)
            if (strings[k].GetLength() != model[k].size() ||
                std::memcmp(strings[k].CStr(), model[k].data(), model[k].size()) != 0)
                __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t half = size / 2;
    FuzzBase64(data, half);
    FuzzHappyStrings(data + half, size - half);
    return 0;
}
