/*
 * Places marks on the globe and hands out raw pointers to nodes that the scene itself owns. A
 * pointer is good until DeleteNode receives it, so nodes has to be a container that never moves
 * its elements.
 */
#include "StratGameLib/services/GlobeScene.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/GeoPoint.h"

namespace {
CGeosphereScene* gScene = nullptr;
}

void CGeosphereScene::GetMarkMatrix(const CGeoPoint& position, float heightFactor, float heading,
                                    jrx::SMat4_4& out) const
{
    GetLocalFrame(position, out);
    // Shift and turn share the local z axis, so the heading spins a mark in place.
    out.Translate(0.0f, 0.0f, kRadius * heightFactor);
    out.RotateDeg(heading, {0.0f, 0.0f, 1.0f});
}

SGlobeNode* CGeosphereScene::AddMarkModel(const char* parent, const std::string& model, bool hidden,
                                          const jrx::SMat4_4& matrix, bool extraFlags)
{
    SGlobeNode& node = nodes.emplace_back();
    node.parent = parent;
    node.model = model;
    node.matrix = matrix;
    node.hidden = hidden;
    node.renderFlags = extraFlags ? kExtraFlags : 0u;
    return &node;
}

SGlobeNode* CGeosphereScene::AddBorderNode()
{
    nodes.emplace_back().parent = kMarkParent;
    return &nodes.back();
}

SGlobeNode* CGeosphereScene::CloneNode(const SGlobeNode* node)
{
    if (!node) return nullptr;
    return &nodes.emplace_back(*node);
}

void CGeosphereScene::DeleteNode(SGlobeNode* node)
{
    // Matches by address, so null or a node of another scene removes nothing.
    nodes.remove_if([node](const SGlobeNode& n) { return &n == node; });
}

CGeosphereScene* GGeosphereScene() { return gScene; }

CGeosphereScene* GLoadedGeosphereScene()
{
    return StratGameExists() && gScene && gScene->IsSceneLoaded() ? gScene : nullptr;
}

// Stored without ownership; it must be reset before the scene is destroyed.
void SetGeosphereScene(CGeosphereScene* scene) { gScene = scene; }
