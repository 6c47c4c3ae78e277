/*
 * Completes the entry row by scanning the bank rows and the chart afresh on each call, with no
 * state kept between calls. The payee side cuts each description at its first TAB before
 * comparing, both when listing candidates and when looking for the payee's row. The account side
 * gathers titles by number prefix and leads from a title back to its chart row.
 */
#include "payables/BillCompletion.h"

#include "core/Text.h"

#include <QLocale>
#include <algorithm>

namespace vostan {

namespace {

QString description(const JournalRow& row)
{
    const QString text = row.cell(Col::Description);
    const qsizetype tab = text.indexOf(kTab);
    return tab < 0 ? text : text.left(tab);
}

bool beginsWith(QStringView text, QStringView start)
{
    return text.startsWith(start, Qt::CaseInsensitive);
}

} // namespace

QString payeeText(QStringView typed)
{
    if (typed.isEmpty())
        return QString();
    return typed.left(1).toString().toUpper() + typed.mid(1).toString();
}

QStringList payeeCandidates(const std::vector<JournalRow>& bankRows, QStringView typed)
{
    QStringList candidates;
    if (typed.isEmpty())
        return candidates;
    for (const JournalRow& row : bankRows) {
        const QString text = description(row);
        if (text.isEmpty() || !beginsWith(text, typed))
            continue;
        const bool known = std::any_of(candidates.cbegin(), candidates.cend(),
                                       [&](const QString& c) { return sameText(c, text); });
        if (!known)
            candidates.append(text);
    }
    std::sort(candidates.begin(), candidates.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return candidates;
}

int latestPayeeRow(const std::vector<JournalRow>& bankRows, QStringView payee)
{
    // The size becomes an int before 1 is taken off, so an empty journal starts at -1 and skips
    // the loop.
    for (int row = static_cast<int>(bankRows.size()) - 1; row >= 0; --row) {
        if (sameText(description(bankRows[static_cast<size_t>(row)]), payee))
            return row;
    }
    return -1;
}

bool accountReadsAsNumber(QStringView text)
{
    if (text.isEmpty())
        return true;
    bool ok = false;
    // Blanks around the number are allowed, but a text of blanks alone is not a number: it passes
    // the empty test above and then trims to nothing.
    QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

AccountCompletion accountCompletion(const QList<ChartRow>& chart, QStringView typed)
{
    AccountCompletion out;
    if (typed.isEmpty())
        return out;
    for (const ChartRow& row : chart) {
        if (!beginsWith(row.account, typed))
            continue;
        const bool known = std::any_of(out.titles.cbegin(), out.titles.cend(),
                                       [&](const QString& t) { return sameText(t, row.title); });
        if (!known && !row.title.isEmpty())
            out.titles.append(row.title);
        // Each match overwrites this, so chart order decides: with 10 typed, 101 before 10 leaves
        // the title of 10, while 10 before 101 leaves an empty one.
        out.title = sameText(row.account, typed) ? row.title : QString();
    }
    return out;
}

int accountOfTitle(const QList<ChartRow>& chart, QStringView title)
{
    for (qsizetype row = chart.size() - 1; row >= 0; --row) {
        if (sameText(chart.at(row).title, title))
            return static_cast<int>(row);
    }
    return -1;
}

} // namespace vostan
