#include "entry/EditPosted.h"

#include "core/Text.h"
#include "entry/Folio.h"
#include "entry/Invoice.h"
#include "entry/Purchase.h"
#include "entry/Receipts.h"

#include <QLineEdit>

namespace vostan {

namespace {

template <class W> void showEntry(W& form, const QString& date, const QString& ref)
{
    form.DateField()->setText(date);
    form.Reference()->setText(ref);
    form.setContentsChanged(false);
    form.bringToFront();
}

} // namespace

void openPostedEntry(LedgerWindow&, const QString& jnl, qint64, const QString& date,
                     const QString& ref)
{
    if (sameText(jnl, u"Sales"))
        showEntry(Invoice::instance(), date, ref);
    else if (sameText(jnl, u"Cash"))
        Receipts::editPosted(date, ref);
    else if (sameText(jnl, u"Purchases"))
        Purchase::showPosted(date, ref);
    else if (sameText(jnl, u"Folios"))
        showEntry(Folio::instance(), date, ref);
}

} // namespace vostan
