#include "ledger/TextSizes.h"

#include "core/Dates.h"
#include "dialogs/DialogFonts.h"

#include <QDate>
#include <QFontMetrics>

#include <algorithm>

namespace vostan {

int defaultTextSize()
{
    return kSystemTextSize;
}

int dateColumnWidth(const QFont& font)
{
    // A two-digit day of every month: the month's number or name is what
    // varies in width.
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        widest = std::max(widest, metrics.horizontalAdvance(shortDate(QDate(2026, month, 28))));
    // The view's text margins either side and a pixel of air.
    return widest + 2 * 4 + 2;
}

QFont fontOfSize(const QFont& base, int size)
{
    return sizedFont(base, size > 0 ? size : defaultTextSize());
}

} // namespace vostan
