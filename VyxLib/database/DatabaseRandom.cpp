#include "VyxLib/database/DatabaseRandom.h"

#include "jrxkit/gui/manager/WndManager.h"

namespace {

tvk::CRandomLcg* gDatabaseRandom = nullptr;

}  // namespace

CDatabaseRandomKeeper::CDatabaseRandomKeeper(CGUIWndManager* gui)
{
    if (gui) random = gui->NewRandom();
    if (!random) random = std::make_unique<tvk::CRandomLcg>(0);
    gDatabaseRandom = random.get();
}

CDatabaseRandomKeeper::~CDatabaseRandomKeeper()
{
    random.reset();
    gDatabaseRandom = nullptr;
}

tvk::CRandomLcg* GetDatabaseRandom() { return gDatabaseRandom; }
