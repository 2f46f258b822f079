#include "jrxkit/core/services/SceneNodeKinds.h"

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/ModelManager.h"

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

SceneDummyModelNode::~SceneDummyModelNode() { SetModel(nullptr, false, false); }

void SceneDummyModelNode::SetModel(CBasicModel* resource, bool, bool)
{
    if (resource && resource->GetManager()) resource->GetManager()->AddReference(resource);
    if (model && model->GetManager()) model->GetManager()->ReleaseModel(model, true);
    model = resource;
}

const SMat4_4* SceneDummyModelNode::GetHelper(int index) const
{
    const BasicHelper* helper = model ? model->GetHelper(index) : nullptr;
    return helper ? &helper->GetMatrix() : nullptr;
}

SceneNode* SceneDummyModelNode::Clone() const
{
    auto* copy = new SceneDummyModelNode;
    CopyInto(*copy);
    copy->SetModel(model, false, false);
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

SceneNode* SceneAnimatedNode::Clone() const
{
    auto* copy = new SceneAnimatedNode;
    CopyInto(*copy);
    return copy;
}

}  // namespace jrx
