#pragma once
// Ledgers in the older text format, written by the tests themselves: the
// journal lines and the sections as the format lays them out.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace vostan::test {

inline QString tabbed(const QStringList& fields)
{
    return fields.join(u'\t');
}

// The file's text: one line per element, each ended by a LF.
inline QByteArray textLedger(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    return text;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The journal lines of the whole ledger below.
inline QStringList journalLines()
{
    return {
        tabbed({"1/5/25", "Acme Rent", "1001", "601", "1200.00", "", "true", "Cash", "Rent", "",
                "J-7"}),
        tabbed(
            {"1/6/25", "Deposit", "D1", "101", "350.25", "", "false", "Receipts", "Bank", "", ""}),
        tabbed({"2/1/25", "Widget-2-10.50", "7", "401", "", "21.00", "false", "Sales", "Sales",
                "21.00", "J-1"}),
        tabbed({"2/2/25", "Depreciation", "G1", "690", "50.00", "", "false", "Adjusting",
                "Depreciation", "", ""}),
        tabbed({"2/3/25", "Paper-10-2.5", "P1", "510", "25.00", "", "false", "Purchases",
                "Supplies", "", ""}),
        tabbed({"2/4/25", "Gum-3-1.25", "S1", "401", "", "3.75", "false", "Receipts", "Sales",
                "3.75", ""}),
    };
}

// A whole ledger: journal lines, then every section in the order the format
// writes them, with the payroll group (nine tax-table lines, employee lines
// ending in a TAB, the "PAYROLLACCRUALS" marker between the two account
// records).
inline QStringList wholeLedgerLines()
{
    QStringList lines = journalLines();
    lines << "ENTITY" << tabbed({"Acme Co", "1 Main St", "Springfield"}) << "ENTITYLOGO"
          << "/home/acme/logo.png"
          << "CHART" << tabbed({"101", "Bank Account", "false", "0"})
          << tabbed({"4010", "Sales", "TRUE", "1500"}) << "PAYPREFS"
          << tabbed({"1.5", "0", "6.2", "118500"}) << "PAYROLLTAXES"
          << tabbed({"52", "4300", "8600"}) << "Single" << tabbed({"0", "2300"})
          << tabbed({"0", "0"}) << tabbed({"10", "12"}) << "Married" << tabbed({"0", "8600"})
          << tabbed({"0", "0"}) << tabbed({"10", "12"}) << "EMPLOYEES"
          << tabbed({"Pat Doe", "1 Elm", "Springfield", "555-0100", "123-45-6789", "1", "S",
                     "1/2/20", "15.00", "Kim Doe", "555-0101", "18", ""})
          << "PAYROLL"
          << tabbed({"1/15/25", "Pat Doe", "2001",   "701", "1000.00", "120.00",  "76.50",
                     "30.00",   "0",       "0",      "0",   "773.50",  "1/14/25", "40",
                     "600.00",  "5",       "112.50", "0",   "0",       "287.50"})
          << "PAYEXPACCTS"
          << "701"
          << "PAYROLLACCRUALS" << tabbed({"210", "220", "230"}) << "INVOICEACCOUNTS"
          << tabbed({"101", "120", "450", "460", "470", "230", "7.5", "VAToff", "noFolioDates"})
          << "PURCHASEACCOUNTS" << tabbed({"101", "210", "520", "530", "540", "230", "7.5"})
          << "WINDOWSET" << tabbed({"740", "480", "12%,25%", "11", "480", "184", "556"})
          << "JOBLIST" << tabbed({"J-1", "Kitchen"}) << tabbed({"J-7", "Roof"}) << "DESCRIPTIONARY"
          << "QUERIES" << tabbed({"Rent", "Description"}) << "UNPAIDS"
          << tabbed({"1/31/25", "Power Co", "80.00", "610", "Utilities", "J-1",
                     "1 Volt Rd\rSpringfield"});
    return lines;
}

} // namespace vostan::test
