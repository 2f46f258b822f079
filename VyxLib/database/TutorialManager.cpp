/*
 * Queues requests for tutorial windows and marks their rows processed as they enter. Show turns a
 * tutorial id into a table row and hands it to ShowRow, which does the checks and the queuing;
 * FindQueued and Remove then serve whoever displays the entries. The queue holds row numbers, not
 * pointers, so TutorialRow looks the row up again at each use and a row that has gone missing is
 * skipped. The processed flag lives in the table row and the configuration, not in the queue.
 */
#include "VyxLib/database/TutorialManager.h"

#include <algorithm>

#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/state/SharedRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

TutorialManager* gTutorialManager = nullptr;

// The row `row` of the database's tutorial-window table, null when missing.
SubTutorialWindow* TutorialRow(int row)
{
    CTutorialWindowList* table = GetTutorialWindowList();
    // The cast lets one comparison reject both ends: -1 becomes a huge unsigned number and fails
    // like a row past the end.
    if (!table || static_cast<unsigned>(row) >= table->list.size()) return nullptr;
    return &table->list[static_cast<size_t>(row)];
}

}  // namespace

TutorialInfo::TutorialInfo(int templateId, bool usePositioning, int posX, int posY, bool useCentering,
                           int centerTactUnitId, const jrx::SVec3& centerPoint, int timeToWait)
    : templateId(templateId),
      usePositioning(usePositioning),
      posX(posX),
      posY(posY),
      useCentering(useCentering),
      centerTactUnitId(centerTactUnitId),
      centerPoint(centerPoint),
      timeToWait(timeToWait)
{}

int TutorialInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    using jrx::MDSField;
    return jrx::MDSRecord(flags, archive, "TutorialInfo", fieldName, groupMask, MDSField("templateId", templateId),
                          MDSField("usePositioning", usePositioning), MDSField("posX", posX), MDSField("posY", posY),
                          MDSField("useCentering", useCentering), MDSField("centerTactUnitId", centerTactUnitId),
                          MDSField("timeToWait", timeToWait), jrx::MDSVec3Field("centerPoint", &centerPoint.x));
}

TutorialManager::TutorialManager() { gTutorialManager = this; }

TutorialManager::~TutorialManager()
{
    // A manager built later has taken over the pointer, and destroying the older one must not
    // clear it.
    if (gTutorialManager == this) gTutorialManager = nullptr;
}

TutorialManager* GetTutorialManager() { return gTutorialManager; }

bool TutorialManager::IsEnabled() const { return CTutorialWindowList::AreTutorialsEnabled(); }

int TutorialManager::Show(int tutorialId, bool usePositioning, int posX, int posY, bool useCentering,
                          int centerTactUnitId, const jrx::SVec3& centerPoint, int timeToWait)
{
    const CTutorialWindowList* table = GetTutorialWindowList();
    const int row = table ? table->GetRowOfId(tutorialId) : -1;
    if (row == -1) return -1;
    ShowRow(row, usePositioning, posX, posY, useCentering, centerTactUnitId, centerPoint, timeToWait);
    // 0 says only that the id has a row. ShowRow's own -1, for tutorials switched off or a row
    // already processed, is not passed on.
    return 0;
}

int TutorialManager::ShowRow(int row, bool usePositioning, int posX, int posY, bool useCentering, int centerTactUnitId,
                             const jrx::SVec3& centerPoint, int timeToWait)
{
    // Tested before the row is marked, so a request made while tutorials are off leaves the row
    // unprocessed and can be repeated once they are on.
    if (!IsEnabled()) return -1;
    SubTutorialWindow* window = TutorialRow(row);
    if (!window || window->processed) return -1;
    processQueue.emplace_back(row, usePositioning, posX, posY, useCentering, centerTactUnitId, centerPoint, timeToWait);
    // Marked at once, so each tutorial is asked for once per player.
    window->SetProcessed(true);
    return 0;
}

bool TutorialManager::IsProcessed(int tutorialId) const
{
    const CTutorialWindowList* table = GetTutorialWindowList();
    const int row = table ? table->GetRowOfId(tutorialId) : -1;
    // An id without a row counts as processed here, whereas CTutorialWindowList::IsProcessedById
    // answers false for it.
    return row == -1 || IsRowProcessed(row);
}

bool TutorialManager::IsRowProcessed(int row) const
{
    const SubTutorialWindow* window = TutorialRow(row);
    return !window || window->processed;
}

TutorialInfo* TutorialManager::FindQueued(int layer)
{
    for (TutorialInfo& info : processQueue) {
        const SubTutorialWindow* window = TutorialRow(info.templateId);
        if (window && window->layer == layer) return &info;
    }
    return nullptr;
}

void TutorialManager::Remove(int templateId)
{
    // At most one entry goes. A row can be queued twice when its flag is reset while its first
    // request still waits, as ResetAllProcessed does not touch the queue.
    const auto found = std::find_if(processQueue.begin(), processQueue.end(),
                                    [templateId](const TutorialInfo& info) { return info.templateId == templateId; });
    if (found != processQueue.end()) processQueue.erase(found);
}

void TutorialManager::Clear(bool resetProcessed)
{
    // Must come before the clear, because the queue is the only record of which rows are waiting.
    // Entries already taken out by Remove keep their processed flag.
    if (resetProcessed)
        for (const TutorialInfo& info : processQueue)
            if (SubTutorialWindow* window = TutorialRow(info.templateId)) window->SetProcessed(false);
    processQueue.clear();
}

void TutorialManager::AfterLoad()
{
    // Saved row numbers may exceed the table now loaded. Only the row's existence is tested, not
    // that it still holds the same tutorial.
    processQueue.remove_if([](const TutorialInfo& info) {
        if (TutorialRow(info.templateId)) return false;
        tvk::LogPrintf("Tutorial queue: request of row %d names no tutorial window; dropped\n", info.templateId);
        return true;
    });
}

int TutorialManager::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return vyx::SharedRecord(*this, flags, archive, "TutorialManager", fieldName, groupMask,
                             jrx::MDSField("processQueue", processQueue, true));
}
