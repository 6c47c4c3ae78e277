#include "reports/QuickSearch.h"

#include "books/AmountCells.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/TextIds.h"
#include "ledger/JournalSorts.h"

#include <array>

namespace vostan {

namespace {

constexpr QChar kTab = u'\t';

// The fields (from 1) of a work row, each without its TAB, as views into
// the row: the walks look at a few fields of every row and copy only those
// of the rows they list.
class WorkFields {
public:
    explicit WorkFields(const QString& row)
    {
        qsizetype start = 0;
        while (m_count < kMax) {
            const qsizetype tab = row.indexOf(kTab, start);
            if (tab < 0) {
                m_fields[m_count++] = QStringView(row).mid(start);
                break;
            }
            m_fields[m_count++] = QStringView(row).mid(start, tab - start);
            start = tab + 1;
        }
    }
    QStringView view(int n) const
    {
        return n >= 1 && n <= m_count ? m_fields[n - 1] : QStringView();
    }

private:
    static constexpr int kMax = 16;
    std::array<QStringView, kMax> m_fields{};
    int m_count = 0;
};

QString fieldAt(const WorkFields& fields, int n)
{
    return fields.view(n).toString();
}

QStringList emptyCells()
{
    return QStringList(10);
}

QString totalText(double value, const QString& currency)
{
    return formatTotal(value, currency);
}

QStringList totalsRow(const QString& account, const QString& title, double debits, double credits,
                      const QString& currency)
{
    QStringList cells = emptyCells();
    cells[0] = account;
    cells[1] = QStringLiteral("Totals for ") + title;
    cells[4] = totalText(debits, currency);
    cells[5] = totalText(credits, currency);
    cells[7] = totalText(credits - debits, currency);
    return cells;
}

QStringList headingRow(const QString& account, const QString& title)
{
    QStringList cells = emptyCells();
    cells[0] = account;
    cells[1] = title;
    return cells;
}

} // namespace

namespace {

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

unsigned char lowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Whether a description holds the search text, ignoring case.  Both in
// plain ASCII, the usual case, are compared byte by byte; anything else is
// compared as text, with the case folding of the rest of the program.
class DescriptionMatch {
public:
    explicit DescriptionMatch(const QString& text) : m_text(text), m_utf8(text.toUtf8())
    {
        m_ascii = isAscii(m_utf8);
        for (char& c : m_utf8)
            c = static_cast<char>(lowerAscii(static_cast<unsigned char>(c)));
    }
    bool operator()(QByteArrayView description) const
    {
        if (m_utf8.isEmpty())
            return true;
        if (!m_ascii || !isAscii(description))
            return QString::fromUtf8(description).contains(m_text, Qt::CaseInsensitive);
        const qsizetype n = m_utf8.size();
        const auto first = static_cast<unsigned char>(m_utf8[0]);
        for (qsizetype i = 0; i + n <= description.size(); ++i) {
            if (lowerAscii(static_cast<unsigned char>(description[i])) != first)
                continue;
            qsizetype k = 1;
            while (k < n && lowerAscii(static_cast<unsigned char>(description[i + k])) ==
                                static_cast<unsigned char>(m_utf8[k]))
                ++k;
            if (k == n)
                return true;
        }
        return false;
    }

private:
    QString m_text;
    QByteArray m_utf8;
    bool m_ascii = true;
};

} // namespace

namespace {

// The rows' first eight cells, the texts that repeat (dates, descriptions,
// accounts, journal words, titles) each made once and shared.
ReportRows reportLines(const std::vector<const JournalRow*>& rows)
{
    constexpr std::array<bool, Col::Title + 1> kRepeats = [] {
        std::array<bool, Col::Title + 1> repeats{};
        for (int column : {Col::Date, Col::Description, Col::Acct, Col::Jnl, Col::Title})
            repeats[static_cast<size_t>(column)] = true;
        return repeats;
    }();
    std::array<SharedTexts, Col::Title + 1> shared;
    std::array<QByteArrayView, Col::Title + 1> cells;
    ReportRows lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    for (const JournalRow* row : rows) {
        row->utf8Cells(cells);
        QStringList line;
        line.reserve(Col::Title + 1);
        for (size_t c = 0; c < cells.size(); ++c)
            line.append(kRepeats[c] ? shared[c].text(cells[c]) : QString::fromUtf8(cells[c]));
        lines.append(std::move(line));
    }
    return lines;
}

} // namespace

ReportRows descriptionSearch(const LedgerData& data, const QString& text, const ProgressStep& step,
                             const std::function<void()>& selecting)
{
    // Only the rows whose description holds the text are put in order and
    // made into report rows; the order is the one their date-sort texts
    // would have among every journal's texts.  The progress is told what the
    // sort of every row and the walk over it would tell.
    const DescriptionMatch matches(text);
    std::vector<const JournalRow*> found;
    qint64 dated = 0;
    // The date and the description are read in one pass over the row.
    std::array<QByteArrayView, Col::Description + 1> cells;
    // Each row's cells lie apart from the row: those of a row some way
    // ahead are asked for before they are read.
    constexpr size_t kAhead = 8;
    for (JournalKind kind : kJournalKinds) {
        const std::vector<JournalRow>& rows = data.journal(kind).rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            const JournalRow& row = rows[i];
            if (i + kAhead < rows.size())
                rows[i + kAhead].prefetch();
            if (step)
                step(dated);
            row.utf8Cells(cells);
            if (cells[Col::Date].isEmpty())
                continue;
            ++dated;
            if (matches(cells[Col::Description]))
                found.push_back(&row);
        }
    }
    sortRowsByText(found, JournalSort::Date);
    if (selecting)
        selecting();
    if (step)
        for (qint64 i = 0; i <= dated; ++i)
            step(dated + i);
    return reportLines(found);
}

qint64 quickSearchItemCount(const LedgerData& data)
{
    qint64 items = 0;
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::General,
                             JournalKind::Purchases, JournalKind::Retail})
        items += data.journal(kind).rowCount();
    return items;
}

QStringList accountWorkRows(const LedgerData& data, const ProgressStep& step)
{
    QStringList work{QString()};
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::General,
                             JournalKind::Purchases, JournalKind::Folios})
        appendReportRows(data.journal(kind).rows(), JournalSort::Account, work, nullptr, step);
    work.removeFirst();
    sortReportTexts(work);
    return work;
}

qint64 jobDetailItemCount(const LedgerData& data)
{
    qint64 items = 0;
    for (JournalKind kind :
         {JournalKind::Cash, JournalKind::Sales, JournalKind::General, JournalKind::Purchases})
        items += data.journal(kind).rowCount();
    return items;
}

JobDetailReport jobDetailLines(const QStringList& workRows, const QString& job,
                               const QString& receivablesAccount, const QString& currency,
                               const ProgressStep& step)
{
    JobDetailReport report;
    ReportRows& rows = report.rows;
    QString account;
    QString title;
    double debits = 0;
    double credits = 0;
    const qint64 last = workRows.size() - 1;
    for (qsizetype i = 0; i < workRows.size(); ++i) {
        if (step)
            step(last + i);
        const WorkFields fields(workRows.at(i));
        const bool ofJob = sameText(fields.view(11), job);
        const bool folioOfJob = sameText(fields.view(8), u"Folios") &&
                                sameText(fields.view(3), job) &&
                                !sameText(fields.view(1), receivablesAccount);
        if (!ofJob && !folioOfJob)
            continue;
        ++report.listed;
        const QString rowAccount = fieldAt(fields, 1);
        if (!sameText(rowAccount, account)) {
            if (account.isEmpty()) {
                rows.append(emptyCells());
            } else {
                rows.append(totalsRow(account, title, debits, credits, currency));
                rows.append(emptyCells());
                debits = 0;
                credits = 0;
            }
            rows.append(headingRow(rowAccount, fieldAt(fields, 9)));
            account = rowAccount;
            title = fieldAt(fields, 9);
        }
        QStringList detail = emptyCells();
        detail[0] = fieldAt(fields, 4);
        detail[1] = fieldAt(fields, 5);
        detail[2] = fieldAt(fields, 3);
        detail[3] = rowAccount;
        detail[4] = fieldAt(fields, 6);
        detail[5] = fieldAt(fields, 7);
        detail[6] = fieldAt(fields, 8);
        rows.append(std::move(detail));
        debits += cellAmount(fieldAt(fields, 6));
        credits += cellAmount(fieldAt(fields, 7));
    }
    rows.append(totalsRow(account, title, debits, credits, currency));
    return report;
}

} // namespace vostan
