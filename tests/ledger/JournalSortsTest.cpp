#include "ledger/JournalSorts.h"
#include "core/Dates.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

using namespace vostan;

namespace {

// A row whose cells name their columns: "c0" ... "c13".
JournalRow namedRow(const QString& journalWord, bool mark)
{
    QStringList cells;
    for (int column = 0; column < 14; ++column)
        cells << QStringLiteral("c%1").arg(column);
    cells[Col::Jnl] = journalWord;
    cells[Col::Seconds] = secondsText(QDate(2021, 3, 5));
    return JournalRow(cells, mark);
}

JournalRow row(const QString& date, const QString& description, const QString& ref,
               const QString& account, const QString& journalWord = QStringLiteral("Bank"))
{
    const std::optional<QDate> d = parseDate(date);
    return JournalRow({date, description, ref, account, "1.00", "", journalWord, "Title",
                       d ? secondsText(*d) : QString()});
}

} // namespace

TEST(JournalSortsTest, ReportRowFieldOrdersOfTheFourSorts)
{
    const QString s = secondsText(QDate(2021, 3, 5));
    struct Case {
        JournalSort sort;
        QStringList fields;
    };
    const QStringList tail{"c9", "c10", "c11", "c12", "true"};
    const Case cases[] = {
        {JournalSort::Date,
         QStringList{s, "c2", "c0", "c1", "c3", "c4", "c5", "Bank", "c7"} + tail},
        {JournalSort::Description,
         QStringList{"c1", s, "c0", "c2", "c3", "c4", "c5", "Bank", "c7"} + tail},
        {JournalSort::Account,
         QStringList{"c3", s, "c2", "c0", "c1", "c4", "c5", "Bank", "c7"} + tail},
        {JournalSort::Journal,
         QStringList{"Bank", s, "c2", "c0", "c1", "c3", "c4", "c5", "c7"} + tail},
    };
    const JournalRow bank = namedRow("Bank", true);
    for (const Case& c : cases) {
        const QString text = reportRow(bank, c.sort);
        // Fourteen fields, each ended by a TAB, and nothing after the last.
        EXPECT_EQ(text, c.fields.join(u'\t') + u'\t') << static_cast<int>(c.sort);
        EXPECT_EQ(text.count(u'\t'), 14);
        EXPECT_EQ(journalWordField(c.sort), c.fields.indexOf("Bank") + 1);
    }
}

TEST(JournalSortsTest, SalesRowsCarryTheirCityAsAFifteenthField)
{
    for (const char* word : {"Sales", "SALES"}) {
        const QString text =
            reportRow(namedRow(QString::fromLatin1(word), false), JournalSort::Account);
        EXPECT_EQ(text.count(u'\t'), 14);
        EXPECT_TRUE(text.endsWith(QStringLiteral("c12\tfalse\tc13"))) << text.toStdString();
    }
    // Another journal word leaves the City out, whatever the row holds there.
    EXPECT_TRUE(reportRow(namedRow("General", false), JournalSort::Date).endsWith("c12\tfalse\t"));
    // A row of a list without a City column gives an empty fifteenth field.
    JournalRow general = row("3/5/21", "Sale", "1", "4000", "Sales");
    EXPECT_TRUE(reportRow(general, JournalSort::Date).endsWith("\tfalse\t"));
}

// The sort compares most texts by their first four characters, kept folded
// beside them: its order must be the comparison's own for texts that agree
// there, differ only in letter case, are shorter than four, hold a NUL or
// begin with other than ASCII.
TEST(JournalSortsTest, TextSortGivesTheComparisonsOwnOrder)
{
    const QStringList pieces{"",       "a",     "A",     "ab",     "Ab\t", "abc", "ABCD",
                             "abcd\t", "abcde", "abC",   "b",      "\t",   "1",   "10",
                             "101\t",  "101-1", "é",     "Éa",     "e",    "E\t", "\u212A",
                             "k",      "K\t",   "Cash ", "cash S", "Ä"};
    const QChar nul(0);
    QStringList withNul = pieces;
    withNul << QString(nul) << QStringLiteral("ab") + nul << QStringLiteral("ab") + nul + u'x';
    QStringList texts;
    QRandomGenerator random(11);
    for (int i = 0; i < 4000; ++i) {
        QString text;
        const int parts = 1 + int(random.bounded(3));
        for (int p = 0; p < parts; ++p)
            text += withNul.at(qsizetype(random.bounded(quint32(withNul.size()))));
        texts << text;
    }
    QStringList expected = texts;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return reportTextLess(a, b); });
    sortReportTexts(texts);
    EXPECT_EQ(texts, expected);
}

TEST(JournalSortsTest, TextOrderPutsAShorterFieldBeforeLongerOnes)
{
    QStringList texts;
    const std::vector<JournalRow> rows{
        row("3/9/21", "x", "1", "1010"), row("3/5/21", "x", "1", "101-1"),
        row("3/7/21", "x", "1", "101"), row("3/1/21", "x", "1", "101")};
    texts << QString();
    appendReportRows(rows, JournalSort::Account, texts);
    texts.removeFirst();
    sortReportTexts(texts);
    QStringList accounts;
    QStringList dates;
    for (const QString& t : texts) {
        accounts << t.section(u'\t', 0, 0);
        dates << t.section(u'\t', 3, 3);
    }
    EXPECT_EQ(accounts, (QStringList{"101", "101", "101-1", "1010"}));
    EXPECT_EQ(dates, (QStringList{"3/1/21", "3/7/21", "3/5/21", "3/9/21"}));

    EXPECT_TRUE(reportTextLess(u"acme\t", u"Acme Supply\t"));
    EXPECT_TRUE(reportTextLess(u"Apple\t", u"banana\t")); // letter case does not lead
    EXPECT_TRUE(reportTextLess(u"Acme\t", u"acme\t"));    // but decides between equals
}

// The order is the toolkit's comparison ignoring letter case, then by
// letter case, also where the texts hold other letters than ASCII.
TEST(JournalSortsTest, TextOrderIsTheToolkitsCaselessThenCaseOrder)
{
    const std::vector<std::pair<QString, QString>> pairs{
        {"Acme\t", "acme\t"},
        {"ACME\tb", "acme\ta"},
        {"acme\tB", "acme\ta"},
        {"[x", "Ax"},
        {"_x", "ax"},
        {"Zeta", "alpha"},
        {"abc", "ABCD"},
        {"abc", "abc"},
        {"", "a"},
        {"\u00c9clair", "eclair"},
        {"\u00e9clair", "\u00c9clair"},
        {"Acme \u00e9", "acme \u00c9"},
        {"ACME \u00e9", "acme \u00e9"},
        {"\u212a", "k"},
        {"\u212a1", "K2"},
        {"stra\u00dfe", "strasse"},
        {"x\U00010400", "x\U00010428"},
        {"x\U00010400b", "X\U00010428a"},
        {"Zebra\u00e9", "zebra"},
    };
    const auto sign = [](int c) { return (c > 0) - (c < 0); };
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(a.toStdString() + " / " + b.toStdString());
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            const int caseless = x.compare(y, Qt::CaseInsensitive);
            const int expected = caseless != 0 ? caseless : x.compare(y, Qt::CaseSensitive);
            EXPECT_EQ(sign(compareReportText(x, y)), sign(expected));
        }
    }
}

TEST(JournalSortsTest, ReportModeAppendsDatedRowsAfterWhatTheArrayHolds)
{
    const std::vector<JournalRow> rows{row("3/5/21", "a", "1", "101"),
                                       row("", "undated", "2", "101"),
                                       row("3/6/21", "b", "3", "601")};
    QStringList report{QString(), "earlier"};
    QStringList final;
    QList<qint64> steps;
    appendReportRows(rows, JournalSort::Date, report, &final, [&steps](qint64 v) { steps << v; });
    ASSERT_EQ(report.size(), 4);
    EXPECT_EQ(report[0], QString());
    EXPECT_EQ(report[1], "earlier");
    EXPECT_EQ(report[2], reportRow(rows[0], JournalSort::Date));
    EXPECT_EQ(report[3], reportRow(rows[2], JournalSort::Date));
    EXPECT_EQ(final, report.mid(2));
    EXPECT_EQ(steps, (QList<qint64>{1, 2, 2}));
}

TEST(JournalSortsTest, ListOrderKeepsUndatedRowsAfterTheDatedOnes)
{
    // The write-back used to expect one text per row: undated rows were
    // overwritten or read past the end of the sorted texts.
    const std::vector<JournalRow> rows{
        row("", "first undated", "", "101"), row("3/9/21", "late", "1", "101"),
        row("", "second undated", "", "101"), row("3/1/21", "early", "2", "101")};
    EXPECT_EQ(sortedOrder(rows, JournalSort::Date), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(sortedOrder({}, JournalSort::Date), std::vector<int>{});
}

namespace {

// Sorts count rows in list mode and checks the order against their sorted
// texts; Refs are drawn from refs values.
void expectListOrderOfTexts(int count, int refs)
{
    // Rows drawn from a few values per column, so that many share their
    // leading fields and the later fields decide.
    QRandomGenerator random(42);
    const QStringList dates{"3/5/21", "3/5/21", "12/1/20", "1/15/22", ""};
    // Long and accented texts too, whose order the first characters alone
    // do not settle.
    const QStringList words{"Rent",
                            "rent",
                            "Acme-1",
                            "Acme",
                            "",
                            "Zeta",
                            QString::fromUtf8("\u00c9mile"),
                            QString::fromUtf8("\u00e9mile"),
                            "A description well past sixteen",
                            "A description well past sixteen!",
                            "a DESCRIPTION well past sixteen"};
    const QStringList accounts{"101", "101-1", "1010", "601", "4000"};
    const QStringList journals{"Bank", "Sales", "sales", "General"};
    std::vector<JournalRow> rows;
    for (int i = 0; i < count; ++i) {
        JournalRow r =
            row(dates[random.bounded(dates.size())], words[random.bounded(words.size())],
                QString::number(random.bounded(refs)), accounts[random.bounded(accounts.size())],
                journals[random.bounded(journals.size())]);
        r.setCell(Col::Debit, QString::number(random.bounded(3)));
        r.setCell(13, QStringLiteral("city%1").arg(random.bounded(3)));
        r.setMark(random.bounded(2) == 1);
        rows.push_back(r);
    }
    for (JournalSort sort : {JournalSort::Date, JournalSort::Description, JournalSort::Account,
                             JournalSort::Journal}) {
        QStringList texts;
        appendReportRows(rows, sort, texts);
        sortReportTexts(texts);
        const std::vector<int> order = sortedOrder(rows, sort);
        ASSERT_EQ(order.size(), rows.size());
        QStringList ordered;
        for (int index : order)
            if (!rows[static_cast<size_t>(index)].cell(Col::Date).isEmpty())
                ordered << reportRow(rows[static_cast<size_t>(index)], sort);
        EXPECT_EQ(ordered, texts) << static_cast<int>(sort);

        // The reports' order over several journals is the order of the texts
        // of all their rows together, and a row's fields read as its text's.
        const std::vector<JournalRow> first(rows.begin(), rows.begin() + 150);
        const std::vector<JournalRow> second(rows.begin() + 150, rows.end());
        QStringList reportTexts;
        for (const JournalRow* r : reportOrder({&first, &second}, sort)) {
            reportTexts << reportRow(*r, sort);
            for (int n : {1, 4, 9, 14, 15})
                EXPECT_EQ(reportField(*r, sort, n),
                          reportTexts.last().section(u'\t', n - 1, n - 1));
        }
        EXPECT_EQ(reportTexts, texts) << static_cast<int>(sort);
    }
}

} // namespace

TEST(JournalSortsTest, ListOrderIsTheOrderOfTheRowsTexts)
{
    expectListOrderOfTexts(400, 3);
}

TEST(JournalSortsTest, ALargeJournalSortedOnSeveralThreadsKeepsTheOrderOfItsTexts)
{
    // Large enough that its keys are made and sorted in slices and merged.
    expectListOrderOfTexts(160'000, 5000);
}

TEST(JournalSortsTest, ReportRowCopiesEveryCellAsItStands)
{
    // Accented text, and seconds before 1904, unpadded or missing.
    const QStringList seconds{secondsText(QDate(1900, 5, 1)), "123", "000000000042", ""};
    for (const QString& s : seconds) {
        JournalRow r({"5/1/00", QString::fromUtf8("Caf\u00e9 \u00c9clair"), "7", "601", "1.00", "",
                      "Bank", QString::fromUtf8("R\u00e9sum\u00e9"), s, "", "memo"},
                     true);
        QStringList expected;
        for (int column : reportFieldColumns(JournalSort::Description))
            expected << r.cell(column);
        expected << "true" << QString();
        EXPECT_EQ(reportRow(r, JournalSort::Description), expected.join(u'\t')) << s.toStdString();
    }
}

namespace {

// A deposit of 3/5/21 with the shared reference "Dep": only the later fields
// tell such rows apart.
JournalRow deposit(const char* description, const char* account, const char* debit = "1.00",
                   const char* journalWord = "Bank", bool mark = false, const char* city = "")
{
    JournalRow r =
        row(QStringLiteral("3/5/21"), QString::fromUtf8(description), QStringLiteral("Dep"),
            QString::fromUtf8(account), QString::fromUtf8(journalWord));
    r.setCell(Col::Debit, QString::fromUtf8(debit));
    r.setCell(13, QString::fromUtf8(city));
    r.setMark(mark);
    return r;
}

// The list order as the texts give it, rows of equal texts in list order.
std::vector<int> stableTextOrder(const std::vector<JournalRow>& rows, JournalSort sort)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return reportTextLess(reportRow(rows[static_cast<size_t>(a)], sort),
                              reportRow(rows[static_cast<size_t>(b)], sort));
    });
    return order;
}

} // namespace

TEST(JournalSortsTest, RowsOfOneDateAndReferenceAreSettledByTheirLaterFields)
{
    const std::vector<JournalRow> rows{
        deposit("rent", "101"),                              // 0
        deposit("Rent", "101"),                              // 1: case decides last
        deposit("rent", "101"),                              // 2: the same as 0
        deposit("Rent", "101-1"),                            // 3: a longer account
        deposit("\u00c9mile", "101"),                        // 4: past every ASCII letter
        deposit("\u00e9mile", "101"),                        // 5: equal to 4 but for case
        deposit("", "601"),                                  // 6: an empty field first
        deposit("rent", "101", "1.00", "Bank", true),        // 7: "true" after "false"
        deposit("rent", "101", "10.00"),                     // 8: amounts as texts
        deposit("rent", "101", "9.00"),                      // 9
        deposit("rent", "101", "1.00", "Sales", false, "b"), // 10: a sale's city
        deposit("rent", "101", "1.00", "sales", false, "a"), // 11
        deposit("A description well past sixteen", "101"),   // 12: past the prefix
        deposit("a DESCRIPTION well past sixteen", "101"),   // 13
        deposit("A description well past sixteen", "101"),   // 14
    };
    const std::vector<int> expected{6, 12, 14, 13, 1, 0, 2, 7, 11, 10, 8, 9, 3, 4, 5};
    EXPECT_EQ(sortedOrder(rows, JournalSort::Date), expected);
    EXPECT_EQ(stableTextOrder(rows, JournalSort::Date), expected);
}

TEST(JournalSortsTest, TiedRowsOfEverySortKeepTheTextOrderAndEqualRowsTheirListOrder)
{
    // Hundreds of rows a day sharing their reference, many of them equal
    // but for their place in the list.
    QRandomGenerator random(11);
    const QStringList descriptions{"Deposit",
                                   "deposit",
                                   "Rent",
                                   "\u00c9mile",
                                   "\u00e9mile",
                                   "A description well past sixteen",
                                   "a description well past sixteen"};
    const QStringList references{"Dep", "dep", "1001", ""};
    const QStringList accounts{"101", "101-1", "1010", "601"};
    const QStringList journals{"Bank", "Sales", "sales"};
    std::vector<JournalRow> rows;
    for (int i = 0; i < 3000; ++i) {
        const QDate date = QDate(2021, 3, 1).addDays(random.bounded(3));
        JournalRow r = row(shortDate(date), descriptions[random.bounded(descriptions.size())],
                           references[random.bounded(references.size())],
                           accounts[random.bounded(accounts.size())],
                           journals[random.bounded(journals.size())]);
        r.setCell(Col::Debit, QString::number(random.bounded(3)));
        r.setCell(13, QStringLiteral("city%1").arg(random.bounded(2)));
        r.setMark(random.bounded(2) == 1);
        rows.push_back(r);
    }
    for (JournalSort sort : {JournalSort::Date, JournalSort::Description, JournalSort::Account,
                             JournalSort::Journal}) {
        SCOPED_TRACE(static_cast<int>(sort));
        EXPECT_EQ(sortedOrder(rows, sort), stableTextOrder(rows, sort));
    }
}

TEST(JournalSortsTest, FieldsThatPartlyFillTheirKeyWordsKeepTheOrderOfTheTexts)
{
    // Rows of two days sharing their leading fields, with texts that just
    // fit, or just pass, the eight and sixteen characters a sort reads
    // before it reads the whole field: they differ past that point, by
    // letter case only, or beyond ASCII; dates written in two forms; amounts
    // as en_US and de_DE write them.
    struct Variants {
        const char* field;
        QStringList texts;
    };
    const std::vector<Variants> table{
        {"ref",
         {"Dep", "DEP", "ABCDEFGH", "abcdefgh", "ABCDEFGHI", "ABCDEFGH-", "REF-0123456789AB",
          "REF-0123456789AB1", "REF-0123456789AC", "D\u00e9p", "d\u00c9p", ""}},
        {"date", {"3/5/21", "03/05/2021", "3/6/21", "03/06/2021"}},
        {"description",
         {"Deposit", "deposit", "Deposits", "Deposit!", "City Water & Power", "City Water & Powe",
          "CITY WATER & POWER", "\u00c9mile", "\u00e9mile", "Emile"}},
        {"account", {"101", "101-1", "1010", "601-1234567890123", "601-1234567890124", "601"}},
        {"amount", {"1,234.50", "1.234,50", "1234.5", "1234.50", "", "12"}},
        {"journal", {"Bank", "bank", "Sales", "sales"}},
    };
    const auto pick = [&](QRandomGenerator& random, size_t field) {
        const QStringList& texts = table[field].texts;
        return texts[random.bounded(static_cast<int>(texts.size()))];
    };
    QRandomGenerator random(5);
    std::vector<JournalRow> rows;
    for (int i = 0; i < 1500; ++i) {
        JournalRow r = row(pick(random, 1), pick(random, 2), pick(random, 0), pick(random, 3),
                           pick(random, 5));
        r.setCell(Col::Debit, pick(random, 4));
        r.setCell(Col::Credit, pick(random, 4));
        r.setCell(13, random.bounded(2) ? QStringLiteral("Lyon") : QStringLiteral("lyon"));
        r.setMark(random.bounded(2) == 1);
        rows.push_back(r);
        // Equal rows keep their list order.
        if (i % 50 == 0)
            rows.push_back(r);
    }
    for (JournalSort sort : {JournalSort::Date, JournalSort::Description, JournalSort::Account,
                             JournalSort::Journal}) {
        SCOPED_TRACE(static_cast<int>(sort));
        const std::vector<int> expected = stableTextOrder(rows, sort);
        EXPECT_EQ(sortedOrder(rows, sort), expected);
        std::vector<const JournalRow*> pointers;
        for (const JournalRow& r : rows)
            pointers.push_back(&r);
        EXPECT_EQ(reportTextOrder(pointers, sort), expected);
    }
}
