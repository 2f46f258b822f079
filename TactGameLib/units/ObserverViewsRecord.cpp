/*
 * Writes and reads the views other units had of one unit as a text array in that unit's record.
 * ObserverViewsField builds an entry with the save and the load callback, and both work on the
 * SObserverViewsField it points at. A view's index in the vector is its observer's id, so empty
 * views can be left out of the text and loading still puts the rest back in place. The values on a
 * line carry no names, so the write and read functions must keep the same order.
 * DropViewsOfUnknownObservers then cuts the vector to the number of units.
 */
#include "TactGameLib/units/ObserverViewsRecord.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr const char* kViewKeyword = "VIEW";
constexpr const char* kPointKeyword = "POINT";
// The result of a damaged entry, as a container's failed element gives.
constexpr int kDamagedViews = -6;
// Farther than any level reaches: a saved eye or fire point beyond it is
// damage.
constexpr float kLargestViewCoordinate = 1.0e7f;

// A view without a tick still counts when it has point views. SaveObserverViews uses this test
// both for the count and for the lines, so the two agree.
bool HoldsAView(const SObserverView& view)
{
    return view.tick != SObserverView::kNeverTested || !view.pointViews.empty();
}

void WritePoint(jrx::CMDSArchive& archive, const jrx::SVec3& point)
{
    archive.WriteFloat(point.x);
    archive.WriteFloat(point.y);
    archive.WriteFloat(point.z);
}

void WriteField(jrx::CMDSArchive& archive, const SFieldId& field)
{
    archive.WriteInt(field.x);
    archive.WriteInt(field.y);
    archive.WriteInt(field.posInList);
}

void WriteView(jrx::CMDSArchive& archive, int32_t observer, const SObserverView& view)
{
    archive.WriteWord(kViewKeyword);
    archive.WriteInt(observer);
    archive.WriteInt(view.visibleParts);
    archive.WriteInt(view.tick);
    WritePoint(archive, view.eyesPos);
    WriteField(archive, view.unitField);
    archive.WriteInt(view.unitStance);
    archive.WriteInt(view.unitFallState);
    // The number of POINT lines that follow; ReadView reads exactly this many and has no end mark
    // to look for.
    archive.WriteInt(static_cast<int>(view.pointViews.size()));
    archive.EndLine();
    archive.Indent(2);
    for (const SPointView& point : view.pointViews) {
        archive.WriteWord(kPointKeyword);
        archive.WriteInt(point.visibleParts);
        archive.WriteInt(point.key);
        WritePoint(archive, point.point);
        WriteField(archive, point.unitField);
        archive.WriteInt(point.unitStance);
        archive.WriteInt(point.unitFallState);
        archive.EndLine();
    }
    archive.Indent(-2);
}

int SaveObserverViews(int, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int, bool)
{
    const std::vector<SObserverView>& views = static_cast<SObserverViewsField*>(value)->views;
    int count = 0;
    for (const SObserverView& view : views) count += HoldsAView(view) ? 1 : 0;
    archive.WriteWord(name);
    archive.WriteWord("ARRAY");
    archive.WriteInt(count);
    archive.EndLine();
    archive.Indent(2);
    for (size_t observer = 0; observer < views.size(); ++observer)
        if (HoldsAView(views[observer])) WriteView(archive, static_cast<int32_t>(observer), views[observer]);
    archive.Indent(-2);
    archive.WriteWord(std::string("END_OF_") + name.Text());
    archive.EndLine();
    return 0;
}

// Reads the values of one line; false at the end of input or where a
// number stands that is not one.
class CViewLineReader {
public:
    // Dereferences the load stream, so the caller must have checked that the archive has one.
    explicit CViewLineReader(jrx::CMDSArchive& archive) : archive(archive), load(*archive.GetLoadStream()) {}

    bool Keyword(const char* keyword) { return jrx::mds::TokenIs(archive.ReadToken(), keyword); }
    bool Int(int32_t& out)
    {
        // A fresh flag for each read; `out` is overwritten even when the read fails.
        bool failed = false;
        out = load.ReadInt(&failed);
        return !failed;
    }
    bool Point(jrx::SVec3& out)
    {
        float values[3];
        for (float& v : values) {
            bool failed = false;
            v = load.ReadFloat(&failed);
            // The finite test is needed besides the limit, because a NaN compares false with
            // everything and would pass the limit alone.
            if (failed || !std::isfinite(v) || std::fabs(v) > kLargestViewCoordinate) return false;
        }
        out = {values[0], values[1], values[2]};
        return true;
    }
    bool Field(SFieldId& out) { return Int(out.x) && Int(out.y) && Int(out.posInList); }
    bool Parts(int32_t& out) { return Int(out) && out >= 0 && out <= TactUnitParams::kAllParts; }

private:
    jrx::CMDSArchive& archive;
    jrx::CLoadStream& load;
};

bool ReadPointView(CViewLineReader& line, SPointView& out)
{
    // The && chain reads the tokens from left to right and stops at the first bad one, so its
    // order is the line format.
    return line.Keyword(kPointKeyword) && line.Parts(out.visibleParts) && line.Int(out.key) && line.Point(out.point) &&
           line.Field(out.unitField) && line.Int(out.unitStance) && line.Int(out.unitFallState);
}

// One view and its point views, after the observer `previous` (-1 at first).
bool ReadView(CViewLineReader& line, int32_t previous, int32_t& observer, SObserverView& out)
{
    int32_t points = 0;
    // With `previous` at -1 the first observer must be at least 0, and each later one must be
    // higher, which rules out negative ids and duplicates. The upper limit also bounds the resize
    // that LoadObserverViews does with this id.
    if (!line.Keyword(kViewKeyword) || !line.Int(observer) || observer <= previous || observer >= TactGame::kMaxUnits ||
        !line.Parts(out.visibleParts) || !line.Int(out.tick) || out.tick < 0 ||
        out.tick > SObserverView::kNeverTested || !line.Point(out.eyesPos) || !line.Field(out.unitField) ||
        !line.Int(out.unitStance) || !line.Int(out.unitFallState) || !line.Int(points) || points < 0 ||
        points > static_cast<int32_t>(SObserverView::kMaxPointViews))
        return false;
    for (int32_t k = 0; k < points; ++k) {
        SPointView point;
        if (!ReadPointView(line, point)) return false;
        // Keys must rise strictly: 3 then 5 is accepted, 3 then 3 is damage.
        if (!out.pointViews.empty() && point.key <= out.pointViews.back().key) return false;
        out.pointViews.push_back(point);
    }
    return true;
}

int LoadObserverViews(int, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int, bool)
{
    SObserverViewsField& field = *static_cast<SObserverViewsField*>(value);
    if (!archive.GetLoadStream()) return -1;
    if (const int result = _MDSLoad_CheckName(archive, "ObserverViews", archive.ReadToken(), name)) return result;
    if (!jrx::mds::TokenIs(archive.ReadToken(), "ARRAY")) return -4;
    CViewLineReader line(archive);
    int32_t count = 0;
    if (!line.Int(count)) return -1;
    // Views are gathered here and moved into the field only after the end word was read, so a
    // failed load leaves the old views as they were.
    std::vector<SObserverView> loaded;
    bool damaged = count < 0 || count > TactGame::kMaxUnits;
    for (int32_t k = 0, previous = -1; !damaged && k < count; ++k) {
        int32_t observer = -1;
        SObserverView view;
        damaged = !ReadView(line, previous, observer, view);
        if (damaged) break;
        // Fills the gaps with default views. Observers 2 and 5 give a size of 3 and then 6, with
        // 0, 1, 3 and 4 left at their defaults.
        if (loaded.size() <= static_cast<size_t>(observer)) loaded.resize(static_cast<size_t>(observer) + 1);
        loaded[static_cast<size_t>(observer)] = std::move(view);
        previous = observer;
    }
    if (damaged || !jrx::mds::IsEndOf(archive.ReadToken(), name)) {
        tvk::LogPrintf("Tactical save: the views of unit %d are damaged\n", field.ownerId);
        return kDamagedViews;
    }
    field.views = std::move(loaded);
    return 0;
}

}  // namespace

// The entry keeps the address of `field`, so `field` must live until the record has been saved or
// loaded.
jrx::SMDSEntry ObserverViewsField(const char* name, SObserverViewsField& field)
{
    return {name, &field, &SaveObserverViews, &LoadObserverViews, false, true};
}

int32_t DropViewsOfUnknownObservers(std::vector<SObserverView>& views, int32_t unitCount)
{
    const size_t kept = static_cast<size_t>(std::max(unitCount, 0));
    // The vector is only ever shortened here; one with fewer views than units stays as it is.
    if (views.size() <= kept) return -1;
    int32_t first = -1;
    // Empty views past the end are dropped without being reported. With 6 views, 4 units and only
    // observer 5 holding something, the result is 5.
    for (size_t observer = kept; observer < views.size() && first == -1; ++observer)
        if (HoldsAView(views[observer])) first = static_cast<int32_t>(observer);
    views.resize(kept);
    return first;
}
