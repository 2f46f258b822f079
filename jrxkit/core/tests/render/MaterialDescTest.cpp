#include <gtest/gtest.h>

#include "jrxkit/core/render/materials/MaterialDesc.h"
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
