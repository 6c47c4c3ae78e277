#pragma once
// Reading a QIF bank register into the rows of the QIF import window: one
// row per item, or one per split of an item with splits.  The reader posts
// nothing and reads the whole text before it returns.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vostan {

// `QifItemRow`: eleven cells in the places of a bank journal row's cells 0
// to 10: date, description, reference, account, checks, deposits, journal
// word, title, seconds, and two empty cells.
inline constexpr int kQifColumns = 11;

struct QifRead {
    QList<QStringList> rows; // the rows this file adds
    QString error;           // empty when the file holds a bank register
    bool ok() const { return error.isEmpty(); }
};

// Reads the register after its "!Type:Bank" line.  `existing` are the rows
// the window holds already: an "L" line takes the account and title of the
// first of them (or of the rows read before it) with the same description.
// A text without a "!Type:Bank" line is refused.
QifRead readQif(QStringView text, const QList<QStringList>& existing = {});

// The QIF "N" number as a reference: leading zeros dropped, "Debit" and
// "Credit" (any case) as "Bnk" and "Dep".
QString qifReference(QStringView number);

} // namespace vostan
