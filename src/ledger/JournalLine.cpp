#include "ledger/JournalLine.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/LedgerData.h"

namespace vostan {

JournalRow journalLineRow(QStringView line, JournalKind kind)
{
    const QList<QStringView> fields = line.split(kTab);
    const auto at = [&fields](int n) {
        return n <= fields.size() ? fields.at(n - 1).toString() : QString();
    };
    const QString date = at(1);
    const std::optional<QDate> parsed = parseDate(date);

    QStringList cells;
    cells.reserve(12);
    cells << date << at(2) << at(3) << at(4) << at(5) << at(6) << at(8) << at(9)
          << (parsed ? secondsText(*parsed) : QString()) << at(10) << at(11);
    if (kind == JournalKind::Sales)
        cells << at(12);
    return JournalRow(cells, sameText(at(7), u"true"));
}

bool addMissingChartAccount(QList<ChartRow>& chart, const QString& account, const QString& title)
{
    for (const ChartRow& row : chart)
        if (sameText(row.account, account))
            return false;
    ChartRow added;
    added.account = account;
    added.title = title;
    chart.append(added);
    return true;
}

void rememberDescription(QStringList& descriptionArray, const QString& pair)
{
    const QStringView key = QStringView(pair).left(pair.indexOf(kTab));
    for (QString& entry : descriptionArray) {
        if (entry.isEmpty())
            continue;
        if (sameText(QStringView(entry).left(entry.indexOf(kTab)), key)) {
            entry = pair;
            return;
        }
    }
    descriptionArray.append(pair);
}

QList<QStringList> readCsvRecords(QStringView text)
{
    QList<QStringList> records;
    QStringList record;
    QString current;
    bool quoted = false;
    bool fieldStarted = false;
    const auto endRecord = [&] {
        if (fieldStarted || !record.isEmpty() || !current.isEmpty()) {
            record << current;
            records << record;
        }
        record.clear();
        current.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    current += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            record << current;
            current.clear();
            fieldStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRecord();
        } else {
            current += c;
            fieldStarted = true;
        }
    }
    endRecord();
    return records;
}

QString plainAmountText(QStringView text)
{
    bool ok = false;
    const double value = localeValue(text.trimmed(), &ok);
    if (!ok || plainValue(text) == value)
        return text.toString();
    return formatMask(value, u"###########0.00;-###########0.00");
}

QString csvJournalLine(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QString f = fields.at(i);
        f.replace(kTab, u' ');
        const int n = static_cast<int>(i) + 1;
        if (n == 5 || n == 6 || n == 10)
            f = plainAmountText(f);
        out << f;
    }
    return out.join(kTab);
}

} // namespace vostan
