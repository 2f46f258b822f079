/*
 * Shows seven resources in a tool panel, refreshed from the shared resource list. Bind has to run
 * first: it looks up the tool, the containers and the labels by name, and until the tool is found
 * Update returns at once. Update then writes visibility and level names into the controls that
 * were found.
 */
#include "StratGameLib/Gui/GlobalInfoPanel.h"

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Entry i here, in kAmountLabels and in ResourceAt must stand for the same resource; index 2, for
// example, pairs "ContainerNoble" with list.rare.
constexpr const char* kContainers[] = {"ContainerFuel",     "ContainerMetal",  "ContainerNoble", "ContainerCrystal",
                                       "ContainerChemical", "ContainerEnergy", "ContainerWater"};
constexpr const char* kAmountLabels[] = {"LabelFuelAmount",    "LabelMetalAmount",    "LabelNobleAmount",
                                         "LabelCrystalAmount", "LabelChemicalAmount", "LabelEnergyAmount",
                                         "LabelWaterAmount"};

// The resources in the panel's order.
const CResource* ResourceAt(const CResourceList& list, int index)
{
    const CResource* const order[] = {&list.fuel,     &list.metal,  &list.rare, &list.crystal,
                                      &list.chemical, &list.energy, &list.water};
    return order[index];
}

}  // namespace

void CGlobalInfoPanel::Bind()
{
    tool = GetToolControl(window, "ContainerGlobalInformation");
    for (int i = 0; i < kResources; ++i) {
        containers[i] = GetControl(window, kContainers[i]);
        labels[i] = GetControl(window, kAmountLabels[i]);
    }
}

void CGlobalInfoPanel::Update()
{
    CResourceList* resources = GResourceList();
    // A minimised panel returns before the flag is cleared, so a change made meanwhile is still
    // picked up once it opens.
    if (!tool || tool->IsMinimized() || !resources || !resources->changed) return;
    resources->changed = 0;
    for (int i = 0; i < kResources; ++i)
        if (containers[i]) containers[i]->SetVisible(ResourceAt(*resources, i)->IsAvailable());
    for (int i = 0; i < kResources; ++i) {
        const SubSourcelevel* level = ResourceAt(*resources, i)->GetSourceLevelRecord();
        // Without a level record the label keeps its previous caption.
        if (level && labels[i]) labels[i]->SetCaption(level->nameText, false);
    }
}
