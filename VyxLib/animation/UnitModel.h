#pragma once
// CUnitModel: the visible 3D body of a unit inside a SceneObject. Under an
// empty root node, an empty holder node follows the unit's animation
// subject and carries the armour's body model, the character's own head,
// the question-mark marker, the selection arrow, up to four models of
// graphical effects, and the models of the items in the hands (which the
// unit's active inventory attaches at the body's helpers). The model owns
// its subject and, in the equipment windows, the preview planner that
// drives it; the nodes belong to the SceneObject's scene.
//
// Life: construct, SetSceneObject, CreateSubject, UpdateModel (again after
// every equipment change), and each frame UpdateAnimation. ReleaseScene or
// ForgetNodes end the link to a scene; UpdateModel rebuilds in a new one.
// Missing data never fails: the body stays as it was, and the position
// queries fall back to the subject's root. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "VyxLib/animation/ModelAttachment.h"
#include "jrxkit/core/math/Vector.h"

class AnimDriver;
class CVYXUnit;
class Inventory;
class UnitAnimSubject;

// The four robot weapon mounts of a body, shared with the inventories.
extern const std::array<const char*, 4> kRobotWeaponHelpers;

class CUnitModel {
public:
    // The body parts looked up on the body model, in this order.
    enum EPart : int { kBody, kHead, kLeftHand, kRightHand, kLeftLeg, kRightLeg, kPartCount };
    static const std::array<const char*, kPartCount> kPartHelpers;
    static constexpr int kGraphicsCount = 4;

    explicit CUnitModel(CVYXUnit* unit);
    // Deletes the subject and the preview planner; the nodes stay in the scene.
    ~CUnitModel();
    CUnitModel(const CUnitModel&) = delete;
    CUnitModel& operator=(const CUnitModel&) = delete;

    // A humanoid or non-humanoid subject for the unit; nothing when one
    // exists or there is no unit.
    void CreateSubject();
    void DeleteSubject();
    // Takes `subject` (owned from now), deleting the current one.
    void SetSubject(std::unique_ptr<UnitAnimSubject> subject);
    // The equipment windows' planner, driving the subject; needs both.
    void CreatePreviewPlanner();
    void SetSceneObject(SceneObject* sceneObject);
    // Deletes the root node with everything under it; no SceneObject then.
    void ReleaseScene();
    // Forgets every node without deleting any (the scene was destroyed).
    void ForgetNodes();
    // Forgets head, arrow, graphics and the held items' nodes.
    void ForgetPartNodes();
    void DetachItemModels();
    // Builds or refreshes the nodes from the unit's armour, character,
    // effects and held items.
    void UpdateModel();
    // The held items' animations, then the body's, at `time` (see
    // ModelAttachment::Update).
    void UpdateAnimation(int32_t time, bool force, bool forceFull, bool ignoreCull);
    void ShowQuestionMark(bool on);
    void Hide();

    // World positions; each falls back to the subject's root position.
    void GetHelperPosition(const char* name, jrx::SVec3& out) const;
    void GetPointPosition(jrx::SVec3& out) const;
    void GetRightHandPosition(jrx::SVec3& out) const;
    void GetLeftHandPosition(jrx::SVec3& out) const;
    // A robot's mount `robotSlot` (0 to 3); else hand 2 the right hand,
    // any other the left.
    void GetWeaponPointPosition(jrx::SVec3& out, int hand, int robotSlot) const;

    CVYXUnit* GetUnit() const { return unit; }
    SceneObject* GetSceneObject() const { return sceneObject; }
    UnitAnimSubject* GetSubject() const { return subject.get(); }
    AnimDriver* GetPreviewPlanner() const { return previewPlanner.get(); }
    jrx::SceneNode* GetRootNode() const { return rootNode; }
    const ModelAttachment& GetHolder() const { return holder; }
    const ModelAttachment& GetBody() const { return body; }
    const ModelAttachment& GetHead() const { return head; }
    const ModelAttachment& GetMarker() const { return marker; }
    const ModelAttachment& GetArrow() const { return arrow; }
    const ModelAttachment& GetGraphics(int i) const { return graphics[static_cast<size_t>(i)]; }
    int GetPartIndex(EPart part) const { return partIndex[part]; }
    const std::vector<int>& GetBodyParts() const { return bodyParts; }
    int GetEyesIndex() const { return eyesIndex; }
    int GetPointIndex() const { return pointIndex; }
    bool IsWithHead() const { return withHead; }

    bool testModel = false;  // developers' switch: a test model for the body
    bool showArrow = false;

private:
    // Every attachment that shares the model's subject.
    std::array<ModelAttachment*, 5> SubjectAttachments();
    void FindParts();
    void AttachHead();
    void UpdateArrow();
    void AttachGraphics();
    void Reframe();
    void GetRootPosition(jrx::SVec3& out) const;
    void GetHandPosition(EPart hand, jrx::SVec3& out) const;

    CVYXUnit* unit;
    SceneObject* sceneObject = nullptr;
    std::unique_ptr<UnitAnimSubject> subject;
    jrx::SceneNode* rootNode = nullptr;
    ModelAttachment holder;
    ModelAttachment body;
    ModelAttachment marker;
    ModelAttachment head;
    ModelAttachment arrow;
    std::array<ModelAttachment, kGraphicsCount> graphics;
    std::vector<int> bodyParts;
    std::array<int, kPartCount> partIndex;
    int eyesIndex = -1;
    int pointIndex = -1;
    std::unique_ptr<AnimDriver> previewPlanner;
    Inventory* attachedInventory = nullptr;
    bool withHead = true;
};
