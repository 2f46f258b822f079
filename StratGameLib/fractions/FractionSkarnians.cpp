// The skarnians and their servants, whose story the diplomacy window tells.
#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/messages/StratMessages.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr int kApproach = 0;
constexpr int kRequestPossible = 1;

// The state each story entity moves the skarnians to; each sends the approach message.
struct SStoryState {
    const char* entity;
    int state;
};
// One row per event: "SkarnianMaterialArrived", for example, puts the state at 5.
const SStoryState kStoryStates[] = {
    {"SkarnianMaterialSent", 3}, {"SkarnianMaterialArrived", 5}, {"SkarnianPeopleArrived", 9}};

// The trigger each state of SetState fires.
const struct {
    int state;
    const char* trigger;
} kStateTriggers[] = {{2, "SkarnIntroSeen"}, {10, "SecondShipArrival"}, {6, "FirstShipArrival"}};

}  // namespace

CFractionSkarnians::CFractionSkarnians() : CFraction(gsSkarnians)
{
    SetRelationshipStatusByName("Neutral", false);
    ListenToStory([this](const tvk::CString& name) { OnStory(name); });
}

// Stores any value, but only 2, 6 and 10 also fire a trigger: SetState(6) activates
// "FirstShipArrival", SetState(3) just stores 3.
void CFractionSkarnians::SetState(int value)
{
    state = value;
    for (const auto& entry : kStateTriggers)
        if (entry.state == value) ActivateStoryTrigger(entry.trigger);
}

void CFractionSkarnians::OnStory(const tvk::CString& name)
{
    using namespace fractions;
    // Tested at each story event, whatever its name, so the two entities may become active in
    // either order.
    if (IsEntityActive("SkarnContact") && IsEntityActive("Communication")) ActivateStoryTrigger("ZealotTechnology");
    if (name == "SkarnIntro") {
        state = 1;
        // The introduction also resets the servants to "None"; they leave it for "Neutral" when
        // "ZealotContact" arrives.
        if (CFractions* all = GFractions()) all->servants.SetRelationshipStatusByName("None", true);
        SendMsgDiplomacy(kApproach, gsSkarnians);
    } else if (name == "SkarnIntroSeen") {
        ActivateStoryTrigger("OrinContact");
        // This names an event handled in the next branch, where it leads to the kRequestPossible
        // message.
        ActivateStoryTrigger("SkarnianMaterialAvailable");
    } else if (name == "SkarnianPeopleAvailable" || name == "SkarnianMaterialAvailable") {
        SendMsgDiplomacy(kRequestPossible, gsSkarnians);
    }
    for (const auto& entry : kStoryStates)
        if (name == entry.entity) {
            // Written directly rather than through SetState, so no entry of kStateTriggers is
            // looked up for these states.
            state = entry.state;
            SendMsgDiplomacy(kApproach, gsSkarnians);
        }
}

CFractionServants::CFractionServants() : CFraction(gsServants)
{
    ListenToStory([this](const tvk::CString& name) { OnStory(name); });
}

// Ignores all events but "ZealotContact". "OrinContact" is activated here as well as by the
// skarnians, so either story path can reach it.
void CFractionServants::OnStory(const tvk::CString& name)
{
    if (name != "ZealotContact") return;
    SetRelationshipStatusByName("Neutral", true);
    ActivateStoryTrigger("OrinContact");
}

int CFractionSkarnians::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    CFraction& base = *this;
    // The base fraction goes in as a nested record, followed by the story state, the one field
    // this class adds to the save.
    return jrx::MDSRecordOf(this, flags, archive, "CFractionSkarnians", fieldName, objFlags,
                            jrx::MDSRecordField("(CFraction&)(*this)", base), jrx::MDSField("(int&)state", state));
}
