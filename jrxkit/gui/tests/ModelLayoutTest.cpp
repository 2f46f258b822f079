// The layout of a drawable's models: sizing from the models, the component
// arithmetic, model scaling, and the state letters of part names.
#include <gtest/gtest.h>

#include <cstring>

#include "jrxkit/gui/tests/ModelParts.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

jrx::CBasicModel* RectModel(float width, float height)
{
    // A part mesh always spans some area: a model of no size has no parts.
    if (width <= 0 || height <= 0) return guitest::MakePartsModel({});
    return guitest::MakePartsModel({{"D_body", {0, 0, width, height}}});
}

// A window with model 0, a component model 1 and, when given, an end model
// 2, laid out by `orientation`.
struct SModelled {
    SModelled(int orientation, float w0, float h0, float w1, float h1, float w2 = 0, float h2 = 0)
    {
        CGUIModel& holder = window.CreateModelHolder();
        holder.SetOrientation(orientation);
        holder.SetModel(0, RectModel(w0, h0), false);
        holder.SetModel(1, RectModel(w1, h1), false);
        if (w2 > 0 || h2 > 0) holder.SetModel(2, RectModel(w2, h2), false);
        window.SetMinSize(0, 0);
    }
    CGUIWnd window{nullptr};
};

}  // namespace

TEST(ModelLayout, FitSizeToModelsAlongEitherAxis)
{
    SModelled across(CGUIModel::moLeftRight, 10, 20, 5, 20);
    across.window.SetComponentSize(4);
    EXPECT_EQ(across.window.GetWidth(), 30);
    EXPECT_EQ(across.window.GetHeight(), 20);

    SModelled down(CGUIModel::moTopDown, 20, 10, 24, 5, 22, 3);
    down.window.SetComponentSize(2);
    EXPECT_EQ(down.window.GetWidth(), 24) << "the widest model";
    EXPECT_EQ(down.window.GetHeight(), 10 + 3 + 2 * 5);

    SModelled kept(CGUIModel::moLeftRight, 10, 20, 5, 20);
    kept.window.SetRect(0, 0, 77, 66);
    kept.window.GetModelHolder()->SetKeepSizeWithoutComponents(true);
    kept.window.FitSizeToModels();
    EXPECT_EQ(kept.window.GetWidth(), 77) << "no components: the size stays";
}

TEST(ModelLayout, ComponentArithmetic)
{
    SModelled bar(CGUIModel::moLeftRight, 10, 20, 5, 20, 7, 20);
    EXPECT_EQ(bar.window.GetFixedLength(), 17);
    struct SCase {
        int length, count, snapped;
    };
    for (const SCase c : {SCase{40, 4, 37}, SCase{17, 0, 17}, SCase{10, 0, 17}, SCase{22, 1, 22}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(bar.window.GetComponentCount(c.length, 17), c.count);
        EXPECT_EQ(bar.window.SnapLength(c.length, CGUIModel::moLeftRight), c.snapped);
    }
    EXPECT_EQ(bar.window.SetLengthInComponents(40, CGUIModel::moLeftRight), 37);
    EXPECT_EQ(bar.window.GetComponentSize(), 4);
    EXPECT_EQ(bar.window.GetWidth(), 37);

    CGUIWnd plain(nullptr);
    plain.SetMinSize(0, 0);
    EXPECT_EQ(plain.GetFixedLength(), 0);
    EXPECT_EQ(plain.SnapLength(41, 2), 41);
    EXPECT_EQ(plain.SetLengthInComponents(41, 2), 41);
    EXPECT_EQ(plain.GetWidth(), 41) << "without models the length is taken as it is";

    SModelled empty(CGUIModel::moLeftRight, 10, 20, 0, 0);
    EXPECT_EQ(empty.window.GetComponentCount(40, 10), 0) << "a component of length 0";
}

TEST(ModelLayout, ResizingSnapsToWholeComponents)
{
    SModelled bar(CGUIModel::moLeftRight, 10, 20, 5, 20);
    bar.window.SetComponentSize(2);  // 20 wide
    bar.window.SetMaxSize(400, 400);
    int dw = 13, dh = 0;
    bar.window.DragResize(0, 0, dw, dh, true);
    EXPECT_EQ(bar.window.GetWidth(), 30) << "33 snaps to 4 components";
    EXPECT_EQ(bar.window.GetComponentSize(), 4);
}

TEST(ModelLayout, ScaleTypeFitSizesFromTheScale)
{
    CGUIWnd window(nullptr);
    window.SetMinSize(0, 0);
    CGUIModel& holder = window.CreateModelHolder();
    holder.SetOrientation(CGUIModel::moNone);
    holder.SetModel(0, RectModel(10, 4), false);
    window.SetModelScaleType(1);
    window.SetModelScaleX(2.5f);
    window.SetModelScaleY(3.0f);
    EXPECT_EQ(window.GetWidth(), 25);
    EXPECT_EQ(window.GetHeight(), 12);
    EXPECT_FLOAT_EQ(window.GetModelScaleX(), 2.5f);
    window.SetWidth(50, true);
    EXPECT_FLOAT_EQ(window.GetModelScaleX(), 5.0f) << "a new size refits the scale";
}

TEST(ModelLayout, StateLettersOfPartNames)
{
    struct SCase {
        const char* name;
        const char* shownIn;  // state letters, in state order
    };
    const SCase cases[] = {
        {"DF_body", "DF"},
        {"A_glow", "A"},
        {"_hit", ""},
        {"body_DF", ""},
        {"xyz_part", ""},
        {"DFAVXPUCRQST_all", "DFAVXPUCRQST"},
        {"bbbbbbbbbbbbD_late", ""},
        {"xCx", "C"},
        {"", ""},
    };
    const char letters[] = "DFAVXPUCRQST";
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int state = 0; state < kGUIVisualStateCount; ++state)
            EXPECT_EQ(CGUIDrawable::IsPartShownInState(c.name, state),
                      std::strchr(c.shownIn, letters[state]) != nullptr)
                << state;
    }
    EXPECT_FALSE(CGUIDrawable::IsPartShownInState(nullptr, 0));
    EXPECT_FALSE(CGUIDrawable::IsPartShownInState("D_x", 12));
}
