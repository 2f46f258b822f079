/*
 * Hangs one model, from a file or from an item, on a scene object and keeps it in step with an
 * animation subject. Attaching replaces the former node and binds the new one to the subject's
 * skeleton; Update then advances the subject and decides whether the node is fully posed or only
 * moved. The `posed` flag and lastTime carry that decision from one call to the next.
 */
#include "VyxLib/animation/ModelAttachment.h"

#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/scene/SceneObject.h"
#include "anim/subjects/Subject.h"
#include "jrxkit/core/scene/SceneUnitNode.h"

namespace {

const char* TextOf(const char* text) { return text ? text : ""; }

}  // namespace

void ModelAttachment::BindToSubject()
{
    const CSubject* skeletal = subject ? subject->GetSkeletalSubject() : nullptr;
    if (node && skeletal && skeletal->GetEngineSkeleton())
        sceneObject->SetNodeSkeleton(node, skeletal->GetEngineSkeleton());
}

void ModelAttachment::PrepareNewNode(bool markUnit)
{
    if (!node) return;
    sceneObject->SetNodeFlag80(node, true);
    if (markUnit && node->GetKind() == jrx::SceneNode::kUnit) static_cast<jrx::SceneUnitNode*>(node)->AddMarkChannel();
    BindToSubject();
}

// True means the old node was given up and a new one requested, not that `node` is set. If none
// came, the next call tries again, since the comparison needs a node.
bool ModelAttachment::AttachModel(jrx::SceneNode* parent, const char* helper, const char* file, bool markUnit)
{
    if (!sceneObject) return false;
    if (node && fileName == TextOf(file) && helperName == TextOf(helper)) return false;
    Detach();
    node = sceneObject->AddModelFromFiles(parent, helper, file, nullptr, nullptr, "", nullptr, visionClass, markUnit);
    PrepareNewNode(markUnit);
    fileName = TextOf(file);
    helperName = TextOf(helper);
    return true;
}

bool ModelAttachment::AttachItem(jrx::SceneNode* parent, const char* helper, int itemIndex, bool markUnit)
{
    CItemManager* items = GetItemManager();
    CItem* item = items ? items->GetItem(itemIndex) : nullptr;
    if (!item || !sceneObject) return false;
    if (node && modelKey == item->GetModelKey() && helperName == TextOf(helper)) {
        // The model stays, but the subject's skeleton may be another one by now, so the node is
        // bound again.
        BindToSubject();
        return false;
    }
    Detach();
    node = item->CreateModel(sceneObject, parent, helper, -1, visionClass);
    PrepareNewNode(markUnit);
    modelKey = item->GetModelKey();
    helperName = TextOf(helper);
    fileName.clear();
    return true;
}

// fileName and helperName keep their text; both attach methods compare them only while `node` is
// set.
void ModelAttachment::Detach()
{
    if (sceneObject && node) sceneObject->DeleteNode(node);
    node = nullptr;
    modelKey = 0;
}

void ModelAttachment::DetachAndUnbind()
{
    Detach();
    sceneObject = nullptr;
}

void ModelAttachment::Hide()
{
    if (sceneObject && node) sceneObject->HideNode(node);
}

void ModelAttachment::ShowTree()
{
    if (sceneObject && node) sceneObject->ShowNodeTree(node);
}

bool ModelAttachment::IsHidden() const { return sceneObject && node && sceneObject->IsNodeHidden(node); }

bool ModelAttachment::WasSeen() const { return sceneObject && node && sceneObject->WasNodeSeen(node); }

void ModelAttachment::SetTransform(const jrx::SMat4_4& matrix)
{
    if (sceneObject && node) sceneObject->SetNodeTransform(node, &matrix);
}

// Without `full` the node only follows the subject's transform. The pose is taken at lastTime, so
// Update stores the time before it calls this.
void ModelAttachment::Refresh(bool full)
{
    if (!sceneObject || !node) return;
    if (subject) {
        jrx::SMat4_4 transform;
        transform.SetIdentity();
        subject->GetTransform(transform);
        sceneObject->SetNodeTransform(node, &transform);
    }
    if (full) sceneObject->ApplyNodePose(node, static_cast<float>(lastTime));
}

void ModelAttachment::Update(int32_t time, bool force, bool poseIfStill, bool forceFull, bool ignoreCull)
{
    if (!subject) return;
    // A lastTime of 0 counts as never updated, so this branch runs even if `time` is 0 again.
    if (time != lastTime || lastTime == 0 || force) {
        subject->SetTime(time, force);
        lastTime = time;
        if (!force) {
            // The changed flags are consumed only if neither forceFull nor a running animation has
            // already answered.
            const bool moving = forceFull || subject->IsAnimatingAt(time, true) || subject->ConsumeChangedFlags();
            // A moving body that nobody sees only follows; a still one is
            // posed once and then only follows.
            const bool cheap = moving ? IsHidden() || (!ignoreCull && !WasSeen()) : posed || IsHidden() || !WasSeen();
            if (cheap) {
                // The skipped pose is now out of date; clearing `posed` gets the body posed once
                // when it comes to rest and is seen.
                if (moving) posed = false;
                Refresh(false);
                return;
            }
        }
        posed = true;
        Refresh(true);
        return;
    }
    if (poseIfStill && (!posed || subject->ConsumeChangedFlags()) && !IsHidden() && (ignoreCull || WasSeen())) {
        posed = true;
        Refresh(true);
    }
}
