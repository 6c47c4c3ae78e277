#pragma once
// The quarterly payroll report window: the report's lines under "Name",
// "SSN", "Hours" and "Wages".  There is at most one; QtrReport::instance()
// returns it, creating it hidden.  It computes nothing: the report run fills
// and shows it; it prints, exports and copies what it holds.  The employee
// lines carry full social security numbers, as the employer's return needs
// them, so an export or a copy asks first.
#include "payroll/PayrollReportFrame.h"
#include "platform/OneInstance.h"

namespace vostan {

struct QuarterlyReport;

class QtrReport : public PayrollReportFrame, public OneInstance<QtrReport> {
    Q_OBJECT
public:
    ReportTable* Statement() const { return list(); }

    // Fills the window with a finished report.
    void showReport(const QuarterlyReport& report);

    void printReport() override;
    QString copyText() const override;
    static QString fixedFormat(const QString& cell);

protected:
    QStringList exportFileLines() const override;
    // Export and copy ask before social security numbers leave the window.
    bool confirmSharing() override;

private:
    friend class OneInstance<QtrReport>;
    QtrReport();

    int m_employeeLines = 0;
};

} // namespace vostan
