#pragma once
// Remembered descriptions: the descriptions posted before, each with the
// account it went to.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vostan {

// One remembered description: the description, a TAB and the account.  For
// accounts of class 4 and up the description is cut before its first "-", so
// that an item line remembers only the item's name.
QString aDescription(QStringView description, QStringView account);

// Forgets the remembered description that a list row showed as `description`
// and `account`, wherever it stands now: a later entry may have sorted the
// list, added to it, or given that description another account or letter
// case (a description is remembered once, its element overwritten in place).
// The element with both texts goes first; failing that, the one with the
// same description, letter case ignored.  False when neither is there.
bool forgetDescription(QStringList& descriptionArray, QStringView description, QStringView account);

} // namespace vostan
