#include "StratGameLib/Gui/NoticeLabel.h"

#include "StratGameLib/Gui/GlobeText.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "tvk/strings/MLString.h"

void CNoticeLabel::Bind(CGUIWnd& window)
{
    owner = &window;
    plate = GetControl(&window, kPlateName);
    label = plate ? GetControl(&window, kLabelName) : nullptr;
    if (plate) plate->Hide();
}

void CNoticeLabel::Show(const char* textId)
{
    if (!label) return;
    tvk::CMLString text(textId);
    text.Localize("Notices", TextsOf(owner), true);
    label->SetCaption(text, false);
    plate->Show();
    started = false;
}

void CNoticeLabel::Update(uint32_t now)
{
    if (!IsShown()) return;
    // The time counts from the first frame the window updates with the
    // notice: one given behind a loading screen is seen for its whole time.
    if (!started) {
        started = true;
        shownAt = now;
        return;
    }
    // A GUI clock that went back (a new window manager) ends it too.
    if (now < shownAt || now - shownAt >= kShownMs) plate->Hide();
}

bool CNoticeLabel::IsShown() const { return label && !plate->IsHidden(); }
