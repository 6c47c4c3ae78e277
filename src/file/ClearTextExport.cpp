/*
 * One test, whether the ledger has a password, decides both if the user must agree to a clear-text
 * export and who may read the file.
 */
#include "file/ClearTextExport.h"

#include "dialogs/PayMessage.h"
#include "books/LedgerData.h"

#include <QLabel>

namespace vostan {

bool isProtectedLedger(const LedgerData* books)
{
    // Null is tested before the password is read; with no ledger, nothing is asked and exports get
    // FileReaders::Anyone.
    return books && !books->password.isEmpty();
}

bool clearTextExportAgreed(QWidget* parent, const LedgerData* books, const QString& contents)
{
    if (!isProtectedLedger(books))
        return true;
    PayMessage& question = PayMessage::instance();
    question.StaticText1()->setText(QStringLiteral("This ledger is protected by a password."));
    question.StaticText2()->setText(QStringLiteral("The text file is not protected: it holds %1 "
                                                   "in the clear.  Export it all the same?")
                                        .arg(contents));
    question.showModal(parent);
    // Any result but exactly "OK", case included, counts as a refusal.
    const bool agreed = question.ButtonPressed() == QLatin1String("OK");
    question.close();
    return agreed;
}

FileReaders exportReaders(const LedgerData* books)
{
    return isProtectedLedger(books) ? FileReaders::OwnerOnly : FileReaders::Anyone;
}

} // namespace vostan
