#pragma once
// Text helpers shared by every area: case-insensitive comparison, account
// classes and the delimited records.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vostan {

// Text comparisons of markers, journal words, captions and yes/no fields
// ignore letter case.
bool sameText(QStringView a, QStringView b);
// The same comparison with the first text in UTF-8 (a journal cell as
// stored); plain ASCII is read without decoding it, for the walks over every
// row of a journal.
bool sameTextUtf8(QByteArrayView utf8, QStringView text);

// Account class from the first character of an account number, "1" to "9";
// anything else, a leading blank included, is None.
enum class AccountClass {
    None = 0,
    Assets = 1,
    Liabilities = 2,
    Capital = 3,
    Income = 4,
    CostOfSales = 5,
    OperatingExpenses = 6,
    PayrollExpenses = 7,
    OtherIncome = 8,
    OtherExpenses = 9,
};
AccountClass accountClass(QStringView accountNumber);

// Whether a typed account reads as an account number: ASCII digits, and
// for a sub-account a hyphen and a suffix of letters or digits ("601",
// "601-1", "601-B").  "12x.5", "31 Feb 2026", "Supplies" and an empty text
// do not.
bool readsAsAccount(QStringView text);
// A typed text as a message quotes it: cut with an ellipsis past twenty
// characters.
QString shownTyped(const QString& typed);
// The messages refusing a typed account, naming the field ("Account"): one
// that does not read, one the chart does not hold (typed without the title
// that would add it), and the line that goes with each.
QString unreadableAccountMessage(const QString& field, const QString& typed);
QString unreadableAccountAdvice();
QString unknownAccountMessage(const QString& field, const QString& typed);
QString unknownAccountAdvice();

// Delimited records.  Fields are counted from 1; every delimiter counts and
// nothing is quoted or escaped; a missing field (or n below 1) reads as
// empty.  fieldCount of an empty record is 1 (one empty field).
QString field(QStringView record, int n, QChar delimiter);
int fieldCount(QStringView record, QChar delimiter);
// Returns record with field n replaced, adding empty fields as needed; n
// below 1 leaves the record as it is.
QString setField(QStringView record, int n, QChar delimiter, const QString& value);

constexpr QChar kTab = u'\t';

// `ItemDescription`: item description, quantity and unit price joined by "-".
struct ItemDescription {
    QString item;
    QString quantity;
    QString price;
    static ItemDescription parse(QStringView text);
    QString toString() const;
};

// `NamedTaxRate`: a sales-tax rate name and its percent joined by "-".
struct NamedTaxRate {
    QString name;
    QString rate;
    static NamedTaxRate parse(QStringView text);
    QString toString() const;
};

// `PrintQueueItem`: a queued check or paycheck, date, reference and
// description joined by ";".
struct PrintQueueItem {
    QString date;
    QString reference;
    QString description;
    static PrintQueueItem parse(QStringView text);
    QString toString() const;
};

// A list's column heading as a screen reader should say it: the short and
// internal headings in words ("Acct" is "Account", "FolioDate" "Folio
// date"), any other as it is.
QString spokenHeading(const QString& heading);

} // namespace vostan
