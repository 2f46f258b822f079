// The fallback look of drawables without models, inspected in the canvas
// (no GL: the canvas keeps its lists in memory).
#include <gtest/gtest.h>

#include <cmath>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/SystemColors.h"

namespace {

bool SameColor(const jrx::Canvas::SColor& a, const jrx::Canvas::SColor& b)
{
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

jrx::Canvas::SColor SystemFallbackLook(int index)
{
    const plat::SColorBytes c = plat::GetSysColor(index);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

const jrx::Canvas::SList* ListOf(const jrx::Canvas& canvas, const jrx::Canvas::SColor& color)
{
    for (int i = 0; i < canvas.GetListCount(); ++i)
        if (SameColor(canvas.GetList(i).color, color)) return &canvas.GetList(i);
    return nullptr;
}

struct SLook {
    explicit SLook(int style, bool active = true)
    {
        window.SetRect(0, 0, 200, 100);
        window.SetDummyStyle(style);
        window.SetClearColor(0.25f, 0.5f, 0.75f);
        if (active) window.Activate(false);
        window.BuildFallbackLook(canvas);
    }
    CGUIWnd window{nullptr};
    jrx::Canvas canvas;
};

// The first quad of `list` spans (left, top)-(right, bottom).
void ExpectFirstQuad(const jrx::Canvas::SList* list, float left, float top, float right, float bottom)
{
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->vertexCount, 4);
    EXPECT_EQ(list->vertices[0].x, left);
    EXPECT_EQ(list->vertices[0].y, top);
    EXPECT_EQ(list->vertices[2].x, right);
    EXPECT_EQ(list->vertices[2].y, bottom);
}

}  // namespace

TEST(FallbackLook, BorderCaptionAndFill)
{
    SLook look(7);
    ExpectFirstQuad(ListOf(look.canvas, {0.25f, 0.5f, 0.75f}), 5, 26, 195, 95);
    for (int color : {plat::COLOR_ACTIVEBORDER, plat::COLOR_BTNSHADOW, plat::COLOR_BTNHIGHLIGHT, plat::COLOR_3DLIGHT,
                      plat::COLOR_3DDKSHADOW}) {
        SCOPED_TRACE(color);
        EXPECT_NE(ListOf(look.canvas, SystemFallbackLook(color)), nullptr);
    }
    SLook inactive(3, false);
    EXPECT_NE(ListOf(inactive.canvas, SystemFallbackLook(plat::COLOR_INACTIVEBORDER)), nullptr);
    EXPECT_EQ(ListOf(inactive.canvas, {0.25f, 0.5f, 0.75f}), nullptr) << "no fill bit";
}

// A window that gives its own colours draws its frames and border band in
// them: the game's look (its flat caption is seen on the drawn frame).
TEST(FallbackLook, AWindowsOwnColoursGiveItsCaptionAndBorder)
{
    CGUIWnd window{nullptr};
    window.SetRect(0, 0, 200, 100);
    window.SetDummyStyle(7);
    window.SetClearColor(0.25f, 0.5f, 0.75f);
    window.Activate(false);
    const struct {
        int slot;
        uint8_t r, g, b;
    } colours[] = {{scHighlight, 56, 68, 96},          {scButtonFace, 40, 44, 56}, {scButtonShadow, 20, 24, 32},
                   {scButtonHighlight, 120, 128, 146}, {sc3DLight, 80, 88, 104},   {sc3DDarkShadow, 8, 10, 14}};
    for (const auto& c : colours) {
        window.SetSystemColor(c.slot, c.r, c.g, c.b);
        window.SetSystemColorExplicit(c.slot, true);
    }
    jrx::Canvas canvas;
    window.BuildFallbackLook(canvas);
    for (const auto& c : colours) {
        if (c.slot == scHighlight) continue;
        SCOPED_TRACE(c.slot);
        EXPECT_NE(ListOf(canvas, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f}), nullptr);
    }
    for (int color : {plat::COLOR_ACTIVEBORDER, plat::COLOR_BTNHIGHLIGHT, plat::COLOR_3DDKSHADOW}) {
        SCOPED_TRACE(color);
        EXPECT_EQ(ListOf(canvas, SystemFallbackLook(color)), nullptr) << "no system colour left";
    }
}

TEST(FallbackLook, FillOnlyEmptyAndNoDummy)
{
    SLook fill(4);
    ASSERT_EQ(fill.canvas.GetListCount(), 1);
    ExpectFirstQuad(&fill.canvas.GetList(0), 0, 0, 200, 100);
    SLook withBorder(5);
    ExpectFirstQuad(ListOf(withBorder.canvas, {0.25f, 0.5f, 0.75f}), 5, 5, 195, 95);
    EXPECT_EQ(SLook(0).canvas.GetListCount(), 0);
    EXPECT_EQ(SLook(8).canvas.GetListCount(), 0);
}

TEST(FallbackLook, RebuiltOnlyWhenTheLookChanged)
{
    CGUIWnd window(nullptr);
    window.SetRect(0, 0, 120, 80);
    window.SetDummyStyle(4);
    window.UpdateGraphics();
    ASSERT_NE(window.GetCanvas(), nullptr);
    EXPECT_FALSE(window.NeedsRebuild());
    window.SetClearColor(1, 0, 0);
    EXPECT_TRUE(window.NeedsRebuild());
    window.UpdateGraphics();
    EXPECT_NE(ListOf(*window.GetCanvas(), {1, 0, 0}), nullptr);
    window.SetWidth(60, true);
    window.UpdateGraphics();
    ExpectFirstQuad(&window.GetCanvas()->GetList(0), 0, 0, 60, 80);

    CGUIWnd hidden(nullptr);
    hidden.Hide();
    hidden.UpdateGraphics();
    EXPECT_EQ(hidden.GetCanvas(), nullptr);
}
