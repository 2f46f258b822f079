#pragma once
// The queue of tutorial windows the game asked for and that wait for their
// turn, saved with the shared game state, and its single instance. The game
// window manager shows the entries one at a time: the first of the active
// layer (FindQueued) once its timeToWait has passed since referenceTime,
// then Remove drops it. Rows are rows of the database's tutorial-window
// table (GetTutorialWindowList); without a database every row is missing.
#include <list>

#include "jrxkit/core/math/Vector.h"
#include "jrxkit/core/streams/MDSRecord.h"

// One queued request (save record "TutorialInfo").
struct TutorialInfo {
    TutorialInfo() = default;
    TutorialInfo(int templateId, bool usePositioning, int posX, int posY, bool useCentering, int centerTactUnitId,
                 const jrx::SVec3& centerPoint, int timeToWait);

    int templateId = -1;          // the row of the tutorial-window table
    bool usePositioning = false;  // place the window at (posX, posY), GUI coordinates
    int posX = 0;
    int posY = 0;
    bool useCentering = false;  // tactical layer: centre the camera first
    int centerTactUnitId = -1;  // the unit to centre on; -1 for centerPoint
    jrx::SVec3 centerPoint{0.0f, 0.0f, 0.0f};
    int timeToWait = 0;  // GUI milliseconds after the reference time; 0 shows at once

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

class TutorialManager {
public:
    // Becomes the instance GetTutorialManager returns.
    TutorialManager();
    // Stops being it, when it still is.
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // The tutorials switch of the game options.
    bool IsEnabled() const;
    // -1 when `tutorialId` has no row; otherwise ShowRow of its row, 0.
    int Show(int tutorialId, bool usePositioning, int posX, int posY, bool useCentering, int centerTactUnitId,
             const jrx::SVec3& centerPoint, int timeToWait);
    // Queues the row and marks it processed, unless tutorials are off, the
    // row is missing or it is processed already. 0 when queued, -1 otherwise.
    int ShowRow(int row, bool usePositioning, int posX, int posY, bool useCentering, int centerTactUnitId,
                const jrx::SVec3& centerPoint, int timeToWait);
    // True for an id without a row (nothing to show), else IsRowProcessed.
    bool IsProcessed(int tutorialId) const;
    // True for a missing row, else the row's flag.
    bool IsRowProcessed(int row) const;
    // The first queued entry whose row exists and has `layer` (an
    // ETutorialLayer); null when none. Valid until the queue changes.
    TutorialInfo* FindQueued(int layer);
    bool IsNoneQueued(int layer) { return FindQueued(layer) == nullptr; }
    // Drops the first entry of `templateId`, if any.
    void Remove(int templateId);
    // Empties the queue; with `resetProcessed` first marks the row of every
    // queued entry not processed.
    void Clear(bool resetProcessed);

    const std::list<TutorialInfo>& GetQueue() const { return processQueue; }

    // Save record "TutorialManager": the queue only. After a load, requests
    // whose row is not in the tutorial-window table are dropped (logged).
    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    int referenceTime = 0;  // GUI milliseconds: when the tutorial window last closed; not saved

private:
    std::list<TutorialInfo> processQueue;  // in the order of the requests
};

// The single tutorial manager, null while none exists.
TutorialManager* GetTutorialManager();
