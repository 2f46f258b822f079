#pragma once
// CGUITimerComponent: an invisible control that a window file places among
// a window's controls for a periodic notification. From PostLoad on it runs
// a repeating GUI timer named after the control and sends notification
// kTickNotification to its parent on each expiry, while it and all its
// ancestors are visible and enabled (the timer keeps running meanwhile). It
// draws nothing and never takes mouse input; it is 20 x 20 so that an editor
// can show it. Window-file keyword "TIMER". Main thread only.
#include <memory>
#include <vector>

#include "jrxkit/gui/window/GUIControl.h"

class CGUITimerComponent : public CGUIControl {
public:
    static constexpr int kTickNotification = 16;
    static constexpr int kDefaultPeriodMs = 1000;

    explicit CGUITimerComponent(CGUIWnd* parent);
    // Copies the period and the per-period switch; the copy has no timer
    // until it is loaded.
    CGUITimerComponent(const CGUITimerComponent& other);
    ~CGUITimerComponent() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // The table "Period (ms)" (integer), searched before the control's.
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // Starts the repeating timer with the period (restarts it when it runs
    // already), then the control's PostLoad. Without a window manager no
    // timer runs.
    void PostLoad() override;
    bool HitTest(int, int, bool) override { return false; }
    // The canvas is cleared: nothing is drawn.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;

    // Stores the period (ms) and restarts the running timer with it.
    void SetPeriod(int ms);
    int GetPeriod() const { return period; }
    // With the switch, one notification per elapsed period instead of one
    // per expiry.
    void SetNotifyEachPeriod(bool on) { notifyEachPeriod = on; }
    bool NotifiesEachPeriod() const { return notifyEachPeriod; }
    // The periods elapsed at the last expiry that notified.
    int GetLastCount() const { return lastCount; }
    int GetTimerId() const { return timerId; }

    // "PERIOD" (integer milliseconds).
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // PERIOD, then the control's properties.
    int WriteProperties(jrx::CSaveStream& stream) override;
    CGUIControl* Clone() const override;

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;

private:
    // An expiry after `periods` whole periods (at least 1).
    void OnTimerExpired(int periods);
    // This control and every ancestor up to the top-level window are
    // neither hidden nor disabled.
    bool IsLive() const;

    std::vector<std::unique_ptr<CGUIPropertyDesc>> ownProperties;
    int32_t lastCount = 0;
    bool notifyEachPeriod = false;
    int32_t period = kDefaultPeriodMs;
    int32_t timerId = -1;
};
