/*
 * Translates between the stored text of a ledger's settings and the values the settings windows
 * edit. Company records are split and joined at TABs. Class colours live in a string list whose
 * entry 0 is the on/off word and whose entry n belongs to class n, while the C++ arrays count from
 * 0, hence the n - 1.
 */
#include "accounts/LedgerSettings.h"

#include "core/Text.h"
#include "ledger/ClassColours.h"

namespace vostan {

QStringList entityFields(const QString& record)
{
    QStringList fields;
    for (int n = 1; n <= kEntityFieldCount; ++n)
        fields << field(record, n, kTab);
    return fields;
}

QString entityRecord(const QStringList& fields)
{
    QStringList cleaned;
    for (int n = 0; n < kEntityFieldCount; ++n) {
        // value() gives an empty text for a missing field, so the record always has six fields and
        // five TABs.
        QString text = fields.value(n);
        for (QChar& c : text)
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        cleaned << text;
    }
    return cleaned.join(kTab);
}

QColor defaultClassColour(int n)
{
    static const QColor defaults[kClassColourCount] = {
        {204, 204, 153}, {204, 204, 255}, {255, 255, 204}, {153, 255, 153}, {255, 204, 153},
        {153, 255, 255}, {255, 204, 204}, {204, 204, 204}, {225, 225, 225}};
    return n >= 1 && n <= kClassColourCount ? defaults[n - 1] : QColor();
}

bool classColouringOn(const QStringList& transactionColors)
{
    return transactionColors.size() > 2 && sameText(transactionColors.at(0), u"colorsOn");
}

QColor startingClassColour(const QStringList& transactionColors, int n)
{
    if (!classColouringOn(transactionColors))
        return defaultClassColour(n);
    // Three entries are enough to pass the test above, so entry n may be missing; value() then
    // yields an empty text.
    return getColor(transactionColors.value(n));
}

ClassColourSet startingClassColours(const QStringList& transactionColors)
{
    ClassColourSet colours;
    for (int n = 1; n <= kClassColourCount; ++n)
        colours[n - 1] = startingClassColour(transactionColors, n);
    return colours;
}

QString colourText(const QColor& colour)
{
    return QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

void saveClassColours(QStringList& transactionColors, bool on, const ClassColourSet& colours)
{
    if (transactionColors.isEmpty())
        transactionColors.append(QString());
    if (!on) {
        // The colour texts stay in the list, though startingClassColour ignores them while
        // colouring is off.
        transactionColors[0] = QStringLiteral("colorsOff");
        return;
    }
    // Makes entries 1 to 9 assignable; entry 10 is not written here.
    transactionColors.resize(11);
    transactionColors[0] = QStringLiteral("colorsOn");
    for (int n = 1; n <= kClassColourCount; ++n)
        transactionColors[n] = colourText(colours[n - 1]);
}

SwatchGeometry swatchGeometry(int width, int height)
{
    // A 20 by 10 swatch gets a 19 by 9 outline, because a one-pixel pen draws one pixel past the
    // rectangle's size, and a 16 by 6 fill.
    return {QRect(0, 0, width - 1, height - 1), QRect(2, 2, width - 4, height - 4)};
}

} // namespace vostan
