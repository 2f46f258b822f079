// The library's stories tab: the people with their biographies, the
// meetings played with their lines, and five background texts.
#include <cstdio>
#include <string>
#include <vector>

#include "StratGameLib/Gui/LibraryTab.h"
#include "StratGameLib/Gui/LibraryWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/people/PeopleTexts.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/time/TimeAndDate.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The loop at the end of the tab counts from 1 to this, so the texts run from TITLE_INFO1 to
// TITLE_INFO5 and DESCR_INFO1 to DESCR_INFO5. A higher value needs both texts for each added
// number.
constexpr int kBackgroundTexts = 5;

// The caption goes through ShownAsWritten with localising off, so a person's name or a spoken line
// that happens to look like a text id is not translated. A row without the named control is left
// as it is.
void SetLabel(CGUIControl* row, const char* name, const tvk::CMLString& text)
{
    CGUIControl* label = GetControl(row, name);
    if (!label) return;
    label->SetCaption(ShownAsWritten(text), false);
}

void SetStoryPicture(CGUIControl* row, const char* name, const char* picture)
{
    CGUIControl* control = GetControl(row, name);
    if (!control) return;
    // The pointer is tested before its first character; null and "" both take the clearing branch,
    // so a picture the control held before does not stay.
    if (picture && *picture)
        control->SetModel0(picture);
    else
        control->SetModel(nullptr, false);
}

// A row of "ItemGenericInfo" with a title, a face (null or "" clears it)
// and a history text.
void AddHistoryRow(CGUIListBox* info, int number, const tvk::CMLString& title, const char* face,
                   const tvk::CMLString& text)
{
    CGUIControl* row = NextListRow(info, "ItemGenericInfo");
    if (!row) return;
    // This is the number ScrollToEntry looks for after a click in the tree. Meeting lines pass
    // kNoEntry here and so are no scroll target.
    SetListRowValue(*row, number);
    SetLabel(row, "LabelGenericInfoTitle", title);
    SetStoryPicture(row, "ControlGenericInfoIcon", face);
    SetStoryPicture(row, "ControlHistoryIcon", nullptr);
    // The text comes last because it may resize the whole row to fit.
    CLibraryWnd::SetGrowingText(row, "LabelHistoryText", text);
}

// The character record of a person; null without one.
const SubCharacter* CharacterOf(const CStratUnit* person)
{
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    return unit ? unit->GetCharacterTemplate() : nullptr;
}

// Both the tree entry and the meeting's title row take their caption from here, so the two lists
// show the same wording. Without a clock the text stays empty.
tvk::CMLString MeetingTime(int time)
{
    tvk::CMLString text;
    if (const CTimeAndDate* clock = GTimeAndDate()) clock->FormatVeskarDateTime(text, time);
    return text;
}

}  // namespace

void CLibraryWnd::BuildStoriesTab()
{
    // A missing sheet ends the build here, before anything is gathered.
    if (!StartBuild(etStories)) return;
    std::vector<SLibrarySection> sections;

    // A person without a unit or character record has no description:
    // neither list shows him.
    SLibrarySection people;
    people.title = "SECTION_CHARACTERS";
    people.localise = true;
    if (const CStratBarracks* barracks = GStratBarracks()) {
        for (int id = 0; id < barracks->Size(); ++id) {
            const CStratUnit* person = barracks->Get(id);
            const SubCharacter* character = CharacterOf(person);
            if (!character) continue;
            // The lambda runs inside BuildTab, before this method returns, so holding plain
            // pointers to the person and his record is enough. The biography is composed only
            // then, when his row is added.
            people.entries.push_back(
                {person->GetUnit()->GetName(), false, [person, character](CGUIListBox* info, int number) {
                     tvk::CMLString biography;
                     GetBiography(*person, biography);
                     AddHistoryRow(info, number, person->GetUnit()->GetName(), character->GetBigHeadImageId().CStr(),
                                   biography);
                 }});
        }
    }
    sections.push_back(std::move(people));

    // A played meeting the meeting table lacks has nothing to show: neither
    // list shows it. Its lines belong to its title row and carry no number.
    SLibrarySection meetings;
    meetings.title = "SECTION_MEETINGS";
    meetings.localise = true;
    const CMeetingManager* manager = GMeetingManager();
    const CMeetingList* meetingTable = GetMeetingList();
    // The manager and the table are tested in the loop condition, so if either is null the section
    // simply stays without entries.
    for (size_t i = 0; manager && meetingTable && i < manager->GetInfos().size(); ++i) {
        const CMeetingManager::SInfo& played = manager->GetInfos()[i];
        const SubMeeting* meeting =
            played.played && !played.name.empty() ? meetingTable->Find(played.name.c_str()) : nullptr;
        if (!meeting) continue;
        // The time is copied into the lambda, while the meeting is held as a pointer into the
        // meeting table.
        meetings.entries.push_back(
            {MeetingTime(played.time), false, [this, meeting, time = played.time](CGUIListBox* info, int number) {
                 AddHeaderRow(info, MeetingTime(time), false, number, "ControlSectionTitle");
                 // Without the item list the meeting still gets its title row, just no lines under
                 // it.
                 const CMeetingItemList* items = GetMeetingItemList();
                 const CStratBarracks* barracks = GStratBarracks();
                 for (const int index : meeting->ListOfMeetingItem) {
                     const SubMeetingitem* item = items ? items->GetItem(index) : nullptr;
                     if (!item) continue;
                     // Only an item marked as spoken by a character looks up a speaker. Otherwise,
                     // or when the barracks or the record is missing, the line keeps its text
                     // under an empty title with no face.
                     const SubCharacter* speaker =
                         item->ischaracter && barracks ? CharacterOf(barracks->Get(item->characterid.CStr())) : nullptr;
                     AddHistoryRow(info, kNoEntry, speaker ? speaker->GetName() : tvk::CMLString(),
                                   speaker ? speaker->GetBigHeadImageId().CStr() : nullptr, item->text);
                 }
             }});
    }
    sections.push_back(std::move(meetings));

    SLibrarySection background;
    background.title = "SECTION_INFO";
    background.localise = true;
    for (int k = 1; k <= kBackgroundTexts; ++k) {
        // "TITLE_INFO5" takes 11 characters and the terminator, so 16 bytes leave room for numbers
        // of up to five digits; snprintf would cut off anything longer.
        char title[16], text[16];
        std::snprintf(title, sizeof title, "TITLE_INFO%d", k);
        std::snprintf(text, sizeof text, "DESCR_INFO%d", k);
        // The text id is copied into a std::string because the char array ends with this pass of
        // the loop, while the lambda runs later in BuildTab.
        background.entries.push_back(
            {Localised(title), false,
             [this, titleText = Localised(title), textId = std::string(text)](CGUIListBox* info, int number) {
                 AddHistoryRow(info, number, titleText, nullptr, Localised(textId.c_str()));
             }});
    }
    sections.push_back(std::move(background));
    // Numbers run on across the sections: with 3 people and 2 meetings, the people get 0 to 2, the
    // meetings 3 and 4, and the background texts 5 to 9.
    BuildTab(etStories, sections);
}
