#include "VyxLib/random/StratRandom.h"

namespace {

// Above this bound (a quarter of the value range) a remainder would favour
// the small values too much, so the value is scaled instead.
constexpr int kLargestModulus = static_cast<int>(CStratRandom::kMax / 4);

}  // namespace

int NRand(CStratRandom& random, int n)
{
    if (n <= 0) return 0;
    const int value = static_cast<int>(random.Next());
    if (n <= kLargestModulus) return value % n;
    const int scaled = static_cast<int>(static_cast<double>(n) / CStratRandom::kMax * value);
    return scaled < n ? scaled : n - 1;
}

float FRand(CStratRandom& random) { return static_cast<float>(random.Next()) / (CStratRandom::kMax + 1); }
