// The business items of a diplomacy contract and the offer text the
// diplomacy window shows for it.
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TextFormat.h"
#include "VyxLib/state/FractionDirectory.h"
#include "VyxLib/state/TerritoryDirectory.h"
#include "VyxLib/texts/RichTextStyle.h"
#include "jrxkit/core/strings/StringUtils.h"

namespace {

void CollectItems(const std::vector<int>& listed, bool offers, std::vector<int>& items)
{
    items.clear();
    const CBusinessItemList* table = GetBusinessItemList();
    if (!table) return;
    for (const int index : listed) {
        const SubBusinessitem* item = table->GetItem(index);
        if (item && item->IsOffer() == offers) items.push_back(index);
    }
}

// The line of a territory offer: the item's text as a format with the
// displayed name of the territory the faction of `side` trades; false while
// it trades none the game knows.
bool TerritoryOfferLine(const SubBusinessitem& item, int side, tvk::CWString& line)
{
    const IFractionDirectory* fractions = GFractionDirectory();
    const ITerritoryDirectory* territories = GTerritoryDirectory();
    std::string territoryId;
    if (!fractions || !territories || !fractions->GetTradedTerritory(side, territoryId)) return false;
    tvk::CMLString displayed;
    if (!territories->GetDisplayedName(territoryId.c_str(), displayed)) return false;
    const db::SFormatArgument name{displayed.GetWide().CStr(), 0};
    line = db::FormatArguments(item.GetNameText().GetWide(), {&name, 1});
    return true;
}

// One line of the offer, marked with the style's `open` and `close`.
void AppendLine(tvk::CWString& text, const tvk::CWString& line, const tvk::CHappyString& open,
                const tvk::CHappyString& close)
{
    AppendRichTextPiece(text, open);
    text.AppendString(line);
    AppendRichTextPiece(text, close);
    text.AppendCStr(kRichTextLineBreakWide);
}

}  // namespace

void SubDiplomacycontract::GetOffers(std::vector<int>& items) const { CollectItems(ListOfBusinessitem, true, items); }

void SubDiplomacycontract::GetRequests(std::vector<int>& items) const
{
    CollectItems(ListOfBusinessitem, false, items);
}

tvk::CMLString SubDiplomacycontract::ComposeOfferText() const
{
    std::vector<int> offers;
    std::vector<int> requests;
    GetOffers(offers);
    GetRequests(requests);
    const CBusinessItemList* table = GetBusinessItemList();
    // The headings as the strategic windows' headings, what the side gives
    // in green and what it asks for in yellow.
    const CRichTextStyle style;
    tvk::CWString text;
    if (!offers.empty())
        AppendLine(text, jrx::LocalizeString("ID_ALIEN_OFFER", "Diplomacy").GetWide(), style.orangeBoldOpen,
                   style.orangeBoldClose);
    for (const int index : offers) {
        const SubBusinessitem& item = *table->GetItem(index);
        if (item.GetCommodityKind() != ckTerritory) {
            AppendLine(text, item.GetNameText().GetWide(), style.greenOpen, style.greenClose);
            continue;
        }
        tvk::CWString line;
        if (TerritoryOfferLine(item, gameSide, line)) AppendLine(text, line, style.greenOpen, style.greenClose);
    }
    if (!requests.empty())
        AppendLine(text, jrx::LocalizeString("ID_ALIEN_REQUEST", "Diplomacy").GetWide(), style.orangeBoldOpen,
                   style.orangeBoldClose);
    for (const int index : requests)
        AppendLine(text, table->GetItem(index)->GetNameText().GetWide(), style.yellowOpen, style.yellowClose);
    tvk::CMLString result;
    result.SetWide(text);
    return result;
}
