#pragma once
// ModelAttachment: one model hung into a SceneObject's scene under a parent
// node at a named helper (a unit's body, head and markers, an item in a
// hand), bound to an animation subject's skeleton so that it is skinned by
// the animation, and refreshed when the subject's time moves on. The record
// only points at its node: the node belongs to the SceneObject's scene, and
// destroying the record leaves it there. Main thread only.
#include <cstdint>
#include <string>

#include "jrxkit/core/math/Matrix4.h"

class AnimSubject;
class SceneObject;
namespace jrx {
class SceneNode;
}

class ModelAttachment {
public:
    // The vision class a new model's subtree gets (0 none).
    explicit ModelAttachment(int visionClass = 0) : visionClass(visionClass) {}
    virtual ~ModelAttachment() = default;

    // Loads `fileName` under `parent` at `helperName` ("" or null: the
    // parent's origin) in place of the model shown, unless that same file
    // already hangs at that helper. `markUnit`: a unit node's leaves get the
    // damage-mark channel. Bound to the subject's skeleton when it has one.
    // Whether the model changed; false without SceneObject.
    bool AttachModel(jrx::SceneNode* parent, const char* helperName, const char* fileName, bool markUnit);
    // The item `itemIndex` of the registry (with its add-ons) at the helper,
    // unless its model key and the helper are the ones shown (then only
    // bound again). Whether the model changed; false without item or
    // SceneObject.
    bool AttachItem(jrx::SceneNode* parent, const char* helperName, int itemIndex, bool markUnit);
    // Deletes the node from the SceneObject.
    void Detach();
    // Detach, and forgets the SceneObject.
    void DetachAndUnbind();
    // Forgets the node without deleting it (its scene is gone).
    void Forget() { node = nullptr; }
    // Takes `value` (of the SceneObject's scene) as the node shown, with no file.
    void SetNode(jrx::SceneNode* value)
    {
        node = value;
        fileName.clear();
        helperName.clear();
        modelKey = 0;
    }

    void Hide();
    // Shows the node and its whole subtree.
    void ShowTree();
    bool IsHidden() const;
    // Passed the last culling of the current camera pass.
    bool WasSeen() const;
    void SetTransform(const jrx::SMat4_4& matrix);
    // The node follows the subject's transform; `full` also poses its
    // skinned leaves and helpers.
    void Refresh(bool full);
    // Sets the subject's time and refreshes the node: fully (the pose) when
    // the body moves and the node is visible, cheaply (the transform) when
    // it is hidden or was not seen. At the same time, poses a still body
    // once when `poseIfStill`. `ignoreCull` treats the node as seen.
    // Nothing without subject.
    void Update(int32_t time, bool force, bool poseIfStill, bool forceFull, bool ignoreCull);

    jrx::SceneNode* GetNode() const { return node; }
    SceneObject* GetSceneObject() const { return sceneObject; }
    void SetSceneObject(SceneObject* value) { sceneObject = value; }
    AnimSubject* GetSubject() const { return subject; }
    void SetSubject(AnimSubject* value) { subject = value; }
    void SetVisionClass(int value) { visionClass = value; }
    int GetVisionClass() const { return visionClass; }
    const std::string& GetFileName() const { return fileName; }
    const std::string& GetHelperName() const { return helperName; }
    uint64_t GetModelKey() const { return modelKey; }
    bool IsPosed() const { return posed; }

private:
    // Flag 0x80 on the new subtree, the unit mark, the subject's skeleton.
    void PrepareNewNode(bool markUnit);
    void BindToSubject();

    jrx::SceneNode* node = nullptr;
    SceneObject* sceneObject = nullptr;
    int visionClass;
    AnimSubject* subject = nullptr;
    int32_t lastTime = 0;
    bool posed = false;
    std::string fileName;
    std::string helperName;
    uint64_t modelKey = 0;
};
