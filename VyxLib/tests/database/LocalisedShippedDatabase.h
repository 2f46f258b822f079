#pragma once
// The shipped database with the build's localisation pack in a main window,
// so that the records fill their texts. Needs VYX_LOCALIZATION_PACK.
#include <memory>

#include "VyxLib/tests/database/ShippedDatabase.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace dbtest {

class LocalisedShippedDatabase : public ShippedDatabase {
protected:
    void SetUp() override
    {
        app.Init("log", nullptr, 14, nullptr, 2, "v", "u");
        main = std::make_unique<MainDesktopWnd>(nullptr, VYX_LOCALIZATION_PACK, nullptr, 0, 0, 64, 48);
        app.SetActiveWindow(main.get());
        ShippedDatabase::SetUp();
    }

    BasicApp app{nullptr, ""};
    std::unique_ptr<MainDesktopWnd> main;
};

}  // namespace dbtest
