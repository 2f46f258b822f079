#pragma once
// Random inputs and comparisons shared by the animation tests.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"

namespace anim_test {

class CRandom {
public:
    explicit CRandom(unsigned seed = 20261214) : gen(seed) {}
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); }
    jrx::SVec3 Vec(float range) { return {Uniform(-range, range), Uniform(-range, range), Uniform(-range, range)}; }
    jrx::SQuat UnitQuat()
    {
        std::normal_distribution<float> n;
        jrx::SQuat q{n(gen), n(gen), n(gen), n(gen)};
        q.Normalize();
        return q;
    }
    jrx::SMat3_3 Rotation3()
    {
        jrx::SMat3_3 r;
        r.FromQuat(UnitQuat());
        return r;
    }
    jrx::SMat3_3 Any3(float range)
    {
        jrx::SMat3_3 m;
        for (float& v : m.m) v = Uniform(-range, range);
        return m;
    }

private:
    std::mt19937 gen;
};

inline void ExpectNear(const jrx::SVec3& a, const jrx::SVec3& b, float eps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// q and -q are the same rotation.
inline void ExpectSameRotation(const jrx::SQuat& a, const jrx::SQuat& b, float eps)
{
    const float sign = a.Dot(b) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, sign * b.x, eps);
    EXPECT_NEAR(a.y, sign * b.y, eps);
    EXPECT_NEAR(a.z, sign * b.z, eps);
    EXPECT_NEAR(a.w, sign * b.w, eps);
}

inline void ExpectNear(const jrx::SMat4_4& a, const jrx::SMat4_4& b, float eps)
{
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(a.m[k], b.m[k], eps) << "element " << k;
}

// The rotation by `angle` radians about `axis` (any length but zero).
inline jrx::SQuat Turn(float angle, jrx::SVec3 axis)
{
    axis.SetLength(1.0f);
    jrx::SQuat q;
    q.FromAxisAngle(axis, angle);
    return q;
}

}  // namespace anim_test

#include <cstring>
#include <memory>
#include <string>

#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace anim_test {

// What `write` puts into a text save stream.
template <typename Writer>
std::string WriteText(Writer write)
{
    jrx::CMemSaveStream stream(false);
    write(stream);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

// A text load stream over `text`, which must outlive it.
inline std::unique_ptr<jrx::CLoadStream> ReadText(const std::string& text)
{
    return std::unique_ptr<jrx::CLoadStream>(
        jrx::CLoadStream::CreateLoadStream(text.c_str(), static_cast<int>(text.size())));
}
// A literal lives as long as the program; a temporary string would not.
inline std::unique_ptr<jrx::CLoadStream> ReadText(const char* text)
{
    return std::unique_ptr<jrx::CLoadStream>(
        jrx::CLoadStream::CreateLoadStream(text, static_cast<int>(std::strlen(text))));
}
std::unique_ptr<jrx::CLoadStream> ReadText(std::string&& text) = delete;

// A skeleton whose bone i hangs below bone parents[i] (-1 for a root),
// named "b<i>", each pivot (0, 0, 1). Parents must come before children.
inline void BuildChain(ZYMO::CSkeleton& skeleton, std::initializer_list<int> parents)
{
    int i = 0;
    for (const int parent : parents) {
        ZYMO::CBone* bone = parent < 0 ? new ZYMO::CBone(&skeleton) : new ZYMO::CBone(skeleton.GetBone(parent));
        bone->name.Assign(("b" + std::to_string(i++)).c_str());
        bone->pivot.Set(0.0f, 0.0f, 1.0f);
    }
}

}  // namespace anim_test

#include <sstream>
#include <vector>

#include "anim/spatial/QuatMatrix.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace anim_test {

// Absolute bone matrices of a pose: bone i turned by rotations[i] (model
// space) at its parent's position plus the parent's rotation applied to
// pivots[i]; roots sit at their pivot. Parents come before children.
inline std::vector<jrx::SMat4_4> AbsolutePose(const std::vector<int>& parents, const std::vector<jrx::SQuat>& rotations,
                                              const std::vector<jrx::SVec3>& pivots)
{
    std::vector<jrx::SMat4_4> matrices(parents.size());
    for (size_t i = 0; i < parents.size(); ++i) {
        jrx::SVec3 position = pivots[i];
        if (parents[i] >= 0) {
            const jrx::SMat4_4& parent = matrices[static_cast<size_t>(parents[i])];
            parent.RotateVectorTo(pivots[i], position);
            position += parent.GetTranslation();
        }
        ZYMO::QuatToMatrix(rotations[i], matrices[i]);
        matrices[i].SetTranslation(position);
    }
    return matrices;
}

// The sixteen values of `m` row by row, as export files list them.
inline std::string RowByRow(const jrx::SMat4_4& m)
{
    std::ostringstream out;
    out.precision(9);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out << ' ' << m.Get(row, col);
    return out.str();
}

// The working folder as the global file system while the fixture lives;
// the files it wrote are removed at the end.
class CFolderFixture {
public:
    CFolderFixture() : previous(tvk::GetGlobalFileSystem()) { tvk::SetGlobalFileSystem(&folder); }
    ~CFolderFixture()
    {
        for (const std::string& name : written) folder.Remove(name.c_str());
        tvk::SetGlobalFileSystem(previous);
    }
    CFolderFixture(const CFolderFixture&) = delete;
    CFolderFixture& operator=(const CFolderFixture&) = delete;

    void MakeDirectory(const char* name) { folder.MakeDirectory(name, 1); }
    bool Write(const std::string& name, const std::string& text)
    {
        const int handle = folder.Open(name.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
        if (handle < 0) return false;
        const bool ok =
            folder.Write(handle, text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
        folder.Close(handle);
        written.push_back(name);
        return ok;
    }

private:
    tvk::CVirtualFileSystem folder;
    tvk::CVirtualFileSystem* previous;
    std::vector<std::string> written;
};

}  // namespace anim_test
