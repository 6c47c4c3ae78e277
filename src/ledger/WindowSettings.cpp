#include "ledger/WindowSettings.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vostan {

namespace {

// The plain numeric conversion with the fraction dropped, kept within what a
// window size or a text size can be.
int wholeNumber(QStringView text)
{
    const double value = std::trunc(plainValue(text));
    return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

} // namespace

QString buildWindowSettings(const WindowSettingsSource& source)
{
    const QString heightAgain =
        source.height > 64 ? QString::number(source.height) : QStringLiteral("400");
    return QStringList{QString::number(source.width),
                       QString::number(source.height),
                       source.columnWidths,
                       QString::number(source.textSize),
                       heightAgain,
                       QString::number(source.sidebarWidth),
                       QString::number(source.listWidth)}
        .join(kTab);
}

WindowSettingsToApply readWindowSettings(QStringView record)
{
    WindowSettingsToApply result;
    result.width = wholeNumber(field(record, 1, kTab));
    result.height = wholeNumber(field(record, 2, kTab));
    QString widths = field(record, 3, kTab);
    if (widths.startsWith(u'"')) {
        widths.chop(1);
        widths.remove(0, 1);
    }
    result.columnWidths = widths;
    result.textSize = wholeNumber(field(record, 4, kTab));
    const QString sidebar = field(record, 6, kTab);
    if (!sidebar.isEmpty())
        result.sidebarWidth = wholeNumber(sidebar);
    const QString list = field(record, 7, kTab);
    if (!list.isEmpty())
        result.listWidth = wholeNumber(list);
    return result;
}

QString completeWindowSettings(const QString& record)
{
    // Field 5 itself gets the "400": a record of four fields grows by one
    // field, and a longer record whose fifth field is empty keeps its other
    // fields where they are.
    if (!field(record, 5, kTab).isEmpty())
        return record;
    return setField(record, 5, kTab, QStringLiteral("400"));
}

int windowSettingsTextSize(QStringView record)
{
    // A record made elsewhere may ask for any size: none beyond the largest
    // the main window's lists take.
    return std::min(wholeNumber(field(record, 4, kTab)), kLargestStoredTextSize);
}

int listRowHeight(int textSize)
{
    // Half the size rounded half away from zero.
    const int half = textSize >= 0 ? (textSize + 1) / 2 : -((-textSize + 1) / 2);
    return textSize + half;
}

int formListRowHeight(int textSize)
{
    return static_cast<int>(std::trunc(textSize + textSize / 2.0));
}

SearchFieldPlace searchFieldPlace(int arrowsLeft, int narrowest)
{
    SearchFieldPlace place;
    place.width = std::max(static_cast<int>(std::trunc((arrowsLeft - 531) / 2.0)), narrowest);
    place.left = arrowsLeft - 20 - place.width;
    return place;
}

} // namespace vostan
