/*
 * Turns the 15-bit values of a linear congruential generator into the ranges combat code needs.
 * Forms without a generator argument forward to the battle's generator, so every such call moves
 * the shared sequence, and the order of calls affects later results. Divisor 32768 excludes the
 * upper end of a range, and 32767 includes it.
 */
#include "TactGameLib/combat/TactRandom.h"

#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"

namespace {

constexpr int kMaxGaussianSamples = 1000;

}  // namespace

tvk::CRandomLcg& TactBattleRandom()
{
    // Static, so calls without a battle continue one sequence instead of restarting it.
    static tvk::CRandomLcg fallback;
    return TactGame::Exists() ? TactGame::GetRandom() : fallback;
}

tvk::CRandomLcg& TactAnimationRandom()
{
    static tvk::CRandomLcg fallback;
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    return units ? units->GetAnimationRandom() : fallback;
}

float TactRandomUnit() { return static_cast<float>(TactBattleRandom().Next()) / 32768.0f; }

float TactRandomUpTo(tvk::CRandomLcg& random, float a) { return static_cast<float>(random.Next()) / 32767.0f * a; }

float TactRandomUpTo(float a) { return TactRandomUpTo(TactBattleRandom(), a); }

float TactRandomSpread(tvk::CRandomLcg& random, float value, float dispersion, float reduction)
{
    const float unit = static_cast<float>(random.Next()) / 32768.0f;
    const float low = (1.0f - dispersion) * value;
    // With value 100, dispersion 0.2 and reduction 0.1, the draw starts from 80 and spans 40, then
    // shrinks by a tenth: 72 up to just below 108.
    return (low + unit * 2.0f * dispersion * value) * (1.0f - reduction);
}

float TactRandomSpread(float value, float dispersion, float reduction)
{
    return TactRandomSpread(TactBattleRandom(), value, dispersion, reduction);
}

// Value 0 gives -1 and 32767 gives 1.
float TactRandomSigned(tvk::CRandomLcg& random) { return static_cast<float>(random.Next()) * 2.0f / 32767.0f - 1.0f; }

float TactRandomSigned() { return TactRandomSigned(TactBattleRandom()); }

int GaussianSampleCount()
{
    const float count = GaussianCubesNumber;
    // Checked before the cast, since converting a non-finite or too large float to int is
    // undefined.
    if (!std::isfinite(count) || count < 1.0f) return 3;
    if (count > static_cast<float>(kMaxGaussianSamples)) return kMaxGaussianSamples;
    return static_cast<int>(count);
}

float DispersionDraw(tvk::CRandomLcg& random, float spread)
{
    // Returns before any draw, leaving the generator where it was.
    if (!std::isfinite(spread)) return 0.0f;
    const int count = GaussianSampleCount();
    float sum = 0.0f;
    // Takes one value per sample. With three samples 9, 6 and 3 at spread 10, the sum is 4 + 1 - 2
    // = 3 and the result 1.
    for (int i = 0; i < count; ++i) sum += TactRandomUpTo(random, spread) - spread * 0.5f;
    return std::fabs(sum) / static_cast<float>(count);
}

float DispersionDraw(float spread) { return DispersionDraw(TactBattleRandom(), spread); }
