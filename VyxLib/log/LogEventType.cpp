/*
 * Reads event types from a keyword stream, keeps them as a tree and decides which of them are
 * shown. Read passes each entry to ReadEntry until the closing keyword; a parent is only noted by
 * name there, and the link is made by AddChild, after which the parent owns the child.
 * RefreshShown then combines each type's option switch with the combat log level. Tree walks and
 * destruction use an explicit list in place of recursion.
 */
#include "VyxLib/log/LogEventType.h"

#include <cstdio>
#include <cstring>

#include "VyxLib/log/LogTypeKeywords.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace {

const char* const kKeywordNames[] = {"LOG_EVENT_TYPES",
                                     "END_OF_LOG_EVENT_TYPES",
                                     "PACKAGE",
                                     "EVENT_TYPE",
                                     "END_OF_EVENT_TYPE",
                                     "NAME",
                                     "PARENT",
                                     "COLOR",
                                     "FULL",
                                     "BRIEF",
                                     "OPTION",
                                     "MESSAGE_ID",
                                     "MESSAGE",
                                     "PARAM"};
// The 14 is the number of words in kKeywordNames, so the two change together.
jrx::SKeywordTable<14> keywordTable(kKeywordNames, ltkLogEventTypes);

// The "OPTION" words and the event switch each follows.
struct SOptionName {
    const char* word;
    bool tactical;
    // Indexes the tactical or the strategic event array, depending on `tactical`; the same number
    // can therefore occur in both groups.
    int kind;  // ETactEvent or EStratEvent
};

// CLogEventType::option holds a position in this table, not the event kind, and -1 stands for no
// entry.
constexpr SOptionName kOptionNames[] = {
    {"tactical/hostilesSpotted", true, teHostilesSpotted},
    {"tactical/dangerDetected", true, teDangerDetected},
    {"tactical/unitAttacked", true, teUnitAttacked},
    {"tactical/unitKilled", true, teUnitKilled},
    {"tactical/enemyKilled", true, teEnemyKilled},
    {"tactical/finished", true, teFinished},
    {"tactical/failure", true, teFailure},
    {"tactical/changed", true, teChanged},
    {"tactical/confirmation", true, teConfirmation},
    {"strategic/urgentDefence", false, seUrgentDefence},
    {"strategic/attackPossible", false, seAttackPossible},
    {"strategic/humanBaseLost", false, seHumanBaseLost},
    {"strategic/enemyActivity", false, seEnemyActivity},
    {"strategic/friendActivity", false, seFriendActivity},
    {"strategic/availableResearch", false, seResearch},
    {"strategic/availableManufacturing", false, seManufacturing},
    {"strategic/availableBuilding", false, seBuilding},
    {"strategic/availableTraining", false, seTraining},
    {"strategic/availableHealing", false, seHealing},
    {"strategic/researchCompleted", false, seResearchCompleted},
    {"strategic/manufacturingCompleted", false, seManufacturingCompleted},
    {"strategic/buildingCompleted", false, seBuildingCompleted},
    {"strategic/trainingCompleted", false, seTrainingCompleted},
    {"strategic/healingCompleted", false, seHealingCompleted},
    {"strategic/unitLevel", false, seUnitLevel},
    {"strategic/materialChange", false, seMaterialChange},
    {"strategic/vehicleReturn", false, seVehicleReturn},
};

// `option` must be a valid table position; the caller checks for -1 first. Missing game, tactical
// or strategic options count as switched off.
bool OptionIsOn(const CGameOptions& options, int option)
{
    const SOptionName& entry = kOptionNames[option];
    const CGameGroupOptions* game = options.game;
    if (!game) return false;
    if (entry.tactical) return game->tact && game->tact->events[entry.kind].log;
    return game->strat && game->strat->events[entry.kind].log;
}

int CombatLogLevel(const CGameOptions& options)
{
    // The -1 matches neither level that RefreshOwnShown tests, so without tactical options nothing
    // is shown, strategic types included.
    return options.game && options.game->tact ? options.game->tact->combatLogLevel : -1;
}

// A boolean as the stream reads one ("T", "t" or "1" first); false at the end.
bool ReadFlag(jrx::CLoadStream& stream, bool& value)
{
    const char* token = stream.ReadString();
    if (!token) return false;
    value = token[0] == 'T' || token[0] == 't' || token[0] == '1';
    return true;
}

}  // namespace

void InstallLogTypeKeywords(jrx::CLoadStream& stream) { keywordTable.Install(stream); }

int CLogEventType::Read(jrx::CLoadStream& stream, const char* package)
{
    // A failing entry ends the read at once, and what earlier entries set stays in this object.
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == ltkEndOfEventType) return 0;
        if (ReadEntry(stream, keyword, package) != 0) return -1;
    }
}

// One entry after its keyword: 0, or -1 for an unknown keyword or the end of input.
int CLogEventType::ReadEntry(jrx::CLoadStream& stream, int keyword, const char* package)
{
    if (keyword == ltkFull || keyword == ltkBrief) return ReadFlag(stream, keyword == ltkFull ? full : brief) ? 0 : -1;
    if (keyword == ltkColor) {
        for (float& component : color) {
            bool failed = false;
            // The file gives colours as 0..255 and they are kept as 0..1, so 51 becomes 0.2.
            component = static_cast<float>(stream.ReadInt(&failed)) / 255.0f;
            if (failed) return -1;
        }
        return 0;
    }
    const char* text = nullptr;
    // These keywords all take one text, so the end of input is checked here once for the whole
    // switch. Any other keyword reaches the switch with no text read and ends in its default case.
    if (keyword == ltkName || keyword == ltkParent || keyword == ltkOption || keyword == ltkMessageId ||
        keyword == ltkMessage || keyword == ltkParam) {
        text = stream.ReadString();
        if (!text) return -1;
    }
    switch (keyword) {
    case ltkName: name = text; return 0;
    case ltkParent: parentName = text; return 0;
    case ltkOption: ReadOption(text); return 0;
    case ltkMessageId: {
        messageId = text;
        tvk::CMLString localised(text);
        // A found id replaces whatever message is there, and one that is not found leaves it
        // alone. The id therefore wins in either order, with the plain message as fallback.
        if (localised.Localize(package, jrx::GetLocalizationPack(), false)) message = localised;
        return 0;
    }
    case ltkMessage:
        // A message id that was found earlier in the block wins.
        if (message.GetWide().GetLength() == 0) {
            message = tvk::CMLString(text);
            message.WidenPlain();
        }
        return 0;
    case ltkParam: ReadParam(text); return 0;
    default: return -1;
    }
}

void CLogEventType::ReadOption(const char* word)
{
    // A fixed state drops a switch named by an earlier entry, since RefreshOwnShown looks at
    // `enabled` only while `option` is negative. A word that matches nothing below leaves the
    // option unchanged.
    if (std::strcmp(word, "true") == 0 || std::strcmp(word, "false") == 0) {
        option = -1;
        enabled = word[0] == 't';
        return;
    }
    for (size_t i = 0; i < std::size(kOptionNames); ++i)
        if (std::strcmp(word, kOptionNames[i].word) == 0) option = static_cast<int>(i);
}

// Turns "INT 255 0 0" into an integer parameter in red (1, 0, 0), and "FLOAT" alone into one
// without colour. The order of declarations gives the numbers that messages refer to, so the first
// one read is "##1".
void CLogEventType::ReadParam(const char* declaration)
{
    // Must stay in the order of ELogParamType, because the loop below uses the enum value as
    // index.
    static const char* const kTypeWords[] = {"INT", "FLOAT", "STRING"};
    char word[11] = {};
    int red = 0, green = 0, blue = 0;
    // The width 10 leaves room for the terminating zero in `word`.
    const int fields = std::sscanf(declaration, "%10s %d %d %d", word, &red, &green, &blue);
    if (fields < 1) return;
    SLogParamDecl param;
    // The struct defaults to lptInt, so without this an unknown word would pass as an integer.
    param.type = -1;
    for (int kind = lptInt; kind <= lptString; ++kind)
        if (std::strcmp(word, kTypeWords[kind]) == 0) param.type = kind;
    if (param.type < 0) return;
    // One or two colour numbers give no colour.
    if (fields == 4) {
        param.color[0] = static_cast<float>(red) / 255.0f;
        param.color[1] = static_cast<float>(green) / 255.0f;
        param.color[2] = static_cast<float>(blue) / 255.0f;
    }
    params.push_back(param);
}

CLogEventType::~CLogEventType()
{
    std::vector<std::unique_ptr<CLogEventType>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<CLogEventType> next = std::move(pending.back());
        pending.pop_back();
        // Takes the grandchildren into the list before `next` is destroyed at the end of the pass.
        // Its own destructor then finds no children, which keeps the nesting at one level whatever
        // the depth of the tree.
        for (auto& child : next->children) pending.push_back(std::move(child));
        next->children.clear();
    }
}

template <typename Visit>
CLogEventType* CLogEventType::VisitDepthFirst(Visit visit)
{
    // Holds the types still to visit, the next one at the back. With children A and B, and A1
    // below A, the order is this type, A, A1, B. The entries are plain pointers, so `visit` must
    // not remove types from the tree.
    std::vector<CLogEventType*> pending{this};
    while (!pending.empty()) {
        CLogEventType* type = pending.back();
        pending.pop_back();
        if (visit(*type)) return type;
        // Reversed, so the first child is visited next.
        for (auto child = type->children.rbegin(); child != type->children.rend(); ++child)
            pending.push_back(child->get());
    }
    return nullptr;
}

CLogEventType* CLogEventType::FindByName(const char* wanted)
{
    return VisitDepthFirst([wanted](const CLogEventType& type) { return type.name == wanted; });
}

// `child` must not be null. Setting the parent also enables the type's events to compose text, as
// LogEvent::BuildText skips a type without one.
void CLogEventType::AddChild(std::unique_ptr<CLogEventType> child)
{
    child->parent = this;
    children.push_back(std::move(child));
}

std::unique_ptr<CLogEventType> CLogEventType::RemoveChild(CLogEventType* child)
{
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() != child) continue;
        // Ownership is moved out before the erase, which would otherwise delete the child.
        std::unique_ptr<CLogEventType> removed = std::move(*it);
        children.erase(it);
        removed->parent = nullptr;
        return removed;
    }
    return nullptr;
}

// The index is 0-based, one below the number in a message. The pointer goes into the vector and
// holds only until another parameter is added.
const SLogParamDecl* CLogEventType::GetParam(int index) const
{
    return index >= 0 && index < GetParamCount() ? &params[static_cast<size_t>(index)] : nullptr;
}

int CLogEventType::GetParamType(int index) const
{
    const SLogParamDecl* param = GetParam(index);
    return param ? param->type : -1;
}

void CLogEventType::GetParamColor(int index, float out[3]) const
{
    const SLogParamDecl* param = GetParam(index);
    for (int i = 0; i < 3; ++i) out[i] = param ? param->color[i] : -1.0f;
}

bool CLogEventType::RefreshShown(const CGameOptions* options)
{
    bool changed = false;
    VisitDepthFirst([&](CLogEventType& type) {
        // The call stands left of the || so that it runs for each type; the other way round, the
        // first change would stop the remaining types from being updated.
        changed = type.RefreshOwnShown(options) || changed;
        // Answering false keeps the walk going through the whole tree.
        return false;
    });
    return changed;
}

bool CLogEventType::RefreshOwnShown(const CGameOptions* options)
{
    // The result overwrites `enabled`: a type without an option that a
    // refresh hid stays hidden until the file is read again.
    bool shown = false;
    if (options) {
        // With an option its switch alone decides and the old `enabled` is ignored; without one
        // the previous state is the input.
        const bool eligible = option >= 0 ? OptionIsOn(*options, option) : enabled;
        const int level = CombatLogLevel(*options);
        // Level 0 shows types marked brief and level 1 those marked full; any other level hides
        // everything. A type with full set and brief cleared is thus hidden at level 0 even when
        // its switch is on.
        shown = eligible && ((level == 0 && brief) || (level == 1 && full));
    }
    const bool changed = shown != enabled;
    enabled = shown;
    return changed;
}
