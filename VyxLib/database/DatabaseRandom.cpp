#include "VyxLib/database/DatabaseRandom.h"

#include "jrxkit/gui/manager/WndManager.h"

namespace {

tvk::CRandomLcg* gDatabaseRandom = nullptr;

// Above this bound a remainder would favour the small values too much, so
// the value is scaled instead.
constexpr int kLargestModulus = 8191;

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

int DrawInteger(tvk::CRandomLcg& random, int n)
{
    const int value = static_cast<int>(random.Next());
    if (n < 1) return 0;
    if (n <= kLargestModulus) return value % n;
    const int scaled = static_cast<int>(static_cast<double>(n) / tvk::CRandomLcg::kMax * value);
    return scaled < n ? scaled : n - 1;
}

float DrawReal(tvk::CRandomLcg& random) { return static_cast<float>(random.Next()) / (tvk::CRandomLcg::kMax + 1); }
