// The busy guard: holders nest and each gives back only what it took, so a
// guard is free again exactly when its outermost holder has gone.
#include "gui/main/busyguard.h"

#include <gtest/gtest.h>

#include <memory>

TEST(BusyGuard, OneOperationAtATimeAndMarksNest)
{
    BusyGuard guard;
    {
        BusyScope first(guard);
        ASSERT_TRUE(bool(first));
        BusyScope second(guard);
        EXPECT_FALSE(bool(second)) << "a second operation is refused";
        {
            BusyScope mark(guard, BusyScope::Mark);
            EXPECT_TRUE(bool(mark));
        }
        EXPECT_TRUE(guard.IsBusy()) << "an inner holder leaves the outer one's hold";
    }
    EXPECT_FALSE(guard.IsBusy());
    EXPECT_TRUE(bool(BusyScope(guard)));
}

TEST(BusyGuard, HoldersEndingOutOfOrderLeaveItFreeOnlyAtTheLast)
{
    // A modal dialog's mark and a queued command's mark end in either order.
    BusyGuard guard;
    auto dialog = std::make_unique<BusyScope>(guard, BusyScope::Mark);
    auto command = std::make_unique<BusyScope>(guard, BusyScope::Mark);
    dialog.reset();
    EXPECT_TRUE(guard.IsBusy());
    command.reset();
    EXPECT_FALSE(guard.IsBusy());
}
