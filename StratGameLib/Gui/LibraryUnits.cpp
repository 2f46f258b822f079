// The library's units tab: the races with the armours the player knows for
// them, the traits of the races met, the three classes and the trainings
// open to each race.
#include <vector>

#include "StratGameLib/Gui/LibraryTab.h"
#include "StratGameLib/Gui/LibraryWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitTables.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The race kinds of the traits and trainings sections with their texts.
struct SRaceKind {
    // Compared with Race::raceKind. It is not the race's index, which skills and trainings refer
    // to; RaceOfKind leads from one to the other.
    int kind;
    // These are text ids, each used twice: as the title in the tree and as the title row in the
    // information list.
    const char* attributesTitle;
    const char* skillsTitle;
    const char* trainingsSection;
};
// The order here is the order of the traits and of the training sections. A new kind also needs a
// case in IsKindOpen, whose default keeps it closed.
constexpr SRaceKind kRaceKinds[] = {
    {1, "TITLE_HUMAN_ATTRS", "TITLE_HUMAN_SKILLS", "SECTION_HUMAN_TRAININGS"},
    {2, "TITLE_VOREKAN_ATTRS", "TITLE_VOREKAN_SKILLS", "SECTION_VOREKAN_TRAININ"},
    {3, "TITLE_VESKARAN_ATTRS", "TITLE_VESKARAN_SKILLS", "SECTION_VESKARAN_TRAININ"},
    {5, "TITLE_ROBOT_ATTRS", "TITLE_ROBOT_SKILLS", "SECTION_ROBOT_TRAININGS"},
};
// Each pair holds the text id of a title and then that of its description.
constexpr const char* kClasses[][2] = {
    {"TITLE_CLASS1", "DESCR_CLASS1"}, {"TITLE_CLASS2", "DESCR_CLASS2"}, {"TITLE_CLASS3", "DESCR_CLASS3"}};
// The subraces of kind 1 wear no armour of their own.
constexpr int kPlainSubraceKind = 1;

// The race of `kind`; null when the table has none.
const Race* RaceOfKind(int kind)
{
    const CRaceList* races = GetRaceList();
    // The first match wins, and the pointer leads into the table's own list.
    for (size_t i = 0; races && i < races->list.size(); ++i)
        if (races->list[i].raceKind == kind) return &races->list[i];
    return nullptr;
}

// Kind 1 is open from the start; 2, 3 and 5 follow the flags kept in the barracks and stay closed
// without one. Any other number, such as 4, is closed.
bool IsKindOpen(int kind)
{
    const CStratBarracks* barracks = GStratBarracks();
    switch (kind) {
    case 1: return true;
    case 2: return barracks && barracks->isVorekanKnown;
    case 3: return barracks && barracks->isVeskaranKnown;
    case 5: return barracks && barracks->isRobotKnown;
    default: return false;
    }
}

// Gives back null only when the list gave no row; a template without the title label still returns
// its row. SetIcon and SetGrowingText accept a null row, so callers can pass the result on
// unchecked.
CGUIControl* AddInfoRow(CGUIListBox* info, const char* templateName, int number, const tvk::CMLString& title)
{
    CGUIControl* row = NextListRow(info, templateName);
    if (!row) return nullptr;
    SetListRowValue(*row, number);
    if (CGUIControl* label = GetControl(row, "LabelGenericInfoTitle")) label->SetCaption(ShownAsWritten(title), false);
    return row;
}

void SetIcon(CGUIControl* row, const char* name, const char* model)
{
    CGUIControl* icon = row ? GetControl(row, name) : nullptr;
    if (!icon) return;
    // Null and "" both clear the icon.
    if (model && *model)
        icon->SetModel0(model);
    else
        icon->SetModel(nullptr, false);
}

// The armours listed for race `raceIndex`, once per subrace that carries them.
std::vector<const SubItemTemplate*> ListedArmours(int raceIndex)
{
    std::vector<const SubItemTemplate*> armours;
    const CSharedData* data = GSharedData();
    const CItemTemplateList* templates = GetItemTemplateList();
    const CEntityManager* entities = GEntityManager();
    // Without any one of the three sources no armour can be judged as known, so the list is empty
    // and the race's section ends up hidden.
    if (!data || !templates || !entities) return armours;
    for (const SubSubrace& subrace : data->subrace.list) {
        // Subraces point to their race by its index, so the caller passes race.index and not the
        // race's kind.
        if (subrace.raceIndex != raceIndex || subrace.kind == kPlainSubraceKind) continue;
        for (const SubArmour& entry : subrace.ListOfArmour) {
            const SubItemTemplate* armour = templates->Find(entry.armourStringId.CStr());
            // The tests run from left to right: the template has to exist and be visible, and its
            // armour part has to be there before the id inside it is read. The armour is listed
            // only while that id is active.
            if (armour && armour->isvisible && armour->armour &&
                entities->IsActive(armour->armour->showstatisticsid.CStr()))
                armours.push_back(armour);
        }
    }
    return armours;
}

// A title row numbered `number`, then one trait row per description.
void AddTraitRows(CGUIListBox* info, CLibraryWnd& window, const char* titleTemplate, const char* titleId, int number,
                  const std::vector<std::pair<tvk::CMLString, tvk::CMLString>>& traits)
{
    // Only the title row takes the number, so a click on the entry shows the title with the traits
    // following below it.
    window.AddHeaderRow(info, titleId, true, number, titleTemplate);
    for (const auto& [name, description] : traits) {
        CGUIControl* row = AddInfoRow(info, "ItemGenericInfoTrait", CLibraryWnd::kNoEntry, name);
        SetIcon(row, "ControlGenericInfoIcon", nullptr);
        CLibraryWnd::SetGrowingText(row, "ControlGenericInfoText", description);
    }
}

// A race's section: its name and description, then the armours the player
// knows for it.
SLibrarySection UnitsRaceSection(CLibraryWnd& window, const Race& race)
{
    // The race and the window are held by reference in the header. That works because the race
    // lies in the race table and BuildTab runs the header before BuildUnitsTab returns.
    SLibrarySection section;
    section.title = race.localizedName;
    section.header = [&window, &race](CGUIListBox* info, int number) {
        CGUIControl* name = window.AddHeaderRow(info, race.localizedName, false, number);
        CGUIControl* about = AddInfoRow(info, "ItemGenericInfo", CLibraryWnd::kNoEntry, race.localizedName);
        CLibraryWnd::SetGrowingText(about, "ControlGenericInfoText", race.localizedDescription);
        // Both rows are handed back, so a race without a known armour loses its name and its
        // description together, just as its node is hidden in the tree.
        return std::vector<CGUIControl*>{name, about};
    };
    for (const SubItemTemplate* armour : ListedArmours(race.index)) {
        // The title row of the section and the first armour share a number, while the description
        // row between them has none.
        section.entries.push_back(
            {armour->GetName(), false, [armour](CGUIListBox* info, int number) {
                 CGUIControl* row = AddInfoRow(info, "ItemGenericInfoArmor", number, armour->GetName());
                 // The stats text is set to an empty one, which also brings that control back to
                 // its first height.
                 CLibraryWnd::SetGrowingText(row, "ControlGenericInfoStats", tvk::CMLString());
                 CLibraryWnd::SetGrowingText(row, "ControlGenericInfoText", armour->descriptionText);
                 // The row may be null here, and GetControl is given its target by dereferencing
                 // callers elsewhere, so it is tested first.
                 if (CGUIControl* picture = row ? GetControl(row, "ControlArmor") : nullptr) {
                     picture->SetModel0(armour->g_ifacemodelid.CStr());
                     picture->SetTypeLabel();
                 }
             }});
    }
    return section;
}

// The traits: per open race kind its attributes and its skills, each a
// title entry whose rows carry no number of their own.
SLibrarySection UnitsTraitsSection(CLibraryWnd& window)
{
    SLibrarySection traits;
    traits.title = "SECTION_TRAITS";
    traits.localise = true;
    for (const SRaceKind& kind : kRaceKinds) {
        const Race* race = RaceOfKind(kind.kind);
        // A race not yet met, or missing from the table, adds neither of its two entries.
        if (!IsKindOpen(kind.kind) || !race) continue;
        std::vector<std::pair<tvk::CMLString, tvk::CMLString>> attributes, skills;
        // Attributes and skills are found in opposite directions: the race lists the indices of
        // its attributes, whereas each skill names the race it belongs to. Attribute indices
        // without a record are skipped.
        if (const CAttributeList* list = GetAttributeList())
            for (const int a : race->ListOfAttribute)
                if (const SubAttribute* attribute = list->GetItem(a))
                    attributes.emplace_back(attribute->nameText, attribute->descriptionText);
        if (const CSkillList* list = GetSkillList())
            for (const Skill& skill : list->list)
                if (skill.raceIndex == race->index)
                    skills.emplace_back(skill.localizedName, skill.localizedDescription);
        // The vectors are captured by copy because they end with this pass of the loop, while the
        // lambda runs later. Both entries are added even when a vector is empty and then show just
        // their title row.
        traits.entries.push_back(
            {kind.attributesTitle, true, [&window, kind, attributes](CGUIListBox* info, int number) {
                 AddTraitRows(info, window, "ControlSectionTitle", kind.attributesTitle, number, attributes);
             }});
        // The skills use another title template than the attributes above them.
        traits.entries.push_back({kind.skillsTitle, true, [&window, kind, skills](CGUIListBox* info, int number) {
                                      AddTraitRows(info, window, "ControlSectionName", kind.skillsTitle, number,
                                                   skills);
                                  }});
    }
    return traits;
}

// The classes depend on nothing the player has done, so this section has its three entries at
// every build.
SLibrarySection UnitsClassesSection(CLibraryWnd& window)
{
    SLibrarySection classes;
    classes.title = "SECTION_CLASSES";
    classes.localise = true;
    for (const auto& pair : kClasses)
        classes.entries.push_back({pair[0], true, [&window, pair](CGUIListBox* info, int number) {
                                       CGUIControl* row =
                                           AddInfoRow(info, "ItemGenericInfoSmall", number, window.Localised(pair[0]));
                                       window.SetLocalisedGrowingText(row, pair[1], "ControlGenericInfoText");
                                   }});
    return classes;
}

// The trainings open to the race of `kind`; the first training record is
// no training at all.
SLibrarySection UnitsTrainingsSection(CLibraryWnd& window, const SRaceKind& kind, const CSharedData* data)
{
    SLibrarySection trainings;
    trainings.title = kind.trainingsSection;
    trainings.localise = true;
    const Race* race = RaceOfKind(kind.kind);
    // A closed or missing race leaves the section without entries, and BuildTab then hides what
    // the header returns.
    if (data && race && IsKindOpen(race->raceKind)) {
        for (size_t t = 1; t < data->training.list.size(); ++t) {
            const SubTraining& training = data->training.list[t];
            // The position in the list doubles as the training's index for the lock test.
            // Trainings of other races are sorted out first, which saves following their chains.
            if (training.raceIndex != race->index || !CLibraryWnd::IsTrainingUnlocked(int(t))) continue;
            trainings.entries.push_back(
                {training.nameText, false, [&training](CGUIListBox* info, int number) {
                     CGUIControl* row = AddInfoRow(info, "ItemGenericInfoTraining", number, training.nameText);
                     SetIcon(row, "ControlGenericInfoIcon", training.g_trainingiconid.CStr());
                     CLibraryWnd::SetGrowingText(row, "ControlGenericInfoText", training.descriptionText);
                 }});
        }
    }
    // A closed kind's section shows neither its node nor its header.
    trainings.header = [&window, kind](CGUIListBox* info, int number) {
        return std::vector<CGUIControl*>{window.AddHeaderRow(info, kind.trainingsSection, true, number)};
    };
    return trainings;
}

}  // namespace

// Follows the chain of needed trainings down to its start, and each link has to pass the same
// tests. If 7 needs 4 and 4 needs none, both 7 and 4 are tested; should the prerequisite of 4 be
// inactive, 7 is locked as well.
bool CLibraryWnd::IsTrainingUnlocked(int index)
{
    const CSharedData* data = GSharedData();
    const CEntityManager* entities = GEntityManager();
    if (!data || !entities) return false;
    const CTrainingList& trainings = data->training;
    // A chain of needed trainings longer than the table comes back to a
    // training already met: such a chain never ends, and counts as locked.
    for (size_t steps = 0; steps <= trainings.list.size(); ++steps) {
        const SubTraining* training = trainings.GetItem(index);
        // An index without a record and a training that needs no points both count as locked,
        // wherever in the chain they turn up.
        if (!training || training->pointsneeded == 0) return false;
        if (!entities->IsActive(training->prerequisityStringId.CStr())) return false;
        // Index 0 means that nothing further is needed, which fits the list above starting at 1.
        if (training->trainingneededIndex == 0) return true;
        index = training->trainingneededIndex;
    }
    return false;
}

void CLibraryWnd::BuildUnitsTab()
{
    if (!StartBuild(etUnits)) return;
    std::vector<SLibrarySection> sections;
    const CRaceList* races = GetRaceList();
    // Each race of the table gets a section, known armours or not; the empty ones are hidden by
    // BuildTab.
    for (int r = 0; races && r < int(races->list.size()); ++r)
        sections.push_back(UnitsRaceSection(*this, races->list[size_t(r)]));
    sections.push_back(UnitsTraitsSection(*this));
    sections.push_back(UnitsClassesSection(*this));
    const CSharedData* data = GSharedData();
    // A section is added for closed kinds too, so the number of nodes stays the same when a race
    // is met. Its trainings then show up in DetectNew as new entries, not as a new section.
    for (const SRaceKind& kind : kRaceKinds) sections.push_back(UnitsTrainingsSection(*this, kind, data));
    BuildTab(etUnits, sections);
}
