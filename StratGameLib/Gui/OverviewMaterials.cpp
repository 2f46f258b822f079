// The overview's materials panel: per material the production figure, the
// level's name and the rows of the trade agreements and the storage
// building that move the level.
#include <iterator>

#include "StratGameLib/Gui/OverviewWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Joins the campaign's resources to the named controls of the materials panel through one constant
// table. UpdateMaterials goes through the table, hides the container of a tested material that is
// not available, and otherwise has FillMaterialFigures write the production and level and
// FillTradeRows fill the rows. The rows are existing children of the trade container: they are
// used from the top, agreements first and the storage bonus after them, and the rest are hidden.
// Nothing is kept between calls, so each update rewrites what it shows.
struct SMaterialControls {
    int type;            // CResource type
    bool testAvailable;  // the container follows the availability flag
    const char* container;
    const char* production;
    const char* level;
    const char* trade;
};
// Resources are looked up by the type number, so the order of the entries does not matter. The
// last two have testAvailable false: their containers are neither hidden nor shown here, only
// their figures.
constexpr SMaterialControls kMaterials[] = {
    {3, true, "ContainerMetal", "LabelMetalProduction", "LabelMetalLvl", "ContainerMetalTrade"},
    {2, true, "ContainerFuel", "LabelFuelProduction", "LabelFuelLvl", "ContainerFuelTrade"},
    {6, true, "ContainerChemicals", "LabelChemicalsProduction", "LabelChemicalsLvl", "ContainerChemicalsTrade"},
    {5, true, "ContainerCrystals", "LabelCrystalsProduction", "LabelCrystalsLvl", "ContainerCrystalsTrade"},
    {4, true, "ContainerRareMaterials", "LabelRareMaterialsProduction", "LabelRareMaterialsLvl",
     "ContainerRareMaterialsTrade"},
    {7, false, "ContainerEnergy", "LabelEnergyProduction", "LabelEnergyLvl", "ContainerEnergyTrade"},
    {1, false, "ContainerWater", "LabelWaterProduction", "LabelWaterLvl", "ContainerWaterTrade"},
};

// The text of a trade row of `side`: an export (negative amount) or an
// import; null for a side that names no agreement.
const char* TradeTextId(int side, int amount)
{
    // An amount of zero is neither an export nor an import, so it takes no row.
    if (amount == 0) return nullptr;
    const bool exported = amount < 0;
    switch (side) {
    case gsVeskaran: return exported ? "ID_VESKARANS_EXPORT" : "ID_VESKARANS_IMPORT";
    case gsRetRebel: return exported ? "ID_REBELS_EXPORT" : "ID_REBELS_IMPORT";
    case gsRetExpedition: return exported ? "ID_EXPEDITION_EXPORT" : "ID_EXPEDITION_IMPORT";
    // Only imports have a text for this side; an export returns null and is left out of the rows.
    case gsSkarnians: return exported ? nullptr : "ID_ORIN_IMPORT";
    default: return nullptr;
    }
}

// The storage building that adds a level to the material, null for none.
const char* StorageBuildingOf(int type)
{
    switch (type) {
    case 2: return "StoreFuel";
    case 3: return "StoreMetal";
    case 6: return "StoreMedical";
    default: return nullptr;
    }
}

void ShowRow(CGUIControl& tradeContainer, int row, const char* textId)
{
    // The row must be below the container's child count, which FillTradeRows ensures. A child that
    // is not a CGUIControl is shown without a new caption.
    auto* child = static_cast<CGUIWnd*>(tradeContainer.GetChild(row));
    if (auto* label = dynamic_cast<CGUIControl*>(child)) label->SetCaption(tvk::CMLString(textId), true);
    child->Show();
}

}  // namespace

void COverviewWnd::UpdateMaterials()
{
    CResourceList* resources = GResourceList();
    if (!materialsPanel || !resources) return;
    for (const SMaterialControls& material : kMaterials) {
        const CResource& resource = *resources->GetByType(material.type);
        CGUIControl* container = GetControl(materialsPanel, material.container);
        if (material.testAvailable && !resource.IsAvailable()) {
            ShowControl(container, false);
            // The figures inside keep their old values, which is harmless because they are hidden
            // with the container and rewritten before it is shown again.
            continue;
        }
        FillMaterialFigures(GetControl(materialsPanel, material.production), resource,
                            GetControl(materialsPanel, material.level));
        FillTradeRows(GetControl(materialsPanel, material.trade), resource);
        if (material.testAvailable) ShowControl(container, true);
    }
}

void COverviewWnd::FillMaterialFigures(CGUIControl* productionLabel, const CResource& resource, CGUIControl* levelLabel)
{
    // This matters for the materials with testAvailable false, which get here even when
    // unavailable: their container stays and only the two figures disappear.
    ShowControl(productionLabel, resource.IsAvailable());
    ShowControl(levelLabel, resource.IsAvailable());
    SetControlNumber(productionLabel, resource.value);
    if (!levelLabel) return;
    const SubSourcelevel* level = resource.GetSourceLevelRecord();
    // A missing level record clears the caption, so an earlier level name does not linger.
    levelLabel->SetCaption(level ? level->nameText : tvk::CMLString(), false);
}

void COverviewWnd::FillTradeRows(CGUIControl* tradeContainer, const CResource& resource)
{
    if (!tradeContainer) return;
    const SubSource* source = resource.GetSourceRecord();
    // The source record's kind is preferred and the resource's own type is the fallback; the same
    // value then selects both the agreements and the storage building.
    const int type = source ? source->sourceKind : resource.type;
    const int rows = tradeContainer->GetChildCount();
    int used = 0;
    if (const CFractions* fractions = GFractions()) {
        for (const SSource& trade : fractions->human.GetSources()) {
            // Agreements beyond the available rows are dropped, in the order of the faction's
            // list.
            if (used >= rows) break;
            const char* textId = trade.type == type ? TradeTextId(trade.side, trade.value) : nullptr;
            if (textId) ShowRow(*tradeContainer, used++, textId);
        }
    }
    const char* building = StorageBuildingOf(type);
    const CBase* base = GStratGame() ? GBase() : nullptr;
    // Only finished buildings count, and several of them still give one row. The bonus comes last,
    // so it is left out when agreements have taken every row.
    if (used < rows && building && base && base->GetBuildingCount(building, CBasePlatBuilding::emBuilt, false, false))
        ShowRow(*tradeContainer, used++, "ID_STORAGE_BONUS");
    // Clears what an earlier update may have left: with 4 rows, two agreements and the bonus use
    // rows 0 to 2, and row 3 is hidden.
    for (int row = used; row < rows; ++row) static_cast<CGUIWnd*>(tradeContainer->GetChild(row))->Hide();
}
