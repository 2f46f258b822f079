#pragma once
// The database template a territory was made from.
#include "StratGameLib/geography/Territory.h"

// Null for a null territory or one without a template.
inline const SubTerritory* TemplateOf(const CTerritory* territory)
{
    return territory ? territory->territoryTemplate : nullptr;
}
