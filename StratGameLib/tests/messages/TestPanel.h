#pragma once
// The window side of a dialog slot as a strategic panel plays it each
// frame: it applies what the slot flags (Show button, layout, text, go-to
// button, sound, video) and clears the flags.
#include <string>
#include <vector>

#include "StratGameLib/messages/DialogMedia.h"
#include "StratGameLib/messages/MsgDialog.h"

namespace strat_test {

struct TestPanel {
    void Frame(CMsgDialog& dialog, IDialogMedia& media)
    {
        if (!dialog.IsChanged()) return;
        if (dialog.IsSelectActive()) showLit = true;
        if (dialog.IsNewStateActive()) {
            layout = dialog.GetState();
            showLit = false;
            if (layout == mdsClosed) video = nullptr;
        }
        dialog.ReportState(layout);
        if (dialog.IsNewText()) text = dialog.GetText().GetWide().CStr();
        if (dialog.IsNewButton()) {
            goToShown = dialog.GetButton() != gbNone;
            goTo = dialog.GetButton();
        }
        if (dialog.IsPlaySound() && media.IsValidSound(dialog.GetGuiSoundId()))
            soundsPlayed.push_back(dialog.GetGuiSoundId());
        if (dialog.IsPlayVideo()) video = dialog.GetVideoModel();
        dialog.ClearChanges();
    }

    bool showLit = false;
    EMsgDialogState layout = mdsClosed;
    std::u16string text;
    bool goToShown = false;
    EGoToButton goTo = gbNone;
    std::vector<int> soundsPlayed;
    jrx::CBasicModel* video = nullptr;
};

}  // namespace strat_test
