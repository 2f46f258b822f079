// The equipment windows' common base through the harness with the test
// equipment window: the unit's information, the item kinds, the add-on
// pictures, the information panel, the deferred rebuilds with their error
// messages, and the sub-races' views, also from damaged view files.
#include "VyxLib/windows/BasicEquipmentWnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/EquipmentTestWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/ScenePanel.h"
#include "VyxLib/scene/SceneObject.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using wndtest::CTestEquipmentWnd;
using wndtest::ShownText;
using Texts = std::vector<std::string>;

// Checks what an equipment window shows for units and items of a small database built in memory.
// The fixture fills the shared data, tests change its records in place and make units and items,
// and Window() creates the window on first use. Most tests then call one of the window's show
// methods and read the result back from controls found by name. Rebuilds and error messages work
// differently: a test sets flags on the window, and they take effect when the harness steps a
// frame. Data the window reads while it is being created, such as the sub-races' view files, must
// be in place before the first Window() call.
constexpr const char* kCameras[] = {"Game/Configs/Cameras/Equipment/camera_man.TXT",
                                    "Game/Configs/Cameras/Equipment/camera_woman.TXT",
                                    "Game/Configs/Cameras/Equipment/camera_robotwalking.TXT"};
// In the same order as kCameras, as both are indexed by sub-race. A further sub-race in the unit
// database would need an entry in each.
constexpr const char* kLights[] = {"Game/Configs/Lights/Equipment/light_man.TXT",
                                   "Game/Configs/Lights/Equipment/light_woman.TXT",
                                   "Game/Configs/Lights/Equipment/light_robotwalking.TXT"};
// Handling groups whose kinds name texts of their own, after the world's two.
enum EKindGroup : int { kHeavyWeaponKind = 2, kHeavyArmourKind, kRobotKind };
// Trainings: a chain of two stages, a training not taken and one taken alone.
enum ETraining : int { kBasicStage, kSecondStage, kNotTaken, kTakenAlone };

// Turns plain text into the string type of the records' text fields. WidenPlain changes the string
// in place, so it is applied to a local copy that is then returned.
tvk::CMLString ShownCaption(const char* text)
{
    tvk::CMLString shown(text);
    shown.WidenPlain();
    return shown;
}

// Holds the database, the items, the units and the window a test works on. The window is not made
// by the constructor, so a test can still change records that the window reads when it opens.
class BasicEquipmentWndTest : public ::testing::Test {
protected:
    BasicEquipmentWndTest()
    {
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        itemtest::BuildItemWorld(*data);
        // Appended after the world's two groups, these get the indexes 2, 3 and 4 that EKindGroup
        // names: kHeavyWeaponKind is index 2 with kind 3, kRobotKind index 4 with kind 5. Item
        // templates store the index, not the kind.
        for (const int kind : {3, 4, 5}) unittest::AddRecord(data->equiphandlinggroup.list, "Kind").kind = kind;
        // The position in this table is the slot kind a weapon template refers to: 0 stands for no
        // place, 1 to 3 for places an add-on can go.
        for (const char* name : {"None", "Visor", "Muzzle", "Head"}) data->addonslot.list.emplace_back().name.Assign(name);
        for (size_t i = 0; i < data->subrace.list.size(); ++i) {
            data->subrace.list[i].camera.camerafile.Assign(kCameras[i]);
            data->subrace.list[i].camera.lightfile.Assign(kLights[i]);
        }
        // The order must match ETraining, whose values are used as indexes into this list.
        for (const char* name : {"Basic", "Second", "NotTaken", "Alone"}) {
            SubTraining& training = unittest::AddRecord(data->training.list, name);
            training.abbrText = ShownCaption(name);
            training.nameText = ShownCaption((std::string(name) + " training").c_str());
            training.descriptionText = ShownCaption((std::string("How to ") + name).c_str());
        }
        // This link is what makes the first two trainings a chain; the other two get no follow-up
        // here.
        data->training.list[kBasicStage].followUpIndex = kSecondStage;
        for (Skill& skill : data->skill.list) {
            skill.localizedName = ShownCaption(skill.name.CStr());
            skill.localizedDescription = ShownCaption((std::string("About ") + skill.name.CStr()).c_str());
        }
    }
    ~BasicEquipmentWndTest() override
    {
        // The units go first, while the shared data they were built from still exists.
        units.clear();
        DestroySharedData();
    }

    // Creates the window on the first call and returns the same one afterwards. The desktop owns
    // it, so it is not deleted here. A test that needs another window file sets the pointer itself
    // before calling this, and every helper below then works on that window.
    CTestEquipmentWnd& Window()
    {
        if (!window) window = new CTestEquipmentWnd(&harness.GetDesktop());
        return *window;
    }
    // The reference stays valid when more units are added: the vector may move its pointers, but
    // not the units they point to.
    CVYXUnit& MakeUnit(int subRace)
    {
        units.push_back(unittest::MakeBareUnit(subRace));
        return *units.back();
    }
    // The window keeps only a plain pointer to the unit, which is why the units are owned by the
    // fixture and outlast the call.
    void ShowUnit(CVYXUnit& unit)
    {
        Window().unit = &unit;
        Window().ShowUnitInfo();
    }
    std::string Text(const char* name) { return ShownText(FindControl(&Window(), name)); }
    // A control that is not found counts as not shown, so only a true answer proves that the name
    // exists.
    bool IsShown(const char* name)
    {
        const CGUIWnd* control = FindControl(&Window(), name);
        return control && !control->IsHidden();
    }
    // The texts of the rows a list shows.
    Texts Rows(const char* listName, const char* textControl = nullptr)
    {
        // Without textControl the row's own text is taken; with it, the text of the child of that
        // name in each row, as for the skills, whose names sit in a control of their own.
        Texts rows;
        auto* list = dynamic_cast<CGUIListBox*>(FindControl(&Window(), listName));
        // A missing list gives one row that names it, so the comparison fails with a readable text
        // instead of a null pointer being used.
        if (!list) return {"no list " + std::string(listName)};
        for (int i = 0; i < list->GetItemCount(); ++i) {
            CGUIControl* row = list->GetItem(i);
            if (row->IsHidden()) continue;
            rows.push_back(ShownText(textControl ? FindControl(row, textControl) : row));
        }
        return rows;
    }
    // Follows the panel to its scene without checks, so it may be used only when the window has
    // its scene panel.
    VyxUScene& UnitScene() { return *Window().GetUnitScenePanel()->GetSceneObject().GetScene(); }

    wndtest::CWindowHarness harness;
    CSharedData* data = nullptr;
    CItemManager items;
    std::vector<std::unique_ptr<CVYXUnit>> units;
    CTestEquipmentWnd* window = nullptr;  // the desktop's
};

TEST_F(BasicEquipmentWndTest, TheUnitsLevelsServiceRecordAndDamage)
{
    // Each case runs on a new unit, so no damage or level carries over. An empty secondLevel
    // stands for two expectations at once: the label is hidden and its text is not compared.
    struct SCase {
        const char* what;
        int subRace;
        std::function<void(CVYXUnit&)> prepare;
        std::string secondLevel;  // empty: hidden
        std::string record;
    } cases[] = {
        {"a soldier at full health", unittest::kMan, [](CVYXUnit&) {}, "", "Missions: 4<BR>Enemies killed: 9"},
        {"a scientist who is also a technician", unittest::kMan,
         [](CVYXUnit& unit) {
             // Both further professions have a level here, but there is only one second label: the
             // scientist is shown and the technician left out, although the technician alone would
             // appear, as the next case shows.
             unit.GetExperienceMng().GetExperience(1)->SetLevel(2);
             unit.GetExperienceMng().GetExperience(2)->SetLevel(1);
         },
         "Scientist level 2", "Missions: 4<BR>Enemies killed: 9"},
        {"a technician", unittest::kWoman, [](CVYXUnit& unit) { unit.GetExperienceMng().GetExperience(2)->SetLevel(1); },
         "Technician level 1", "Missions: 4<BR>Enemies killed: 9"},
        {"a damaged robot", unittest::kRobotWalking, [](CVYXUnit& unit) { unit.GetHealth().AddDamage(90, 0, 0); }, "",
         "Missions: 4<BR>Enemies killed: 9<BR>Damaged"},
        {"a badly wounded man", unittest::kMan, [](CVYXUnit& unit) { unit.GetHealth().AddDamage(60, 0, 0); }, "",
         "Missions: 4<BR>Enemies killed: 9<BR>Badly wounded"},
        {"a lightly wounded man", unittest::kMan, [](CVYXUnit& unit) { unit.GetHealth().AddDamage(0, 10, 0); }, "",
         "Missions: 4<BR>Enemies killed: 9<BR>Lightly wounded"},
    };
    for (const SCase& c : cases) {
        CVYXUnit& unit = MakeUnit(c.subRace);
        unit.missionsCount = 4;
        unit.enemiesKilled = 9;
        // Set before prepare runs, so that a case adds to this common state: a soldier of level 1
        // who shows no second profession.
        unit.GetExperienceMng().GetExperience(0)->SetLevel(1);
        // The damage decides the last line of the record, and its wording depends on the unit: the
        // robot is called damaged, while a man is badly wounded after 60 in the first amount and
        // lightly wounded after 10 in the second.
        c.prepare(unit);
        ShowUnit(unit);
        EXPECT_TRUE(IsShown("ContainerUnitInfo")) << c.what;
        EXPECT_EQ(Text("LabelLvl1"), "Soldier level 1") << c.what;
        EXPECT_EQ(IsShown("LabelLvl2"), !c.secondLevel.empty()) << c.what;
        if (!c.secondLevel.empty()) {
            EXPECT_EQ(Text("LabelLvl2"), c.secondLevel) << c.what;
        }
        EXPECT_EQ(Text("LabelOtherInfo"), c.record) << c.what;
        EXPECT_EQ(Text("LabelExperienceNumber"), "100 / 250") << c.what;
    }
    // Follows the cases on purpose: the container is visible from the last unit, so the check
    // shows that a null unit hides it.
    Window().unit = nullptr;
    Window().ShowUnitInfo();
    EXPECT_FALSE(IsShown("ContainerUnitInfo")) << "no unit";
}

TEST_F(BasicEquipmentWndTest, TrainingsSkillsAndTheSubRacesViews)
{
    CVYXUnit& woman = MakeUnit(unittest::kWoman);
    // The woman has both stages of the chain, so the first is left out of her list. The man below
    // has only the first stage, and for him it is shown.
    for (const int done : {kBasicStage, kSecondStage, kTakenAlone}) woman.GetTrainings().CompleteTraining(done);
    CVYXUnit& man = MakeUnit(unittest::kMan);
    man.GetTrainings().CompleteTraining(kBasicStage);
    CVYXUnit& robot = MakeUnit(unittest::kRobotWalking);

    // The list has one entry for each sub-race, in database order, so it can be indexed like the
    // sub-race table. An index of -1 and null lights mark an entry without a view.
    const std::vector<CBasicEquipmentWnd::SSubRaceView>& views = Window().GetSubRaceViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].cameraIndex, -1) << "the first sub-race has no view of its own";
    EXPECT_EQ(views[0].lights, nullptr);
    for (size_t i = 1; i < views.size(); ++i) {
        EXPECT_NE(views[i].cameraIndex, -1) << i;
        EXPECT_NE(views[i].lights, nullptr) << i;
    }

    ShowUnit(woman);
    EXPECT_EQ(Rows("ListboxTrainings"), (Texts{"Second", "Alone"})) << "only the highest stage of a chain";
    EXPECT_EQ(Rows("ListboxSkills", "ControlSkillName"), (Texts{"Strength", "Agility"}));
    EXPECT_EQ(UnitScene().GetCurrentCameraIndex(), views[1].cameraIndex);
    // The order of the units matters: the man comes after the woman, whose camera is then current.
    // As his sub-race has no view, the scene must still use views[1]; shown first, he would prove
    // nothing about keeping it.
    ShowUnit(man);
    EXPECT_EQ(Rows("ListboxTrainings"), Texts{"Basic"});
    EXPECT_EQ(UnitScene().GetCurrentCameraIndex(), views[1].cameraIndex) << "the first sub-race keeps the camera";
    ShowUnit(robot);
    EXPECT_EQ(Rows("ListboxTrainings"), Texts{});
    EXPECT_EQ(UnitScene().GetCurrentCameraIndex(), views[2].cameraIndex);
}

TEST_F(BasicEquipmentWndTest, TheKindOfAnItem)
{
    // A template with a handling group and no part at all, which by itself is shown as a plain
    // item.
    const auto group = [](int index) {
        SubItemTemplate itemTemplate;
        itemTemplate.equiphandlinggroupIndex = index;
        return itemTemplate;
    };
    // Takes a pointer to the template's member, so that one helper can set the armour, add-on,
    // weapon, ammunition, corpse or robotic part.
    const auto with = [&group](int index, auto member, auto part) {
        SubItemTemplate itemTemplate = group(index);
        itemTemplate.*member = part;
        return itemTemplate;
    };
    const auto weapon = std::make_shared<Weapon>(*data->itemTemplate.list[itemtest::kPistol].weapon);
    // A weapon record left at its defaults, unlike the copy of the pistol's record above. It is
    // shown as an artifact even in the robot group, so this difference counts before the group
    // does.
    const auto artifact = std::make_shared<Weapon>();
    const auto ammo = itemtest::MakeAmmo(5);
    // Sets the weapon and the ammunition on the same template. That pair is what is shown as a
    // weapon with its own charge; neither the weapon nor the ammunition wording alone applies.
    const auto selfAmmo = [&](int index) {
        SubItemTemplate itemTemplate = with(index, &SubItemTemplate::weapon, weapon);
        itemTemplate.ammo = ammo;
        return itemTemplate;
    };
    // Each part heeds only the groups that concern it. The heavy armour group changes the text of
    // armour, but a weapon in it with its own charge is a plain weapon; the robot group changes
    // armour, add-ons, weapons and ammunition alike. For add-ons the last argument of MakeAddon
    // selects the armour wording.
    const struct {
        SubItemTemplate itemTemplate;
        const char* text;
    } templates[] = {
        {with(kRobotKind, &SubItemTemplate::armour, std::make_shared<Armour>()), "Robot armour"},
        {with(kHeavyArmourKind, &SubItemTemplate::armour, std::make_shared<Armour>()), "Heavy armour"},
        {with(itemtest::kCommonGroup, &SubItemTemplate::armour, std::make_shared<Armour>()), "Armour"},
        {with(kRobotKind, &SubItemTemplate::addon, itemtest::MakeAddon({}, -1)), "Robot add-on"},
        {with(itemtest::kCommonGroup, &SubItemTemplate::addon, itemtest::MakeAddon({}, -1, true)), "Armour add-on"},
        {with(itemtest::kCommonGroup, &SubItemTemplate::addon, itemtest::MakeAddon({}, -1)), "Weapon add-on"},
        {selfAmmo(kRobotKind), "Robot weapon with its own charge"},
        {selfAmmo(kHeavyWeaponKind), "Heavy weapon with its own charge"},
        {selfAmmo(kHeavyArmourKind), "Weapon with its own charge"},
        {with(kRobotKind, &SubItemTemplate::weapon, weapon), "Robot weapon"},
        {with(kHeavyWeaponKind, &SubItemTemplate::weapon, weapon), "Heavy weapon"},
        {with(itemtest::kCommonGroup, &SubItemTemplate::weapon, weapon), "Weapon"},
        {with(kRobotKind, &SubItemTemplate::weapon, artifact), "Artifact"},
        {with(kRobotKind, &SubItemTemplate::ammo, ammo), "Robot ammunition"},
        {with(itemtest::kCommonGroup, &SubItemTemplate::ammo, ammo), "Ammunition"},
        {with(itemtest::kCommonGroup, &SubItemTemplate::corpse, std::make_shared<Corpse>()), "Corpse"},
        {with(itemtest::kCommonGroup, &SubItemTemplate::robotic, std::make_shared<Robotic>()), "Robotic part"},
        {group(itemtest::kCommonGroup), "Item"},
    };
    auto* label = GetControl(&Window(), "LabelItemKind");
    for (const auto& c : templates) {
        // With no item the text comes from the template alone, so no state such as a partly used
        // magazine or a fitted add-on can appear in it.
        Window().ShowItemKindText(label, nullptr, &c.itemTemplate);
        EXPECT_EQ(ShownText(label), c.text);
    }

    CItem* rifle = items.CreateItem(&data->itemTemplate.list[itemtest::kRifle]);
    CItem* scope = items.CreateItem(&data->itemTemplate.list[itemtest::kScope]);
    CItem* clip = items.CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
    SubItemTemplate& robotClip = data->itemTemplate.list[itemtest::kPistolClip];
    // Changes the record in the database itself, so the item created from it on the next line is
    // already in the robot group.
    robotClip.equiphandlinggroupIndex = kRobotKind;
    CItem* robotAmmo = items.CreateItem(&robotClip);
    const struct {
        const CItem* item;
        const char* text;
    } shown[] = {{rifle, "Weapon"}, {clip, "Ammunition, partly used"}, {robotAmmo, "Robot ammunition, partly used"}};
    // The magazines are shown as partly used straight after creation, before anything has been
    // taken from them by this test; Refill below removes the addition.
    for (const auto& c : shown) {
        Window().ShowItemKindText(label, c.item, nullptr);
        EXPECT_EQ(ShownText(label), c.text) << c.item->GetTemplate()->name.CStr();
    }
    clip->ammo.Refill();
    Window().ShowItemKindText(label, clip, nullptr);
    EXPECT_EQ(ShownText(label), "Ammunition") << "a full magazine";
    // The weapon stores the id of the add-on and not a pointer, so the scope has to be an item of
    // the manager.
    rifle->weapon.FitAddon(scope->id);
    ASSERT_TRUE(rifle->weapon.HasAddons());
    Window().ShowItemKindText(label, rifle, nullptr);
    EXPECT_EQ(ShownText(label), "Weapon with add-ons");
    // With neither item nor template the label is left alone. The previous text is therefore
    // expected again, not an empty one.
    Window().ShowItemKindText(label, nullptr, nullptr);
    EXPECT_EQ(ShownText(label), "Weapon with add-ons") << "nothing without template";
}

// The harness draws nothing, so a picture's model does not load here: the
// test follows which pictures are filled (shown as labels) and which hidden.
TEST_F(BasicEquipmentWndTest, TheAddOnPicturesOfAWeapon)
{
    data->itemTemplate.list[itemtest::kScope].g_ifacemodelid.Assign("interface/models/question_mark.txt");
    SubItemTemplate& rifleTemplate = data->itemTemplate.list[itemtest::kRifle];
    CItem* rifle = items.CreateItem(&rifleTemplate);
    CItem* scope = items.CreateItem(&data->itemTemplate.list[itemtest::kScope]);
    CItem* silencer = items.CreateItem(&data->itemTemplate.list[itemtest::kSilencer]);
    CGUIWnd* weapon = FindControl(&Window(), "ContainerWeapon");
    // Sums up the three pictures from left to right. The control type tells filled from unfilled,
    // and the third result makes a picture that was shown but not filled stand out in a failure.
    const auto pictures = [&] {
        Texts seen;
        for (const char* name : {"ControlAttachment1", "ControlAttachment2", "ControlAttachment3"}) {
            const auto* picture = static_cast<const CGUIControl*>(FindControl(weapon, name));
            const bool label = picture->GetControlType() == CGUIControl::ctLabel;
            seen.push_back(picture->IsHidden() ? "hidden" : label ? "filled" : "shown unfilled");
        }
        return seen;
    };
    // All cases use the same rifle, and what one fits stays fitted: the scope and the silencer of
    // the second case are still there in the later ones. The stale id 4711 replaces the silencer,
    // yet its place is still shown.
    const struct {
        const char* what;
        int visor, muzzle, additional;  // slot kinds of the three places
        std::function<void()> fit;
        Texts seen;
    } cases[] = {
        {"two empty places", 1, 2, 0, [] {}, {"filled", "filled", "hidden"}},
        {"a scope and a silencer", 1, 2, 0,
         [&] {
             rifle->weapon.visorAddonId = scope->id;
             rifle->weapon.muzzleAddonId = silencer->id;
         },
         {"filled", "filled", "hidden"}},
        {"three places", 1, 2, 3, [] {}, {"filled", "filled", "filled"}},
        {"slot kinds outside the table", 9, 2, -1, [] {}, {"filled", "hidden", "hidden"}},
        {"an add-on that no longer exists", 1, 2, 3, [&] { rifle->weapon.muzzleAddonId = 4711; },
         {"filled", "filled", "hidden"}},
        {"no place at all", 0, 0, 0, [] {}, {"hidden", "hidden", "hidden"}},
    };
    for (const auto& c : cases) {
        // Places are filled from the left without gaps. The slot table has the indexes 0 to 3, so
        // in the case with 9, 2 and -1 the first and last kinds are dropped, the muzzle moves into
        // the first picture, and the other two are hidden.
        rifleTemplate.weapon->visorslotIndex = c.visor;
        rifleTemplate.weapon->muzzleslotIndex = c.muzzle;
        rifleTemplate.weapon->additionalslotIndex = c.additional;
        c.fit();
        Window().ShowAttachments(weapon, rifle);
        EXPECT_EQ(pictures(), c.seen) << c.what;
    }
}

TEST_F(BasicEquipmentWndTest, TheInformationPanel)
{
    CVYXUnit& unit = MakeUnit(unittest::kMan);
    unit.GetTrainings().CompleteTraining(kTakenAlone);
    ShowUnit(unit);
    auto* tabs = dynamic_cast<CGUITabSheet*>(FindControl(&Window(), "TabSheetInformations"));
    ASSERT_NE(tabs, nullptr);
    // Asks the second button of the tab list, so it tells whether the tab can be chosen, not
    // whether it is the active one.
    const auto secondTab = [&] { return !static_cast<CGUIWnd*>(tabs->GetTabList()->GetChild(1))->IsHidden(); };

    // An id of -1 stands for no item. It is used here on a panel that has shown nothing yet, and
    // at the end on one that has.
    Window().ShowItemInfo(-1, false);
    EXPECT_FALSE(IsShown("ControlInfo"));
    Window().ShowTrainingInfo(kTakenAlone);
    EXPECT_TRUE(IsShown("ControlInfo"));
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_FALSE(secondTab()) << "a training has no statistics";
    EXPECT_EQ(Text("LabelInfo"), "Alone training");
    EXPECT_EQ(Rows("ListboxInfo"), Texts{"How to Alone"});

    data->itemTemplate.list[itemtest::kPistol].nameText = ShownCaption("Pistol");
    data->itemTemplate.list[itemtest::kPistol].descriptionText = ShownCaption("A small gun");
    CItem* pistol = items.CreateItem(&data->itemTemplate.list[itemtest::kPistol]);
    // The second tab is chosen while the training still has it hidden. The item must bring it back
    // and keep it active; had the first tab been active, the check could not tell keeping from
    // resetting.
    tabs->SelectTab(1, true);
    Window().ShowItemInfo(pistol->id, false);
    EXPECT_TRUE(secondTab());
    EXPECT_EQ(tabs->GetActiveTab(), 1) << "the tab stays";
    EXPECT_EQ(Text("LabelInfo"), "Pistol");
    EXPECT_EQ(Rows("ListboxInfo"), Texts{"A small gun"});

    // The second tab is active at this point, so the skill must both hide it and go back to the
    // first, or the panel would stay on a tab that can no longer be chosen.
    Window().ShowSkillInfo(1);
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_FALSE(secondTab());
    EXPECT_EQ(Text("LabelInfo"), "Agility");
    EXPECT_EQ(Rows("ListboxInfo"), Texts{"About Agility"});

    Window().ShowItemInfo(-1, false);
    EXPECT_FALSE(IsShown("ControlInfo"));
    EXPECT_EQ(Text("LabelInfo"), "Agility") << "only hidden";
}

// With the second tab gone from the window file, the information panel
// works with the one it has.
TEST_F(BasicEquipmentWndTest, AnInformationSheetWithOneTab)
{
    auto* tabs = dynamic_cast<CGUITabSheet*>(FindControl(&Window(), "TabSheetInformations"));
    ASSERT_NE(tabs, nullptr);
    CGUIRadioButton* tabList = tabs->GetTabList();
    // RemoveChild detaches the button and hands it back, and only then is it deleted, so the list
    // is not left holding a deleted child.
    delete tabList->RemoveChild(tabList->GetChild(1));
    CVYXUnit& unit = MakeUnit(unittest::kMan);
    ShowUnit(unit);
    data->itemTemplate.list[itemtest::kPistol].nameText = ShownCaption("Pistol");
    CItem* pistol = items.CreateItem(&data->itemTemplate.list[itemtest::kPistol]);
    // An item would show the second tab and a skill would hide it, so these two calls take both
    // ways past the missing button.
    Window().ShowItemInfo(pistol->id, false);
    EXPECT_EQ(Text("LabelInfo"), "Pistol");
    Window().ShowSkillInfo(0);
    EXPECT_EQ(Text("LabelInfo"), "Strength");
    EXPECT_EQ(tabs->GetActiveTab(), 0);
}

TEST_F(BasicEquipmentWndTest, DeferredRebuildsRunOnceAFrame)
{
    CTestEquipmentWnd& window = Window();
    CVYXUnit& unit = MakeUnit(unittest::kMan);
    window.unit = &unit;
    // One frame in advance lets the new window finish its first work, so that the counts below
    // come from the flags set afterwards. The unit model is refreshed in each frame, hence a
    // remembered count and not a fixed one.
    harness.StepFrames(1);
    const int modelRefreshes = window.unitModelRefreshes;
    window.refreshUnitList = window.refreshItemLists = window.refreshUnitInventory = true;
    window.refreshVehiclePanel1 = window.refreshVehiclePanel2 = true;
    // An arbitrary id that no item needs to have; the frame must drop it and go back to -1, which
    // means nothing is held.
    window.heldItemId = 7;
    harness.StepFrames(1);
    EXPECT_EQ(window.unitListRefreshes, 1);
    EXPECT_EQ(window.unitListRebuilds, 0);
    EXPECT_EQ(window.itemListRefreshes, 1);
    EXPECT_EQ(window.unitModelRefreshes, modelRefreshes + 1) << "every frame";
    EXPECT_FALSE(window.refreshUnitList || window.refreshItemLists || window.refreshUnitInventory ||
                 window.refreshVehiclePanel1 || window.refreshVehiclePanel2);
    EXPECT_EQ(window.heldItemId, -1);
    // No flag is set now, so the list counts must stand still.
    harness.StepFrames(1);
    EXPECT_EQ(window.unitListRefreshes, 1) << "once";

    // With both flags set the list is still rebuilt only once, and that counts as one refresh too,
    // from 1 to 2. The item lists are refreshed as well, although their own flag is not set.
    window.refreshAll = window.refreshUnitList = true;
    harness.StepFrames(1);
    EXPECT_EQ(window.unitListRebuilds, 1) << "the full refresh rebuilds the list";
    EXPECT_EQ(window.unitListRefreshes, 2);
    EXPECT_EQ(window.itemListRefreshes, 2);
    EXPECT_FALSE(IsShown("ControlInfo")) << "the full refresh empties the information panel";
}

TEST_F(BasicEquipmentWndTest, ErrorsComeOneAFrameAndWaitForOpenDialogs)
{
    CTestEquipmentWnd& window = Window();
    Texts messages;
    // Prepares the answer to one dialog: the first part notes its text and the visible icon, the
    // second closes it with Return. It has to be called before the frame that opens the dialog,
    // because that frame does not end until the dialog is answered.
    const auto answer = [&] {
        harness.AnswerWith([&] {
            std::string icon;
            for (const char* name : {"IconAlert", "IconBan"})
                if (const CGUIWnd* control = harness.Find(name); control && !control->IsHidden()) icon = name;
            messages.push_back(ShownText(harness.Find("LabelBodyText")) + " " + icon);
        });
        harness.AnswerWithKey(plat::VK_RETURN);
    };
    for (int i = 0; i < 3; ++i) answer();
    // Raised together, the errors come out in a fixed order that differs from the one written
    // here: item use first, then the ammunition, then the missing modes. Each frame shows one and
    // leaves the flags of the others set.
    window.ammoNumberError = window.noItemModesError = window.itemUseError = true;
    harness.StepFrames(1);
    EXPECT_EQ(messages, Texts{"This unit cannot use that item. IconBan"});
    EXPECT_TRUE(window.ammoNumberError && window.noItemModesError);
    harness.StepFrames(1);
    harness.StepFrames(1);
    EXPECT_EQ(messages, (Texts{"This unit cannot use that item. IconBan",
                               "There is not enough ammunition for that. IconAlert",
                               "The unit cannot use any mode of that item. IconAlert"}));

    // An error raised while another dialog runs waits for it to close.
    messages.clear();
    // This answer raises the error but presses no key, so the dialog stays open for the next
    // answer, which notes whether the flag is still set and only then closes it.
    harness.AnswerWith([&] { window.itemUseError = true; });
    harness.AnswerWith([&] {
        messages.push_back(window.itemUseError ? "waiting" : "shown inside");
        harness.Key(plat::VK_RETURN);
    });
    answer();
    // Returns once the prepared answers have closed it. The error is still pending then and gets
    // its own dialog in the following frame, which uses the third answer.
    harness.GetManager().ShowDialog(0x4004, 3, "CAPTION", "BODY", nullptr, nullptr);
    harness.StepFrames(1);
    EXPECT_EQ(messages, (Texts{"waiting", "This unit cannot use that item. IconBan"}));
}

// Sub-race files that mods replace may be missing, empty or cut short: the
// window opens, and those sub-races keep the default view.
TEST_F(BasicEquipmentWndTest, DamagedViewFilesKeepTheDefaultView)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vyx_equipment_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of its statement, so the file is complete on disk
    // before its path is returned.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    std::string windowFile;
    {
        // The window file is copied out of the packed content because the file system used while
        // the window opens reads the folder's files and does not have that content.
        tvk::CVirtualFileSystem* archive = tvk::GetGlobalFileSystem();
        const int handle = archive->Open(wndtest::kEquipmentTestFile, tvk::fmRead);
        ASSERT_GE(handle, 0);
        std::string text(size_t(archive->GetLength(handle)), '\0');
        archive->Read(handle, text.data(), int(text.size()));
        archive->Close(handle);
        windowFile = write("EquipmentTestWnd.txt", text);
    }
    // Both texts stop in the middle of a list of numbers: the position has two values and then the
    // file ends, and so does the first light.
    const std::string camera = "#!TXT#CAMERA#\nCAMERA \"cut\"\nEXPORT_VERSION 4\nPOS 0 -600";
    const std::string lights = "LIGHTDATA_BEGIN\n  DIR0 0 -0.6";
    // A fourth sub-race is needed to try all three kinds of damage, since the first has no view of
    // its own even with good files.
    SubSubrace& extra = unittest::AddSubRace(*data, "Extra", 8, unittest::kHuman);
    const struct {
        int subRace;
        std::string camera, lights;
    } damaged[] = {{unittest::kWoman, (folder / "missing.TXT").string(), (folder / "missing_light.TXT").string()},
                   {unittest::kRobotWalking, write("empty.TXT", ""), write("empty_light.TXT", "")},
                   {extra.ownIndex, write("cut.TXT", camera), write("cut_light.TXT", lights)}};
    // The paths must be in the records before the window is created, because it loads the views as
    // it opens.
    for (const auto& c : damaged) {
        data->subrace.list[size_t(c.subRace)].camera.camerafile.Assign(c.camera.c_str());
        data->subrace.list[size_t(c.subRace)].camera.lightfile.Assign(c.lights.c_str());
    }
    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    tvk::CVirtualFileSystem folders;
    // Replaced only while the window is being created. The previous one must be back before
    // `folders` goes out of scope, and the camera loaded further down comes from the packed
    // content again.
    tvk::SetGlobalFileSystem(&folders);
    // Stored in the fixture's pointer, so Window() and the helpers use this window and do not
    // create the usual one.
    window = new CTestEquipmentWnd(&harness.GetDesktop(), windowFile.c_str());
    tvk::SetGlobalFileSystem(previous);
    std::filesystem::remove_all(folder);

    ASSERT_NE(window->GetUnitScenePanel(), nullptr) << "the window opened";
    for (const auto& view : window->GetSubRaceViews()) {
        EXPECT_EQ(view.cameraIndex, -1);
        EXPECT_EQ(view.lights, nullptr);
    }
    // Loads an intact camera by hand, so the scene has exactly one and a current index to compare
    // with. Showing a unit of a damaged sub-race must neither change that index nor add a camera.
    window->GetUnitScenePanel()->AddCameraFromFile(kCameras[0]);
    const int defaultCamera = UnitScene().GetCurrentCameraIndex();
    ASSERT_NE(defaultCamera, -1);
    for (const auto& c : damaged) {
        ShowUnit(MakeUnit(c.subRace));
        EXPECT_EQ(UnitScene().GetCurrentCameraIndex(), defaultCamera) << c.subRace;
        EXPECT_EQ(UnitScene().GetCameraCount(), 1);
    }
}

}  // namespace
