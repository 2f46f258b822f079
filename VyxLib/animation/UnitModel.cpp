/*
 * Builds and refreshes the visible body of one unit as a small tree of scene nodes and answers
 * position queries on it. SetSceneObject hands the scene to the attachments and the active
 * inventory, and UpdateModel then creates root, holder and marker once and attaches body, head,
 * arrow, graphics and held items below them. A null root node is the sign that the tree must be
 * built anew. FindParts caches helper indices that belong to the current body model, and the point
 * and hand queries read that cache.
 */
#include "VyxLib/animation/UnitModel.h"

#include <algorithm>

#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "VyxLib/animation/PreviewPlanners.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/scene/SceneModelNode.h"

// Indexed by robot slot, so slot 0 is "parent_weapon1" and slot 3 is "parent_weapon4".
const std::array<const char*, 4> kRobotWeaponHelpers = {"parent_weapon1", "parent_weapon2", "parent_weapon3",
                                                        "parent_weapon4"};

// The order must follow EPart, because FindParts stores the index found for entry i in
// partIndex[i].
const std::array<const char*, CUnitModel::kPartCount> CUnitModel::kPartHelpers = {
    "S_BODY_0", "S_HEAD_0", "S_HAND_LEFT_0", "S_HAND_RIGHT_0", "S_LEG_LEFT_0", "S_LEG_RIGHT_0"};

namespace {

// Vision classes: 2 psi-active for the body and what belongs to it.
constexpr int kVisionPsi = 2;
// The marker gets a class of its own and the arrow is built with 0, so neither shares the body's
// class.
constexpr int kVisionMarker = 1;
constexpr char kNakedBody[] = "units/models/humans/female_n.txt";
constexpr char kTestBody[] = "Scenes/Models/^work/test_scene/kostka_koule.TXT";
constexpr float kFrameRadius = 150.0f;
constexpr float kArrowHeight = 200.0f;

const std::string& GraphicFile(const char* name)
{
    // Static, because the function answers a reference that must outlive the call even when there
    // is no graphic list.
    static const std::string kNone;
    const CPGraphicList* list = GetPGraphicList();
    return list ? list->GetFile(name) : kNone;
}

}  // namespace

CUnitModel::CUnitModel(CVYXUnit* unitToShow)
    : unit(unitToShow), holder(kVisionPsi), body(kVisionPsi), marker(kVisionMarker), head(kVisionPsi), arrow(0)
{
    partIndex.fill(-1);
    // The array's elements are default-constructed, so they get their class here instead of in the
    // initializer list.
    for (ModelAttachment& graphic : graphics) graphic.SetVisionClass(kVisionPsi);
    if (Inventory* inventory = unit ? unit->GetActiveInventory() : nullptr) inventory->SetAttachmentOption(kVisionPsi);
}

CUnitModel::~CUnitModel()
{
    // The planner drives the subject: it goes first.
    previewPlanner.reset();
    subject.reset();
}

// The graphics are left out: they are given a scene but no subject of their own.
std::array<ModelAttachment*, 5> CUnitModel::SubjectAttachments() { return {&holder, &marker, &body, &head, &arrow}; }

void CUnitModel::CreateSubject()
{
    if (subject || !unit) return;
    if (unit->IsHumanoid())
        subject = std::make_unique<HumanoidAnimSubject>(unit, this, nullptr);
    else
        subject = std::make_unique<NonHumanoidAnimSubject>(unit, this, nullptr);
    for (ModelAttachment* attachment : {&holder, &marker, &body, &head}) attachment->SetSubject(subject.get());
}

void CUnitModel::DeleteSubject()
{
    subject.reset();
    for (ModelAttachment* attachment : {&holder, &marker, &body, &head}) attachment->SetSubject(nullptr);
}

void CUnitModel::SetSubject(std::unique_ptr<UnitAnimSubject> newSubject)
{
    // Handing in the subject already owned would leave two owners of one object; release() drops
    // the second claim without deleting it.
    if (newSubject.get() == subject.get()) {
        newSubject.release();
        return;
    }
    subject = std::move(newSubject);
    for (ModelAttachment* attachment : SubjectAttachments()) attachment->SetSubject(subject.get());
}

void CUnitModel::CreatePreviewPlanner()
{
    if (!unit || !subject) return;
    // The subject holds a plain pointer to its driver, so the old planner is unhooked before it is
    // deleted. A driver set by someone else is not cleared here, but the last line replaces it.
    if (subject->GetDriver() == previewPlanner.get()) subject->SetDriver(nullptr, true);
    previewPlanner.reset();
    // The choice follows the unit, not the subject: a subject of the other kind makes the
    // dynamic_cast yield null, and the planner is then built on null.
    if (unit->IsHumanoid())
        previewPlanner = std::make_unique<HumanoidPreviewPlanner>(dynamic_cast<HumanoidAnimSubject*>(subject.get()));
    else
        previewPlanner =
            std::make_unique<NonHumanoidPreviewPlanner>(dynamic_cast<NonHumanoidAnimSubject*>(subject.get()));
    subject->SetDriver(previewPlanner.get(), false);
}

void CUnitModel::SetSceneObject(SceneObject* object)
{
    sceneObject = object;
    for (ModelAttachment* attachment : SubjectAttachments()) attachment->SetSceneObject(object);
    for (ModelAttachment& graphic : graphics) graphic.SetSceneObject(object);
    // Only the inventory active now is told; UpdateModel passes the scene to one that becomes
    // active later.
    if (Inventory* inventory = unit ? unit->GetActiveInventory() : nullptr) inventory->SetAttachmentSceneObject(object);
}

void CUnitModel::ReleaseScene()
{
    if (sceneObject) {
        // Deleting the root takes the whole tree with it, so every record of a node below it has
        // to be forgotten before anything uses it again.
        sceneObject->DeleteNode(rootNode);
        ForgetNodes();
    }
    SetSceneObject(nullptr);
}

void CUnitModel::ForgetNodes()
{
    // With the root null, the next UpdateModel takes its first-time path and creates root, holder
    // and marker again.
    rootNode = nullptr;
    for (ModelAttachment* attachment : {&holder, &marker, &body}) attachment->Forget();
    ForgetPartNodes();
}

void CUnitModel::ForgetPartNodes()
{
    head.Forget();
    arrow.Forget();
    for (ModelAttachment& graphic : graphics) graphic.Forget();
    if (Inventory* inventory = unit ? unit->GetActiveInventory() : nullptr) inventory->ForgetModels();
}

void CUnitModel::DetachItemModels()
{
    Inventory* inventory = unit ? unit->GetActiveInventory() : nullptr;
    // Acts only on the inventory that the last UpdateModel worked with. attachedInventory is
    // compared but never dereferenced, so it may outlast the inventory it names.
    if (inventory && inventory == attachedInventory) inventory->DetachModels();
}

void CUnitModel::UpdateModel()
{
    if (!sceneObject || !unit) return;
    const bool first = !rootNode;
    if (first) {
        rootNode = sceneObject->AddEmptyNode(nullptr);
        holder.SetNode(sceneObject->AddEmptyNode(rootNode));
        // The marker is attached before the armour checks below, so a unit without usable armour
        // can still show its question mark.
        marker.AttachModel(holder.GetNode(), "", GraphicFile("question_mark").c_str(), false);
    }
    const int armourIndex = unit->GetActiveArmourIndex();
    if (armourIndex == -1) return;
    const CItemTemplateList* templates = GetItemTemplateList();
    const SubItemTemplate* armour = templates ? templates->GetItem(armourIndex) : nullptr;
    if (!armour || !armour->armour) return;
    // Kept for ShowQuestionMark, which reads it when it brings the body back.
    withHead = armour->armour->iswithhead;
    tvk::CString file;
    if (!unit->GetArmourModelFileName(armourIndex, file)) return;
    if (unit->nakedMode) file.Assign(kNakedBody);
    Inventory* inventory = unit->GetActiveInventory();
    // A changed inventory or a dirty unit forces a rebuild even if the body file is the same.
    // Graphics and held items hang below the body's node, so their records go with it and the
    // calls further down attach them again.
    if (inventory != attachedInventory || unit->modelDirty) {
        attachedInventory = inventory;
        body.Detach();
        ForgetPartNodes();
        unit->modelDirty = false;
    }
    // Comes after the armour and naked choices, so the test model wins over both.
    if (testModel) file.Assign(kTestBody);
    // True is taken to mean that a new body node stands in the scene: the cached helper indices
    // and the part records belong to the old one and are renewed.
    if (body.AttachModel(holder.GetNode(), "", file.GetText(), true)) {
        FindParts();
        ForgetPartNodes();
        Reframe();
    } else if (first) {
        // When the first attempt brings no body, the root still gets its bounds, so the marker can
        // be framed.
        Reframe();
    }
    // The test body goes without head, arrow, graphics and held items.
    if (testModel) return;
    AttachHead();
    UpdateArrow();
    AttachGraphics();
    if (inventory) {
        // The hands' records may be younger than the model's scene: an
        // inventory handed over or whose slots were rebuilt after the model
        // took its scene (a battle gives each soldier his squad's
        // equipment) has records that know no scene, and would never show
        // the rifle in his hands.
        inventory->SetAttachmentSceneObject(sceneObject);
        inventory->SetAttachmentOption(kVisionPsi);
        inventory->AttachModels(body.GetNode());
    }
}

void CUnitModel::Reframe() { sceneObject->SetNodeBounds(rootNode, 0.0f, 0.0f, 0.0f, kFrameRadius); }

void CUnitModel::FindParts()
{
    // Cleared before the checks, so a missing or unsuitable body leaves every index at -1 and
    // never those of an earlier model.
    partIndex.fill(-1);
    eyesIndex = -1;
    pointIndex = -1;
    bodyParts.clear();
    jrx::SceneNode* node = body.GetNode();
    // The kind is a bit mask, and all bits of kModelNode must be set before the static_cast below
    // is valid.
    if (!node || !sceneObject || (node->GetKind() & jrx::SceneNode::kModelNode) != jrx::SceneNode::kModelNode) return;
    const auto* model = static_cast<const jrx::SceneModelNode*>(node);
    for (int part = 0; part < kPartCount; ++part) {
        partIndex[part] = model->FindHelperIndex(kPartHelpers[part]);
        // bodyParts is packed while partIndex keeps its gaps: with body at 3, head at 7 and
        // nothing else found, bodyParts is {3, 7} and partIndex is {3, 7, -1, -1, -1, -1}.
        if (partIndex[part] >= 0) bodyParts.push_back(partIndex[part]);
    }
    pointIndex = model->FindHelperIndex("point-f");
    eyesIndex = model->FindHelperIndex("V_EYES");
}

void CUnitModel::AttachHead()
{
    const Race* race = unit->GetRace();
    const SubCharacter* character = unit->GetCharacterTemplate();
    const Characterunit* part = character ? character->GetCharacterUnit() : nullptr;
    // Only a human whose character names a head model gets one; otherwise the head attachment is
    // left as it is.
    if (!race || race->raceKind != kRaceHuman || !part || part->g_headmodelid.GetLength() == 0) return;
    head.AttachModel(holder.GetNode(), "", part->g_headmodelid.GetText(), false);
}

void CUnitModel::UpdateArrow()
{
    if (!showArrow) {
        arrow.Detach();
        return;
    }
    arrow.AttachModel(holder.GetNode(), "", GraphicFile("mark_arrow").c_str(), false);
    // Identity plus a shift of 200 along z: the arrow hangs under the holder and follows the unit
    // from above.
    jrx::SMat4_4 lift;
    lift.SetIdentity();
    lift.SetTranslation(jrx::SVec3{0.0f, 0.0f, kArrowHeight});
    arrow.SetTransform(lift);
}

void CUnitModel::AttachGraphics()
{
    jrx::SceneNode* bodyNode = body.GetNode();
    if (!bodyNode) return;
    const std::vector<std::string>& names = unit->GetEffectMng().GetModifiers().graphics;
    // Limited by both sides: with six names the first four are shown, and with one name slot 0 is
    // attached while slots 1 to 3 are detached.
    const size_t shown = std::min(graphics.size(), names.size());
    for (size_t i = 0; i < graphics.size(); ++i) {
        if (i < shown)
            graphics[i].AttachModel(bodyNode, "parent_shield", names[i].c_str(), false);
        else
            graphics[i].Detach();
    }
}

void CUnitModel::UpdateAnimation(int32_t time, bool force, bool forceFull, bool ignoreCull)
{
    if (Inventory* inventory = unit ? unit->GetActiveInventory() : nullptr) inventory->UpdateHeldItemAnimations(time);
    // Only the holder is updated, since the body, head, marker and arrow hang below it.
    holder.Update(time, force, true, forceFull, ignoreCull);
}

void CUnitModel::ShowQuestionMark(bool on)
{
    if (!sceneObject || !rootNode) return;
    // Undoes Hide, whichever way the mark is switched, because Hide works on the root alone.
    sceneObject->ShowNode(rootNode);
    if (on) {
        body.Hide();
        head.Hide();
        marker.ShowTree();
        return;
    }
    body.ShowTree();
    if (withHead)
        head.ShowTree();
    else
        head.Hide();
    marker.Hide();
}

void CUnitModel::Hide()
{
    if (sceneObject) sceneObject->HideNode(rootNode);
}

void CUnitModel::GetRootPosition(jrx::SVec3& out) const
{
    // Without a subject `out` stays untouched, and as this is the last fallback of the position
    // queries, callers should give it a value beforehand.
    if (subject) subject->GetRootPosition(out);
}

void CUnitModel::GetHelperPosition(const char* name, jrx::SVec3& out) const
{
    if (!sceneObject || !sceneObject->GetHelperPosition(body.GetNode(), name, out)) GetRootPosition(out);
}

void CUnitModel::GetPointPosition(jrx::SVec3& out) const
{
    if (pointIndex < 0 || !sceneObject || !sceneObject->GetHelperPositionByIndex(body.GetNode(), pointIndex, out))
        GetRootPosition(out);
}

void CUnitModel::GetHandPosition(EPart hand, jrx::SVec3& out) const
{
    // A body that lacks this hand but has "point-f" answers with that point, which is closer to
    // the mark than the root.
    if (partIndex[hand] == -1 && pointIndex >= 0) {
        GetPointPosition(out);
        return;
    }
    if (!sceneObject || !sceneObject->GetHelperPositionByIndex(body.GetNode(), partIndex[hand], out))
        GetRootPosition(out);
}

void CUnitModel::GetRightHandPosition(jrx::SVec3& out) const { GetHandPosition(kRightHand, out); }

void CUnitModel::GetLeftHandPosition(jrx::SVec3& out) const { GetHandPosition(kLeftHand, out); }

void CUnitModel::GetWeaponPointPosition(jrx::SVec3& out, int hand, int robotSlot) const
{
    const Race* race = unit ? unit->GetRace() : nullptr;
    // The range check guards the table: slot 2 gives "parent_weapon3", while -1 or 4 falls through
    // to the hands, as does any unit that is not a robot.
    if (race && race->raceKind == kRaceRobot && robotSlot >= 0 && robotSlot < 4) {
        GetHelperPosition(kRobotWeaponHelpers[static_cast<size_t>(robotSlot)], out);
        return;
    }
    if (hand == 2)
        GetRightHandPosition(out);
    else
        GetLeftHandPosition(out);
}
