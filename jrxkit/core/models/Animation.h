#pragma once
// jrx::Animation: a sequence of key matrices sampled evenly over a normalised
// time from 0 to 1 (key 0 at 0, the last key at 1). Bones of a skeleton file
// and camera flights carry one; sampling steps from key to key and never
// interpolates. Main thread only.
//
// The ANIMATION block (text keyword table: the reader knows only
// "END_OF_ANIMATION"): "ANIMATION" n, then n matrices (sixteen numbers each,
// row by row in text), then "END_OF_ANIMATION".
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"

class CMemoryStats;

namespace jrx {

class CLoadStream;
class CSaveStream;

// Decomposes a key or view matrix R * T(-eye): `position` the eye point,
// `rotation` the unit axis (x, y, z) and the angle in degrees ((1, 0, 0) and 0
// for no rotation).
void DecomposeViewMatrix(const SMat4_4& key, SVec3& position, float rotation[4]);

class Animation {
public:
    Animation() = default;
    virtual ~Animation() = default;

    // Appends a copy of `key` as the last key.
    void AddKey(const SMat4_4& key);
    int GetKeyCount() const { return int(keys.size()); }
    const SMat4_4& GetKeyAt(int index) const { return keys[size_t(index)]; }

    // The key at normalised time `t`: index t * (n - 1) truncated toward zero,
    // `t` clamped to [0, 1] first (a NaN counts as 0). Null without keys; a
    // bone then uses its own matrix.
    const SMat4_4* GetKey(float t) const;

    // For `index` below the key count: `position` the eye point of a key that
    // is a view matrix R * T(-eye), `rotation` the key's rotation as a unit
    // axis (x, y, z) and an angle in degrees (axis (1, 0, 0) and 0 for no
    // rotation). Any other index writes nothing.
    void GetKeyPose(int index, SVec3& position, float rotation[4]) const;

    // Reads the block after its "ANIMATION" keyword: the key count, the keys
    // (appended one by one as they are read, never allocated ahead) and
    // "END_OF_ANIMATION". -1 for a negative count, input that ends early or
    // another closing keyword; keys read before a failure stay.
    int Load(CLoadStream& stream);
    // Writes the whole block, with the header "ANIMATION" when the stream has
    // written none yet. Returns 0.
    int Save(CSaveStream& stream) const;

    // "Animation": the object's size plus the key storage.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

private:
    std::vector<SMat4_4> keys;
};

}  // namespace jrx
