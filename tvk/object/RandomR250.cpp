/*
 * Expands a seed into a table of 250 16-bit words, then draws by XORing pairs of them in place;
 * each kind of draw goes through Step and so advances the same sequence.
 */
#include "tvk/object/RandomR250.h"

namespace tvk {

// Not the calendar time: a generator whose owner does not seed it still
// draws the same in every run.
CRandomR250::CRandomR250() { Seed(1); }

CRandomR250::CRandomR250(uint32_t seed) { Seed(seed); }

void CRandomR250::Seed(uint32_t x)
{
    auto nextSeed = [&x]() {
        x = x * 22695477u + 1u;
        return (x >> 16) & 0x7FFFu;
    };
    for (uint32_t& word : table) word = nextSeed();
    // A draw has only 15 bits, so a second pass, continuing from the same x, decides bit 15.
    for (uint32_t& word : table)
        if (nextSeed() > 16384) word |= 0x8000u;
    // Makes the 16 bit columns linearly independent.
    for (int k = 0; k < 16; ++k) {
        // For k = 3, word 36 keeps bits 0 to 12 and has bit 12 set.
        uint32_t& word = table[3 + 11 * k];
        word = (word & (0xFFFFu >> k)) | (0x8000u >> k);
    }
    index = 0;
}

bool CRandomR250::SetState(uint32_t at, const Table& words)
{
    if (at >= kTableSize) return false;
    index = at;
    // Step only XORs, so higher bits let in here could push Fraction to 1 or beyond.
    for (uint32_t i = 0; i < kTableSize; ++i) table[i] = words[i] & 0xFFFFu;
    return true;
}

uint32_t CRandomR250::Step()
{
    // This is (index + 103) mod 250: 146 gives 249, 147 gives 0.
    const uint32_t j = index >= 147 ? index - 147 : index + 103;
    const uint32_t result = table[index] ^= table[j];
    index = index == 249 ? 0 : index + 1;
    return result;
}

uint32_t CRandomR250::Next() { return Step() & 0x7FFFu; }

uint32_t CRandomR250::Random(uint32_t n)
{
    if (n == 0) return 0;
    if (n > 65535) return (Step() << 16 | Step()) % n;
    // For n = 10 the limit is 65530; higher draws are repeated, since they would favour small
    // remainders.
    const uint32_t limit = 65535u / n * n;
    uint32_t result;
    do result = Step();
    while (result >= limit);
    return result % n;
}

float CRandomR250::Fraction() { return static_cast<float>(Step()) / 65536.0f; }

}  // namespace tvk
