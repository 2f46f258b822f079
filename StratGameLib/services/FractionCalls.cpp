/*
 * Answers questions about the fractions from one shared, settable record and turns each operation
 * into a noted line without changing any fraction. The exception is FeralsGetState, which reads
 * the live fraction and gives 0 when there is none.
 */
#include "StratGameLib/services/FractionCalls.h"

#include <string>

namespace {

// Guards the answer arrays, which have gsLast entries: gsLast itself is already out of range and
// reads as 0. The noting functions do not check the side.
bool IsSide(int side) { return side >= 0 && side < gsLast; }

void Note(const char* operation, const std::string& argument)
{
    // ChooseMainBase(2) is noted as "fraction.ChooseMainBase 2". The temporary string lives only
    // until this call returns.
    NoteStandInCall((std::string("fraction.") + operation + " " + argument).c_str());
}

}  // namespace

SFractionAnswers& FractionAnswers()
{
    // Built on first use and returned by reference, so values set by one caller are seen by later
    // ones.
    static SFractionAnswers answers;
    return answers;
}

void ChooseMainBase(int side) { Note("ChooseMainBase", std::to_string(side)); }

float GetFractionPower(int side) { return IsSide(side) ? FractionAnswers().power[static_cast<size_t>(side)] : 0.0f; }

int GetRelationshipType(int side)
{
    return IsSide(side) ? FractionAnswers().relationshipType[static_cast<size_t>(side)] : 0;
}

void SetWildWarStatus(int side) { Note("SetWildWarStatus", std::to_string(side)); }

void NextCaptive(int side) { Note("NextCaptive", std::to_string(side)); }

void CaptiveMissionStep(int side) { Note("CaptiveMissionStep", std::to_string(side)); }

void HumanFirstMoon() { NoteStandInCall("fraction.HumanFirstMoon"); }

void HumanBothMoons() { NoteStandInCall("fraction.HumanBothMoons"); }

void HumanCloseGates() { NoteStandInCall("fraction.HumanCloseGates"); }

void HumanCloseGate(int territory) { Note("HumanCloseGate", std::to_string(territory)); }

bool RobotsIsAfterFirstAttack() { return FractionAnswers().robotsAfterFirstAttack; }

void RobotsUpdateRetrieveItem(const char* name, int value)
{
    Note("RobotsUpdateRetrieveItem", std::string(name) + " " + std::to_string(value));
}

int FeralsGetState()
{
    CFractions* fractions = GFractions();
    const CFraction* ferals = fractions ? fractions->GetFraction(gsFerals) : nullptr;
    return ferals ? ferals->state : 0;
}

bool FeralsGateTheoryResearched() { return FractionAnswers().feralsGateTheoryResearched; }
