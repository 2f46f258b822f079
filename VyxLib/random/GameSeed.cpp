#include "VyxLib/random/GameSeed.h"

#include <random>

#include "jrxkit/core/config/ConfigFile.h"

uint32_t DrawGameSeed(const ConfigFile* config)
{
    if (config && config->IsInt(kGameSeedOption)) return static_cast<uint32_t>(config->GetInt(kGameSeedOption));
    std::random_device entropy;
    return static_cast<uint32_t>(entropy());
}

uint32_t StreamSeed(uint32_t gameSeed, uint32_t stream)
{
    // The finaliser of a well-known 32-bit hash: every input bit reaches
    // every output bit, so neighbouring seeds and streams start far apart.
    uint32_t x = gameSeed ^ (stream * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}
