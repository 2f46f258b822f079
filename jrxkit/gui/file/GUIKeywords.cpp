#include "jrxkit/gui/file/GUIKeywords.h"

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

constexpr const char* kNames[] = {
#define JRX_GUI_KEYWORD_NAME(name) #name,
    JRX_GUI_KEYWORDS(JRX_GUI_KEYWORD_NAME) JRX_GUI_CONTROL_KEYWORDS(JRX_GUI_KEYWORD_NAME)
#undef JRX_GUI_KEYWORD_NAME
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == gkCount);

// Ids start at 0 so that an id is the keyword's index in the list.
jrx::SKeywordTable<gkCount> table(kNames, 0);

}  // namespace

const char* GetGUIKeywordName(int id) { return id >= 0 && id < gkCount ? kNames[id] : ""; }

void InstallGUIKeywords(jrx::CLoadStream& stream) { table.Install(stream); }

void InstallGUIKeywords(jrx::CSaveStream& stream) { table.Install(stream); }
