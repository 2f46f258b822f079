#pragma once
// The linear congruential generator with the C library's range, shared by
// every part of the program that draws numbers (particles, animation, audio,
// the GUI manager, the game database and both game layers). Each user owns
// an instance, seeded where it needs its own sequence, so results repeat
// from a seed; nothing calls the C library's rand(). Not synchronised: one
// generator belongs to one thread.
#include <cstdint>

namespace tvk {

class CRandomLcg {
public:
    // The largest value Next returns.
    static constexpr uint32_t kMax = 32767;

    // Seeded with 1, the C library's start.
    CRandomLcg() = default;
    explicit CRandomLcg(uint32_t seed) : state(seed) {}

    void Seed(uint32_t seed) { state = seed; }
    // The whole 32-bit state, for saving and for generators seeded from
    // another's draw; SetState restores it.
    uint32_t GetState() const { return state; }
    void SetState(uint32_t value) { state = value; }

    // One step: state = state * 214013 + 2531011 (32-bit wrap-around); the
    // value is bits 16 to 30 of the new state, 0..32767.
    uint32_t Next()
    {
        state = state * 214013u + 2531011u;
        return (state >> 16) & kMax;
    }

private:
    uint32_t state = 1;
};

}  // namespace tvk
