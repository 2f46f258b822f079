#include "jrxkit/core/scene/SceneLightNode.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

enum EWord { kLightNode = 1, kLightBlock, kNodeBlock, kEndOfLightNode };

SKeywordTable<4> gLightNodeKeywords({"LIGHT_NODE", "LIGHT", "NODE", "END_OF_LIGHT_NODE"});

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
    gLightNodeKeywords.InstallEx(stream);
    stream.WriteKeywordLine(kLightNode);
    stream.IndentIn();
    // The light's opener goes under this table, as the reader meets it.
    if (light) {
        stream.WriteKeywordLine(kLightBlock);
        light->SaveBody(stream);
    }
    const int result =
        SceneNode::Save(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary);
    gLightNodeKeywords.InstallEx(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfLightNode);
    return result;
}

int SceneLightNode::Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
                         UScene* owner)
{
    gLightNodeKeywords.InstallEx(stream);
    if (stream.ReadKeyword() != kLightNode) return -1;
    for (;;) {
        int result = 0;
        switch (stream.ReadKeyword()) {
        case kLightBlock:
            light = std::make_unique<Light>();
            result = light->LoadBody(stream);
            break;
        case kNodeBlock:
            stream.UnreadToken();
            result = SceneNode::Load(stream, materials, dummyMaterials, owner);
            break;
        case kEndOfLightNode: return 0;
        default: return -1;
        }
        if (result != 0) return -1;
        gLightNodeKeywords.InstallEx(stream);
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
