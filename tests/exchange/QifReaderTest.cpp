// Reading QIF bank registers into the rows of the QIF import window.
#include "exchange/QifReader.h"
#include "core/Dates.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

QStringList row(const QString& date, const QString& description, const QString& ref,
                const QString& checks, const QString& deposits)
{
    QStringList cells(kQifColumns);
    cells[0] = date;
    cells[1] = description;
    cells[2] = ref;
    cells[4] = checks;
    cells[5] = deposits;
    cells[6] = "Bank";
    if (const std::optional<QDate> parsed = parseDate(date))
        cells[8] = secondsText(*parsed);
    return cells;
}

TEST(QifReader, ReadsItemsAfterTheBankHeader)
{
    const QString text = "!Account\nNChecking\n^\n!type:bank\n"
                         "D1/5/22\nT-12.5\nN007\nPAcme\n^\n"
                         "D1/6/22\nT0\nN0\nMInterest\n^\n"
                         "D1/7/22\nT1,000.00\nPSalary\nMMemo wins\n^\n";
    const QifRead read = readQif(text);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[0], row("1/5/22", "Acme", "7", "12.50", ""));
    EXPECT_EQ(read.rows[1], row("1/6/22", "Interest", "Dep", "", "0.00"));
    EXPECT_EQ(read.rows[2], row("1/7/22", "Memo wins", "Dep", "", "1000.00"));
}

// Mended: the "T" of an "!Account" block (the account's type, "TCCard")
// was read as an item's amount, and the file refused for it.
TEST(QifReader, AnAccountBlockBetweenRegistersIsNoItem)
{
    for (const char* type : {"TCCard", "TBank", "T"}) {
        SCOPED_TRACE(type);
        const QString text = QStringLiteral("!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n"
                                            "!Type:Bank\nD1/5/22\nT-12.50\nPRent\n^\n"
                                            "!Account\nNVisa\n%1\nDThe card\nL5000\n^\n"
                                            "!Type:Bank\nD1/6/22\nT100\nPInterest\n^\n")
                                 .arg(QString::fromUtf8(type));
        const QifRead read = readQif(text);
        ASSERT_TRUE(read.ok()) << read.error;
        ASSERT_EQ(read.rows.size(), 2);
        EXPECT_EQ(read.rows[0], row("1/5/22", "Rent", "Bnk", "12.50", ""));
        EXPECT_EQ(read.rows[1], row("1/6/22", "Interest", "Dep", "", "100.00"));
    }
    // An item's own "T" that does not read is still refused, after a block.
    const QifRead bad = readQif(u"!Type:Bank\n!Account\nNVisa\nTCCard\n^\nD1/5/22\nTCCard\n^\n");
    EXPECT_EQ(bad.error, "Line 7: the amount \"CCard\" does not read as an amount.");
}

TEST(QifReader, ReferencesDatesAndCategories)
{
    EXPECT_EQ(qifReference(u"007"), "7");
    EXPECT_EQ(qifReference(u"0"), "");
    EXPECT_EQ(qifReference(u"debit"), "Bnk");
    EXPECT_EQ(qifReference(u"CREDIT"), "Dep");
    QStringList earlier(kQifColumns);
    earlier[1] = "ACME";
    earlier[3] = "610";
    earlier[7] = "Supplies";
    const QifRead read = readQif(u"!Type:Bank\nDnot a date\nT-5\nPAcme\nLOffice\n^\n", {earlier});
    ASSERT_EQ(read.rows.size(), 1);
    EXPECT_EQ(read.rows[0][0], "glitch");
    EXPECT_EQ(read.rows[0][8], "");
    EXPECT_EQ(read.rows[0][3], "610");
    EXPECT_EQ(read.rows[0][7], "Supplies");
    EXPECT_EQ(read.rows[0][2], "Bnk");
}

// Mended: the dates Quicken writes, a year from 2000 on after an apostrophe
// and the month and day padded with blanks, were all staged as "glitch".
TEST(QifReader, QuickenDatesReadAsTheDatesTheyAre)
{
    const struct {
        const char* line;
        QDate date; // invalid: no date
    } cases[] = {
        {"D1/ 5'22", QDate(2022, 1, 5)},
        {"D12/31'99", QDate(2099, 12, 31)},
        {"D 1/ 5/98", QDate(1998, 1, 5)},
        {"D1/5'2022", QDate(2022, 1, 5)},
        {"D1/5'", QDate()},
        {"D1/5'223", QDate()},
        {"D6/ 1' 3", QDate(2003, 6, 1)},
        {"D1'5'22", QDate()},
        {"D1/5/22'22", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QifRead read = readQif(
            QStringLiteral("!Type:Bank\n%1\nT-5\nPAcme\n^\n").arg(QString::fromLatin1(c.line)));
        ASSERT_EQ(read.rows.size(), 1);
        if (c.date.isValid()) {
            // As every row shows a date: 2099 in full, since "12/31/99"
            // would be saved as 1999.
            EXPECT_EQ(read.rows[0][0], shownDate(c.date));
            EXPECT_EQ(read.rows[0][8], secondsText(c.date));
        } else {
            EXPECT_EQ(read.rows[0][0], "glitch");
        }
    }
}

TEST(QifReader, SplitItemsGiveOneRowPerSplit)
{
    const QifRead read =
        readQif(u"!Type:Bank\nD1/5/22\nT-100\nN5\nPStore\nS610\n$-60\nS620\nEmemo\n$=-40\n^\n");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[0], row("1/5/22", "Store", "5", "60.00", ""));
    EXPECT_EQ(read.rows[1], row("1/5/22", "Store", "5", "40.00", ""));
}

// Mended: a split's amount took the item's side whatever its own sign, and
// an "^" right after a split line was swallowed, running two items into one.
TEST(QifReader, SplitsKeepTheirSignAndAnEndRightAfterASplitEndsTheItem)
{
    const QifRead read = readQif(u"!Type:Bank\nD1/5/22\nT-100\nPStore\nS610\n$-120\nS620\n$20\n^\n"
                                 "D1/6/22\nT-5\nPFee\nS630\n^\nD1/7/22\nT7\nPRefund\n^\n");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.rows.size(), 4);
    EXPECT_EQ(read.rows[0][4], "120.00");
    EXPECT_EQ(read.rows[1][5], "20.00");
    EXPECT_EQ(read.rows[1][4], "");
    EXPECT_EQ(read.rows[2][1], "Fee");
    EXPECT_EQ(read.rows[3][1], "Refund");
    EXPECT_EQ(read.rows[3][5], "7.00");
}

// Mended: a file without a bank register was read to its end for a header
// it never found.
TEST(QifReader, AFileWithoutABankRegisterIsRefused)
{
    for (const char* text : {"", "!Type:CCard\nD1/5/22\nT-5\n^\n", "!Type:Bank \nD1/5/22\n^\n"}) {
        const QifRead read = readQif(QString::fromUtf8(text));
        EXPECT_FALSE(read.ok()) << text;
        EXPECT_TRUE(read.rows.isEmpty());
    }
    const QifRead headerOnly = readQif(u"!Type:Bank");
    EXPECT_TRUE(headerOnly.ok());
    EXPECT_TRUE(headerOnly.rows.isEmpty());
}

// Mended: the last item of a register without its closing "^" was staged
// without its journal word, its reference or its splits settled, and so
// posted into General.
TEST(QifReader, AnUnfinishedLastItemIsTakenWholeAsIfItWereClosed)
{
    const QifRead read = readQif(u"!Type:Bank\nD1/5/22\nT-5\nPAcme\n");
    ASSERT_EQ(read.rows.size(), 1);
    EXPECT_EQ(read.rows[0][6], "Bank");
    EXPECT_EQ(read.rows[0][2], "Bnk");
    EXPECT_EQ(read.rows[0][4], "5.00");

    const QifRead split = readQif(u"!Type:Bank\nD1/6/22\nT-30\nPAcme\nSRent\n$-20\nSPhone\n$-10");
    ASSERT_EQ(split.rows.size(), 2) << "the split item stands for its parts";
    EXPECT_EQ(split.rows[0][4], "20.00");
    EXPECT_EQ(split.rows[1][4], "10.00");
    EXPECT_EQ(split.rows[1][6], "Bank");
    EXPECT_EQ(readQif(u"!Type:Bank\nD1/6/22\nT-30\nPAcme\nSRent\n$-20\nSPhone\n$-10\n^"
                      u"\n")
                  .rows,
              split.rows)
        << "as the same register closed";
}

} // namespace
} // namespace vostan
