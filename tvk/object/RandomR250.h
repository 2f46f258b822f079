#pragma once
// The R250 shift-register generator (taps 250 and 103) of the tactical map
// code. Its owner seeds it (from the game's seed where its draws decide a
// rule), so a game repeats; its state can be saved and restored. Not
// synchronised: one generator belongs to one thread.
#include <array>
#include <cstdint>

namespace tvk {

class CRandomR250 {
public:
    static constexpr uint32_t kTableSize = 250;
    using Table = std::array<uint32_t, kTableSize>;

    // Seeded with 1 until its owner seeds it.
    CRandomR250();
    explicit CRandomR250(uint32_t seed);
    virtual ~CRandomR250() = default;

    void Seed(uint32_t seed);

    // The whole state: the position in the table (0..249) and the table of
    // 16-bit words.
    uint32_t GetIndex() const { return index; }
    const Table& GetTable() const { return table; }
    // Restores a state read back: false (the state unchanged) for an index
    // outside the table; words keep their low 16 bits, as a step makes them.
    bool SetState(uint32_t index, const Table& table);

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
    Table table{};
};

}  // namespace tvk
