#include "jrxkit/core/scene/SceneLightNode.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/SceneNodeKeywords.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// The opener of the LIGHT block is this table's: binary files store it with
// the id the family gives it, and the light's body with its own keywords.
SSceneKeywordTable<4> gLightNodeKeywords({skLightNode, skLight, skNode, skEndOfLightNode});

}  // namespace

SceneLightNode::~SceneLightNode() = default;

SceneNode* SceneLightNode::Clone() const
{
    auto* copy = new SceneLightNode;
    CopyInto(*copy);
    if (light) copy->light.reset(light->Clone());
    copy->lightWord = lightWord;
    return copy;
}

int SceneLightNode::Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                         int* materialCounter, int* dummyCounter, bool binary)
{
    if (flags & kNotSaved) return 0;
    gLightNodeKeywords.Install(stream);
    stream.WriteKeywordLine(skLightNode);
    stream.IndentIn();
    // The light's opener goes under this table, as the reader meets it.
    // A light without type writes a block no reader takes: the save fails.
    if (light) {
        stream.WriteKeywordLine(skLight);
        if (light->SaveBody(stream) != 0) return -1;
    }
    if (SceneNode::Save(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary) != 0)
        return -1;
    gLightNodeKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(skEndOfLightNode);
    return 0;
}

int SceneLightNode::Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
                         UScene* owner)
{
    gLightNodeKeywords.Install(stream);
    if (stream.ReadKeyword() != skLightNode) return -1;
    for (;;) {
        int result = 0;
        switch (stream.ReadKeyword()) {
        case skLight:
            light = std::make_unique<Light>();
            result = light->LoadBody(stream);
            break;
        case skNode:
            stream.UnreadToken();
            result = SceneNode::Load(stream, materials, dummyMaterials, owner);
            break;
        case skEndOfLightNode: return 0;
        default: return -1;
        }
        if (result != 0) return -1;
        gLightNodeKeywords.Install(stream);
    }
}

CMemoryStats& SceneLightNode::ReportMemory(CMemoryStats& stats) const
{
    SceneNode::ReportMemory(stats);
    stats.Add(int32_t(sizeof(SceneLightNode) - sizeof(SceneNode)), "SceneLightNode");
    if (light) light->ReportMemory(stats);
    return stats;
}

}  // namespace jrx
