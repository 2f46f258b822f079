#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "platform/window/HiddenGLContext.h"

using jrx::CMaterialDesc;
using jrx::CMaterialManager;

namespace {

const char* const kMaterialManagerEffects =
    "EFFECT_LIST\n"
    "  EFFECT NAME \"general\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"diffuseTex\" TYPE SAMPLER_2D SIZE 1 DATA 0 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "  EFFECT NAME \"glow\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"glowColor\" SEMANTIC COLOR TYPE FLOAT_VEC4 SIZE 1 DATA 1 1 0 1 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "  EFFECT NAME \"shadowmap\" DYNAMIC PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"shadowMapTex\" TYPE SAMPLER_2D SIZE 1 DATA 0 END_OF_PARAMETER\n"
    "    PARAMETER NAME \"shadowCam\" TYPE FLOAT_MAT4 SIZE 1 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "EFFECT_LIST_END\n"
    "EFFECT_COMBINATIONS\n"
    "  EFFECT_GROUP EFFECTS EFFECT \"general\" EFFECT \"glow\" EFFECT \"shadowmap\" EFFECTS_END\n"
    "    SHADERS VERTEX_SHADER \"mm.vert\" FRAGMENT_SHADER \"mm.frag\" SHADERS_END EFFECT_GROUP_END\n"
    "EFFECT_COMBINATIONS_END\n";

class MaterialManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        tm.Init(nullptr, 4);
        ASSERT_TRUE(files.WriteTga("mm_rock.tga", 10, 20, 30));
        ASSERT_TRUE(files.WriteTga("mm_moss.tga", 40, 50, 60));
        files.MakeDirectory("scenes");
        files.MakeDirectory("scenes/textures");
        jrx::DdsImage error;
        error.Create(4, 4, 1, 4, 4, false, GL_UNSIGNED_BYTE, 255, GL_BGRA, GL_RGBA8, true, false, false);
        std::vector<uint8_t> bytes;
        error.Encode(bytes);
        ASSERT_TRUE(files.Write("scenes/textures/error.dds", bytes.data(), bytes.size()));
        std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(kMaterialManagerEffects, 0));
        ASSERT_EQ(programs.ReadEffectList(*s), 0);
        materials = std::make_unique<CMaterialManager>(&animations, &programs);
    }
    void TearDown() override { materials.reset(); }

    // A description with `textures` file textures.
    void Fill(CMaterialDesc& d, std::initializer_list<const char*> textures, const char* name = "m")
    {
        d.name = name;
        for (const char* t : textures) d.AddTextureFile(t, 0, true, false, false, false);
    }
    int Register(std::initializer_list<const char*> textures, const char* name = "m", bool unique = false)
    {
        CMaterialDesc d(&tm, &programs);
        Fill(d, textures, name);
        d.unique = unique;
        return materials->AddMaterial(d);
    }
    std::string Write(std::vector<int32_t>& ids)
    {
        jrx::CMemSaveStream out(false);
        materials->WriteMaterialList(out, ids);
        return std::string(out.GetBuffer(), out.GetSize());
    }
    int Read(const std::string& text)
    {
        std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0));
        return materials->ReadMaterialList(*s);
    }

    plat::HiddenGLContext gl{16, 16};
    render_test::FolderFixture files;
    jrx::CTextureManager tm{false, false, 1};
    jrx::TexAnimManager animations{&tm};
    jrx::CProgramManager programs;
    std::unique_ptr<CMaterialManager> materials;
};

}  // namespace

TEST_F(MaterialManagerTest, EqualDescriptionsShareOneMaterial)
{
    const int rock = Register({"mm_rock.tga"}, "first");
    ASSERT_GT(rock, 0);
    EXPECT_EQ(Register({"mm_rock.tga"}, "second"), rock);
    EXPECT_EQ(materials->GetMaterialRecord(rock)->name, "first");
    EXPECT_EQ(materials->GetRefCount(rock), 0);
    EXPECT_NE(Register({"mm_moss.tga"}), rock);
    EXPECT_EQ(materials->GetTextureCount(rock), 1);

    const int u1 = Register({"mm_moss.tga"}, "u", true);
    const int u2 = Register({"mm_moss.tga"}, "u", true);
    EXPECT_NE(u1, u2);
    const int shared = Register({"mm_moss.tga"}, "u");
    EXPECT_NE(shared, u1);
    EXPECT_NE(shared, u2);

    // Screen blending fixes the first texture's mode before the key is made,
    // so equal descriptions still meet; without textures it keeps its factors.
    auto screen = [this](std::initializer_list<const char*> textures) {
        CMaterialDesc d(&tm, &programs);
        Fill(d, textures);
        d.blendMode = 3;
        return materials->AddMaterial(d);
    };
    EXPECT_EQ(screen({"mm_rock.tga"}), screen({"mm_rock.tga"}));
    const int bare = screen({});
    EXPECT_EQ(materials->GetMaterialRecord(bare)->blendParams->sourceRGB, GL_ONE_MINUS_DST_COLOR);
    EXPECT_EQ(materials->GetMaterialRecord(bare)->blendParams->destinationAlpha, GL_ONE);
}

TEST_F(MaterialManagerTest, FreedIdsQueueAndTheTableGrows)
{
    for (int i = 1; i < 500; ++i) ASSERT_EQ(Register({}, "u", true), i);
    EXPECT_EQ(materials->GetCapacity(), 500);
    EXPECT_EQ(Register({}, "u", true), 500);
    EXPECT_EQ(materials->GetCapacity(), 600);
    ASSERT_EQ(materials->GetFreeIds().size(), 99u);
    EXPECT_EQ(materials->GetFreeIds().front(), 501);
    EXPECT_EQ(materials->GetFreeIds().back(), 599);

    ASSERT_TRUE(materials->AddRefMaterial(7));
    ASSERT_TRUE(materials->ReleaseMaterial(7, true));
    EXPECT_FALSE(materials->IsValidMaterial(7));
    EXPECT_EQ(materials->GetFreeIds().back(), 7);
    EXPECT_EQ(Register({}, "u", true), 501);
    EXPECT_FALSE(materials->ReleaseMaterial(-1, true));
    materials->ReleaseMaterial(0, true);
    EXPECT_TRUE(materials->IsValidMaterial(0));
}

TEST_F(MaterialManagerTest, EffectsSwitchOnAndOff)
{
    const int general = programs.GetEffectId("general"), glow = programs.GetEffectId("glow");
    CMaterialDesc d(&tm, &programs);
    Fill(d, {"mm_rock.tga"});
    d.AddEffect(general, false);
    d.AddEffect(glow, true);
    const int id = materials->AddMaterial(d);
    const int before = materials->GetMaterialProgram(id);
    EXPECT_GE(before, 0);
    EXPECT_TRUE(materials->HasEffect(id, glow, false));
    EXPECT_FALSE(materials->HasEffect(id, glow, true));
    // The sampler of an enabled effect holds the material's texture.
    const int position = materials->FindEffectParameter(id, general, programs.GetParameterIndex("diffuseTex"));
    ASSERT_GE(position, 0);
    const auto& entry = materials->GetMaterialRecord(id)->entries[0];
    EXPECT_EQ(entry.values[position].GetBoundTexture(), materials->GetMaterialRecord(id)->textures[0]);

    EXPECT_FALSE(materials->SetEffectsEnabled(id, {{glow, true}, {12345, true}}));
    EXPECT_TRUE(materials->HasEffect(id, glow, true));
    const int after = materials->GetMaterialProgram(id);
    EXPECT_NE(after, before);
    EXPECT_EQ(*programs.GetProgramEffects(after), (std::vector<int32_t>{general, glow}));

    EXPECT_TRUE(materials->SetAllEffectsEnabled(id, false));
    EXPECT_EQ(materials->GetMaterialProgram(id), -1);
    EXPECT_EQ(entry.values[position].GetBoundTexture(), nullptr);
    EXPECT_EQ(entry.values[position].GetInt(), 0);
    EXPECT_FALSE(materials->SetAllEffectsEnabled(id, false));

    // Taking the variant without glow brings back an equal material.
    EXPECT_TRUE(materials->SetAllEffectsEnabled(id, true));
    const int plain = materials->RemoveEffectVariant(id, glow);
    EXPECT_NE(plain, id);
    EXPECT_FALSE(materials->HasEffect(plain, glow, false));
}

TEST_F(MaterialManagerTest, ShadowVariantsAreMadeOnce)
{
    const int id = Register({"mm_rock.tga"});
    jrx::STexDesc shadowDesc(&tm);
    shadowDesc.fileName = "mm_moss.tga";
    jrx::TexAnimBasic* shadow = animations.GetAnimationForDesc(shadowDesc, true);
    ASSERT_NE(shadow, nullptr);
    const int variant = materials->GetShadowMaterial(id, shadow);
    ASSERT_NE(variant, id);
    const CMaterialManager::SMatRecord* r = materials->GetMaterialRecord(variant);
    EXPECT_EQ(r->shadowTextureIndex, 1);
    EXPECT_EQ(r->textures[1], shadow);
    EXPECT_EQ(r->texCoordSets[1], -1);
    EXPECT_TRUE(materials->HasEffect(variant, programs.GetEffectId("shadowmap"), true));
    EXPECT_EQ(materials->GetShadowMaterial(variant, shadow), variant);
    EXPECT_NE(materials->GetShadowMaterial(id, shadow), variant);  // never looked up: a new one each time

    std::initializer_list<const char*> sixteen = {"mm_rock.tga", "mm_rock.tga", "mm_rock.tga", "mm_rock.tga",
                                                  "mm_rock.tga", "mm_rock.tga", "mm_rock.tga", "mm_rock.tga",
                                                  "mm_rock.tga", "mm_rock.tga", "mm_rock.tga", "mm_rock.tga",
                                                  "mm_rock.tga", "mm_rock.tga", "mm_rock.tga", "mm_rock.tga"};
    const int full = Register(sixteen);
    EXPECT_EQ(materials->GetShadowMaterial(full, shadow), full);
    animations.ReleaseAnimation(&shadow);
}

TEST_F(MaterialManagerTest, MissingCombinationsShowTheErrorTexture)
{
    const int id = Register({"mm_rock.tga", "mm_moss.tga", "mm_rock.tga"});
    materials->MarkMissingCombination(id);
    const CMaterialManager::SMatRecord* r = materials->GetMaterialRecord(id);
    ASSERT_EQ(r->textures.size(), 2u);
    EXPECT_EQ(r->textures[1], materials->GetErrorTexture());
    EXPECT_EQ(r->textures[1]->GetDesc().fileName, "scenes/textures/error.dds");
    materials->MarkMissingCombination(id);
    EXPECT_EQ(r->textures.size(), 2u);
}

TEST_F(MaterialManagerTest, MaterialListGoldenText)
{
    CMaterialDesc d(&tm, &programs);
    Fill(d, {"mm_rock.tga"}, "rock");
    d.twoSided = 1;
    d.alphaTest = true;
    d.alphaFunction = GL_GEQUAL;
    d.alphaReference = 0.25f;
    d.blendMode = 2;
    d.blendParams = std::make_unique<jrx::SBlendParams>();
    d.blendParams->sourceRGB = GL_ONE;
    const int rock = materials->AddMaterial(d);
    CMaterialDesc p(&tm, &programs);
    p.name = "plain";
    p.flags |= 8;
    const int plain = materials->AddMaterial(p);
    std::vector<int32_t> ids = {rock, 0, rock, plain};
    const std::string text = Write(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, -1, 0, 1}));
    EXPECT_EQ(text,
              "  MATERIAL 0 \"rock\"\r\n"
              "    TWO_SIDED\r\n"
              "    REQUIRED_TEXCOORDS 1 0\r\n"
              "    TEXTURE 0\r\n"
              "      FILE_NAME \"mm_rock.tga\"\r\n"
              "      U_WRAP V_WRAP W_WRAP\r\n"
              "      MAG_FILTER LINEAR\r\n"
              "      MIN_FILTER LINEAR\r\n"
              "      ANISO_LEVEL 0.75\r\n"
              "      MIPMAP_OFF\r\n"
              "      IMMUTABLE\r\n"
              "      MODE MODULATE\r\n"
              "    END_OF_TEXTURE\r\n"
              "    BLENDMODE BM_CUSTOM\r\n"
              "    BLEND_PARAMS_BEGIN\r\n"
              "      BLENDEQUATION FUNC_ADD\r\n"
              "      SRCRGB ONE\r\n"
              "      DSTRGB ONE_MINUS_SRC_ALPHA\r\n"
              "      SRCALPHA SRC_ALPHA\r\n"
              "      DSTALPHA ONE_MINUS_SRC_ALPHA\r\n"
              "      BLENDCOLOR 0 0 0 0 BLEND_PARAMS_END\r\n"
              "    ALPHATEST 1\r\n"
              "    ALPHAFUNC GEQUAL\r\n"
              "    ALPHAREF 0.25\r\n"
              "  END_OF_MATERIAL\r\n"
              "  MATERIAL 1 \"plain\"\r\n"
              "    REQUIRES_COLOR\r\n"
              "    BLENDMODE BM_NONE\r\n"
              "    ALPHATEST 0\r\n"
              "  END_OF_MATERIAL\r\n"
              "END_OF_MATERIAL_LIST\r\n");

    // Read back: one texture and no program brings in "general", which makes
    // the rock a different material from the one written.
    ASSERT_EQ(Read(text), 0);
    const std::vector<int32_t>& loaded = materials->GetLoadedList();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_NE(loaded[0], rock);
    EXPECT_TRUE(materials->HasEffect(loaded[0], programs.GetEffectId("general"), true));
    EXPECT_EQ(loaded[1], plain);
    EXPECT_EQ(materials->GetMaterialRecord(loaded[0])->alphaFunction, GL_GEQUAL);
    EXPECT_EQ(materials->GetMaterialRecord(loaded[0])->blendParams->sourceRGB, GL_ONE);
    EXPECT_TRUE(materials->PurgeLoadedMaterials());
    EXPECT_TRUE(materials->GetLoadedList().empty());
}

TEST_F(MaterialManagerTest, MaterialListsThatEndEarlyOrHoldTooMuch)
{
    EXPECT_EQ(Read("END_OF_MATERIAL_LIST"), 0);
    EXPECT_TRUE(materials->GetLoadedList().empty());
    EXPECT_EQ(
        Read("MATERIAL 0 \"a\" FIXED_PASS 1 STARTS_AT 2 DIFFUSE_COLOR 1 1 1 END_OF_MATERIAL END_OF_MATERIAL_LIST"), 0);
    EXPECT_EQ(materials->GetLoadedList().size(), 1u);
    EXPECT_EQ(Read("MATERIAL 0 \"a\" END_OF_MATERIAL MATERIAL 1 \"b\" TWO_SIDED END_OF_MATERIAL"), -1);
    EXPECT_EQ(materials->GetLoadedList().size(), 2u);  // kept what was read

    std::string seventeen = "MATERIAL 0 \"many\" ";
    for (int i = 0; i < 17; ++i)
        seventeen += "TEXTURE " + std::to_string(i % 16) + " FILE_NAME \"mm_rock.tga\" END_OF_TEXTURE ";
    seventeen += "END_OF_MATERIAL END_OF_MATERIAL_LIST";
    const char* broken[] = {
        "MATERIAL 0 \"a\" STARTS_AT END_OF_MATERIAL END_OF_MATERIAL_LIST",
        "MATERIAL 0 \"a\" TEXTURE 16 FILE_NAME \"mm_rock.tga\" END_OF_TEXTURE END_OF_MATERIAL END_OF_MATERIAL_LIST",
        "MATERIAL 0 \"a\" TEXTURE -1 FILE_NAME \"mm_rock.tga\" END_OF_TEXTURE END_OF_MATERIAL END_OF_MATERIAL_LIST",
        "MATERIAL 0 \"a\" BLEND_PARAMS_BEGIN SRCRGB ONE",
        "MATERIAL 0 \"a\" REQUIRED_TEXCOORDS 100000 END_OF_MATERIAL END_OF_MATERIAL_LIST",
        "MATERIAL 0 \"a\" PROGRAM PARAMETERS_BEGIN PARAMETER NAME \"diffuseTex\" TYPE SAMPLER_2D SIZE 1 DATA 0",
        "MATERIAL 0 \"a\" LIGHTMAP",
        seventeen.c_str(),
    };
    for (const char* text : broken) EXPECT_EQ(Read(text), -1) << text;
}

TEST_F(MaterialManagerTest, BinaryListsThatEndInsideABlockFail)
{
    // Binary keywords are 16-bit ids: MATERIAL 0 "a", then the start of a
    // program, a parameter list inside one, or blend parameters, and the end.
    const std::vector<std::vector<int16_t>> cuts = {{41}, {41, 2}, {17}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.size() == 1 ? cut[0] : cut[1]);
        std::vector<char> bytes;
        auto put = [&bytes](const void* data, size_t size) {
            bytes.insert(bytes.end(), static_cast<const char*>(data), static_cast<const char*>(data) + size);
        };
        const int16_t material = 1;
        const int32_t number = 0;
        put(&material, sizeof material);
        put(&number, sizeof number);
        put("a", 2);
        for (const int16_t id : cut) put(&id, sizeof id);
        jrx::CBinLoadStream s(bytes.data(), bytes.size());
        EXPECT_EQ(materials->ReadMaterialList(s), -1);
    }
}

TEST_F(MaterialManagerTest, EffectBlocksRoundTripTheMaterialsOwnValues)
{
    const int glow = programs.GetEffectId("glow");
    CMaterialDesc d(&tm, &programs);
    Fill(d, {"mm_rock.tga"}, "glowing");
    d.AddEffect(glow, false);
    const float colour[4] = {0.5f, 0.25f, 0, 1};
    d.SetParameter(programs.GetParameterIndex("glowColor"), colour);
    const int id = materials->AddMaterial(d);
    std::vector<int32_t> ids = {id};
    const std::string text = Write(ids);
    EXPECT_NE(text.find("EFFECT \"glow\" ENABLED"), std::string::npos) << text;
    EXPECT_NE(text.find("DATA 0.5 0.25 0 1"), std::string::npos) << text;
    ASSERT_EQ(Read(text), 0);
    // Equal content: the same material again.
    EXPECT_EQ(materials->GetLoadedList()[0], id);
}

TEST_F(MaterialManagerTest, CompareMaterialsOrdersByProgramThenSamplerThenValues)
{
    const int general = programs.GetEffectId("general"), glow = programs.GetEffectId("glow");
    auto withEffects = [&](const char* texture, std::initializer_list<int> effects) {
        CMaterialDesc d(&tm, &programs);
        Fill(d, {texture});
        for (const int effect : effects) d.AddEffect(effect, false);
        return materials->AddMaterial(d);
    };
    const int rock = withEffects("mm_rock.tga", {general});
    const int moss = withEffects("mm_moss.tga", {general});
    const int glowing = withEffects("mm_rock.tga", {general, glow});
    const int fixed = Register({"mm_rock.tga"});
    ASSERT_EQ(materials->GetMaterialProgram(rock), materials->GetMaterialProgram(moss));

    EXPECT_EQ(materials->CompareMaterials(rock, rock), 0);
    EXPECT_EQ(materials->CompareMaterials(fixed, rock), 1) << "no program (-1) sorts first";
    const int byProgram = materials->GetMaterialProgram(rock) < materials->GetMaterialProgram(glowing) ? 1 : -1;
    EXPECT_EQ(materials->CompareMaterials(rock, glowing), byProgram);
    EXPECT_EQ(materials->CompareMaterials(glowing, rock), -byProgram);
    // Same program: the diffuse samplers' animations decide, by address.
    const auto* rockTexture = materials->GetMaterialRecord(rock)->textures[0];
    const auto* mossTexture = materials->GetMaterialRecord(moss)->textures[0];
    const int bySampler = rockTexture < mossTexture ? 1 : -1;
    EXPECT_EQ(materials->CompareMaterials(rock, moss), bySampler);
    EXPECT_EQ(materials->CompareMaterials(moss, rock), -bySampler);
    EXPECT_EQ(materials->CompareMaterials(rock, 4321), 0) << "an unknown id compares equal";
}

TEST_F(MaterialManagerTest, SharedSearchFollowsColourChanges)
{
    auto coloured = [&](float red) {
        CMaterialDesc d(&tm, &programs);
        Fill(d, {"mm_rock.tga"});
        d.colour = {red, 0, 0, 1};
        return materials->AddMaterial(d);
    };
    const int half = coloured(0.5f);
    EXPECT_EQ(coloured(0.5f), half);
    EXPECT_NE(coloured(0.25f), half);
    materials->SetColor(half, 0.75f, 0, 0, 1);
    EXPECT_EQ(coloured(0.75f), half) << "found by its new colour";
    const int again = coloured(0.5f);
    EXPECT_NE(again, half) << "no longer by its old one";
    ASSERT_TRUE(materials->ReleaseMaterial(again, true));
    EXPECT_FALSE(materials->IsValidMaterial(again));
    const int fresh = coloured(0.5f);
    EXPECT_TRUE(materials->IsValidMaterial(fresh)) << "a released material leaves the search";
}

TEST_F(MaterialManagerTest, ShaderQualityBecomesTheProgramDefines)
{
    using Defines = std::map<std::string, std::string>;
    {
        ConfigFile config;
        programs.SetDefine("stale", "1");
        materials->ApplyShaderQuality(config);
        EXPECT_EQ(programs.GetDefines(),
                  (Defines{{"build_type", "milestone"}, {"dyn_lights", "dynLight_high"}, {"shaders", "very_high"}}))
            << "defaults, and nothing left of earlier defines";
        EXPECT_STREQ(config.GetStringDefault("system/shaders", "x"), "very_high") << "the default is created";
    }
    ConfigFile config;
    config.AddOrSetString("system/shaders", "low");
    config.AddOrSetString("system/dyn_lights", "dynLight_off");
    materials->ApplyShaderQuality(config);
    EXPECT_EQ(programs.GetDefines(),
              (Defines{{"build_type", "milestone"}, {"dyn_lights", "dynLight_off"}, {"shaders", "low"}}));
}
