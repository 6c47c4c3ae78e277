#include "exchange/JournalExport.h"

#include "core/Dates.h"
#include "core/Text.h"
#include "ledger/LedgerData.h"

#include <QRegularExpression>

namespace vostan {

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The columns of fields 2 to 11 of a work record.
constexpr int kRecordColumns[] = {Col::Seconds,      Col::Ref,      Col::Date,   Col::Description,
                                  Col::Acct,         Col::Debit,    Col::Credit, Col::Title,
                                  Col::TaxableSales, Col::JobNumber};
constexpr int kFolioDate = 11;

QString joined(const QStringList& values, ExportFormat format)
{
    switch (format) {
    case ExportFormat::Text:
        return values.join(kTab);
    case ExportFormat::Csv: {
        QStringList fields;
        for (const QString& value : values)
            fields << csvField(value);
        return fields.join(u',');
    }
    case ExportFormat::Sql:
    case ExportFormat::None:
        break;
    }
    return {};
}

QString sqlLine(const QString& table, const QStringList& values, const QString& separator)
{
    QStringList literals;
    for (const QString& value : values)
        literals << sqlLiteral(value);
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (0, ") +
           literals.join(separator) + QStringLiteral(");");
}

} // namespace

ExportFormat exportFormatNamed(const QString& popupText)
{
    if (sameText(popupText, u"TEXT"))
        return ExportFormat::Text;
    if (sameText(popupText, u"CSV"))
        return ExportFormat::Csv;
    if (sameText(popupText, u"SQL"))
        return ExportFormat::Sql;
    return ExportFormat::None;
}

bool passesDateFilter(const QString& dateText, const QString& dateWord,
                      const std::optional<QDate>& chosenDate)
{
    if (sameText(dateWord, u"All"))
        return true;
    const std::optional<QDate> day = parseDate(dateText);
    if (!day)
        return false;
    if (sameText(dateWord, u"On"))
        return chosenDate && *day == *chosenDate;
    if (sameText(dateWord, u"After"))
        return chosenDate && *day >= *chosenDate;
    for (int month = 1; month <= 12; ++month)
        if (sameText(dateWord, QString::fromLatin1(kMonths[month - 1])))
            return day->month() == month;
    return false;
}

bool journalTakes(JournalKind kind, const QString& selection, const QString& rowWord)
{
    if (sameText(selection, u"All"))
        return true;
    switch (kind) {
    case JournalKind::Cash:
        return sameText(selection, u"Bank");
    case JournalKind::Sales:
        return sameText(selection, u"Invoices");
    case JournalKind::Retail:
        return sameText(selection, u"Cash Receipts");
    case JournalKind::Folios:
        return sameText(selection, u"Folios");
    case JournalKind::Purchases:
    case JournalKind::General:
        return sameText(selection, rowWord);
    }
    return false;
}

QString exportWorkRecord(JournalKind kind, const JournalRow& row, bool forVostan2)
{
    QString word = row.cell(Col::Jnl);
    if (forVostan2) {
        // The journal words of the older ledger text format.
        if (kind == JournalKind::Cash)
            word = sameText(word, u"Cash") ? QStringLiteral("Receipts") : QStringLiteral("Cash");
        else if (kind == JournalKind::Retail || kind == JournalKind::Folios)
            word = QStringLiteral("Receipts");
    }
    QString record = word;
    for (int column : kRecordColumns)
        record += kTab + row.cell(column);
    if (kind == JournalKind::Cash || kind == JournalKind::Sales)
        record += kTab + (row.mark() ? QStringLiteral("true") : QStringLiteral("false"));
    if (kind == JournalKind::Sales)
        record += kTab + row.cell(kFolioDate);
    return record;
}

QStringList exportWorkRecords(const LedgerData& data, const ExportSettings& settings)
{
    QStringList records;
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::Purchases,
                             JournalKind::Retail, JournalKind::Folios, JournalKind::General}) {
        for (const JournalRow& row : data.journal(kind).rows()) {
            if (journalTakes(kind, settings.selection, row.cell(Col::Jnl)) &&
                passesDateFilter(row.cell(Col::Date), settings.dateWord, settings.chosenDate))
                records << exportWorkRecord(kind, row, settings.forVostan2);
        }
    }
    return records;
}

QStringList exportLines(const QStringList& sortedRecords, const ExportSettings& settings)
{
    // Record fields in the order of a `JournalLine`: date, description,
    // reference, account, debit, credit, mark, journal word, title, taxable
    // sales, job number.
    static constexpr int kLineFields[] = {4, 5, 3, 6, 7, 8, 12, 1, 9, 10, 11};
    const QString separator = settings.spaceAfterComma ? QStringLiteral(", ") : QStringLiteral(",");
    QStringList lines;
    for (const QString& record : sortedRecords) {
        QStringList values;
        for (int n : kLineFields)
            values << field(record, n, kTab);
        // An invoice row carries its folio date as a thirteenth field.
        if (fieldCount(record, kTab) >= 13)
            values << field(record, 13, kTab);
        if (settings.format == ExportFormat::Sql)
            lines << sqlLine(settings.table, values, separator);
        else
            lines << joined(values, settings.format);
    }
    return lines;
}

QString exportFileName(const QString& selection, ExportFormat format)
{
    QString base = selection;
    if (sameText(selection, u"All"))
        base = QStringLiteral("Ledger");
    else if (sameText(selection, u"Bank"))
        base = QStringLiteral("Check Register");
    switch (format) {
    case ExportFormat::Text:
        return base + QStringLiteral(".txt");
    case ExportFormat::Csv:
        return base + QStringLiteral(".csv");
    case ExportFormat::Sql:
        return base + QStringLiteral(".sql");
    case ExportFormat::None:
        break;
    }
    return base;
}

QStringList payrollExportLines(const QList<QStringList>& payroll, const ExportSettings& settings)
{
    constexpr int kPayrollFields = 20;
    QStringList lines;
    for (const QStringList& row : payroll) {
        if (!passesDateFilter(row.value(0), settings.dateWord, settings.chosenDate))
            continue;
        QStringList values;
        for (int column = 0; column < kPayrollFields; ++column)
            values << row.value(column);
        if (settings.format == ExportFormat::Sql)
            lines << sqlLine(settings.table, values, QStringLiteral(", "));
        else if (settings.format != ExportFormat::None)
            lines << joined(values, settings.format);
    }
    return lines;
}

QString payrollFileName(ExportFormat format)
{
    return exportFileName(QStringLiteral("Payroll"), format);
}

bool isSqlIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

QString csvField(const QString& value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r'))
        return value;
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString sqlLiteral(const QString& value)
{
    return u'\'' + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace vostan
