#pragma once
// A short line a strategic window shows for a few seconds to confirm what
// the player just did (a quick save, a quick load, a squad sent, a building
// placed): the label "LabelNotice" on its plate "ContainerNotice" in the
// window's file, the plate hidden until a notice comes and again once its
// time is up. The notice is the window's,
// not the game's: nothing of it is saved. Main thread only.
#include <cstdint>

class CGUIControl;
class CGUIWnd;

class CNoticeLabel {
public:
    // How long a notice stays, in GUI milliseconds.
    static constexpr uint32_t kShownMs = 4000;
    static constexpr const char* kPlateName = "ContainerNotice";
    static constexpr const char* kLabelName = "LabelNotice";

    // Finds the plate and its label in `window` and hides the plate; without
    // them no notice shows.
    void Bind(CGUIWnd& window);
    // Shows the text of `textId` in the section "Notices"; its time starts
    // at the window's next update.
    void Show(const char* textId);
    // Called each frame the window updates, at GUI time `now`: hides the
    // notice once its time is up.
    void Update(uint32_t now);
    bool IsShown() const;
    const CGUIControl* GetLabel() const { return label; }

private:
    CGUIWnd* owner = nullptr;
    CGUIControl* plate = nullptr;
    CGUIControl* label = nullptr;
    uint32_t shownAt = 0;
    bool started = false;
};
