// The base management window's slot panels: one panel of people frames
// over every finished building, cloned from the hidden template
// "ContainerBuildingSlots", filled from the base, tested for staleness and
// placed over the buildings on screen in the order of their height.
#include <algorithm>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/Gui/BaseWindowNames.h"
#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Faces lie below their frame's picture.
constexpr int kFaceLayer = -4;
constexpr int kModelScaleFit = 1;
// A panel names its building by the scene platform's index (row x 5 +
// column) in its first kept integer and the building's offset in its row value.
constexpr int kPlatformSlot = 0;
// Frames up to the anchor make a panel's block, chosen by the slot count.
constexpr int kSmallTemplateFrames = 9;
constexpr int kSmallTemplateAnchor = 3;
// Each panel two layers above the one before, with room for its frames.
constexpr int kLayerStep = 4;

const char* GraphicFile(const char* name)
{
    const CPGraphicList* graphics = GetPGraphicList();
    return graphics ? graphics->GetFile(name).c_str() : "";
}

void HideFace(const CGUIWnd* frame)
{
    if (CGUIControl* face = ChildControl(frame, 0)) face->Hide();
}

// The frame's face, made when the frame has none.
CGUIControl* FaceOf(CGUIControl& frame)
{
    CGUIControl* face = ChildControl(&frame, 0);
    if (!face) {
        face = new CGUIControl(&frame);
        face->SetName(kFaceName);
        face->SetModelScaleType(kModelScaleFit);
        face->SetLayer(kFaceLayer);
        frame.AddChild(face, true);
    }
    // A face the window file gave the frame is dragged like a made one, and
    // one a drag put back sits in its frame again.
    face->SetRect(0, 0, frame.GetWidth(), frame.GetHeight());
    face->SetMovable(true);
    face->SetDragEnabled(true);
    face->Show();
    return face;
}

int AnchorFrame(int frames, int slots)
{
    if (frames < kSmallTemplateFrames) return kSmallTemplateAnchor;
    if (slots <= 1) return 0;
    if (slots <= 4) return 3;
    if (slots <= 6) return 5;
    return 8;
}

}  // namespace

CBasePlatBuilding* CBaseManagementWnd::PanelBuilding(const CGUIWnd* panel)
{
    CBase* base = GBase();
    if (!base || !panel) return nullptr;
    const int plat = panel->GetToolWindowInt(kPlatformSlot);
    if (plat < 0 || plat >= CBase::kPlats) return nullptr;
    return base->GetBuildingById({plat / CBase::kPlatsPerSide, plat % CBase::kPlatsPerSide,
                                  GetListRowValue(static_cast<const CGUIControl&>(*panel))});
}

CGUIControl* CBaseManagementWnd::BuildSlotPanel(const CBasePlatBuilding& building)
{
    if (!slotPanelTemplate || !containerSlots) return nullptr;
    CGUIControl* panel = nullptr;
    for (CGUIControl* candidate : slotPanels)
        if (candidate->IsHidden()) {
            panel = candidate;
            break;
        }
    if (!panel) {
        panel = slotPanelTemplate->Clone();
        containerSlots->AddChild(panel, true);
        slotPanels.push_back(panel);
    }
    const CStratBarracks* barracks = GStratBarracks();
    const int slots = building.GetHumanSlotCount();
    const int frames = panel->GetChildCount();
    int next = 0;
    for (int k = 0; k < slots; ++k) {
        const bool full = building.IsSlotFull(unsigned(k));
        const CStratUnit* person = nullptr;
        if (full) {
            person = barracks ? barracks->Get(int(building.GetSlotStratUnitId(unsigned(k)))) : nullptr;
            if (!person) continue;
            if (!person->IsAtBase()) someWorkerAway = true;
            const CUnitHealth* health = person->GetHealth();
            if (health && health->IsBadlyWounded()) someWorkerWounded = true;
        }
        // With more slots than frames, empty slots give way to occupied ones.
        if (!full && slots > kSmallTemplateFrames && frames - next <= slots - k - 1) continue;
        if (next >= frames) break;
        CGUIControl* frame = ChildControl(panel, next++);
        if (!frame) continue;
        frame->Show();
        frame->SetName(kFrameName);
        SetListRowValue(*frame, k);
        if (!full) {
            HideFace(frame);
            frame->SetModel0(GraphicFile(SlotFrameName(nullptr)));
            continue;
        }
        const CVYXUnit* unit = person->GetUnit();
        const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
        if (!character) continue;
        CGUIControl* face = FaceOf(*frame);
        face->SetModel0(character->g_ifacehead2did.CStr());
        SetListRowValue(*face, person->GetId());
        frame->SetModel0(GraphicFile(SlotFrameName(person)));
    }
    for (int j = next; j < frames; ++j) {
        CGUIControl* frame = ChildControl(panel, j);
        if (!frame) continue;
        if (j < slots)
            frame->Show();
        else
            frame->Hide();
        HideFace(frame);
    }
    panel->Show();
    panel->MarkLookChanged();
    return panel;
}

void CBaseManagementWnd::RebuildSlotPanels()
{
    someWorkerAway = someWorkerWounded = false;
    for (CGUIControl* panel : slotPanels) panel->Hide();
    CBase* base = GBase();
    if (!base) return;
    for (int x = 0; x < CBase::kPlatsPerSide; ++x)
        for (int y = 0; y < CBase::kPlatsPerSide; ++y) {
            const CBasePlat& plat = base->GetPlat(unsigned(x), unsigned(y));
            for (unsigned i = 0; i < plat.Size(); ++i) {
                if (plat.GetBuilding(i).GetMode() != CBasePlatBuilding::emBuilt) continue;
                CGUIControl* panel = BuildSlotPanel(plat.GetBuilding(i));
                if (!panel) return;
                panel->SetToolWindowInt(kPlatformSlot, x * CBase::kPlatsPerSide + y);
                SetListRowValue(*panel, int(i));
            }
        }
}

bool CBaseManagementWnd::SlotPanelsOutOfDate() const
{
    const CBase* base = GBase();
    if (!base) return false;
    size_t panelIndex = 0;
    for (int x = 0; x < CBase::kPlatsPerSide; ++x)
        for (int y = 0; y < CBase::kPlatsPerSide; ++y) {
            const CBasePlat& plat = base->GetPlat(unsigned(x), unsigned(y));
            if (plat.GetType() == bptDisabled) continue;
            // The scene catches up with a changed platform first.
            if (plat.changed) return false;
            for (unsigned i = 0; i < plat.Size(); ++i) {
                if (plat.GetBuilding(i).GetMode() != CBasePlatBuilding::emBuilt) continue;
                if (panelIndex >= slotPanels.size()) return true;
                const CGUIControl* panel = slotPanels[panelIndex];
                if (panel->IsHidden() || panel->GetToolWindowInt(kPlatformSlot) != x * CBase::kPlatsPerSide + y ||
                    GetListRowValue(*panel) != int(i))
                    return true;
                ++panelIndex;
            }
        }
    return panelIndex < slotPanels.size() && !slotPanels[panelIndex]->IsHidden();
}

void CBaseManagementWnd::PlaceSlotPanels()
{
    CBase* base = GBase();
    VyxUScene* scene = baseScene ? baseScene->GetScene() : nullptr;
    if (!base || !scene) return;
    std::vector<CGUIControl*> placed;
    for (CGUIControl* panel : slotPanels) {
        if (panel->IsHidden()) continue;
        const int platIndex = panel->GetToolWindowInt(kPlatformSlot);
        const int offset = GetListRowValue(*panel);
        const CBaseScenePlat& plat =
            baseScene->GetPlatObject(platIndex / CBase::kPlatsPerSide, platIndex % CBase::kPlatsPerSide);
        const CBasePlat* model = plat.GetPlat();
        if (!model || offset < 0 || unsigned(offset) >= model->Size()) {
            panel->Hide();
            continue;
        }
        const std::vector<jrx::SceneNode*>& nodes = plat.GetBuildingNodes();
        const jrx::SceneNode* node = size_t(offset) < nodes.size() ? nodes[size_t(offset)] : nullptr;
        if (!node || !node->GetWorldMatrix() || !scene->GetCurrentCamera()) continue;
        float fx = -1.0f, fy = -1.0f, depth = 0.0f;
        scene->ProjectToScreen(node->GetWorldMatrix()->GetTranslation(), fx, fy, depth);
        const int x = RelativeToGuiX(fx) - (containerSlots ? containerSlots->GetAbsoluteX() : 0);
        const int y = RelativeToGuiY(fy, true) - (containerSlots ? containerSlots->GetAbsoluteY() : 0);
        const CBasePlatBuilding& building = model->GetBuilding(unsigned(offset));
        const CGUIControl* anchor =
            ChildControl(panel, AnchorFrame(panel->GetChildCount(), building.GetHumanSlotCount()));
        if (anchor) {
            const int width = anchor->GetPosX() + anchor->GetWidth();
            const int height = anchor->GetPosY() + anchor->GetHeight();
            // One move, not one for each axis: a move marks the panel's
            // frames for clipping again, and an orbit moves every panel.
            panel->SetPos(x - width / 2, y - height / 2);
            panel->SetWidth(width, true);
            panel->SetHeight(height, true);
            panel->UpdateRelativeGeometry();
        }
        placed.push_back(panel);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const CGUIControl* a, const CGUIControl* b) { return a->GetPosY() < b->GetPosY(); });
    // A layer that changes asks the GUI to sort its depth order again; an
    // orbit that keeps the panels' order costs no sort.
    for (size_t k = 0; k < placed.size(); ++k) placed[k]->SetLayer(int(k) * kLayerStep);
    if (containerMain) containerMain->SetLayer(int(placed.size()) * kLayerStep);
}
