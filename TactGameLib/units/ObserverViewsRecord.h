#pragma once
// The "observerViews" entry of a unit's battle record: the views the other
// units had of it (TactUnitParams::observerViews). A cached view is used
// while the unit keeps its field, stance and fall state, so a standing
// unit that turned or a fire point that moved a little is judged by it:
// a loaded battle without them would test afresh where the saved one
// reuses a view, and go on differently. Only the views that hold something
// are written, each under its observer's id:
//
//   observerViews ARRAY <count>
//     VIEW <observer> <parts> <tick> <eyes x y z> <field x y n> <stance> <fall> <points>
//       POINT <parts> <key> <point x y z> <field x y n> <stance> <fall>
//   END_OF_observerViews
//
// An older save without the entry leaves the views empty. Loading replaces
// the views; it fails with -6 (nothing kept) on a view or point line that
// is damaged: observers not in rising order or beyond the battle's unit
// limit, more point views than a view holds, keys not in rising order,
// parts outside the six body bits, a tick below 0 or past "never tested",
// or a point that is no finite coordinate of a level.
#include <cstdint>
#include <vector>

#include "TactGameLib/units/TactUnitParams.h"
#include "jrxkit/core/streams/MDSRecord.h"

// The field step; `ownerId` names the unit in the log line of a damaged
// entry and is read when the entry is (so the record's "id" may come first).
struct SObserverViewsField {
    std::vector<SObserverView>& views;
    const int32_t& ownerId;
};

jrx::SMDSEntry ObserverViewsField(const char* name, SObserverViewsField& field);

// After every unit is back: the views of observers that are no unit of the
// `unitCount` are dropped. The first such observer's id, -1 for none.
int32_t DropViewsOfUnknownObservers(std::vector<SObserverView>& views, int32_t unitCount);
