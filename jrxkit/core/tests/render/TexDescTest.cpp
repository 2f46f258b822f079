#include <gtest/gtest.h>

#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TexDesc.h"

using jrx::STexDesc;

TEST(TexDesc, CopiesAreDeepAndEqual)
{
    STexDesc a;
    a.fileName = "scenes/textures/rock.dds";
    a.envMode = 5;
    a.combiner = std::make_unique<jrx::SCombinerSetup>();
    a.combiner->scaleRGB = 2.0f;
    a.texGen[0] = 1;
    a.planes[0] = std::make_unique<jrx::SPlane>(jrx::SPlane{1, 2, 3, 4});
    a.texMatrix = std::make_unique<jrx::STexMatrix>();
    a.image = std::make_unique<jrx::RawImageBase>();
    STexDesc b(a);
    EXPECT_TRUE(b.IsEqual(a));
    EXPECT_NE(b.combiner.get(), a.combiner.get());
    EXPECT_NE(b.planes[0].get(), a.planes[0].get());
    EXPECT_NE(b.image.get(), a.image.get());
    EXPECT_EQ(b.ComputeHash(), a.ComputeHash());

    // The inline image takes no part; letter case of the name does.
    b.image.reset();
    EXPECT_TRUE(b.IsEqual(a));
    b.fileName = "scenes/textures/ROCK.dds";
    EXPECT_FALSE(b.IsEqual(a));
    b.fileName = a.fileName;
    b.combiner->scaleRGB = 1.0f;
    EXPECT_FALSE(b.IsEqual(a));
    EXPECT_NE(b.ComputeHash(), a.ComputeHash());
}

TEST(TexDesc, ResetGivesTheFreshHash)
{
    const STexDesc fresh;
    STexDesc used;
    used.fileName = "x.tga";
    used.envColour = {1, 0.5f, 0, 1};
    used.texGen = {2, 0, 0, 0};
    used.planes[0] = std::make_unique<jrx::SPlane>();
    used.renderTarget = true;
    EXPECT_NE(used.ComputeHash(), fresh.ComputeHash());
    used.Reset(nullptr);
    EXPECT_EQ(used.ComputeHash(), fresh.ComputeHash());
    EXPECT_TRUE(used.IsEqual(fresh));
}

TEST(TexDesc, HashFollowsItsTerms)
{
    STexDesc d;
    const uint32_t empty = d.ComputeHash();
    // Twenty blanks of 32 stand for the empty name; a name of 20 characters
    // or more only counts its last 20.
    d.fileName = std::string(20, ' ');
    EXPECT_EQ(d.ComputeHash(), empty);
    d.fileName = "prefix" + std::string(20, ' ');
    EXPECT_EQ(d.ComputeHash(), empty);
    d.fileName.clear();
    d.renderTarget = true;
    EXPECT_EQ(d.ComputeHash(), empty + 524288u);
    d.renderTarget = false;
    // A plane S without plane Q: only S is weighed (Q absent is never read).
    d.planes[0] = std::make_unique<jrx::SPlane>(jrx::SPlane{1, 0, 0, 0});
    EXPECT_EQ(d.ComputeHash(), empty + 255u);
    d.envColour = {std::numeric_limits<float>::infinity(), 0, 0, 0};
    EXPECT_EQ(d.ComputeHash(), d.ComputeHash());  // no undefined conversion
}
