// The diplomacy window's panels of the skarnians and the servants: no
// contracts but three requests (technology, supplies, reinforcement)
// answered by dialogue lines and story triggers, and the skarnian contact
// story, whose odd states the panel moves on, each line played once, while
// the window updates.
#include <cstring>
#include <string>

#include "StratGameLib/Gui/DiplomacyParts.h"
#include "StratGameLib/Gui/DiplomacyWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/messages/MsgDialog.h"
#include "StratGameLib/messages/MsgList.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Slots in the message list, handed to GetDialog by PlayLine.
constexpr int kSkarnianDialog = 7, kServantDialog = 6;
// The speakers' suffixes of the meeting items.
constexpr const char* kSkarnianSuffix = "_SK";
// Appended to a line's stem to name the meeting item, as in "ZealotRequest" + "_ZE" =
// "ZealotRequest_ZE".
constexpr const char* kServantSuffix = "_ZE";
constexpr const char* kDataCommunication = "DataCommunication";

// The contact states the panel moves on, the state it sets and its line
// (null: the line depends on the servants' sharing).
struct SContactStep {
    // The contact state that triggers the row. Each `to` below is a state no row starts from, so a
    // step is taken once and its line is not repeated on the next frame.
    int from;
    int to;
    const char* line;
};
// State 7 has no row, so the panel leaves it as it is. A new row needs a `to` that is not another
// row's `from`, or the next update would move straight on.
constexpr SContactStep kContactSteps[] = {
    {1, 2, nullptr}, {3, 4, "SkarnMaterialSent"}, {5, 6, "SkarnMaterialReceived"}, {9, 10, "SkarnPeopleSent"}};

// False without a story manager, so a button that depends on `!Active(...)` stays enabled then.
bool Active(const char* name)
{
    const CEntityManager* story = GEntityManager();
    return story && story->IsActive(name);
}

// Also true for a trigger that has been set off but is not active yet. The request handlers use it
// so that a second click in between does not fire the same trigger again.
bool ActiveOrPending(const char* name)
{
    const CEntityManager* story = GEntityManager();
    return story && story->IsActiveOrPending(name);
}

void Fire(const char* name)
{
    if (CEntityManager* story = GEntityManager()) story->ActivateTrigger(name);
}

// Plays the line `stem` of the side's speaker in the side's dialogue.
void PlayLine(int side, const char* stem)
{
    CMsgList* messages = GMsgList();
    const CMeetingItemList* items = GetMeetingItemList();
    // Without a message list, the item table or the named item the line is dropped silently;
    // callers get no sign of it and carry on.
    if (!messages || !items) return;
    const std::string name = std::string(stem) + (side == kSkarnianSide ? kSkarnianSuffix : kServantSuffix);
    const SubMeetingitem* item = items->Find(name.c_str());
    if (!item) return;
    messages->GetDialog(side == kSkarnianSide ? kSkarnianDialog : kServantDialog)
        .Play(*item, gbNone, true, true, nullptr);
}

void AdvanceContact(CFractionSkarnians& skarnians)
{
    for (const SContactStep& step : kContactSteps) {
        if (skarnians.GetState() != step.from) continue;
        // The state moves before the line is played, so a line that cannot be found does not hold
        // up the story or get retried each frame.
        skarnians.SetState(step.to);
        // Only the row from state 1 has no fixed line: whether "ZealotShare" is active at this
        // moment picks between the two introductions.
        const char* line = step.line ? step.line
                                     : Active("ZealotShare") ? "SkarnIntroWithZealots" : "SkarnIntroWithoutZealots";
        PlayLine(kSkarnianSide, line);
        return;
    }
}

}  // namespace

void CDiplomacyWnd::UpdateSpecialRacePanel(CGUIToolControl* panel, int side)
{
    CFractions* fractions = GFractions();
    if (!panel || !fractions) return;
    CFraction& fraction = fractions->GetFraction(side);
    const bool known = fraction.HasContact();
    // Must precede ShowControl below: a panel still hidden although its side is known is about to
    // appear, and this is the one moment to empty its old text.
    if (panel->IsHidden() && known) SetSingleRowText(GetListBox(panel, "ListboxStatusText"), "ItemStatusText", {});
    auto* skarnians = side == kSkarnianSide ? dynamic_cast<CFractionSkarnians*>(&fraction) : nullptr;
    // Runs before the check for contact, so the story moves on even while the panel is hidden.
    if (skarnians) AdvanceContact(*skarnians);
    ShowControl(panel, known);
    if (!known) return;
    FillRacePanel(panel, side);
    CGUIButton* share = GetButton(panel, "ButtonShareTechnology");
    CGUIButton* supplies = GetButton(panel, "ButtonRequestSupplies");
    CGUIButton* reinforcement = GetButton(panel, "ButtonRequestReinforcement");
    // The servants count as in contact once known; the skarnians also need a state other than 0.
    // The state is read after AdvanceContact, so it is this frame's.
    const bool contact = !skarnians || skarnians->GetState() != 0;
    for (CGUIButton* button : {share, supplies, reinforcement}) ShowControl(button, contact);
    // OnIdleHint reads this value for the right-hand panels: 0 means the panel is visible but
    // offers no requests yet.
    SetListRowValue(*panel, contact ? 1 : 0);
    if (skarnians) {
        // Tests for active, not pending: between the request and its trigger becoming active the
        // button can still be pressed, and the handler answers with another line.
        EnableControlAndChildren(share, !Active("SkarnTechnology"));
        EnableControlAndChildren(supplies, !Active("SkarnianMaterialArrived"));
        EnableControlAndChildren(reinforcement, !Active("SkarnianPeopleArrived"));
    } else {
        EnableControlAndChildren(share, !Active("ZealotTechnology"));
        // The servants' two requests stay open since they change nothing: both handlers just play
        // "ZealotRequest".
        EnableControlAndChildren(supplies, true);
        EnableControlAndChildren(reinforcement, true);
    }
}

// Turns sides other than the two special ones, and the -1 of an unknown control, into 0, which the
// handlers below treat as nothing to do.
int CDiplomacyWnd::SpecialSideOf(CGUICmdTarget* button) const
{
    const int side = GetRaceSide(dynamic_cast<CGUIWnd*>(button));
    return side == kSkarnianSide || side == kServantSide ? side : 0;
}

void CDiplomacyWnd::OnShareTechnology(CGUICmdTarget* button)
{
    const int side = SpecialSideOf(button);
    if (side == 0) return;
    const bool skarnian = side == kSkarnianSide;
    const CBase* base = GBase();
    // No base counts as no links, which leads to the "NoComm" line.
    const int links = base ? base->GetBuildingCount(kDataCommunication, CBasePlatBuilding::emBuilt, true, false) : 0;
    const char* technology = skarnian ? "SkarnTechnology" : "ZealotTechnology";
    // Three answers: with 0 built links the refusal; with 1 and the technology neither active nor
    // pending, success and the trigger; with 1 and the trigger already set off, the "More" line
    // and no second trigger.
    if (links <= 0) {
        PlayLine(side, skarnian ? "SkarnShareNoComm" : "ZealotShareNoComm");
    } else if (!ActiveOrPending(technology)) {
        PlayLine(side, skarnian ? "SkarnShareSuccess" : "ZealotShareSuccess");
        Fire(technology);
    } else {
        PlayLine(side, skarnian ? "SkarnShareMore" : "ZealotShareMore");
    }
}

void CDiplomacyWnd::OnRequestSupplies(CGUICmdTarget* button)
{
    const int side = SpecialSideOf(button);
    if (side == kServantSide) PlayLine(side, "ZealotRequest");
    // Ends the servants' case after their line, and also a click that belongs to neither side.
    if (side != kSkarnianSide) return;
    // Needs the story to have made material available and neither later trigger to be set off, so
    // a delivery is granted once.
    const bool possible = Active("SkarnianMaterialAvailable") && !ActiveOrPending("SkarnianMaterialSent") &&
                          !ActiveOrPending("SkarnianMaterialArrived");
    if (possible) {
        PlayLine(side, "SkarnRequestMaterialSuccess");
        // Both triggers go off with the same click. A further click while they are pending or
        // active finds the "Sent" test true first and gets the "SkarnMaterialSent" line.
        Fire("SkarnianMaterialSent");
        Fire("SkarnianMaterialArrived");
    } else if (ActiveOrPending("SkarnianMaterialSent")) {
        PlayLine(side, "SkarnMaterialSent");
    } else if (ActiveOrPending("SkarnianMaterialArrived")) {
        PlayLine(side, "SkarnMaterialReceived");
    } else {
        PlayLine(side, "SkarnRequestMaterialSoon");
    }
}

void CDiplomacyWnd::OnRequestReinforcement(CGUICmdTarget* button)
{
    const int side = SpecialSideOf(button);
    if (side == kServantSide) PlayLine(side, "ZealotRequest");
    if (side != kSkarnianSide) return;
    // The same one-time condition as for supplies, but there is a single other answer:
    // "SkarnRequestPeopleSoon" is played both before people are available and after they have been
    // granted.
    const bool possible = Active("SkarnianPeopleAvailable") && !ActiveOrPending("SkarnianPeopleSent") &&
                          !ActiveOrPending("SkarnianPeopleArrived");
    if (possible) {
        PlayLine(side, "SkarnRequestPeopleSuccess");
        Fire("SkarnianPeopleSent");
        Fire("SkarnianPeopleArrived");
    } else {
        PlayLine(side, "SkarnRequestPeopleSoon");
    }
}
