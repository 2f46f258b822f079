#pragma once
// A destructible map object (kind 8): hit points, damage stages each shown
// by its own model (stage 0 intact), an optional wreck model shown once
// destroyed, and the player-visible marker arrow. Stage 0 holds down to 80 %
// of hpMax; below that the remaining 80 % is cut into n - 1 equal bands, the
// lowest showing the last stage. The object only chooses models; the node
// information manager shows and hides them. Main thread only.
#include <vector>

#include "TactGameLib/nodes/NodeInfo.h"

class SceneObject;

// What the generator form of a destructible object takes besides its place.
struct SDestructParams {
    int32_t sturdiness = 1;
    std::vector<jrx::SceneNode*> damageModels;  // intact first
    bool lastModelIsWreck = false;              // the last model is the wreck
    bool destructibleByPlayer = true;
    bool canBeDestructed = true;
    std::vector<tvk::CString> effectsPath;
};

class NodeInfoDestruct : public NodeInfo {
public:
    // The file of this named graphic is the marker arrow's model.
    static constexpr const char* kMarkerGraphic = "mark_arrow";
    // The marker stands this far above the model's box.
    static constexpr float kMarkerLift = 20.0f;

    // The empty form: sturdiness 1, no hit points, both flags true.
    NodeInfoDestruct() : NodeInfo(kDestruct) {}
    // hp = hpMax = sturdiness; with `lastModelIsWreck` and models, the
    // last model becomes the wreck.
    NodeInfoDestruct(NodeInfo* parentNode, const SNodeInfoPlace& place, SDestructParams params);

    NodeInfoDestruct* AsDestruct() override { return this; }

    // Record "NodeInfoDestruct", order-tolerant: the "NodeInfo" base part,
    // then (d scene description, s save, b both) "sturdiness" d,
    // "destructibleByPlayer" b, "hp" b, "hpMax" b, "hasDestruct" d,
    // "isDestroyedNow" b, "activeModel" b (the index), "marked" s,
    // "activeModel" d (ARRAY of the damage model ids), "activeModel" d (the
    // wreck's id again, which wins), "effectsPath" d.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    int SerializeOwnKind(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags) override
    {
        return Serialize(flags, archive, fieldName, objFlags);
    }

    // 0 and no change when destroyed. Otherwise the new hit points: hp -
    // amount while above 0; at or below it 0 and destroyed when the object
    // can be destroyed, else 1.
    virtual int32_t ApplyDamage(int32_t amount);
    // Not destroyed, full hit points.
    void ResetDamage();
    const std::vector<jrx::SceneNode*>& GetDamageModels() const { return damageModels; }
    // The model of activeModel; the wreck (maybe null) outside the stages.
    jrx::SceneNode* GetActiveModel() const;
    // Chooses the stage from the hit points; its model (null for none).
    jrx::SceneNode* UpdateActiveModel();
    // Sets the hit points in the middle of `stage`'s band; false for a stage
    // outside 0 .. n - 1.
    bool SetActiveModel(int32_t stage);
    // marked = flag, then UpdateMarker.
    void SetMarked(bool flag, SceneObject* scene);
    // Makes or deletes the marker arrow to match `marked`; nothing without
    // a scene node or a scene.
    void UpdateMarker(SceneObject* scene);

    int32_t sturdiness = 1;
    int32_t hp = 0;
    int32_t hpMax = 0;
    bool isDestroyedNow = false;
    std::vector<jrx::SceneNode*> damageModels;  // not owned
    jrx::SceneNode* hasDestruct = nullptr;      // the wreck, not owned
    std::vector<tvk::CString> effectsPath;
    int32_t activeModel = 0;
    bool destructibleByPlayer = true;
    bool canBeDestructed = true;
    bool marked = false;
    jrx::SceneNode* marker = nullptr;  // owned by the scene
    // The stream ids of the damage models and the wreck a record names;
    // ResolveNodes turns them into the models.
    std::vector<int32_t> damageModelIds;
    int32_t hasDestructId = 0;

private:
    int32_t StageCount() const { return static_cast<int32_t>(damageModels.size()); }
};
