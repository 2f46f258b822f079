// The storage window on a new campaign over the packed content, through the
// window harness: the lazy refill of its sheets, the first activation's new
// items, the category lists and their empty cases, waste moves, the
// statistics against counts made from the store, composing weapons with
// the store's add-ons, its shortcuts and tutorial pages, the greying by the
// chosen soldier, and its window file's content check.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "StratGameLib/Gui/StorageWnd.h"
#include "StratGameLib/store/ItemComposer.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "StratGameLib/tests/StratGameFixture.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/units/VYXUnit.h"
#include "platform/window/VirtualKeys.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "StratGameLib/tests/gui/CaptionText.h"

namespace {

constexpr const char* kStorageFile = "Interface/Configs/Strategic/StorageWnd_opt.txt";

// Builds a real CStorageWnd for mwsStorage and leaves the other kinds to the base class. The
// pointer is also the cache: the first request that allows creation makes the window, later ones
// return the same one, and an existingOnly request before that returns null.
class CStorageTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override
    {
        if (kind != mwsStorage) return CStratTestManager::GetWindowByKind(kind, existingOnly);
        if (!storage && !existingOnly) {
            storage = new CStorageWnd(kStorageFile, GetDesktop());
            // The window is registered, held hidden and given the manager's key table before
            // anybody sees it, so it stays unseen until SetUp calls Show. BindKey later edits that
            // same table.
            RegisterWindow(storage);
            HoldHidden(storage);
            storage->SetKeyMapping(&GetKeyMapping());
        }
        return storage;
    }
    CStorageWnd* storage = nullptr;
};

using strat_test::TextOf;

// Gives each test a new campaign and a storage window that is already shown and one frame old. The
// advisor is still up at that point, so a test calls Enter before it looks at the sheets.
class StorageWndTest : public strat_test::StratContent {
protected:
    void SetUp() override
    {
        StratContent::SetUp();
        jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
        CStratWindowSwitch::Get().Reset();
        CBasicAnimSystem::Create(false);
        // The item manager has to exist before the game is built, because NewGame stocks the store
        // with items that live in it. TearDown resets it only after EndGame for the same reason.
        items = std::make_unique<CItemManager>();
        shell.calls = &calls;
        SetStratShell(&shell);
        BuildGame();
        game->NewGame();
        // This request creates the window, after NewGame, so it never meets a missing campaign.
        // The cast holds because the manager answers this kind with nothing but a CStorageWnd.
        window = static_cast<CStorageWnd*>(manager->GetWindowByKind(mwsStorage, false));
        window->Show();
        harness.StepFrames(1);
    }
    void TearDown() override
    {
        // The window is hidden while the game and its items still exist. The shell and the
        // localisation pack are detached because both point at objects that die with this fixture.
        window->Hide();
        SetStratShell(nullptr);
        jrx::SetLocalizationPack(nullptr);
        EndGame();
        items.reset();
        CBasicAnimSystem::Destroy();
        CStratWindowSwitch::Get().Reset();
        StratContent::TearDown();
    }

    Store& Stock() { return game->GetStore(); }
    // Dismisses the advisor and refreshes the sheet by hand, since no frame is stepped here. The
    // new-items test counts each call as one activation.
    void Enter()
    {
        window->DismissAdvisor();
        window->RefreshActiveSheet();
    }
    void ShowSheet(int sheet)
    {
        // The tab is switched first because the refresh works on whichever sheet is active at that
        // moment.
        window->tabSheet->SelectTab(sheet, true);
        window->RefreshActiveSheet();
    }
    // The store entry of the template that is not waste; -1 for none.
    int EntryOf(const char* name, bool waste = false) const
    {
        const Store& store = game->GetStore();
        for (int i = 0; i < store.Size(); ++i) {
            const CItem* item = store.GetItem(i);
            // A weapon with add-ons shares its template name with the plain one and is skipped, so
            // "Pistol" means the plain pistol. The first match wins; full and partial clips of one
            // magazine both match, which is why the ammunition test uses FindAmmoEntry to tell
            // them apart.
            if (store.GetStoreItem(i)->isWaste == waste && item && item->GetTemplate()->name == name &&
                !(item->IsWeapon() && item->weapon.HasAddons()))
                return i;
        }
        return -1;
    }
    // Gives 0 both when there is no entry and when the entry's count is 0, so it can be asked
    // about any name. Composed weapons are not counted: with two pistols, one of them composed,
    // the result is 1.
    int CountOf(const char* name) const
    {
        const int entry = EntryOf(name);
        return entry < 0 ? 0 : game->GetStore().GetStoreItem(entry)->count;
    }
    // Needs a plain, non-waste entry of that name, as the index from EntryOf is used unchecked.
    // Where stock may have run out, ask CountOf first.
    int IdOf(const char* name) const { return game->GetStore().GetStoreItem(EntryOf(name))->itemId; }
    // The rows a list shows, by the item ids they keep.
    static std::vector<int> RowItems(CGUIListBox* list)
    {
        // A null list gives an empty result. Hidden rows are left out, so this is what the player
        // would see, in the list's order.
        std::vector<int> ids;
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            if (!list->GetItem(i)->IsHidden()) ids.push_back(GetListRowValue(*list->GetItem(i)));
        return ids;
    }
    static CGUIControl* RowOf(CGUIListBox* list, int itemId)
    {
        // Unlike RowItems this also finds hidden rows, so finding a row does not prove that it is
        // visible.
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            if (GetListRowValue(*list->GetItem(i)) == itemId) return list->GetItem(i);
        return nullptr;
    }
    void ChooseCategory(int main, int sub)
    {
        // Both numbers count from 0, so (0, 1) is main category 1 and its second sub-category,
        // code 12. The main category goes first because it decides which sub-category boxes exist.
        window->radioFirstSort->SetChecked(main, true);
        window->radioSecondSort->SetChecked(sub, true);
    }

    // The pages the window offers `sinceLast` ms after the last page.
    std::vector<int> OfferedAfter(int32_t sinceLast)
    {
        const int32_t now = int32_t(window->GetGuiTime());
        // The last page's moment is moved back instead of the clock forward, so no test has to
        // wait. With the clock at 500, an argument of 20000 stores -19500, which the signed type
        // holds.
        game->GetTutorialState()->moments[CStratTutorialState::kLastTutorialMoment] = now - sinceLast;
        // Old shell calls are dropped so that the pages returned come from this one hint alone.
        calls.clear();
        window->OnIdleHint(now);
        return strat_test::TakeTutorialPages(calls);
    }
    static void Process(std::initializer_list<int> hints)
    {
        CTutorialWindowList* table = GetTutorialWindowList();
        // Marks pages as already dealt with, found by their id and not by their row. Each id must
        // be in the table, as the row is used unchecked.
        for (const int hint : hints) table->list[size_t(table->GetRowOfId(hint))].SetProcessed(true);
    }
    void BindKey(int row, const char* shortcut)
    {
        CKeyMappingTable& keys = manager->GetKeyMapping();
        // The row number is the action number, and at() throws when the table has no such row.
        // Changing the text is not enough: the row must be parsed again before the new key counts.
        keys.rows.at(size_t(row)).shortcut = shortcut;
        keys.ParseRow(row);
    }
    void Press(int key)
    {
        // The keys go straight to the window, past the desktop. The release follows at once, so
        // each call is one complete stroke and a toggle flips once.
        window->OnKeyDown(key, 1, 0);
        window->OnKeyUp(key);
    }

    std::unique_ptr<CItemManager> items;
    strat_test::FakeShell shell;
    std::vector<std::string> calls;
    // Must stay above the harness, whose initialiser takes this pointer; members are initialised
    // in the order of their declaration.
    CStorageTestManager* manager = new CStorageTestManager;
    wndtest::CWindowHarness harness{manager};
    CStorageWnd* window = nullptr;
};

TEST_F(StorageWndTest, ASheetIsRefilledOnlyWhenShownWithItsFlagSet)
{
    Enter();
    // Taken as a baseline and not as a fixed number, since the frame stepped in SetUp may already
    // have filled this sheet.
    const int storage = window->GetFillCount(CStorageWnd::esStorage);
    EXPECT_EQ(window->GetFillCount(CStorageWnd::esStatistics), 0) << "a hidden sheet waits";
    ShowSheet(CStorageWnd::esStatistics);
    EXPECT_EQ(window->GetFillCount(CStorageWnd::esStatistics), 1);
    ShowSheet(CStorageWnd::esStorage);
    ShowSheet(CStorageWnd::esStatistics);
    EXPECT_EQ(window->GetFillCount(CStorageWnd::esStorage), storage) << "nothing changed";
    EXPECT_EQ(window->GetFillCount(CStorageWnd::esStatistics), 1);
    ShowSheet(CStorageWnd::esStorage);
    // The move happens on the storage sheet, so only that sheet is refilled by the next refresh.
    // The statistics sheet keeps its count of 1 until it is shown again, and then reaches 2.
    window->MoveToWaste(IdOf("Pistol"), true);
    window->RefreshActiveSheet();
    EXPECT_GT(window->GetFillCount(CStorageWnd::esStorage), storage);
    ShowSheet(CStorageWnd::esStatistics);
    EXPECT_EQ(window->GetFillCount(CStorageWnd::esStatistics), 2) << "a waste move marks the statistics";
}

TEST_F(StorageWndTest, OnlyALaterActivationWithMoreEntriesFindsNewItems)
{
    Enter();
    EXPECT_FALSE(window->HasNewItems()) << "the first activation has nothing to compare with";
    Enter();
    EXPECT_FALSE(window->HasNewItems());
    // The first Enter sets what later ones compare with, and the second finds the store unchanged.
    // Only these additions, made between two activations, give the third something to report.
    Stock().AddItemsByName("SpareParts", 1);
    Stock().AddItemsByName("RobotPlating", 1);
    Enter();
    EXPECT_EQ(window->HasNewItems(), true);
    EXPECT_GE(window->GetShowCount(), 1);
}

TEST_F(StorageWndTest, AnEmptyMainCategoryChoosesNoSubCategoryAndHidesTheButtons)
{
    Enter();
    // The group is set directly, so the choice goes through although the box is greyed for a
    // player. That is how the test reaches the empty case.
    ChooseCategory(1, 0);  // main category 2 holds nothing in this content
    EXPECT_EQ(window->GetChosenSubCategory(), -1);
    EXPECT_TRUE(window->radioFirstSort->GetItem(1)->IsDisabled());
    EXPECT_EQ(TextOf(window->labelItems), "");
    EXPECT_EQ(RowItems(window->listItems), std::vector<int>{});
    for (CGUIButton* button :
         {window->buttonResearch, window->buttonManufacture, window->buttonCompose, window->buttonSquads})
        EXPECT_TRUE(button->IsHidden());
}

// Every category box names its category, greyed while the category holds
// nothing; a sub-category code the category table lacks gets no box. (The
// harness has no localisation pack: a name shows as its key.)
TEST_F(StorageWndTest, EveryCategoryBoxNamesItsCategory)
{
    // The sub-categories' codes by main category; 0 for a code the table lacks.
    const int subs[5][4] = {{11, 12, 13, 14}, {21, 22, 23, 0}, {31, 32, 33, 34}, {0, 0, 43, 44}, {0, 0, 53, 54}};
    // Codes are padded to three digits: 1 becomes "001::name" and 11 becomes "011::name".
    const auto key = [](int code) {
        char text[16];
        std::snprintf(text, sizeof text, "%03d::name", code);
        return std::string(text);
    };
    Enter();
    for (int main = 0; main < 5; ++main) {
        ChooseCategory(main, 0);
        for (int i = 0; i < 5; ++i) {
            const CGUICheckBox* item = window->radioFirstSort->GetItem(i);
            EXPECT_FALSE(item->IsHidden()) << i;
            EXPECT_EQ(TextOf(item), key(i + 1)) << (item->IsDisabled() ? "greyed" : "enabled");
        }
        // Boxes keep their places when a code is missing: in the fourth main category the first
        // two are hidden and codes 43 and 44 stay in the third and fourth. A greyed box must still
        // carry its name.
        for (int sub = 0; sub < 4; ++sub) {
            const int code = subs[main][sub];
            const CGUICheckBox* item = window->radioSecondSort->GetItem(sub);
            EXPECT_EQ(item->IsHidden(), code == 0) << main << " " << sub;
            if (code != 0) {
                EXPECT_EQ(TextOf(item), key(code)) << (item->IsDisabled() ? "greyed" : "enabled");
            }
        }
    }
}

TEST_F(StorageWndTest, TheChosenSubCategoryEmptyingGivesWayToTheFirstWithEntries)
{
    // With one rifle and one pistol, each sub-category concerned holds a single entry, so one
    // waste move empties it.
    Stock().Clear();
    Stock().AddItemsByName("Rifle", 1);
    Stock().AddItemsByName("Pistol", 1);
    // Items the workshops could make keep their rows without stock: none here.
    std::vector<SubItemTemplate>& templates = GetItemTemplateList()->list;
    // The template list is shared and not rebuilt by this test, so each flag is remembered by its
    // index and put back at the end.
    std::vector<bool> madeBefore;
    for (SubItemTemplate& item : templates) {
        madeBefore.push_back(item.ismanufacturable);
        item.ismanufacturable = false;
    }
    Enter();
    ChooseCategory(0, 1);  // the rifles
    ASSERT_EQ(window->GetChosenSubCategory(), 1);
    // Sub-category 1 loses its only rifle here. The refresh then finds it empty, greys its box and
    // falls back to 0, where the pistol is.
    window->MoveToWaste(IdOf("Rifle"), true);
    window->RefreshActiveSheet();
    EXPECT_EQ(window->GetChosenSubCategory(), 0) << "the pistols' sub-category";
    EXPECT_EQ(RowItems(window->listItems), std::vector<int>{IdOf("Pistol")});
    EXPECT_TRUE(window->radioSecondSort->GetItem(1)->IsDisabled());
    for (size_t i = 0; i < templates.size(); ++i) templates[i].ismanufacturable = madeBefore[i];
}

TEST_F(StorageWndTest, AmmunitionShowsClipsAndRoundsAndGoesToTheWasteWithItsPartialClip)
{
    Stock().Clear();
    Stock().AddItemsByName("Rifle", 1);
    Stock().AddItemsByName("RifleMagazine", 3);
    const SubItemTemplate* magazine = Stock().GetItem(EntryOf("RifleMagazine"))->GetTemplate();
    Stock().AddAmmoRounds(magazine, 12, false);  // a partial clip of 12
    Enter();
    ChooseCategory(0, 1);
    // The first flag asks for full clips or the partial one, the second for waste or usable stock.
    // The two entries are looked up once, and their indices are used again after the moves, so the
    // test also relies on a waste move leaving entries in place.
    const int full = Stock().FindAmmoEntry(magazine, true, false);
    const int partial = Stock().FindAmmoEntry(magazine, false, false);
    ASSERT_GE(full, 0);
    ASSERT_GE(partial, 0);
    CGUIControl* row = RowOf(window->listAddons, Stock().GetStoreItem(full)->itemId);
    ASSERT_NE(row, nullptr);
    const int capacity = Stock().GetItem(full)->ammo.roundCount;
    // The label reads clips first, then rounds per clip in brackets: three full magazines show
    // their capacity, and the partial one shows "1 (12)".
    EXPECT_EQ(TextOf(GetControl(row, "LabelAddonNumber")), "3 (" + std::to_string(capacity) + ")");
    CGUIControl* partialRow = RowOf(window->listAddons, Stock().GetStoreItem(partial)->itemId);
    ASSERT_NE(partialRow, nullptr);
    EXPECT_EQ(TextOf(GetControl(partialRow, "LabelAddonNumber")), "1 (12)");

    CGUIControl* picture = GetControl(partialRow, "ControlAddonPic");
    // The double click lands on the partial clip, yet both entries must change sides. The way back
    // below clicks the full clip's row, so the pairing is tested from either end.
    window->OnNotify(picture->GetName(), gnLeftDouble, picture);
    EXPECT_TRUE(Stock().GetStoreItem(full)->isWaste);
    EXPECT_TRUE(Stock().GetStoreItem(partial)->isWaste);
    // The waste list is filled by the refresh, so its rows can be read only after it.
    window->RefreshActiveSheet();
    EXPECT_EQ(RowItems(window->listWaste).size(), 2u);
    CGUIControl* wasteRow = RowOf(window->listWaste, Stock().GetStoreItem(full)->itemId);
    ASSERT_NE(wasteRow, nullptr);
    CGUIControl* wastePicture = GetControl(wasteRow, "ControlWasteItemPic");
    window->OnNotify(wastePicture->GetName(), gnLeftDouble, wastePicture);
    EXPECT_FALSE(Stock().GetStoreItem(full)->isWaste);
    EXPECT_FALSE(Stock().GetStoreItem(partial)->isWaste);
}

TEST_F(StorageWndTest, ClickingARowShowsItsItem)
{
    Stock().AddItemsByName("Pistol", 1);
    Enter();
    ChooseCategory(0, 0);
    CGUIControl* row = RowOf(window->listItems, IdOf("Pistol"));
    ASSERT_NE(row, nullptr);
    CGUIControl* content = GetControl(row, "ControlItem");
    // The notification comes from the row's inner control, not from the row, so the window has to
    // find its way from the control to the item.
    window->OnNotify(content->GetName(), gnLeftReleaseAlways, content);
    EXPECT_FALSE(window->infoPanel->IsHidden());
    EXPECT_EQ(TextOf(window->labelItemName), TextOf(GetControl(row, "LabelItemName")));
}

// The totals against counts made directly from the store; the grand total
// is the sum of the five main categories' totals.
TEST_F(StorageWndTest, TheStatisticsAddUpToWhatTheStoreHolds)
{
    Stock().AddItemsByName("Rifle", 3);
    Stock().AddItemsByName("Pistol", 2);
    Enter();
    ShowSheet(CStorageWnd::esStatistics);
    // This list adds what the store lacks: item types that could be made but have no entry, which
    // carry a null item. The loop over the store supplies pieces and kinds, this list the makeable
    // ones and the remaining kinds.
    std::vector<CategoryEntry> entries;
    BuildCategoryEntryList(entries, -1, clNoWaste | clManufacturable, false);
    int pieces = 0, kinds = 0, makeable = 0;
    for (int i = 0; i < Stock().Size(); ++i) {
        const StoreItem& entry = *Stock().GetStoreItem(i);
        const CItem* item = Stock().GetItem(i);
        if (entry.isWaste || !item || !item->GetTemplate()) continue;
        const bool composed = item->IsWeapon() && item->weapon.HasAddons();
        // A composed weapon with a count of 0 is no longer a kind of its own, while a plain entry
        // with a count of 0 still is.
        if (composed && entry.count == 0) continue;
        pieces += entry.count;
        ++kinds;
    }
    for (const CategoryEntry& entry : entries) {
        makeable += entry.manufacturable;
        // Three rifles, two pistols and one makeable type without an entry would give 5 pieces and
        // 3 kinds.
        if (!entry.item) ++kinds;
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "%d / %d / %d", pieces, kinds, makeable);
    EXPECT_EQ(TextOf(window->labelGrandTotalNumbers), expected);
    int sumPieces = 0;
    for (int i = 0; i < window->listCategories->GetItemCount(); ++i) {
        CGUIListBox* rows = GetListBox(window->listCategories->GetItem(i), "ListboxSubCategories");
        for (int j = 0; j < rows->GetItemCount(); ++j) {
            CGUIControl* row = rows->GetItem(j);
            // Only rows with the value 0 are summed, the totals of the main categories. Adding the
            // sub-category rows as well would count the same pieces twice.
            if (row->IsHidden() || GetListRowValue(*row) != 0) continue;
            // std::stoi stops at the first character that cannot belong to the number, so a text
            // such as "5 / 3 / 1" yields the pieces, 5.
            sumPieces += std::stoi(TextOf(GetControl(row, "LabelCategorySubCategoryNumbers")));
        }
    }
    EXPECT_EQ(sumPieces, pieces);
}

TEST_F(StorageWndTest, AWeaponWithOnlyAMuzzleSlotIsComposedRenamedAndDecomposed)
{
    Stock().Clear();
    Stock().AddItemsByName("Pistol", 2);
    Stock().AddItemsByName("Silencer", 2);
    Enter();
    ShowSheet(CStorageWnd::esCompose);
    const int pistol = IdOf("Pistol");
    window->SelectComposeWeapon(pistol);
    window->RefreshActiveSheet();
    int shownRows = 0;
    // Rows for slots the weapon lacks stay in the container hidden, so the children are counted by
    // visibility; each visible one adds 1.
    for (int i = 0; i < window->containerAddons->GetChildCount(); ++i)
        shownRows += !static_cast<CGUIWnd*>(window->containerAddons->GetChild(i))->IsHidden();
    EXPECT_EQ(shownRows, 1) << "the muzzle row alone";
    tvk::CString templateName;
    game->GetItemComposer().GetItem()->GetTemplate()->GetName().GetWideAsNarrow(templateName);
    EXPECT_EQ(TextOf(window->editComposedName), std::string("Custom ") + templateName.CStr());
    // Choosing a weapon fills in a default name, which must not count as a change, so there is
    // nothing to confirm yet.
    EXPECT_TRUE(window->buttonConfirm->IsHidden());

    ASSERT_TRUE(window->AttachAddon(IdOf("Silencer")));
    EXPECT_EQ(CountOf("Silencer"), 1) << "a fitted add-on leaves the store at once";
    window->RefreshActiveSheet();
    EXPECT_FALSE(window->buttonConfirm->IsHidden());
    EXPECT_FALSE(window->buttonDecompose->IsHidden());
    // Choosing -1 drops the composition without confirming it. The silencer count goes from 2 to 1
    // on fitting and back to 2 here.
    window->SelectComposeWeapon(-1);
    EXPECT_EQ(CountOf("Silencer"), 2) << "cancelling returns it";

    window->SelectComposeWeapon(pistol);
    window->AttachAddon(IdOf("Silencer"));
    window->RefreshActiveSheet();
    window->editComposedName->SetCaptionText("Quiet One");
    window->ConfirmCompose();
    // One of the two pistols is now a composed weapon, which CountOf leaves out, and one of the
    // two silencers is fitted to it.
    EXPECT_EQ(CountOf("Pistol"), 1);
    EXPECT_EQ(CountOf("Silencer"), 1);
    // Confirming does not empty the composer: it still holds the stored weapon, which is what lets
    // Decompose follow directly.
    const CItem* composed = game->GetItemComposer().GetItem();
    ASSERT_NE(composed, nullptr);
    EXPECT_TRUE(composed->weapon.HasAddons());
    EXPECT_EQ(TextOf(window->labelComposeItemName), "Quiet One");

    window->Decompose();
    EXPECT_EQ(CountOf("Pistol"), 2) << "the stored weapon is plain again";
    EXPECT_EQ(CountOf("Silencer"), 2);
    window->SelectComposeWeapon(-1);
}

TEST_F(StorageWndTest, ARenameAloneShowsConfirm)
{
    Stock().AddItemsByName("Pistol", 1);
    Enter();
    ShowSheet(CStorageWnd::esCompose);
    window->SelectComposeWeapon(IdOf("Pistol"));
    window->RefreshActiveSheet();
    // The text is left as it was and only the edit notification is sent, so the notification
    // itself must mark the change.
    window->OnNotify(window->editComposedName->GetName(), gnEditChanged, window->editComposedName);
    EXPECT_TRUE(window->HasPendingChanges());
    EXPECT_FALSE(window->buttonConfirm->IsHidden());
}

// Random fits, removals, confirmations and cancellations keep every weapon
// and add-on: in the store or fitted to a stored weapon.
TEST_F(StorageWndTest, ComposingConservesWeaponsAndAddOns)
{
    Stock().Clear();
    Stock().AddItemsByName("Rifle", 3);
    Stock().AddItemsByName("Scope", 2);
    Stock().AddItemsByName("Silencer", 3);
    Enter();
    ShowSheet(CStorageWnd::esCompose);
    auto totals = [&] {
        std::map<std::string, int> count;
        for (int i = 0; i < Stock().Size(); ++i) {
            const StoreItem& entry = *Stock().GetStoreItem(i);
            const CItem* item = Stock().GetItem(i);
            if (!item) continue;
            count[item->GetTemplate()->name.CStr()] += entry.count;
            if (!item->IsWeapon()) continue;
            // An add-on counts once for each weapon in the stack: an entry of two rifles with a
            // scope stands for two rifles and two scopes. A negative id means an empty slot.
            for (int id : {item->weapon.visorAddonId, item->weapon.muzzleAddonId})
                if (const CItem* addon = id >= 0 ? GetItemManager()->GetItem(id) : nullptr)
                    count[addon->GetTemplate()->name.CStr()] += entry.count;
        }
        return count;
    };
    const auto before = totals();
    // The fixed seed repeats the same 200 steps on each run, so the step number in a failure
    // message can be reproduced.
    std::mt19937 random(157);
    for (int step = 0; step < 200; ++step) {
        // Collected anew at each step, because confirming and stripping change which entries
        // exist. The random index below needs at least one weapon in stock.
        std::vector<int> weapons;
        for (int i = 0; i < Stock().Size(); ++i)
            if (Stock().GetItem(i)->IsWeapon() && Stock().GetStoreItem(i)->count > 0)
                weapons.push_back(Stock().GetStoreItem(i)->itemId);
        switch (random() % 5) {
        case 0: window->SelectComposeWeapon(weapons[random() % weapons.size()]); break;
        // The count is asked first because IdOf needs an entry. When stock has run out, -1 is
        // passed, so attaching nothing is exercised too.
        case 1: window->AttachAddon(CountOf("Scope") ? IdOf("Scope") : -1); break;
        case 2: window->AttachAddon(CountOf("Silencer") ? IdOf("Silencer") : -1); break;
        case 3: window->ConfirmCompose(); break;
        default: window->StripAddons(); break;
        }
        window->RefreshActiveSheet();
        if (game->GetItemComposer().GetItem()) continue;  // fitted add-ons are away while composing
        ASSERT_EQ(totals(), before) << "step " << step;
    }
    // A confirmed weapon stays in the composer, so the check inside the loop is often skipped.
    // Letting go of the weapon here brings fitted add-ons back, and the final comparison covers
    // the whole run.
    window->SelectComposeWeapon(-1);
    EXPECT_EQ(totals(), before);
}

TEST_F(StorageWndTest, FromTheSecondOpeningTheListsPageIsOfferedAtOnce)
{
    // With pages 60 and 62 already processed they cannot be offered in place of 61, the page this
    // test is about.
    Process({60, 62});
    Enter();
    ShowSheet(CStorageWnd::esStatistics);
    ASSERT_EQ(window->GetShowCount(), 1);
    EXPECT_EQ(OfferedAfter(0), std::vector<int>{}) << "the first opening waits";
    EXPECT_EQ(OfferedAfter(20000), std::vector<int>{}) << "on the storage sheet only";
    // Hiding and showing again makes this the second opening. The same call that gave nothing
    // before, with no time since the last page, must now give page 61.
    window->Hide();
    window->Show();
    Enter();
    ShowSheet(CStorageWnd::esStatistics);
    EXPECT_EQ(OfferedAfter(0), std::vector<int>{61});
}

// Action 199 strips the add-ons only on the compose sheet with something
// fitted, 201 toggles the waste list only on the storage sheet.
TEST_F(StorageWndTest, TheShortcutsActOnlyWhereTheirButtonsWould)
{
    // The function keys have consecutive codes, so F1 plus 8 is F9 and F1 plus 9 is F10, matching
    // the two texts bound below.
    constexpr int kStripKey = plat::VK_F1 + 8, kWasteKey = plat::VK_F1 + 9;
    BindKey(199, "F9");
    BindKey(201, "F10");
    Enter();
    const bool waste = window->checkWaste->IsChecked();
    ShowSheet(CStorageWnd::esStatistics);
    Press(kWasteKey);
    EXPECT_EQ(window->checkWaste->IsChecked(), waste) << "not on the statistics sheet";
    ShowSheet(CStorageWnd::esStorage);
    Press(kWasteKey);
    EXPECT_EQ(window->checkWaste->IsChecked(), !waste);
    // The list's visibility follows the box: the box is now the opposite of its first state, so
    // hidden must equal that first state.
    EXPECT_EQ(window->listWaste->IsHidden(), waste);

    ShowSheet(CStorageWnd::esCompose);
    // Nothing is added in this test, so it relies on the new campaign's own stock holding a plain
    // rifle and at least one scope.
    window->SelectComposeWeapon(IdOf("Rifle"));
    window->RefreshActiveSheet();
    const int scopes = CountOf("Scope");
    ASSERT_TRUE(window->buttonDecompose->IsHidden());
    Press(kStripKey);
    EXPECT_EQ(CountOf("Scope"), scopes) << "nothing fitted, nothing stripped";
    ASSERT_TRUE(window->AttachAddon(IdOf("Scope")));
    window->RefreshActiveSheet();
    ASSERT_FALSE(window->buttonDecompose->IsHidden());
    // Leaving the compose sheet does not cancel the composition. The scope stays fitted, so the
    // store is still one short until the key is pressed on the right sheet.
    ShowSheet(CStorageWnd::esStorage);
    Press(kStripKey);
    EXPECT_EQ(CountOf("Scope"), scopes - 1) << "not on the storage sheet";
    ShowSheet(CStorageWnd::esCompose);
    Press(kStripKey);
    EXPECT_EQ(CountOf("Scope"), scopes);
}

// The chosen soldier greys every listed item he may not use.
TEST_F(StorageWndTest, TheChosenSoldierGreysWhatHeCannotUse)
{
    Enter();
    ASSERT_GT(window->listSoldiers->GetItemCount(), 0);
    window->listSoldiers->SelectItem(0, false);
    // The soldier's selection is passed on by hand, and the next line makes sure that the window
    // took it.
    window->OnNotify("ListboxSoldiers", 3, window->listSoldiers);
    ASSERT_NE(window->GetSelectedSoldier(), -1);
    const CStratUnit* person = GStratBarracks()->Get(window->GetSelectedSoldier());
    ASSERT_NE(person, nullptr);
    const CVYXUnit* soldier = person->GetUnit();
    // A row takes its look from one of its own parts, so comparing the model names tells which
    // look it wears without naming a model here.
    const auto look = [](const CGUIControl& row, const char* part) {
        return row.GetModelName(0) == static_cast<const CGUIControl*>(FindControl(&row, part))->GetModelName(0);
    };
    int greyed = 0, normal = 0;
    for (int main = 0; main < CStorageWnd::kMainCategories; ++main)
        for (int sub = 0; sub < CStorageWnd::kSubCategories; ++sub) {
            if (window->radioFirstSort->GetItem(main)->IsDisabled()) continue;
            ChooseCategory(main, sub);
            window->RefreshActiveSheet();
            for (CGUIListBox* list : {window->listItems, window->listAddons})
                for (int i = 0; i < list->GetItemCount(); ++i) {
                    const CGUIControl& row = *list->GetItem(i);
                    const CItem* item = items->GetItem(GetListRowValue(row));
                    // Rows without an item in the manager have nothing to ask the soldier about
                    // and are passed over.
                    if (!item) continue;
                    const bool usable = soldier->CanUseItem(item, true);
                    EXPECT_TRUE(look(row, usable ? "ContainerNormal" : "ContainerUnavail"))
                        << item->GetTemplate()->name.CStr();
                    ++(usable ? normal : greyed);
                }
        }
    // Both looks must have occurred, or the loop could pass without having tested one of them.
    EXPECT_GT(normal, 0);
    EXPECT_GT(greyed, 0) << "the store holds something a soldier may not use";
}

TEST_F(StorageWndTest, TheWindowFileHoldsEveryNamedControl)
{
    wndtest::CWindowContentCheck check;
    // Sheets fill only when shown, and the compose controls need a chosen weapon. Hence the stock,
    // the visit to each sheet and the selection before the texts are checked.
    Stock().AddItemsByName("Pistol", 1);
    Stock().AddItemsByName("Silencer", 1);
    Enter();
    ShowSheet(CStorageWnd::esStatistics);
    ShowSheet(CStorageWnd::esCompose);
    window->SelectComposeWeapon(IdOf("Pistol"));
    window->RefreshActiveSheet();
    harness.StepFrames(1);
    window->SelectComposeWeapon(-1);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
}

}  // namespace
