#pragma once
// The content check of the game windows: installed while a test builds game
// windows from the packed content and drives their handlers, it collects
// every placeholder the control lookups make and every kind mismatch they
// meet; CheckTexts adds every text key of a window that its section of the
// localisation pack lacks. A window file, its code and its texts agree when
// Reports stays empty. Main thread only.
#include <string>
#include <vector>

#include "VyxLib/windows/WindowContentObserver.h"

class LocalizationPack;

namespace wndtest {

class CWindowContentCheck : public WindowContentObserver {
public:
    void OnPlaceholder(const CGUIWnd& window, const char* name) override;
    void OnKindMismatch(const CGUIWnd& window, const char* name, const char* kindName) override;
    // Each control of `window` (the window included) whose text is a key
    // looked up in the window's section: the key must be in `pack`.
    void CheckTexts(const CGUIWnd& window, const LocalizationPack& pack);

    const std::vector<std::string>& Reports() const { return reports; }

private:
    void CheckTextsBelow(const CGUIWnd& control, const char* section, const LocalizationPack& pack);

    std::vector<std::string> reports;
};

}  // namespace wndtest
