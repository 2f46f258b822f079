#pragma once
// The R250 shift-register generator (taps 250 and 103) of the tactical map
// code. Not synchronised: one generator belongs to one thread.
#include <cstdint>

namespace tvk {

class CRandomR250 {
public:
    // Seeded from the calendar time in seconds, so two generators made in
    // the same second give the same sequence.
    CRandomR250();
    explicit CRandomR250(uint32_t seed);
    virtual ~CRandomR250() = default;

    void Seed(uint32_t seed);

    // 0..32767.
    virtual uint32_t Next();
    // 0..n-1, every value equally likely. Random(0) is 0; n above 65,535
    // draws two steps for a 32-bit value.
    virtual uint32_t Random(uint32_t n);
    // [0, 1) in steps of 1/65,536.
    virtual float Fraction();

private:
    uint32_t Step();

    uint32_t index = 0;
    uint32_t table[250];
};

}  // namespace tvk
