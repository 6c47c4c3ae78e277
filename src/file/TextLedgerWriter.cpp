#include "file/TextLedgerWriter.h"

#include "core/Text.h"
#include "core/TextFiles.h"
#include "file/LedgerSave.h"
#include "file/TextLedgerReader.h"

#include <QDir>

#include <algorithm>

namespace vostan {

namespace {

// The journals of the file, in the order written.
constexpr JournalKind kWrittenJournals[] = {JournalKind::Cash, JournalKind::Sales,
                                            JournalKind::General, JournalKind::Purchases,
                                            JournalKind::Retail};

QString truth(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The journal word a journal line carries: the bank journal writes "Cash"
// for its own rows and "Receipts" for the deposits of cash receipts; the
// cash sales journal always writes "Receipts".
QString journalWord(JournalKind kind, const JournalRow& row)
{
    switch (kind) {
    case JournalKind::Cash:
        return sameText(row.cell(6), u"Cash") ? QStringLiteral("Receipts") : QStringLiteral("Cash");
    case JournalKind::Retail:
        return QStringLiteral("Receipts");
    default:
        return row.cell(6);
    }
}

QString journalLine(JournalKind kind, const JournalRow& row)
{
    QStringList fields;
    for (int column : {0, 1, 2, 3, 4, 5})
        fields << textLedgerCell(row.cell(column));
    fields << truth(row.mark()) << textLedgerCell(journalWord(kind, row));
    for (int column : {7, 9, 10})
        fields << textLedgerCell(row.cell(column));
    return fields.join(kTab);
}

class Writer {
public:
    Writer(const std::function<void(const QString&)>& line, const std::function<void(qint64)>& step)
        : m_line(line), m_step(step)
    {
    }

    void step()
    {
        ++m_count;
        if (m_step)
            m_step(m_count);
    }
    void write(const QString& text) { m_line(text); }
    // A line with its progress step before it.
    void stepped(const QString& text)
    {
        step();
        write(text);
    }

private:
    const std::function<void(const QString&)>& m_line;
    const std::function<void(qint64)>& m_step;
    qint64 m_count = 0;
};

} // namespace

qint64 textLedgerItemTotal(const LedgerData& data)
{
    qint64 total = 0;
    for (JournalKind kind : kWrittenJournals)
        total += data.journal(kind).rowCount();
    return total + data.PayJnl.size();
}

void textLedgerLines(const LedgerData& data, const QString& windowSettings,
                     const std::function<void(const QString& line)>& line,
                     const std::function<void(qint64 count)>& step)
{
    Writer out(line, step);

    for (JournalKind kind : kWrittenJournals) {
        const JournalModel& journal = data.journal(kind);
        if (journal.rowCount() == 0) {
            out.step();
            continue;
        }
        for (const JournalRow& row : journal.rows())
            out.stepped(journalLine(kind, row));
    }

    out.stepped(QStringLiteral("ENTITY"));
    out.stepped(textLedgerRecord(data.entityData));
    out.stepped(QStringLiteral("ENTITYLOGO"));
    out.stepped(data.LogoFile.isEmpty()
                    ? QStringLiteral("nil")
                    : textLedgerRecord(QDir::toNativeSeparators(data.LogoFile)));
    out.stepped(QStringLiteral("CHART"));
    for (const ChartRow& row : data.Chart.AccountChart)
        out.stepped(QStringList{textLedgerCell(row.account), textLedgerCell(row.title),
                                truth(row.taxable), textLedgerCell(row.budget)}
                        .join(kTab));

    const PersonnelStore& personnel = data.Personnel;
    // The payroll group goes with any payroll the books hold: an import
    // brings employees and pay entries without the preferences, and the
    // file must convert back into the same books.
    if (payrollToBeSaved(data)) {
        out.stepped(QStringLiteral("PAYPREFS"));
        out.stepped(textLedgerRecord(personnel.PayPrefs));
        out.stepped(QStringLiteral("PAYROLLTAXES"));
        // Every stored element of the withholding tables, so that the
        // reader finds all of them again.
        for (int k = 0; k < PersonnelStore::kStoredTaxElements; ++k)
            out.stepped(textLedgerRecord(personnel.Taxes.value(k)));
        out.stepped(QStringLiteral("EMPLOYEES"));
        for (const QStringList& employee : personnel.Data) {
            // Every field followed by a TAB, the last one included.
            QString text;
            for (int column = 0; column < PersonnelStore::kEmployeeColumns; ++column)
                text += textLedgerCell(employee.value(column)) + kTab;
            out.stepped(text);
        }
        out.stepped(QStringLiteral("PAYROLL"));
        for (const QStringList& entry : data.PayJnl) {
            QStringList fields;
            for (int column = 0; column < LedgerData::kPayrollColumns; ++column)
                fields << textLedgerCell(entry.value(column));
            out.stepped(fields.join(kTab));
        }
        out.stepped(QStringLiteral("PAYEXPACCTS"));
        out.stepped(textLedgerRecord(data.PayExpAccts));
        out.stepped(QStringLiteral("PAYROLLACCRUALS"));
        out.stepped(textLedgerRecord(data.PayAccruals));
    }
    if (!data.InvoiceAccts.isEmpty()) {
        out.stepped(QStringLiteral("INVOICEACCOUNTS"));
        out.stepped(textLedgerRecord(data.InvoiceAccts));
    }
    if (!data.PurchaseAccts.isEmpty()) {
        out.stepped(QStringLiteral("PURCHASEACCOUNTS"));
        out.stepped(textLedgerRecord(data.PurchaseAccts));
    }
    out.stepped(QStringLiteral("WINDOWSET"));
    out.stepped(textLedgerRecord(windowSettings));
    out.stepped(QStringLiteral("JOBLIST"));
    for (qsizetype i = 1; i < data.JobList.size(); ++i)
        out.write(textLedgerRecord(data.JobList.at(i)));
    out.write(QStringLiteral("DESCRIPTIONARY"));
    out.write(QStringLiteral("QUERIES"));
    for (qsizetype i = 1; i < data.queryArray.size(); ++i)
        out.write(textLedgerRecord(data.queryArray.at(i)));
    out.write(QStringLiteral("UNPAIDS"));
    for (qsizetype i = 1; i < data.unpaidbills.size(); ++i)
        out.write(textLedgerRecord(data.unpaidbills.at(i)));
}

QStringList textLedgerLeftOut(const LedgerData& data)
{
    const auto counted = [](qsizetype count, const QString& one, const QString& many) {
        return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
    };
    const auto queued = [](const QStringList& queue) {
        // The queues keep an empty entry in front of the items.
        return std::count_if(queue.begin() + std::min<qsizetype>(1, queue.size()), queue.end(),
                             [](const QString& item) { return !item.isEmpty(); });
    };
    QStringList leftOut;
    if (const int folios = data.journal(JournalKind::Folios).rowCount(); folios > 0)
        leftOut << QStringLiteral("the folio journal (%1)")
                       .arg(counted(folios, QStringLiteral("row"), QStringLiteral("rows")));

    QStringList rates = data.SalesTaxRates;
    rates.removeAll(QString());
    // A converted ledger takes one rate from its invoice accounts, named as
    // a ledger without rates of its own names it.
    QStringList given;
    if (!data.InvoiceAccts.isEmpty())
        given << (sameText(field(data.InvoiceAccts, 8, kTab), u"VATon")
                      ? QStringLiteral("VAT Tax")
                      : QStringLiteral("Sales Tax")) +
                     u'-' + field(data.InvoiceAccts, 7, kTab);
    if (!rates.isEmpty() && rates != given)
        leftOut << counted(rates.size(), QStringLiteral("named sales tax rate"),
                           QStringLiteral("named sales tax rates"));

    if (const qsizetype checks = queued(data.checkList); checks > 0)
        leftOut << counted(checks, QStringLiteral("queued check"), QStringLiteral("queued checks"));
    if (const qsizetype paychecks = queued(data.paycheckList); paychecks > 0)
        leftOut << counted(paychecks, QStringLiteral("queued paycheck"),
                           QStringLiteral("queued paychecks"));
    return leftOut;
}

bool writeTextLedgerFile(const QString& path, const LedgerData& data, const QString& windowSettings,
                         QString* error, const std::function<void(qint64 count)>& step)
{
    FsSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        file.cancelWriting();
        if (error)
            *error = reason;
        return false;
    };
    // The text of a protected ledger (its payroll and social security
    // numbers in the clear) is for its owner alone, from the first byte.
    if (!file.open(data.password.isEmpty() ? FileReaders::Anyone : FileReaders::OwnerOnly))
        return fail(file.errorString());
    bool written = true;
    textLedgerLines(
        data, windowSettings,
        [&](const QString& text) {
            if (!written)
                return;
            QByteArray bytes = encodeSysDefault(text);
            bytes.append('\n');
            written = file.write(bytes) == bytes.size();
        },
        step);
    if (!written)
        return fail(file.errorString());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vostan
