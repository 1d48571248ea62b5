// One busy guard per window: long work (analysis, reports, searches, client
// commands) holds it while it runs and lets events through, so that a second
// operation, a client command or a close that arrives meanwhile can see the
// guard and refuse or defer instead of running under the running loop.
#ifndef KENWISE_GUI_MAIN_BUSYGUARD_H
#define KENWISE_GUI_MAIN_BUSYGUARD_H

class BusyGuard {
public:
    bool IsBusy() const { return busy_; }
    // Takes the guard; false (and nothing taken) when it is already held.
    bool TryEnter()
    {
        if (busy_) return false;
        busy_ = true;
        return true;
    }
    void Leave() { busy_ = false; }

private:
    bool busy_ = false;
};

// Holds a guard for a scope when it was free: `BusyScope s(guard); if (!s) return;`
class BusyScope {
public:
    explicit BusyScope(BusyGuard& guard) : guard_(guard), held_(guard.TryEnter()) {}
    ~BusyScope()
    {
        if (held_) guard_.Leave();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    explicit operator bool() const { return held_; }

private:
    BusyGuard& guard_;
    bool held_;
};

#endif
