// Feeds formats to the checked formatter with values of every kind.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "VyxLib/database/CheckedFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    const int choice = input.ConsumeIntegralInRange<int>(0, 3);
    const std::string raw = input.ConsumeRemainingBytesAsString();
    std::u16string format;
    // Two bytes make one little-endian unit: 0x25 0x00 becomes '%'. Zero units are dropped because
    // the text is passed on as a C string and would end there; an odd last byte is ignored.
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        if (const char16_t unit = static_cast<char16_t>(static_cast<uint8_t>(raw[i]) | raw[i + 1] << 8)) format += unit;
    const tvk::CWString text(format.c_str());
    switch (choice) {
    case 0: db::FormatChecked(text, {}, "fuzz"); break;
    // The smallest int, written as a difference because 2147483648 does not fit an int literal.
    case 1: db::FormatChecked(text, {-2147483647 - 1}, "fuzz"); break;
    case 2: db::FormatChecked(text, {1e308, u"text"}, "fuzz"); break;
    default: db::FormatChecked(text, {7, -1e-300, u"", 0}, "fuzz"); break;
    }
    return 0;
}
