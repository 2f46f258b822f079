#include "jrxkit/core/services/SceneNodeKinds.h"

#include "jrxkit/core/services/BasicModel.h"

namespace jrx {

SceneNode* SceneDummyModelLeaf::Clone() const
{
    auto* copy = new SceneDummyModelLeaf;
    CopyInto(*copy);
    copy->renderLayer = renderLayer;
    copy->hasMesh = hasMesh;
    return copy;
}

SceneNode* SceneModelLeaf::Clone() const
{
    auto* copy = new SceneModelLeaf;
    CopyInto(*copy);
    copy->SetRenderLayer(GetRenderLayer());
    copy->SetHasMesh(HasMesh());
    return copy;
}

void SceneDummyModelNode::SetModel(CBasicModel* resource, bool, bool) { model = resource; }

const SMat4_4* SceneDummyModelNode::GetHelper(int index) const
{
    if (!model || index < 0 || index >= model->GetHelperCount()) return nullptr;
    return model->GetHelperMatrix(index);
}

SceneNode* SceneDummyModelNode::Clone() const
{
    auto* copy = new SceneDummyModelNode;
    CopyInto(*copy);
    copy->model = model;
    return copy;
}

SceneNode* SceneModelNode::Clone() const
{
    auto* copy = new SceneModelNode;
    CopyInto(*copy);
    copy->SetModel(GetModel(), false, false);
    return copy;
}

SceneNode* SceneUnitNode::Clone() const
{
    auto* copy = new SceneUnitNode;
    CopyInto(*copy);
    copy->SetModel(GetModel(), false, false);
    return copy;
}

SceneNode* SceneParticleNode::Clone() const
{
    auto* copy = new SceneParticleNode;
    CopyInto(*copy);
    return copy;
}

SceneNode* SceneLightNode::Clone() const
{
    auto* copy = new SceneLightNode;
    CopyInto(*copy);
    return copy;
}

SceneNode* SceneAnimatedNode::Clone() const
{
    auto* copy = new SceneAnimatedNode;
    CopyInto(*copy);
    return copy;
}

}  // namespace jrx
