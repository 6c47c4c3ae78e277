/*
 * Checks how controls follow the edges of a resized window, first through the pure lockedGeometry
 * calculation and then on real widgets managed by ControlLocks. A control is registered with its
 * lock flags while it stands in its starting place, and each later sync moves or stretches it by
 * the change in window size. The widget tests also cover a control moved by other code and a
 * window resized before it is shown.
 */
#include "platform/ControlLocks.h"

#include <QWidget>
#include <gtest/gtest.h>

using vostan::platform::ControlLocks;
using vostan::platform::kLockBottom;
using vostan::platform::kLockLeft;
using vostan::platform::kLockRight;
using vostan::platform::kLockTop;
using vostan::platform::lockedGeometry;
using vostan::platform::Locks;

namespace {

// The text names the failing combination in the test output, since the cases share one loop.
struct LockCase {
    const char* what;
    Locks locks;
    QRect expected; // for a control at (100, 50, 200 x 100) after +60 x +40
};

} // namespace

TEST(ControlLocksTest, EachCombinationOfFlagsFollowsItsEdges)
{
    const QRect built(100, 50, 200, 100);
    const QSize delta(60, 40);
    // The two deltas differ, so a mix-up of the axes would show. Right or bottom alone shifts the
    // control, and together with the opposite edge it adds the delta to the size instead. Left,
    // top or no flag at all leaves that axis alone.
    const std::vector<LockCase> cases{
        {"none keeps its place", Locks(), QRect(100, 50, 200, 100)},
        {"left keeps its place", kLockLeft, QRect(100, 50, 200, 100)},
        {"top keeps its place", kLockTop, QRect(100, 50, 200, 100)},
        {"right follows the right edge", kLockRight, QRect(160, 50, 200, 100)},
        {"bottom follows the bottom edge", kLockBottom, QRect(100, 90, 200, 100)},
        {"top right", kLockTop | kLockRight, QRect(160, 50, 200, 100)},
        {"right bottom", kLockRight | kLockBottom, QRect(160, 90, 200, 100)},
        {"left bottom", kLockLeft | kLockBottom, QRect(100, 90, 200, 100)},
        {"left right stretches", kLockLeft | kLockRight, QRect(100, 50, 260, 100)},
        {"left top bottom stretches in height", kLockLeft | kLockTop | kLockBottom,
         QRect(100, 50, 200, 140)},
        {"all four stretch both ways", kLockLeft | kLockTop | kLockRight | kLockBottom,
         QRect(100, 50, 260, 140)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lockedGeometry(built, delta, c.locks), c.expected) << c.what;
}

TEST(ControlLocksTest, ShrinkingNeverGivesANegativeSize)
{
    const Locks all = kLockLeft | kLockTop | kLockRight | kLockBottom;
    // The plain sums would be 50 - 80 = -30 and 30 - 40 = -10. Both sizes stop at 0 while the top
    // left corner stays put.
    EXPECT_EQ(lockedGeometry(QRect(10, 10, 50, 30), QSize(-80, -40), all), QRect(10, 10, 0, 0));
}

TEST(ControlLocksTest, ControlsOfAResizedWindowFollowTheirLocks)
{
    // The window is the parent of the controls and deletes them when it goes out of scope, so the
    // raw pointers need no cleanup.
    QWidget window;
    window.resize(740, 480);
    auto* list = new QWidget(&window);
    list->setGeometry(184, 50, 556, 405);
    auto* corner = new QWidget(&window);
    corner->setGeometry(700, 457, 20, 20);
    auto* fixed = new QWidget(&window);
    fixed->setGeometry(12, 6, 36, 36);
    auto* sitting = new QWidget(list); // moves with the list, not registered
    sitting->setGeometry(5, 5, 10, 10);

    auto* locks = new ControlLocks(&window);
    locks->lock(list, kLockLeft | kLockTop | kLockRight | kLockBottom);
    locks->lock(corner, kLockRight | kLockBottom);
    locks->lock(fixed, Locks());
    window.show();

    // The window changes by -20 x -120: the list shrinks to 536 x 285 and the corner moves to 680,
    // 337 at its old size.
    window.resize(720, 360);
    locks->sync();
    EXPECT_EQ(list->geometry(), QRect(184, 50, 536, 285));
    EXPECT_EQ(corner->geometry(), QRect(680, 337, 20, 20));
    EXPECT_EQ(fixed->geometry(), QRect(12, 6, 36, 36));
    EXPECT_EQ(sitting->geometry(), QRect(5, 5, 10, 10));

    // A control that code has placed anew keeps its new place relative to
    // the edges at the next resize.
    list->setGeometry(250, 50, 470, 285);
    // This step is +100 x +40 from the last size, so the list grows from 470 to 570. Measured from
    // the first layout it would jump back to x = 184.
    window.resize(820, 400);
    locks->sync();
    EXPECT_EQ(list->geometry(), QRect(250, 50, 570, 325));
    EXPECT_EQ(corner->geometry(), QRect(780, 377, 20, 20));
}

TEST(ControlLocksTest, AResizeWhileHiddenIsAppliedOnceAtShow)
{
    QWidget window;
    window.resize(740, 480);
    auto* right = new QWidget(&window);
    right->setGeometry(684, 6, 36, 36);
    ControlLocks locks(&window);
    locks.lock(right, kLockRight);

    // Within the smallest desktop a test runs on: a window larger than its
    // screen is fitted to it when first shown.
    window.resize(780, 480);
    locks.sync();
    EXPECT_EQ(right->x(), 724);
    // The 40 added to the width have already been applied, 684 + 40 = 724. Applying them again at
    // show would put the control at 764.
    window.show(); // the pending resize event must not move it again
    EXPECT_EQ(right->x(), 724);
}
