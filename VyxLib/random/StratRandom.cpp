#include "VyxLib/random/StratRandom.h"

namespace {

constexpr int kLargest = static_cast<int>(tvk::CRandomLcg::kMax);
// Above this bound (a quarter of the value range) a remainder would favour
// the small values too much, so the value is scaled instead.
constexpr int kLargestModulus = kLargest / 4;
// The single-precision step of FRand01, 0x8001 * 2^-30: the float nearest
// 1/32767 from above, so that the largest value gives exactly 1.
constexpr float kFloatUnitStep = 0x8001 * 0x1p-30f;

}  // namespace

int NRand(tvk::CRandomLcg& random, int n)
{
    if (n <= 0) return 0;
    const int value = static_cast<int>(random.Next());
    if (n <= kLargestModulus) return value % n;
    const int scaled = static_cast<int>(static_cast<double>(n) / kLargest * value);
    return scaled < n ? scaled : n - 1;
}

float FRand(tvk::CRandomLcg& random) { return static_cast<float>(random.Next()) / (kLargest + 1); }

int CStratRandom::IRand(int n)
{
    if (n == 0) return 0;
    return Rand() % n;
}

float CStratRandom::FRand01() { return static_cast<float>(Next()) * kFloatUnitStep; }

double CStratRandom::DRand() { return static_cast<double>(Next()) / (kLargest + 1); }

double CStratRandom::DRand01() { return static_cast<double>(Next()) * (1.0 / kLargest); }
