// The manufacture window: orders and their counts, the team's comment, the
// order in production, the catalogue's categories and the item drops.
#include <gtest/gtest.h>

#include <memory>

#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/tests/gui/ScienceWndFixture.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "platform/window/Messages.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace science_test {
namespace {

class ManufactureOrdersTest : public ManufactureWndTest {
protected:
    // The item template index of each order slot (-1 for an empty slot).
    std::vector<int> Orders()
    {
        std::vector<int> items;
        for (const auto& order : Workshop().queue) items.push_back(order ? order->itemOffs : -1);
        return items;
    }
    CManufacture& Order(int slot) { return *Workshop().queue[size_t(slot)]; }
    // A double click on the catalogue picture of `name`, carried out next frame.
    void OrderByClick(const char* name)
    {
        CGUIControl* picture = CataloguePicture(ItemIndex(name));
        ASSERT_NE(picture, nullptr) << name;
        Notify(*window, picture, gnLeftDouble);
        harness.StepFrames(1);
    }
    std::string TeamInfo()
    {
        CGUIListBox* list = window->listTeamInfo;
        return list->GetItemCount() && !list->GetItem(0)->IsHidden() ? wndtest::ShownText(list->GetItem(0)) : "";
    }
    static std::string Text(const char* key) { return wndtest::ShownText(jrx::LocalizeString(key, "ManufactureWnd")); }
    // The row of slot `slot`'s control `name`.
    CGUIWnd* InRow(int slot, const char* name) { return FindControl(RowOf(window->listManufact, slot), name); }
};

}  // namespace

TEST_F(ManufactureOrdersTest, OrderingTheLastOrdersItemAddsAPieceAnotherItemStartsAnOrder)
{
    ASSERT_EQ(window->GetCurrentWorkshopIndex(), 0);
    const int pistol = ItemIndex("Pistol");
    const int magazine = ItemIndex("PistolMagazine");
    ASSERT_NE(CataloguePicture(pistol), nullptr) << "the catalogue opens on the pistols, with their magazines";
    OrderByClick("Pistol");
    EXPECT_EQ(Orders(), std::vector<int>{pistol});
    EXPECT_EQ(Order(0).GetRemainingQuantity(), 1);
    EXPECT_TRUE(Order(0).IsAssemblyPending());
    EXPECT_EQ(wndtest::ShownText(InRow(0, "LabelManufactNumber")), "1");
    EXPECT_TRUE(InRow(0, "ButtonMinus")->IsHidden()) << "one piece cannot be fewer";
    OrderByClick("Pistol");
    EXPECT_EQ(Orders(), std::vector<int>{pistol});
    EXPECT_EQ(Order(0).GetRemainingQuantity(), 2);
    OrderByClick("PistolMagazine");
    OrderByClick("Pistol");
    EXPECT_EQ(Orders(), (std::vector<int>{pistol, magazine, pistol}));
    EXPECT_TRUE(Order(2).IsAssemblyPending()) << "a new order sets the line up again";
    EXPECT_EQ(RowValues(window->listManufact), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(window->IsParallelProduction());
    // A double click on a queue picture takes the order away.
    Notify(*window, QueuePicture(1), gnLeftDouble);
    harness.StepFrames(1);
    EXPECT_EQ(Orders(), (std::vector<int>{pistol, -1, pistol}));
    EXPECT_EQ(RowValues(window->listManufact), (std::vector<int>{0, 2})) << "rows keep their slots";
}

// The mouse on the drawn pictures: a right click or a double click on a
// catalogue picture orders the item, the same on the order's picture takes
// the order away.
TEST_F(ManufactureOrdersTest, TheMouseOrdersAndTakesAwayAnItem)
{
    const int pistol = ItemIndex("Pistol");
    // Presses of one button at the centre of `control`, as the window
    // system delivers them.
    const auto press = [this](CGUIWnd* control, bool right, int presses) {
        ASSERT_NE(control, nullptr);
        int x = 0, y = 0;
        wndtest::CWindowHarness::CentreOf(*control, x, y);
        harness.MouseTo(x, y);
        DesktopWnd& desktop = harness.GetDesktop();
        for (int i = 0; i < presses; ++i) {
            harness.GetManager().OnEvent(geInputMarker, 0, 0, 0, 0, 1);
            if (right) {
                desktop.OnRButtonDown(plat::MK_RBUTTON);
                desktop.OnRButtonUp(0);
            } else {
                desktop.OnLButtonDown(plat::MK_LBUTTON);
                desktop.OnLButtonUp(0);
            }
        }
        harness.StepFrames(2);
    };
    harness.StepFrames(2);
    press(CataloguePicture(pistol), true, 1);
    EXPECT_EQ(Orders(), std::vector<int>{pistol}) << "a right click orders";
    press(QueuePicture(0), true, 1);
    EXPECT_EQ(RowValues(window->listManufact), std::vector<int>{}) << "a right click takes it away";
    press(CataloguePicture(pistol), false, 2);
    EXPECT_EQ(RowValues(window->listManufact).size(), 1u) << "a double click orders";
    EXPECT_EQ(window->GetDraggedControl(), nullptr) << "and leaves nothing on the cursor";
    press(QueuePicture(0), false, 2);
    EXPECT_EQ(RowValues(window->listManufact), std::vector<int>{}) << "a double click takes it away";
}

TEST_F(ManufactureOrdersTest, RightClicksChangeTheCountByTenWithinItsBounds)
{
    OrderByClick("Pistol");
    struct SCase {
        int count;
        const char* button;
        int expected;
    } cases[] = {{995, "ButtonPlus", 1000}, {1000, "ButtonMinus", 990}, {5, "ButtonMinus", 1}, {1, "ButtonPlus", 11}};
    for (const SCase& c : cases) {
        Order(0).SetQuantity(c.count);
        window->FillWorkshopQueue();
        Notify(*window, InRow(0, c.button), gnRightRelease);
        EXPECT_EQ(Order(0).GetRemainingQuantity(), c.expected) << c.count << " " << c.button;
        EXPECT_EQ(InRow(0, "ButtonPlus")->IsHidden(), c.expected >= 1000);
        EXPECT_EQ(InRow(0, "ButtonMinus")->IsHidden(), c.expected <= 1);
        EXPECT_EQ(wndtest::ShownText(InRow(0, "LabelManufactNumber")), std::to_string(c.expected));
    }
}

TEST_F(ManufactureOrdersTest, TheCommentFollowsTheSettingUpThenTheProduction)
{
    HireTechnician();
    OrderByClick("Pistol");
    OrderByClick("Pistol");
    ASSERT_TRUE(Order(0).IsAssemblyPending());
    const std::string assembly = Text("MANINFO_ASS");
    const std::string setting = assembly.substr(0, assembly.find('%'));
    EXPECT_EQ(TeamInfo().rfind(setting, 0), 0u) << TeamInfo();
    EXPECT_FALSE(InRow(0, "LabelTotalTime")->IsHidden());

    float fraction = 0.0f;
    Order(0).Work(Order(0).todo.front().secondsRemaining, fraction);
    ASSERT_FALSE(Order(0).IsAssemblyPending());
    window->FillWorkshopQueue();
    EXPECT_EQ(TeamInfo().rfind("2 of 2", 0), 0u) << TeamInfo();

    // Without technicians at work: no times, and the comment says so.
    for (unsigned& slot : Workshop().GetLab()->people) slot = CBasePlatBuilding::kFreeSlot;
    Enter();
    EXPECT_EQ(TeamInfo(), Text("MANINFO_EMPTY"));
    EXPECT_TRUE(InRow(0, "LabelTotalTime")->IsHidden());
    EXPECT_TRUE(FindControl(RowOf(window->listItems, ItemIndex("Pistol")), "LabelManufactTime")->IsHidden());

    // No order left: no comment.
    Notify(*window, QueuePicture(0), gnRightRelease);
    harness.StepFrames(1);
    EXPECT_EQ(TeamInfo(), "");
    EXPECT_TRUE(window->inProgress->IsHidden());
}

// The advisor's review runs every five seconds; an order given or taken
// away between two reviews must not leave it speaking of idle workshops
// while one works (or of work while none is left).
TEST_F(ManufactureOrdersTest, TheAdvisorFollowsTheOrdersAtOnce)
{
    HireTechnician();
    const auto priority = [this](const char* name) { return window->FindAdvisorComment(name)->priority; };
    constexpr const char* kNothingMade = "BossProduction1NoProd_SC";
    constexpr const char* kAnIdleCrew = "BossProduction4ParalelProd_SC";
    window->OnAdvisorIdle(0);
    ASSERT_GT(priority(kNothingMade), 0) << "a staffed workshop without orders";
    ASSERT_GT(priority(kAnIdleCrew), 0);
    OrderByClick("Pistol");
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(priority(kNothingMade), 0) << "the order is worked: no idle review needed";
    EXPECT_EQ(priority(kAnIdleCrew), 0);
    Notify(*window, QueuePicture(0), gnRightRelease);
    harness.StepFrames(1);
    ASSERT_EQ(RowValues(window->listManufact), std::vector<int>{});
    EXPECT_GT(priority(kNothingMade), 0) << "the order taken away";
    // A queue picture dragged onto the catalogue takes the order away too.
    OrderByClick("Pistol");
    ASSERT_EQ(priority(kNothingMade), 0);
    DragOnto(*window, QueuePicture(RowValues(window->listManufact).front()), window->items);
    EXPECT_GT(priority(kNothingMade), 0) << "the order dropped back on the catalogue";
}

// The person panel's information text breaks its lines with mark-up; its
// row reads the mark-up as rich text rather than showing it.
TEST_F(ManufactureOrdersTest, ThePersonPanelReadsItsTextAsRichText)
{
    HireTechnician();
    window->ShowPersonInfo(WorkshopPeople(0)->GetItem(0));
    ASSERT_FALSE(window->peopleInfo->IsHidden());
    CGUIListBox* info = GetListBox(window->peopleInfo, "ListboxPeopleInfo");
    ASSERT_TRUE(info && info->GetItemCount() > 0);
    const CGUIControl* row = info->GetItem(0);
    EXPECT_NE(wndtest::ShownText(row).find("<BR>"), std::string::npos) << "the text breaks its lines";
    EXPECT_TRUE(row->GetText().IsHypertext());
}

TEST_F(ManufactureOrdersTest, RemovingTheOrderInProductionShowsTheNext)
{
    window->AddOrder(ItemIndex("Pistol"));
    window->AddOrder(ItemIndex("CombatSuit"));
    const SubShape* shape = GetItemTemplateList()->GetItem(ItemIndex("CombatSuit"))->GetShape();
    ASSERT_NE(shape, nullptr);
    window->RemoveOrder(0);
    EXPECT_EQ(Workshop().GetFirstIndex(), 1);
    EXPECT_FALSE(window->inProgress->IsHidden());
    CGUIWnd* child = FindControl(window->inProgress, shape->name.CStr());
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->IsHidden());
    EXPECT_EQ(GetListRowValue(*static_cast<CGUIControl*>(child)), 1);
}

TEST_F(ManufactureOrdersTest, CatalogueDropsInsertAnOrderAndTheCatalogueTakesOneBack)
{
    const int pistol = ItemIndex("Pistol");
    const int rifle = ItemIndex("Rifle");
    OrderByClick("Pistol");
    window->radioSecondSort->SetChecked(1, true);  // the rifles
    OrderByClick("Rifle");
    window->radioSecondSort->SetChecked(0, true);  // the pistols and their magazines
    DragOntoRow(*window, CataloguePicture(ItemIndex("PistolMagazine")), window->listManufact, 1);
    EXPECT_EQ(RowValues(window->listManufact).size(), 3u);
    std::vector<int> shown;
    for (const int slot : RowValues(window->listManufact)) shown.push_back(Order(slot).itemOffs);
    EXPECT_EQ(shown, (std::vector<int>{pistol, ItemIndex("PistolMagazine"), rifle}));
    EXPECT_EQ(window->GetDraggedControl(), nullptr);

    // Below the rows onto the last order's item: a piece more.
    window->radioSecondSort->SetChecked(1, true);
    ASSERT_NE(CataloguePicture(rifle), nullptr);
    DragOntoRow(*window, CataloguePicture(rifle), window->listManufact, -1);
    EXPECT_EQ(RowValues(window->listManufact).size(), 3u);

    // A queue picture onto the catalogue: that order goes.
    const int first = RowValues(window->listManufact).front();
    DragOnto(*window, QueuePicture(first), window->items);
    EXPECT_EQ(RowOf(window->listManufact, first), nullptr);
    EXPECT_EQ(RowValues(window->listManufact).size(), 2u);
}

TEST_F(ManufactureOrdersTest, WasteHidesASubCategoryAndTheChoiceSurvivesActivation)
{
    // The second main category (armours): its sub-category holds the suits.
    window->radioFirstSort->SetChecked(1, true);
    EXPECT_EQ(window->radioSecondSort->GetCheckedIndex(), 0);
    EXPECT_NE(CataloguePicture(ItemIndex("CombatSuit")), nullptr);
    Enter();
    EXPECT_EQ(window->radioFirstSort->GetCheckedIndex(), 1) << "kept across activations";
    EXPECT_NE(CataloguePicture(ItemIndex("CombatSuit")), nullptr);

    // Every suit marked as waste: the sub-category empties and hides.
    Store& store = game->GetStore();
    for (const char* name : {"CombatSuit", "LightVest"}) {
        if (store.FindByTemplateName(name) < 0) store.AddItemsByName(name, 1);
        ASSERT_GE(store.FindByTemplateName(name), 0) << name;
        store.GetStoreItem(store.FindByTemplateName(name))->isWaste = true;
    }
    Enter();
    EXPECT_EQ(RowValues(window->listItems), std::vector<int>{});
    auto* suits = static_cast<CGUIWnd*>(window->radioSecondSort->GetChild(0));
    EXPECT_TRUE(suits->IsHidden());
    auto* armours = static_cast<CGUIWnd*>(window->radioFirstSort->GetChild(1));
    EXPECT_TRUE(armours->IsHidden()) << "no sub-category of the armours has entries";
    EXPECT_EQ(window->radioSecondSort->GetCheckedIndex(), 0);
}

}  // namespace science_test

namespace science_test {

// Every control the window binds or fills is in its window file, with the
// kind asked for, and every text key it shows is in the pack: the check runs
// while the window shows an order, each category, both panels and a drop.
TEST_F(ManufactureWndTest, TheWindowFileHoldsEveryNamedControl)
{
    wndtest::CWindowContentCheck check;
    auto fresh =
        std::make_unique<CManufactureWnd>("Interface/Configs/Strategic/ManufactureWnd_opt.txt", &harness.GetDesktop());
    HireTechnician();
    window->AddOrder(ItemIndex("Pistol"));
    window->AddOrder(ItemIndex("Rifle"));
    for (int main = 3; main >= 0; --main) window->radioFirstSort->SetChecked(main, true);
    window->ShowItemInfo(window->listItems->GetItem(0));
    window->ShowItemInfo(window->listManufact->GetItem(0));
    window->ShowPersonInfo(WorkshopPeople(0)->GetItem(0));
    harness.StepFrames(1);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    std::vector<std::string> reports = check.Reports();
    // The person texts are checked with the people window.
    std::erase_if(reports, [](const std::string& report) {
        return report.rfind("text \"", 0) == 0 && report.find("TIME_") == std::string::npos &&
               report.find("MANINFO_") == std::string::npos;
    });
    EXPECT_EQ(reports, std::vector<std::string>{});
}

}  // namespace science_test
