// Collection of models and captions into the shared meshes of a graphics
// root, its incremental upkeep, and a random sequence of edits checked
// against a fresh full collection.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/tests/CollectFixture.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIControl.h"

using guitest::MakeMaterialModel;
using guitest::MakePartsModel;
using guitest::SSnapshot;

namespace {

// A top-level window at (0, 0), 300 x 200, with `count` controls in a row,
// each 40 x 20 at (10 + 50 i, 10).
struct SWindow {
    explicit SWindow(int count = 3)
    {
        top.SetRect(0, 0, 300, 200);
        top.SetDummyStyle(8);
        for (int i = 0; i < count; ++i) controls.push_back(Add(&top, 10 + 50 * i, 10));
    }
    ~SWindow() { top.DeleteChildren(); }

    static CGUIControl* Add(CGUIWnd* parent, int x, int y)
    {
        auto* control = new CGUIControl(parent);
        parent->AddChild(control, true);
        control->SetMinSize(0, 0);
        control->SetRect(x, y, 40, 20);
        return control;
    }
    void Frame() { top.UpdateGraphicsTree(); }
    const CGUIGraphicsRoot& Root() const { return *top.GetRootData(); }

    guitest::SGlyphScope glyphs;
    CGUIWnd top{nullptr};
    std::vector<CGUIControl*> controls;
};

jrx::DummyModel* StateParts()
{
    return MakePartsModel({{"DF_body", {0, 0, 40, 20}},
                           {"A_glow", {0, 0, 40, 20}},
                           {"_hit", {0, 0, 40, 20}},
                           {"Zplain_x", {0, 0, 40, 20}}});
}

const SGUIMesh& MeshWithKey(const CGUIGraphicsRoot& root, int key)
{
    for (const SGUIMesh& mesh : root.meshes)
        if (mesh.clip.depthKey == key) return mesh;
    static const SGUIMesh none;
    return none;
}

// Blended meshes are keyed in quarter steps of the drawable's depth in its
// root; a caption two steps in front, its shadow one, both below the next
// layer's key.
int ModelKey(const CGUIDrawable& d) { return 4 * d.GetRootZ(); }
int CaptionKey(const CGUIDrawable& d) { return 4 * d.GetRootZ() + 2; }
int ShadowKey(const CGUIDrawable& d) { return 4 * d.GetRootZ() + 1; }

}  // namespace

TEST(Collect, ModelsShareOneMeshAndCaptionsAnother)
{
    SWindow w;
    for (CGUIControl* control : w.controls) {
        control->SetModel(StateParts(), false);
        control->SetCaptionText("ok");
    }
    w.Frame();
    const CGUIGraphicsRoot& root = w.Root();
    ASSERT_EQ(root.meshes.size(), 2u);
    const SGUIMesh& models = MeshWithKey(root, INT_MIN);
    EXPECT_EQ(models.vertexCount, 3 * 4 * 4);
    EXPECT_EQ(models.indices.size(), 3u * 4 * 6);
    EXPECT_EQ(models.visibleCount, 3 * 6) << "only DF_body in the default state";
    const SGUIMesh& glyphs = MeshWithKey(root, CaptionKey(*w.controls[0]));
    EXPECT_EQ(glyphs.vertexCount, 3 * 2 * 4);
    EXPECT_EQ(glyphs.visibleCount, 3 * 2 * 6);
    EXPECT_EQ(glyphs.indexSize, 2);
    ASSERT_EQ(root.drawOrder.size(), 2u);
    EXPECT_EQ(root.meshes[size_t(root.drawOrder[0])].clip.depthKey, INT_MIN) << "opaque first";
}

TEST(Collect, VisibleIndicesFollowTheVisualState)
{
    // Parts "DF_body", "A_glow", "_hit", "Zplain_x": visible index count per state.
    const struct {
        int state;
        int visible;
    } cases[] = {{vsDefault, 6}, {vsFocused, 6}, {vsActive, 6}, {vsFocusedActive, 0}, {vsDisabled, 0}, {vsPressed, 0}};
    SWindow w(1);
    w.controls[0]->SetModel(StateParts(), false);
    w.Frame();
    for (const auto& c : cases) {
        w.controls[0]->SetVisualState(c.state);
        w.Frame();
        const SGUIMesh& mesh = MeshWithKey(w.Root(), INT_MIN);
        EXPECT_EQ(mesh.visibleCount, c.visible) << "state " << c.state;
        if (c.state == vsActive && mesh.visibleCount == 6) {
            EXPECT_EQ(mesh.visible[0], 4u) << "the second part, A_glow";
        }
    }
}

TEST(Collect, CaptionGlyphQuadsAndShadow)
{
    SWindow w(1);
    CGUIControl& control = *w.controls[0];
    control.SetCaptionText("ab\ncd");
    w.Frame();
    {
        const SGUIMesh& mesh = MeshWithKey(w.Root(), CaptionKey(control));
        ASSERT_EQ(mesh.vertexCount, 16);
        EXPECT_EQ(mesh.indices.size(), 24u);
        // Glyph 2 ("c") starts the second line: x back at 0, one line lower.
        const float* first = &mesh.source[0];
        const float* third = &mesh.source[size_t(8 * mesh.vertexSize)];
        // The text's y is its first line's top: a glyph 10 high stands on
        // the base line 11 below it.
        EXPECT_EQ(first[1], float(guitest::CFixedGlyphs::kAscender - 10));
        EXPECT_EQ(third[0], 0.0f);
        EXPECT_EQ(third[1], first[1] + float(guitest::CFixedGlyphs::kLineHeight));
        // The second glyph follows at the advance.
        EXPECT_EQ(mesh.source[size_t(4 * mesh.vertexSize)], 8.0f);
        // Root coordinates: control (10, 10) at its depth, caption half a
        // unit in front, behind anything a layer above the control.
        EXPECT_EQ(mesh.display[0], 10.0f + float(control.GetTextX()));
        EXPECT_EQ(mesh.display[2], float(control.GetRootZ()) + 0.5f);
    }
    // Shadow for the default state: a second pass one unit right and down and
    // a quarter unit behind, still in front of the control, keyed before the
    // caption.
    control.GetText().SetShaded(vsDefault, true);
    control.RefreshCaption();
    w.Frame();
    const SGUIMesh& caption = MeshWithKey(w.Root(), CaptionKey(control));
    const SGUIMesh& shadow = MeshWithKey(w.Root(), ShadowKey(control));
    ASSERT_EQ(shadow.vertexCount, 16);
    for (int v = 0; v < 16; ++v) {
        const float* a = &caption.source[size_t(v * caption.vertexSize)];
        const float* b = &shadow.source[size_t(v * shadow.vertexSize)];
        EXPECT_EQ(b[0], a[0] + 1.0f);
        EXPECT_EQ(b[1], a[1] + 1.0f);
        EXPECT_EQ(b[2], a[2] - 0.25f);
    }
}

TEST(Collect, ReleasingTheMiddleDrawableShiftsTheOthers)
{
    SWindow w;
    for (CGUIControl* control : w.controls) control->SetModel(MakePartsModel({{"D_body", {0, 0, 40, 20}}}), false);
    w.Frame();
    const SSnapshot before = SSnapshot::Of(w.Root());
    const SGUIVertexRange last = w.controls[2]->GetCollected().ranges[0][0];
    EXPECT_EQ(last.first, 8);

    w.controls[1]->ReleaseGraphics(false, false, false);
    EXPECT_EQ(w.controls[2]->GetCollected().ranges[0][0].first, 4) << "shifted down by the released four";
    EXPECT_EQ(w.controls[2]->GetCollected().parts[0].firstIndex, 6);
    EXPECT_TRUE(w.controls[1]->GetCollected().ranges[0].empty());
    w.controls[1]->Hide();
    w.Frame();
    const SGUIMesh& mesh = w.Root().meshes[0];
    EXPECT_EQ(mesh.vertexCount, 8);
    EXPECT_EQ(mesh.visibleCount, 12);
    // The third control still draws its rectangle at x 110..149.5.
    EXPECT_EQ(mesh.display[size_t(4 * mesh.vertexSize)], 110.0f);
    // Shown again and re-collected, the window is as before.
    w.controls[1]->Show();
    w.controls[1]->MarkForCollection(false, false);
    w.Frame();
    EXPECT_TRUE(SSnapshot::Of(w.Root()) == before);
}

TEST(Collect, OversizedGroupsGetMeshesOfTheirOwn)
{
    const auto bigModel = [](int vertices) {
        auto* mesh = new jrx::MeshBase;
        mesh->SetName("D_big");
        mesh->AllocVertices(vertices);
        std::vector<uint32_t> indices;
        for (int v = 0; v < vertices; ++v) {
            const float p[3] = {float(v % 100), float(v / 100), 0};
            mesh->AddVertex(p);
        }
        for (int v = 0; v + 2 < vertices; v += 3)
            indices.insert(indices.end(), {uint32_t(v), uint32_t(v + 1), uint32_t(v + 2)});
        mesh->AllocPrimitiveGroups(1);
        jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 4, indices.data(), int(indices.size()));
        mesh->SetPrimitiveGroup(group, 0);
        auto* model = new jrx::DummyModel(nullptr, nullptr, nullptr);
        model->AddMesh(mesh, -1);
        model->SetRefCount(1);
        return model;
    };
    SWindow w;
    w.controls[0]->SetModel(bigModel(70002), false);
    w.controls[1]->SetModel(bigModel(40002), false);
    w.controls[2]->SetModel(bigModel(30000), false);
    w.Frame();
    const CGUIGraphicsRoot& root = w.Root();
    ASSERT_EQ(root.meshes.size(), 3u) << "70,002 alone; 40,002 + 30,000 would pass 65,535";
    EXPECT_EQ(root.meshes[0].indexSize, 4);
    EXPECT_EQ(root.meshes[0].vertexCount, 70002);
    EXPECT_EQ(root.meshes[1].indexSize, 2);
    EXPECT_EQ(root.meshes[2].indexSize, 2);
    EXPECT_EQ(root.meshes[0].visible.back(), 70001u) << "indices never wrap";
}

TEST(Collect, BlendedModelsAreKeyedByDepth)
{
    // The window's models refer to the materials: they outlive it.
    guitest::CTestMaterials materials;
    SWindow w(2);
    w.controls[0]->SetLayer(3);
    w.controls[0]->SetModel(MakeMaterialModel(&materials, 100, {{"D_a", {0, 0, 10, 10}}}), false);
    w.controls[1]->SetModel(MakeMaterialModel(&materials, 100, {{"D_b", {0, 0, 10, 10}}}), false);
    w.Frame();
    ASSERT_EQ(w.Root().meshes.size(), 2u);
    EXPECT_EQ(w.Root().meshes[size_t(w.Root().drawOrder[0])].clip.depthKey, ModelKey(*w.controls[1]));
    EXPECT_EQ(w.Root().meshes[size_t(w.Root().drawOrder[1])].clip.depthKey, ModelKey(*w.controls[0]))
        << "the higher layer later";
    EXPECT_LT(w.controls[1]->GetRootZ(), w.controls[0]->GetRootZ());
}

TEST(Collect, ChildCaptionCollectedWhenTheParentChangesItsModelInTheSameFrame)
{
    SWindow w(1);
    CGUIControl* child = SWindow::Add(w.controls[0], 2, 2);
    w.Frame();
    child->SetCaptionText("hi");
    w.controls[0]->SetModel(MakePartsModel({{"D_x", {0, 0, 5, 5}}}), false);
    w.Frame();
    EXPECT_EQ(MeshWithKey(w.Root(), CaptionKey(*child)).vertexCount, 8);
    EXPECT_EQ(MeshWithKey(w.Root(), INT_MIN).vertexCount, 4);
}

// The strong check: after a random sequence of edits and frames the
// incrementally kept collection equals a fresh full collection of the same
// tree, for every graphics root.
class CollectOracle : public ::testing::TestWithParam<unsigned> {};

namespace {

void ForEachRoot(CGUIDrawable* d, const std::function<void(CGUIDrawable*)>& fn)
{
    if (d->IsTopLevel() || d->IsGraphicsRoot()) fn(d);
    for (int i = 0; i < d->GetChildCount(); ++i) ForEachRoot(static_cast<CGUIDrawable*>(d->GetChild(i)), fn);
}

std::map<CGUIDrawable*, SSnapshot> SnapshotAll(CGUIWnd& top)
{
    std::map<CGUIDrawable*, SSnapshot> out;
    ForEachRoot(&top, [&](CGUIDrawable* d) {
        if (d->GetRootData()) out[d] = SSnapshot::Of(*d->GetRootData());
    });
    return out;
}

void CollectAllAfresh(CGUIWnd& top)
{
    ForEachRoot(&top, [](CGUIDrawable* d) {
        if (d->GetRootData()) d->GetRootData()->collectAll = true;
    });
    top.UpdateGraphicsTree();
}

void AllDrawables(CGUIDrawable* d, std::vector<CGUIDrawable*>& out)
{
    out.push_back(d);
    for (int i = 0; i < d->GetChildCount(); ++i) AllDrawables(static_cast<CGUIDrawable*>(d->GetChild(i)), out);
}

}  // namespace

TEST_P(CollectOracle, IncrementalEqualsFullCollection)
{
    // Edits accumulate between checks, each check starts afresh.
    constexpr int kCheckEvery = 40;
    std::mt19937 random(GetParam());
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    guitest::CTestMaterials materials;
    SWindow w(3);
    const auto newModel = [&]() -> jrx::CBasicModel* {
        static const char* const names[] = {"DF_body", "A_glow", "_hit", "Zplain_x", "X_off", "DA_two"};
        const float size = float(5 + pick(20));
        if (pick(3) == 0)
            return MakeMaterialModel(&materials, 100 + pick(2),
                                     {{names[pick(6)], {0, 0, size, size}}, {names[pick(6)], {1, 1, size, 4}}});
        return MakePartsModel({{names[pick(6)], {0, 0, size, size}}, {names[pick(6)], {2, 0, 4, size}}});
    };
    const auto newText = [&]() {
        static const char* const texts[] = {"", "a", "ok", "ab\ncd", "x\r\ny", "long caption"};
        return texts[pick(6)];
    };
    // Panels with two controls each, some with models, captions, colours.
    for (CGUIControl* panel : w.controls) {
        panel->SetRect(panel->GetPosX(), 10, 80, 150);
        for (int i = 0; i < 2; ++i) {
            CGUIControl* c = SWindow::Add(panel, 5 + 10 * i, 5 + 30 * i);
            c->SetModel(newModel(), false);
            c->SetCaptionText(newText());
            c->SetTextColor(vsFocused, 200, 10, 10, true);
            c->GetText().SetShaded(vsActive, true);
        }
    }
    w.Frame();

    for (int step = 0; step < 400; ++step) {
        std::vector<CGUIDrawable*> all;
        AllDrawables(&w.top, all);
        CGUIDrawable* d = all[size_t(1 + pick(int(all.size()) - 1))];
        auto* wnd = static_cast<CGUIWnd*>(d);
        const int op = pick(11);
        switch (op) {
        case 0: d->SetPos(pick(100), pick(100)); break;
        case 1: d->SetVisualState(pick(kGUIVisualStateCount)); break;
        case 2: d->SetCaptionText(newText()); break;
        case 3: d->SetModel(newModel(), false); break;
        case 4: d->SetModel(nullptr, false); break;
        case 5: d->IsHidden() ? d->Show() : d->Hide(); break;
        case 6:
            d->SetClippingArea(pick(10), pick(10), 20 + pick(60), 20 + pick(60));
            d->SetClippingAreaEnabled(!d->IsClippingAreaEnabled());
            break;
        case 7: {
            CGUIControl* c = SWindow::Add(wnd, pick(50), pick(50));
            if (pick(2)) c->SetModel(newModel(), false);
            c->SetCaptionText(newText());
            break;
        }
        case 8:
            if (d->GetChildCount() > 0) {
                CGUIHierarchyObject* child = d->GetChild(pick(d->GetChildCount()));
                d->RemoveChild(child);
                delete child;
            }
            break;
        case 9: d->SetRootForGraphics(!d->IsGraphicsRoot()); break;
        default: d->SetLayer(pick(4)); break;
        }
        if (pick(3) == 0) w.Frame();
        // Between frames too, every vertex of a root's meshes belongs to
        // exactly one range of a drawable collected into it.
        ForEachRoot(&w.top, [&](CGUIDrawable* r) {
            const CGUIGraphicsRoot* data = r->GetRootData();
            if (!data || data->collectAll) return;
            std::vector<int> counted(data->meshes.size(), 0);
            std::vector<CGUIDrawable*> under;
            AllDrawables(r, under);
            for (CGUIDrawable* x : under) {
                if (x->GetGraphicsRoot() != r) continue;
                for (const auto& list : x->GetCollected().ranges)
                    for (const auto& range : list) counted[size_t(range.mesh)] += range.count;
            }
            for (size_t m = 0; m < counted.size(); ++m)
                ASSERT_EQ(counted[m], data->meshes[m].vertexCount) << "step " << step << ", op " << op;
        });
        if (step % kCheckEvery == kCheckEvery - 1) {
            w.Frame();
            const auto incremental = SnapshotAll(w.top);
            CollectAllAfresh(w.top);
            const auto fresh = SnapshotAll(w.top);
            ASSERT_EQ(incremental.size(), fresh.size()) << "step " << step;
            for (const auto& [root, snapshot] : fresh) ASSERT_TRUE(incremental.at(root) == snapshot) << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CollectOracle, ::testing::Range(1u, 21u));

TEST(Collect, ModelSlotsByNameAndTint)
{
    SWindow w(1);
    CGUIControl& control = *w.controls[0];
    control.SetModel(MakePartsModel({{"D_x", {0, 0, 8, 8}}}), false);
    w.Frame();
    ASSERT_EQ(MeshWithKey(w.Root(), INT_MIN).vertexCount, 4);
    // A name that loads nothing leaves model 1 empty; model 0 still draws.
    control.SetModel1("interface/missing.model");
    EXPECT_STREQ(control.GetModelName(1), "interface/missing.model");
    w.Frame();
    EXPECT_EQ(MeshWithKey(w.Root(), INT_MIN).vertexCount, 4);
    // A tint re-collects the drawable once; the same tint again does not.
    const float red[3] = {1, 0, 0};
    control.SetModelColor(red, false, false);
    EXPECT_EQ(control.GetModelHolder()->GetColor()[1], 0.0f);
    w.Frame();
    EXPECT_EQ(MeshWithKey(w.Root(), INT_MIN).vertexCount, 4);
    control.SetModelColor(red, false, false);
    EXPECT_FALSE(w.Root().collectPending);
    // Without any model the holder goes and the fallback look comes back.
    control.SetModel(nullptr, false);
    EXPECT_EQ(control.GetModelHolder(), nullptr);
    EXPECT_TRUE(control.NeedsRebuild());
    w.Frame();
    EXPECT_EQ(MeshWithKey(w.Root(), INT_MIN).vertexCount, 0);
    // Naming no model, or one that loads nothing, keeps the fallback look
    // (a list row whose frame picture the data leaves empty is still drawn).
    for (const char* name : {"", "interface/missing.model"}) {
        control.SetModel0(name);
        EXPECT_EQ(control.GetModelHolder(), nullptr) << '"' << name << '"';
    }
}
