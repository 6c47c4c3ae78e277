#pragma once
// The background price update of the main window.  The inventory prices
// and quantities are brought up to date where they are posted, so the thread
// has nothing to do: it is started when a ledger has opened and finishes at
// once.  The item-form openers and the price list refuse to start while it
// reports that it is running.
#include <QThread>

namespace vostan {

class rehashPrices : public QThread {
    Q_OBJECT
public:
    using QThread::QThread;
    // The window that owns the thread may close while it has just been
    // started; a QThread destroyed while running aborts the program.
    ~rehashPrices() override { wait(); }

    // The priority the main window asks for, 10 on a scale of 0 to 10, as the
    // nearest of QThread's priorities.
    static constexpr Priority kPriority = QThread::HighPriority;

protected:
    void run() override {}
};

} // namespace vostan
