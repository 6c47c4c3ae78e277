#include "exchange/QifReader.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

namespace vostan {
namespace {

const QString kAmountMask = QStringLiteral("#######0.00");

QChar codeOf(const QString& line)
{
    return line.isEmpty() ? QChar() : line.front().toUpper();
}

// A QIF amount: grouping commas are part of the number.
double qifAmount(QString text)
{
    text.remove(u',');
    return plainValue(text.trimmed());
}

} // namespace

QString qifReference(QStringView number)
{
    qsizetype start = 0;
    while (start < number.size() && number[start] == u'0')
        ++start;
    const QString rest = number.mid(start).toString();
    if (sameText(rest, u"Debit"))
        return QStringLiteral("Bnk");
    if (sameText(rest, u"Credit"))
        return QStringLiteral("Dep");
    return rest;
}

QifRead readQif(QStringView text, const QList<QStringList>& existing)
{
    QifRead result;
    QString all = text.toString();
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(u'\r', u'\n');
    const QStringList lines = all.split(u'\n');

    qsizetype i = 0;
    while (i < lines.size() && !sameText(lines[i], u"!Type:Bank"))
        ++i;
    if (i >= lines.size()) {
        result.error = QStringLiteral("This file holds no bank register (no \"!Type:Bank\" line).");
        return result;
    }
    ++i;

    QList<QStringList> table = existing;
    const qsizetype first = table.size();
    const auto addRow = [&table]() -> QStringList& {
        table.append(QStringList(kQifColumns));
        return table.last();
    };
    addRow();
    bool payment = false;
    int splits = 0;

    while (i < lines.size()) {
        const QString line = lines[i++];
        const QChar code = codeOf(line);
        const QString rest = line.mid(1);
        QStringList& row = table.last();
        if (code == u'^') {
            row[6] = QStringLiteral("Bank");
            if (row[2].isEmpty())
                row[2] = payment ? QStringLiteral("Bnk") : QStringLiteral("Dep");
            payment = false;
            if (splits > 0) {
                table.removeAt(table.size() - 1 - splits);
                splits = 0;
            }
            addRow();
        } else if (code == u'D') {
            if (const std::optional<QDate> date = parseDate(rest)) {
                row[0] = shortDate(*date);
                row[8] = secondsText(*date);
            } else {
                row[0] = QStringLiteral("glitch");
            }
        } else if (code == u'T') {
            const double amount = qifAmount(rest);
            if (amount < 0) {
                payment = true;
                row[4] = formatMask(-amount, kAmountMask);
            } else {
                row[5] = formatMask(amount, kAmountMask);
            }
        } else if (code == u'N') {
            row[2] = qifReference(rest);
        } else if (code == u'P' || code == u'M') {
            row[1] = rest;
        } else if (code == u'L') {
            for (const QStringList& earlier : table) {
                if (sameText(earlier[1], row[1])) {
                    const QString account = earlier[3];
                    const QString title = earlier[7];
                    row[3] = account;
                    row[7] = title;
                    break;
                }
            }
        } else if (code == u'S') {
            ++splits;
            const QStringList above = row;
            QStringList& split = addRow();
            for (int cell : {0, 1, 2, 8})
                split[cell] = above[cell];
            split[6] = QStringLiteral("Bank");
            // A split memo may come first; a split amount keeps its own
            // sign.  Any other line is read as a line of its own, so that an
            // "^" right after a split still ends the item.
            if (i < lines.size() && codeOf(lines[i]) == u'E')
                ++i;
            if (i < lines.size() && codeOf(lines[i]) == u'$') {
                QString amount = lines[i++].mid(1).trimmed();
                if (amount.startsWith(u'='))
                    amount.remove(0, 1);
                const double value = qifAmount(amount);
                split[value < 0 ? 4 : 5] = formatMask(value < 0 ? -value : value, kAmountMask);
            }
        }
    }
    if (table.size() > first && table.last()[0].isEmpty() && table.last().join(QString()).isEmpty())
        table.removeLast();
    result.rows = table.mid(first);
    return result;
}

} // namespace vostan
