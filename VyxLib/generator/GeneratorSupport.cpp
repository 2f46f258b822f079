// The map generator's support operations: the shared random generator's
// renewal and the logical-type test of generated component trees.
#include "VyxLib/services/Generator.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"

std::unique_ptr<tvk::CRandomLcg> Generator::sharedRandom;

Generator::~Generator() { sharedRandom.reset(); }

void Generator::Clear() { sharedRandom.reset(); }

tvk::CRandomLcg* Generator::Reset()
{
    Clear();
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    if (!sharedRandom && window && window->GetGUI()) sharedRandom = window->GetGUI()->NewRandom();
    return sharedRandom.get();
}

bool GeneratorNode::IsInLogicalType(int32_t type) const
{
    for (const GeneratorNode* node = this;; node = node->parent) {
        if (node->logicalType == type) return true;
        if (!node->parent || node->parent == node) return false;
    }
}
