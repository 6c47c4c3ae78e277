#pragma once
// Remembered descriptions: the descriptions posted before, each with the
// account it went to.
#include <QString>
#include <QStringView>

namespace vostan {

// One remembered description: the description, a TAB and the account.  For
// accounts of class 4 and up the description is cut before its first "-", so
// that an item line remembers only the item's name.
QString aDescription(QStringView description, QStringView account);

} // namespace vostan
