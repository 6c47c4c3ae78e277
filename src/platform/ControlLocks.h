#pragma once
// Controls of our windows are placed at fixed positions and sizes; when a
// window is resized each control follows its four lock flags instead of a
// layout manager.  One ControlLocks object per container widget does that
// for every control registered with it, so no window moves controls by hand
// on resize.
#include <QFlags>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace vostan::platform {

enum class Lock {
    None = 0,
    Left = 1,
    Top = 2,
    Right = 4,
    Bottom = 8,
};
Q_DECLARE_FLAGS(Locks, Lock)
Q_DECLARE_OPERATORS_FOR_FLAGS(Locks)

constexpr Locks kLockLeft = Lock::Left;
constexpr Locks kLockTop = Lock::Top;
constexpr Locks kLockRight = Lock::Right;
constexpr Locks kLockBottom = Lock::Bottom;
// A control that follows every edge of its container.
constexpr Locks kLockAllEdges = kLockLeft | kLockTop | kLockRight | kLockBottom;

// Where a control stands after its container grew (or shrank) by delta:
// locked on both sides of a pair it stretches; locked on the right (bottom)
// only it keeps its distance from that edge; otherwise it keeps its left
// (top) position.  A stretched size never goes below zero.
QRect lockedGeometry(const QRect& geometry, QSize delta, Locks locks);

class ControlLocks : public QObject {
    Q_OBJECT
public:
    // Watches container's resizes.  The container's present size is the
    // size the controls are placed for.
    explicit ControlLocks(QWidget* container);

    // Registers a control of the container (or replaces its flags).  A
    // control that sits on another control is not registered: it moves with
    // the control beneath it.
    void lock(QWidget* control, Locks locks);
    Locks locks(const QWidget* control) const;

    // Brings the controls up to the container's present size at once.  A
    // hidden container gets its resize event only when it is shown; code that
    // resizes it and then places controls itself calls this in between.
    void sync();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_container;
    QSize m_size;
    QHash<QWidget*, QPair<QPointer<QWidget>, Locks>> m_controls;
};

} // namespace vostan::platform
