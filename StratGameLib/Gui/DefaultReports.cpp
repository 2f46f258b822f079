/*
 * Composes the default texts of the report panels from the current game state. BuildDefaultReport
 * picks a builder by panel index; the builder walks its part of the game, adds a formatted entry
 * for each finding to a CReportText, and Finish supplies a substitute text when nothing was added.
 * The research and manufacture reports go through the same leader lookups that are offered to
 * other windows, so a group without a leader is left out. The game is only read, and nothing is
 * kept between calls apart from the text style.
 */
#include "StratGameLib/Gui/DefaultReports.h"

#include "StratGameLib/Gui/GlobeText.h"

#include <string>
#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/texts/CommonTextLines.h"
#include "VyxLib/texts/RichTextStyle.h"

namespace {

// Strategic windows the go-to buttons lead to.
constexpr int kBaseWindow = 2;
constexpr int kOverviewWindow = 3;
constexpr int kResearchWindow = 4;
constexpr int kManufactureWindow = 5;

// Builds a report entry by entry; an empty report takes `emptyKey`.
class CReportText {
public:
    explicit CReportText(LocalizationPack* pack) : texts(pack) {}
    // The line break goes in front of each entry but the first, so the report neither starts nor
    // ends with one. The values may point into temporaries of the caller, since they are used up
    // before the call returns.
    void Add(const char* key, const std::vector<db::SFormatValue>& values)
    {
        if (!text.empty()) text += kRichTextLineBreakWide;
        // The translated string is kept in a local because GetText only lends its characters to
        // the formatting below.
        const tvk::CWString format = GlobeText(texts, key).GetWide();
        db::AppendFormatChecked(text, format.GetText() ? format.GetText() : u"", values, key);
    }
    // The substitute text is returned as translated, without filling in any values.
    tvk::CWString Finish(const char* emptyKey) const
    {
        return text.empty() ? GlobeText(texts, emptyKey).GetWide() : tvk::CWString(text.c_str());
    }

private:
    LocalizationPack* texts;
    std::u16string text;
};

// A name in a report wears the style set's colour of names, as the names
// in the other strategic windows' texts do.
std::u16string MarkedName(const tvk::CWString& name)
{
    // Built at the first call and reused for every later name.
    static const CRichTextStyle kStyle;
    std::u16string text;
    AppendRichTextPiece(text, texts::MarkOpen(kStyle, texts::ETextMark::kName));
    if (name.GetText()) text += name.GetText();
    AppendRichTextPiece(text, texts::MarkClose(kStyle, texts::ETextMark::kName));
    return text;
}

// Only the front of the queue is reported. The result is null for an empty queue, an unknown
// research or one without technology; otherwise it points at the technology's own name, which the
// caller must not free.
const tvk::CMLString* FirstTechnologyName(CStratGame& game, const CResearchGroup& group)
{
    if (group.queue.empty()) return nullptr;
    const CResearch* research = game.GetResearchManager().GetResearch(group.queue.front());
    const SubTechnology* technology = research ? research->GetTechnology() : nullptr;
    return technology ? &technology->GetName() : nullptr;
}

// Null when the group has no order or its first order has no item, which makes the report fall
// back to the entry without a product.
const tvk::CMLString* FirstProductName(const CManufactureGroup& group)
{
    const CManufacture* order = group.GetFirstOrder();
    const SubItemTemplate* item = order ? order->GetItem() : nullptr;
    return item ? &item->GetName() : nullptr;
}

}  // namespace

int GetResearchGroupInfo(CStratGame& game, int index, tvk::CMLString& text)
{
    const std::vector<CResearchGroup>& groups = game.GetResearchManager().groups;
    // The range is tested while the index is still signed; converted first, -1 would become a huge
    // position.
    if (index < 0 || index >= int(groups.size())) return -1;
    return groups[size_t(index)].PickScientist(text, -1);
}

int GetManufactureGroupInfo(CStratGame& game, int index, tvk::CMLString& text)
{
    const std::vector<CManufactureGroup>& groups = game.GetManufactureManager().groups;
    if (index < 0 || index >= int(groups.size())) return -1;
    return groups[size_t(index)].PickTechnician(text);
}

// Two led groups, the first with a technology queued and the second idle, give an
// ID_RESEARCH_REPORT entry, a line break and an ID_RESEARCH_REPORT2 entry.
SDefaultReport BuildResearchReport(CStratGame& game, LocalizationPack* texts)
{
    CReportText report(texts);
    const std::vector<CResearchGroup>& groups = game.GetResearchManager().groups;
    for (int i = 0; i < int(groups.size()); ++i) {
        tvk::CMLString project;
        // Nobody leads this group, so there is no project text to name it by.
        if (GetResearchGroupInfo(game, i, project) < 0) continue;
        const std::u16string laboratory = MarkedName(project.GetWide());
        if (const tvk::CMLString* technology = FirstTechnologyName(game, groups[size_t(i)]))
            report.Add("ID_RESEARCH_REPORT", {laboratory.c_str(), MarkedName(technology->GetWide()).c_str()});
        else
            report.Add("ID_RESEARCH_REPORT2", {laboratory.c_str()});
    }
    return {report.Finish("ID_NORESEARCH_REPORT"), "ID_GOTO_RESEARCH", kResearchWindow};
}

SDefaultReport BuildManufactureReport(CStratGame& game, LocalizationPack* texts)
{
    CReportText report(texts);
    const std::vector<CManufactureGroup>& groups = game.GetManufactureManager().groups;
    for (int i = 0; i < int(groups.size()); ++i) {
        tvk::CMLString shift;
        if (GetManufactureGroupInfo(game, i, shift) < 0) continue;
        // The marked text needs a variable of its own because its characters are passed on in
        // either branch below.
        const std::u16string workshop = MarkedName(shift.GetWide());
        if (const tvk::CMLString* product = FirstProductName(groups[size_t(i)]))
            report.Add("ID_MANUFACTURE_REPORT", {workshop.c_str(), MarkedName(product->GetWide()).c_str()});
        else
            report.Add("ID_MANUFACTURE_REPORT2", {workshop.c_str()});
    }
    return {report.Finish("ID_NOMANUFACTURE_REPORT"), "ID_GOTO_MANUFACTURE", kManufactureWindow};
}

SDefaultReport BuildOtherReport(CStratGame& game, LocalizationPack* texts)
{
    CReportText report(texts);
    // Added even when the count is 0, so this report has no separate key for an empty state.
    report.Add("ID_FIRST_REPORT", {game.GetTerritoryList().CountOwnedBy(gsHuman)});
    return {report.Finish("ID_FIRST_REPORT"), "ID_GOTO_OVERVIEW", kOverviewWindow};
}

SDefaultReport BuildEventReport(CStratGame& game, LocalizationPack* texts)
{
    const CMissionList& missions = game.GetMissionList();
    int fightable = 0;
    // Each comparison adds 1 or 0: of three missions with two in state msActive, the result is 2.
    for (unsigned i = 0; i < missions.Size(); ++i) fightable += missions.At(i).GetState() == msActive;
    CReportText report(texts);
    report.Add("ID_EVENT_REPORT", {fightable});
    return {report.Finish("ID_EVENT_REPORT"), "ID_GOTO_OVERVIEW", kOverviewWindow};
}

// Lists the base's buildings that are under construction, plat by plat with y running fastest; one
// building makes one entry.
SDefaultReport BuildDiplomacyReport(CStratGame& game, LocalizationPack* texts)
{
    CReportText report(texts);
    const CBase& base = game.GetBase();
    for (unsigned x = 0; x < unsigned(CBase::kPlatsPerSide); ++x) {
        for (unsigned y = 0; y < unsigned(CBase::kPlatsPerSide); ++y) {
            const CBasePlat& plat = base.GetPlat(x, y);
            for (unsigned b = 0; b < plat.Size(); ++b) {
                const CBasePlatBuilding& building = plat.GetBuilding(b);
                // The template supplies the name, so a building without one cannot be reported.
                if (building.GetMode() != CBasePlatBuilding::emInConstruction || !building.GetTemplate()) continue;
                report.Add("ID_BASE_REPORT", {MarkedName(building.GetTemplate()->GetName().GetWide()).c_str()});
            }
        }
    }
    return {report.Finish("ID_NOBASE_REPORT"), "ID_GOTO_BASE", kBaseWindow};
}

SDefaultReport BuildDefaultReport(CStratGame& game, int panel, LocalizationPack* texts)
{
    using Builder = SDefaultReport (*)(CStratGame&, LocalizationPack*);
    // The position in this table is the panel index, so the order must follow the panels.
    static constexpr Builder kBuilders[] = {BuildResearchReport, BuildManufactureReport, BuildOtherReport,
                                            BuildEventReport, BuildDiplomacyReport};
    // The empty result has no text, a null button key and target 0, so a caller must test gotoKey
    // before using it.
    if (panel < 0 || panel >= int(std::size(kBuilders))) return {};
    return kBuilders[panel](game, texts);
}
