/*
 * Owns two random generators and lends them out as raw pointers through globals, which callers
 * must not keep beyond the keeper's life.
 */
#include "VyxLib/database/DatabaseRandom.h"

#include "jrxkit/gui/manager/WndManager.h"

namespace {

tvk::CRandomLcg* gDatabaseRandom = nullptr;
tvk::CRandomLcg* gPresentationRandom = nullptr;

}  // namespace

CDatabaseRandomKeeper::CDatabaseRandomKeeper(CGUIWndManager* gui)
{
    if (gui) random = gui->NewRandom();
    if (!random) random = std::make_unique<tvk::CRandomLcg>(0);
    // Published only after the fallback above, so the global is not null once construction ends.
    gDatabaseRandom = random.get();
    presentation = std::make_unique<tvk::CRandomLcg>(kPresentationSeed);
    gPresentationRandom = presentation.get();
}

CDatabaseRandomKeeper::~CDatabaseRandomKeeper()
{
    random.reset();
    presentation.reset();
    gDatabaseRandom = nullptr;
    gPresentationRandom = nullptr;
}

tvk::CRandomLcg* GetDatabaseRandom() { return gDatabaseRandom; }

tvk::CRandomLcg* GetPresentationRandom() { return gPresentationRandom; }
