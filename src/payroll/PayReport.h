#pragma once
// The payroll report window: the lines of a payroll journal report under
// the headings "Date", "Name", "Ref", "Gross", "Federal", "FICA",
// "Medicare", "State", "Benefits", "Advances", "EIC", "Net", "NonTax", the
// totals line last.  There is at most one; PayReport::instance() returns it,
// creating it hidden.  The window computes nothing: a report fills it and
// shows it; it exports and copies what it holds.
#include "payroll/PayrollReportFrame.h"
#include "platform/OneInstance.h"

namespace vostan {

struct PayrollReport;
class UpDownArrows;

class PayReport : public PayrollReportFrame, public OneInstance<PayReport> {
    Q_OBJECT
public:
    ReportTable* Records() const { return list(); }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }

    // Fills the window with a finished report: its rows replace the list's,
    // and the heading texts it sets replace the window's.
    void showReport(const PayrollReport& report);

    void printReport() override;
    QString copyText() const override;
    // The clipboard form of one cell: a figure as a plain number ("(12.50)"
    // is "-12.5", "7.5%" is "0.075"), a zero figure in parentheses and an
    // empty cell as one space, any other text as it stands.
    static QString fixedFormat(const QString& cell);

    void UpDownArrows1_Up() { changeTextSize(2); }
    void UpDownArrows1_Down() { changeTextSize(-2); }
    // Opens the paycheck of the double-clicked line in the payroll entry
    // window, closing the report window first.
    void Records_DoubleClick();

    // The window's menu enabling follows its title: "Payroll Report" offers
    // Export, Page Setup, Print and Copy; "Payroll Journal" offers Save,
    // Save As, Export and the Report > Payroll commands.
    void EnableMenuItems() override;

protected:
    QStringList exportFileLines() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OneInstance<PayReport>;
    PayReport();
    void Records_Open();
    void changeTextSize(int step);
    // Each column takes its share of the list's width, widened where its
    // heading or a cell would not fit; the list then scrolls sideways.
    void fitColumns();

    void registerCommands();

    UpDownArrows* m_arrows = nullptr;
    int m_textSize = 12;
};

} // namespace vostan
