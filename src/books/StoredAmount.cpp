#include "books/StoredAmount.h"

#include "core/Numbers.h"

namespace vostan {

double amountToStore(QStringView cell)
{
    const QStringView text = cell.trimmed();
    if (text.isEmpty())
        return 0.0;
    // Cells written by the program itself are plain numbers; anything else
    // ("1,234.50", "(12.50)", "$ 3.00") is read as the figure it shows.
    bool plain = true;
    for (QChar c : text) {
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E')) {
            plain = false;
            break;
        }
    }
    if (plain)
        return plainValue(text);
    bool ok = false;
    const double value = localeValue(text, &ok);
    return ok ? value : plainValue(text);
}

} // namespace vostan
