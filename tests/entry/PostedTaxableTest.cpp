// The taxable marks a reopened entry takes from what it posted: the
// lines whose totals give back the posted taxable amount and tax.
#include "entry/PostedTaxable.h"

#include <gtest/gtest.h>
#include <random>

using namespace vostan;

namespace {

QVector<bool> marks(std::initializer_list<int> bits)
{
    QVector<bool> result;
    for (int bit : bits)
        result.append(bit != 0);
    return result;
}

} // namespace

TEST(PostedTaxable, LinesAreMarkedAsTheEntryWasPosted)
{
    struct Case {
        const char* name;
        QStringList credits;
        QVector<bool> chart; // the chart's marks of the lines' accounts
        QString discount;
        QString rate;
        PostedTax posted;
        QVector<bool> expected;
    };
    const QList<Case> cases = {
        {"the chart's marks give the posting back",
         {"55.52", "33.30", "34.30"},
         marks({1, 1, 1}),
         "",
         "6.25",
         {true, "123.12", "7.70"},
         marks({1, 1, 1})},
        // Mended: the three lines of account 401 were all ticked from the
        // chart, showing 123.12 / 7.70 for the posted 89.82 / 5.61.
        {"one line of the account was untaxed",
         {"55.52", "33.30", "34.30"},
         marks({1, 1, 1}),
         "",
         "6.25",
         {true, "89.82", "5.61"},
         marks({1, 0, 1})},
        {"the chart's mark was taken off after a line was taxed",
         {"100.00", "200.00", "20.00"},
         marks({0, 0, 0}),
         "10",
         "6.5",
         {true, "90.00", "5.85"},
         marks({1, 0, 0})},
        // Mended: an invoice posted without tax reopened with the lines
        // the chart marks since, showing taxable sales it never had.
        {"no tax row: no line was taxed",
         {"100.00", "20.00"},
         marks({1, 0}),
         "",
         "",
         {},
         marks({0, 0})},
        {"an entry bearing no tax keeps the chart's marks",
         {"100.00", "20.00"},
         marks({1, 0}),
         "",
         "",
         {false, "", "", false},
         marks({1, 0})},
        {"a tax row without its taxable amount is read by its tax",
         {"40.00", "60.00"},
         marks({1, 1}),
         "",
         "5",
         {true, "", "3.00"},
         marks({0, 1})},
        {"a returned item, its credit in parentheses",
         {"(20.00)", "50.00", "30.00"},
         marks({0, 0, 0}),
         "",
         "10",
         {true, "10.00", "1.00"},
         marks({1, 0, 1})},
        {"equal lines: the first one takes the mark",
         {"10.00", "10.00"},
         marks({0, 0}),
         "",
         "10",
         {true, "10.00", "1.00"},
         marks({1, 0})},
        {"figures no marking gives back leave the chart's",
         {"10.00", "20.00"},
         marks({1, 0}),
         "",
         "10",
         {true, "17.00", "1.70"},
         marks({1, 0})},
        {"more lines differ than a few flips reach",
         {"1.01", "2.02", "4.04", "8.08", "16.16", "32.32"},
         marks({0, 0, 0, 0, 0, 0}),
         "",
         "10",
         {true, "31.31", "3.13"},
         marks({1, 1, 1, 1, 1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TotalsInput input;
        for (qsizetype i = 0; i < c.credits.size(); ++i)
            input.items.append({c.credits.at(i), c.chart.at(i)});
        input.discountPercent = c.discount;
        input.taxRate = c.rate;
        const QVector<bool> found = postedTaxableMarks(input, c.posted);
        EXPECT_EQ(found, c.expected);
        // Marked so, the entry's totals are the posted ones.
        if (c.posted.hasTaxRow && found != c.chart) {
            for (qsizetype i = 0; i < found.size(); ++i)
                input.items[i].taxable = found.at(i);
            const TotalsTexts totals = computeTotals(input);
            EXPECT_EQ(totals.salesTax, c.posted.tax);
        }
    }
}

TEST(PostedTaxable, ACashSheetsReceiptsAddUpToItsTaxableSales)
{
    const QVector<double> amounts{40.0, 10.0, 2.60};
    EXPECT_EQ(postedSheetTaxableMarks(amounts, marks({1, 1, 0}), "40.00"), marks({1, 0, 0}));
    EXPECT_EQ(postedSheetTaxableMarks(amounts, marks({1, 1, 0}), "50"), marks({1, 1, 0}));
    // A sheet that posted no taxable sales keeps the chart's marks.
    EXPECT_EQ(postedSheetTaxableMarks(amounts, marks({1, 1, 0}), ""), marks({1, 1, 0}));
    // Figures no marking gives back leave the chart's.
    EXPECT_EQ(postedSheetTaxableMarks(amounts, marks({1, 0, 0}), "7.00"), marks({1, 0, 0}));
}

TEST(PostedTaxable, TheSearchPrefersTheFewestChangedLines)
{
    // 30.00 is made by line 2 alone or by lines 0 and 1: one change wins.
    const std::vector<qint64> cents{1000, 2000, 3000};
    const auto sumIs = [&](qint64 target) {
        return [target](qint64 sum) { return sum == target; };
    };
    const auto any = [](const std::vector<bool>&) { return true; };
    const auto found = marksGivingBack(cents, {false, false, false}, {0, 6000}, sumIs(3000), any);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(marksGivingBack(cents, {false, false, false}, {0, 6000}, sumIs(500), any));
}

// Mended: with more than a few lines whose ticks differ from the chart's
// marks (twenty lines of one account, half of them untaxed), the search gave
// up and the reopened invoice showed the chart's ticks and another tax.
// Generated invoices of up to sixty lines of up to 250.00, returns and
// discounts among them: the marks found give back the posted taxable amount
// and tax.
TEST(PostedTaxable, ManyLinesWhoseTicksDifferFromTheChartGiveThePostedFiguresBack)
{
    std::mt19937 random(20261218);
    for (int trial = 0; trial < 40; ++trial) {
        const int lines = 4 + trial * 7 % 57;
        SCOPED_TRACE(testing::Message() << "invoice " << trial << " of " << lines << " lines");
        TotalsInput input;
        input.taxRate = trial % 2 ? QStringLiteral("6.25") : QStringLiteral("8.875");
        input.discountPercent = trial % 3 == 0 ? QStringLiteral("10") : QString();
        QVector<bool> ticked;
        for (int line = 0; line < lines; ++line) {
            const qint64 cents = 100 + static_cast<qint64>(random() % 24900);
            const bool returned = random() % 15 == 0;
            const QString amount = QString::number(static_cast<double>(cents) / 100.0, 'f', 2);
            input.items.append({returned ? u'(' + amount + u')' : amount, true});
            ticked.append(random() % 2 == 0);
        }
        TotalsInput posted = input;
        for (int line = 0; line < lines; ++line)
            posted.items[line].taxable = ticked[line];
        const TotalsTexts figures = computeTotals(posted);
        const QVector<bool> found =
            postedTaxableMarks(input, {true, figures.taxableSale, figures.salesTax});
        TotalsInput reopened = input;
        for (int line = 0; line < lines; ++line)
            reopened.items[line].taxable = found[line];
        const TotalsTexts shown = computeTotals(reopened);
        EXPECT_EQ(shown.taxableSale, figures.taxableSale);
        EXPECT_EQ(shown.salesTax, figures.salesTax);
    }

    // A cash sheet of sixty receipts, every other one taxed.
    QVector<double> amounts;
    QVector<bool> chart;
    double taxable = 0;
    for (int line = 0; line < 60; ++line) {
        amounts.append(1.0 + line * 1.37);
        chart.append(true);
        if (line % 2 == 0)
            taxable += amounts.back();
    }
    const QVector<bool> found =
        postedSheetTaxableMarks(amounts, chart, QString::number(taxable, 'f', 2));
    double sum = 0;
    for (int line = 0; line < 60; ++line)
        if (found[line])
            sum += amounts[line];
    EXPECT_EQ(QString::number(sum, 'f', 2), QString::number(taxable, 'f', 2));
}
