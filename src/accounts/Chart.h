#pragma once
// The chart-of-accounts window (title "Chart of Accounts"), in the form the
// other windows need of it: one instance, made on first reference and filled
// from the chart the main window holds, with the account list AccountChart
// (column 0 the account number, column 1 its title).  Editing accounts
// arrives with the chart of accounts itself.
#include <QStringList>
#include <QWidget>

class QTableWidget;

namespace vostan {

class Chart : public QWidget {
    Q_OBJECT
public:
    // The open chart window; made (filled from the main window's chart and
    // shown) when none is open.
    static Chart& instance();
    // The open chart window, or nullptr; never makes one.
    static Chart* current();

    ~Chart() override;

    QTableWidget* AccountChart() const { return m_accountChart; }

    // Fills the list from chart records (number, title, "Tx" or empty and
    // budget joined by TAB); entry 0 of the main window's list is no account
    // and is left out by the caller.
    void fill(const QStringList& accounts);

private:
    Chart();
    QTableWidget* m_accountChart = nullptr;
};

} // namespace vostan
