// The first page setup: the paper of the desktop's locale until the user
// stores one of their own.
#include "app/PageSetup.h"
#include "sales/SalesDocument.h"
#include "sales/SalesDocumentPrinter.h"
#include "support/PdfPrinting.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

TEST(PageSetupTest, TheLocalesPaperIsLetterWhereLetterIsUsedAndA4Elsewhere)
{
    const std::pair<const char*, QPageSize::PageSizeId> cases[] = {
        {"en_US.UTF-8", QPageSize::Letter},
        {"en_CA.UTF-8", QPageSize::Letter},
        {"fr_CA", QPageSize::Letter},
        {"es_MX.UTF-8", QPageSize::Letter},
        {"es_CO", QPageSize::Letter},
        {"en_PH.UTF-8", QPageSize::Letter},
        {"en_GB.UTF-8", QPageSize::A4},
        {"de_DE.UTF-8@euro", QPageSize::A4},
        {"es_ES.UTF-8", QPageSize::A4},
        {"en_AU.UTF-8", QPageSize::A4},
        {"C.UTF-8", QPageSize::A4},
        {"POSIX", QPageSize::A4},
        {"", QPageSize::A4},
    };
    for (const auto& [locale, paper] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(paperOfLocale(QString::fromLatin1(locale)), paper);
    }
}

// The page size of a PDF file's first page in points, as pdfinfo reads it.
QSizeF pdfPageSize(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.waitForFinished(30000));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    EXPECT_TRUE(size.hasMatch()) << "no page size in " << pdf.toStdString();
    return {size.captured(1).toDouble(), size.captured(2).toDouble()};
}

SalesDocument anInvoice()
{
    SalesDocument doc;
    doc.title = QStringLiteral("Invoice");
    doc.business = {QStringLiteral("Acme"), QStringLiteral("1 Road")};
    doc.customer = QStringLiteral("Smith");
    doc.lines.append({QString(), QStringLiteral("Hose"), QStringLiteral("1"),
                      QStringLiteral("10.00"), QStringLiteral("10.00")});
    return doc;
}

// Mended fault: with no page setup stored, everything printed on the
// printer's A4 in the en_US locale, where the check layouts are drawn for
// Letter.  The first printout takes the locale's paper; a page setup the
// user stored wins over it.
TEST(PageSetupTest, TheFirstPrintoutTakesTheLocalesPaperAndAStoredSetupWins)
{
    qputenv("LC_ALL", "en_US.UTF-8");
    test::PdfPrinting printing;
    ASSERT_TRUE(printSalesDocument(anInvoice(), QString(), QString(), nullptr));
    EXPECT_EQ(pdfPageSize(printing.lastPdf()), QSizeF(612, 792));

    const QString a4 = pageSetupText(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20)));
    ASSERT_TRUE(printSalesDocument(anInvoice(), a4, QString(), nullptr));
    EXPECT_EQ(pdfPageSize(printing.lastPdf()), QSizeF(595, 842));

    qputenv("LC_ALL", "de_DE.UTF-8");
    ASSERT_TRUE(printSalesDocument(anInvoice(), QString(), QString(), nullptr));
    EXPECT_EQ(pdfPageSize(printing.lastPdf()), QSizeF(595, 842));
    qunsetenv("LC_ALL");
}

} // namespace
