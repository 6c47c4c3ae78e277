// The payroll entry window's withholding and pay advice as this program
// wires them: its Federal and FICA fields from the withholding calculation,
// and its Print button's advice.
#include "payroll/PayEntry.h"
#include "payroll/PayrollFixture.h"
#include "support/PdfPrinting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {
namespace {

class PayEntryWithholding : public test::PayrollWindowTest {};

// The first half computes withholding for a gross of 1000.00. The second half checks that
// getDeductions leaves a posted entry's amounts as they are.
TEST_F(PayEntryWithholding, NewEntryGetsFederalAndFicaFromTheTables)
{
    PersonnelStore& store = window().data().Personnel;
    // The list gets 22 empty entries first, so that the assignments to indexes 0, 12, 13 and 14
    // stay in range.
    store.Taxes = QStringList(22);
    store.Taxes[0] = QStringLiteral("Weekly\t4300\t8600\t12900");
    // The second bracket starts at 1e12, so a gross of 1000.00 stays in the first column whatever
    // is deducted from it.
    store.Taxes[12] = QStringLiteral("0\t1e12\t1e12\t1e12\t1e12\t1e12\t1e12\t1e12");
    store.Taxes[13] = QStringLiteral("0\t0\t0\t0\t0\t0\t0\t0");
    // The first column's 40 is the rate that gives the expected Federal amount: 40 percent of
    // 1000.00 is 400.00.
    store.Taxes[14] = QStringLiteral("40\t0\t0\t0\t0\t0\t0\t0");
    PayEntry& form = PayEntry::instance();
    form.Employee()->setText(QStringLiteral("Ann"));
    form.PayDate()->setText(QStringLiteral("3/1/2024"));
    form.empStatus = QStringLiteral("S");
    form.TwoJobs = QStringLiteral("YES");
    PayFigures figures = form.figures();
    figures.GrossPay = QStringLiteral("1000.00");
    form.setFigures(figures);
    form.getDeductions();
    EXPECT_EQ(form.figures().Federal, "400.00");
    // 76.50 is 7.65 percent of 1000.00.
    EXPECT_EQ(form.figures().FICA, "76.50");

    // A posted entry outside replace mode keeps its amounts.
    form.Posted = true;
    form.EnterButton()->setText(QStringLiteral("Enter"));
    figures = form.figures();
    // 1.00 differs from the computed 400.00, so a recalculation would show at once.
    figures.Federal = QStringLiteral("1.00");
    form.setFigures(figures);
    form.getDeductions();
    EXPECT_EQ(form.figures().Federal, "1.00");
    form.Posted = false;
    form.close();
}

TEST_F(PayEntryWithholding, PrintButtonPrintsTheAdviceOfTheForm)
{
    test::PdfPrinting printing;
    PayEntry& form = PayEntry::instance();
    form.Employee()->setText(QStringLiteral("Ann"));
    form.SSN()->setText(QStringLiteral("123-45-6789"));
    form.PayDate()->setText(QStringLiteral("3/1/2024"));
    form.printAdvice();
    // The assertion stops the test before lastPdf is read if nothing was printed.
    ASSERT_EQ(printing.printDialogs(), 1);
    const QString text = test::pdfText(printing.lastPdf());
    EXPECT_TRUE(text.contains("Employee's Payroll Advice"));
    EXPECT_TRUE(text.contains("XXX-XX-6789"));
    EXPECT_FALSE(text.contains("123-45-6789"));
    form.close();
}

} // namespace
} // namespace vostan
