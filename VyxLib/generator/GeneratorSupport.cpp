// The map generator's support operations: emptying the generator, the shared
// random generator's renewal and the logical-type test of generated
// component trees.
#include "VyxLib/generator/Generator.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/scene/LightMap3D.h"
#include "jrxkit/gui/manager/WndManager.h"

std::unique_ptr<tvk::CRandomLcg> Generator::sharedRandom;

void Generator::Clear()
{
    trees.clear();
    components.clear();
    primaryTrees.clear();
    includedFiles.clear();
    sharedRandom.reset();
    skyBoxName.clear();
    lightMap.reset();
}

tvk::CRandomLcg* Generator::Reset()
{
    Clear();
    CreateRandom();
    return sharedRandom.get();
}

void Generator::CreateRandom()
{
    if (mapSeed) {
        sharedRandom = std::make_unique<tvk::CRandomLcg>(*mapSeed);
    } else {
        BasicApp* app = BasicApp::GetApp();
        DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
        if (window && window->GetGUI()) sharedRandom = window->GetGUI()->NewRandom();
    }
}

tvk::CRandomLcg& Generator::Random()
{
    if (!sharedRandom) CreateRandom();
    // Without a window manager to seed it (tools, tests) the generator
    // starts from the generator's default seed.
    if (!sharedRandom) sharedRandom = std::make_unique<tvk::CRandomLcg>();
    return *sharedRandom;
}

bool GeneratorNode::IsInLogicalType(int32_t type) const
{
    for (const GeneratorNode* node = this;; node = node->parent) {
        if (node->logicalType == type) return true;
        if (!node->parent || node->parent == node) return false;
    }
}
