#pragma once
// A localisation pack of one language built by the test and made the main
// window's pack while the object lives, so that database records fill their
// texts from it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/tests/localization/PackFixture.h"

namespace dbtest {

class CTestLocalisation {
public:
    // `texts`: identifiers ("Section/key") and their texts.
    explicit CTestLocalisation(const std::vector<std::pair<std::string, std::u16string>>& texts)
    {
        std::vector<std::u16string> entries;
        for (const auto& [identifier, text] : texts)
            entries.push_back(u"ID \"" + std::u16string(identifier.begin(), identifier.end()) + u"\" LOCALE \"" + text +
                              u"\"");
        const std::string pack = FixtureName(".vfs");
        packtest::WritePack(pack, {{"LanguageIndex.txt",
                                    "LOCALIZATION_PACK LANGUAGE \"English\" FILE \"texts.txt\" END_OF_LANGUAGE "
                                    "END_OF_LOCALIZATION_PACK"},
                                   {"texts.txt", packtest::StringFile(entries)}});
        app.Init("log", nullptr, 14, nullptr, 2, "v", "u");
        main = std::make_unique<MainDesktopWnd>(nullptr, pack.c_str(), nullptr, 0, 0, 64, 48);  // never created
        app.SetActiveWindow(main.get());
    }

private:
    BasicApp app{nullptr, ""};
    std::unique_ptr<MainDesktopWnd> main;
};

// The wide text of `text` as 8-bit characters (the tests' texts are ASCII).
inline std::string Shown(const tvk::CMLString& text)
{
    std::string shown;
    for (const char16_t* unit = text.GetWide().CStr(); *unit; ++unit) shown += static_cast<char>(*unit);
    return shown;
}

}  // namespace dbtest
