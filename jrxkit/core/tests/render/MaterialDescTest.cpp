#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/textures/TexAnimImage.h"
#include "jrxkit/core/render/textures/TextureManager.h"

using jrx::CMaterialDesc;
using jrx::SMaterialParam;

TEST(MaterialDesc, ResetGivesTheFreshHash)
{
    CMaterialDesc fresh;
    CMaterialDesc used;
    used.name = "rock";
    used.Texture(0).fileName = "rock.dds";
    used.textureCount = 1;
    used.twoSided = 1;
    used.blendMode = 2;
    used.blendParams = std::make_unique<jrx::SBlendParams>();
    used.alphaTest = true;
    used.enabledEffects = {4};
    EXPECT_NE(used.ComputeHash(), fresh.ComputeHash());
    used.Reset(nullptr);
    EXPECT_EQ(used.ComputeHash(), fresh.ComputeHash());
    EXPECT_EQ(used.blendParams, nullptr);
    EXPECT_EQ(used.lightMapSet, -1);
}

// Reset skips slots it knows are untouched: a slot written beyond
// textureCount, a count lowered after writing, and defaults changed between
// two resets must all still leave every slot as a fresh one.
TEST(MaterialDesc, ResetRestoresEverySlot)
{
    jrx::CTextureManager tm(false, false, 1);
    tm.Init(nullptr, 0);
    CMaterialDesc d(&tm);
    d.Texture(5).fileName = "late.dds";
    d.Texture(1).wrapS = 1;
    d.textureCount = 0;
    d.Reset(&tm);
    tm.SetDefaultMipmaps(!tm.GetDefaultMipmaps());
    tm.SetDefaultFilters(0, 0);
    d.Reset(&tm);
    const jrx::STexDesc fresh(&tm);
    for (int i = 0; i < CMaterialDesc::kMaxTextures; ++i) EXPECT_TRUE(d.Texture(i).IsEqual(fresh)) << "slot " << i;
}

TEST(MaterialDesc, EffectListsNormalize)
{
    CMaterialDesc d;
    d.AddEffect(5, true);
    d.AddEffect(5, false);
    EXPECT_EQ(d.enabledEffects, std::vector<int32_t>{5});
    EXPECT_TRUE(d.disabledEffects.empty());
    d.enabledEffects = {7, 3, 7};
    d.disabledEffects = {3, 9};
    d.Normalize();
    EXPECT_EQ(d.enabledEffects, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(d.disabledEffects, std::vector<int32_t>{9});
    d.RemoveEffect(9, false);
    EXPECT_EQ(d.disabledEffects, std::vector<int32_t>{9});
    d.RemoveEffect(9, true);
    EXPECT_TRUE(d.disabledEffects.empty());

    const float a = 1.0f, b = 2.0f;
    d.values.resize(3);
    d.values[0].Set(4, jrx::psValue, jrx::ptFloat, 1, &a);
    d.values[1].Set(2, jrx::psValue, jrx::ptFloat, 1, &a);
    d.values[2].Set(4, jrx::psValue, jrx::ptFloat, 1, &b);
    d.Normalize();
    ASSERT_EQ(d.values.size(), 2u);
    EXPECT_EQ(d.values[0].parameterIndex, 2);
    EXPECT_EQ(d.values[1].parameterIndex, 4);
}

TEST(MaterialDesc, TextureSlotsRunOut)
{
    CMaterialDesc d;
    for (int i = 0; i < CMaterialDesc::kMaxTextures; ++i)
        EXPECT_EQ(d.AddTextureFile("t.dds", 0, true, true, false, false), i);
    EXPECT_EQ(d.AddTextureFile("t.dds", 0, true, true, false, false), -1);
    EXPECT_EQ(d.textureCount, 16);
    EXPECT_EQ(d.Texture(3).wrapT, 1);
    EXPECT_EQ(d.Texture(3).envMode, 1);
}

TEST(MaterialParam, ValuesCompareAndKeepTheirLayout)
{
    struct Case {
        int type;
        uint32_t count, bytes;
    } cases[] = {{jrx::ptFloat, 2, 8},       {jrx::ptFloatVec3, 1, 12}, {jrx::ptFloatMat3, 1, 36},
                 {jrx::ptFloatMat4, 2, 128}, {jrx::ptSampler2D, 1, 4},  {24, 1, 0}};
    for (const Case& c : cases) {
        SMaterialParam v;
        v.Set(1, jrx::psValue, c.type, c.count, nullptr);
        EXPECT_EQ(v.valueSize, c.bytes) << c.type;
    }
    const uint8_t low[4] = {1, 0, 0, 0}, high[4] = {2, 0, 0, 0};
    SMaterialParam a, b;
    a.Set(3, jrx::psValue, jrx::ptInt, 1, low);
    b.Set(3, jrx::psValue, jrx::ptInt, 1, high);
    EXPECT_EQ(a.Compare(b), 3);
    EXPECT_EQ(b.Compare(a), 2);
    b.SetIfChanged(3, jrx::psValue, jrx::ptInt, 1, low);
    EXPECT_EQ(a.Compare(b), 1);
    b.parameterIndex = 4;
    EXPECT_EQ(a.Compare(b), 0);

    // A sampler index beyond the texture list stays an index.
    SMaterialParam sampler;
    const int32_t slot = 3;
    sampler.Set(1, jrx::psValue, jrx::ptSampler2D, 1, &slot);
    sampler.BindTexture({nullptr, nullptr});
    EXPECT_EQ(sampler.GetBoundTexture(), nullptr);
    EXPECT_EQ(sampler.GetInt(), 3);
}

// Parameter lists are grown and sorted by moving their values: each value
// keeps its bytes and a bound texture its one reference, however often the
// list moves them.
TEST(MaterialParam, MovedValuesKeepTheirBytesAndTextureReferences)
{
    jrx::TexAnimImage texture(nullptr);
    texture.AddRef();
    {
        std::vector<SMaterialParam> params;
        for (int i = 0; i < 40; ++i) {
            SMaterialParam v;
            const float numbers[4] = {float(i), 1.0f, 2.0f, 3.0f};
            v.Set(i, jrx::psValue, jrx::ptFloatVec4, 1, numbers);
            params.push_back(std::move(v));
        }
        SMaterialParam sampler;
        const int32_t slot = 0;
        sampler.Set(99, jrx::psValue, jrx::ptSampler2D, 1, &slot);
        sampler.BindTexture({&texture});
        params.push_back(std::move(sampler));
        EXPECT_EQ(texture.GetRefCount(), 2);
        std::sort(params.begin(), params.end(),
                  [](const SMaterialParam& a, const SMaterialParam& b) { return a.parameterIndex > b.parameterIndex; });
        ASSERT_EQ(params.front().parameterIndex, 99);
        EXPECT_EQ(params.front().GetBoundTexture(), &texture);
        EXPECT_EQ(texture.GetRefCount(), 2);
        for (size_t i = 1; i < params.size(); ++i) {
            float first = -1.0f;
            ASSERT_EQ(params[i].valueSize, 16u);
            std::memcpy(&first, params[i].value.get(), sizeof first);
            EXPECT_EQ(first, float(params[i].parameterIndex));
            EXPECT_EQ(params[i].location, -1);
        }
        // Moved onto a value holding a texture: the old reference is given back.
        SMaterialParam plain;
        plain.Set(7, jrx::psValue, jrx::ptInt, 1, &slot);
        params.front() = std::move(plain);
        EXPECT_EQ(texture.GetRefCount(), 1);
        params.push_back(SMaterialParam(params[1]));
    }
    EXPECT_EQ(texture.GetRefCount(), 1);
}
