// Busy guards: long work (analysis, reports, searches, client commands, a
// modal dialog that client commands must wait for) holds a guard while it
// runs and lets events through, so that a second operation, a client
// command or a close that arrives meanwhile can see the guard and refuse or
// defer instead of running under the running loop.
//
// A guard is only ever held through a BusyScope, which gives back exactly
// what it took when it ends: holders nest, and the guard is free again only
// once the outermost holder has gone, whatever order the inner ones ran in.
#ifndef KENWISE_GUI_MAIN_BUSYGUARD_H
#define KENWISE_GUI_MAIN_BUSYGUARD_H

class BusyGuard {
public:
    BusyGuard() = default;
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool IsBusy() const { return holders_ > 0; }

private:
    friend class BusyScope;
    int holders_ = 0;
};

// Holds a guard for a scope. The plain form takes the guard only when it was
// free (`BusyScope s(guard); if (!s) return;`): one long operation at a time.
// The marking form (BusyScope::Mark) holds it whether or not another holder
// does, for work that must make others wait but never needs to be alone.
class BusyScope {
public:
    enum MarkTag { Mark };
    explicit BusyScope(BusyGuard& guard) : guard_(guard), held_(!guard.IsBusy())
    {
        if (held_) ++guard_.holders_;
    }
    BusyScope(BusyGuard& guard, MarkTag) : guard_(guard), held_(true) { ++guard_.holders_; }
    ~BusyScope()
    {
        if (held_) --guard_.holders_;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    explicit operator bool() const { return held_; }

private:
    BusyGuard& guard_;
    bool held_;
};

// The client-command guard of the program: while it is held, client actions
// and selections are refused ("exit" excepted). It is held from the start
// of start-up until the main frame is shown, while a client command waits
// or runs, while a modal dialog that commands must not run under (the About
// box, the report choices) is open, and from the start of an analysis until
// its window is closed.
extern BusyGuard theCommandGuard;

#endif
