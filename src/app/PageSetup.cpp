/*
 * Turns a QPageLayout into one line of text and back, and lays out a printer from such a text. The
 * writer and the reader share unitName as their table of units, so both directions agree on the
 * spelling. applyPageSetup tries the text first and, when it does not read, asks localePaper for a
 * size. That function settles on a locale name, may consult the C library, and otherwise leaves
 * the choice to paperOfLocale's table of countries.
 */
#include "app/PageSetup.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>

#include <clocale>
#include <cstdint>
#include <cstring>
#if defined(__GLIBC__)
#include <langinfo.h>
#endif

namespace vostan {

namespace {

// unitOf finds units by calling this for each entry of its own list, so a unit added here must be
// added there too, or a text written with it will not read back.
const char* unitName(QPageLayout::Unit unit)
{
    switch (unit) {
    case QPageLayout::Millimeter:
        return "mm";
    case QPageLayout::Point:
        return "pt";
    case QPageLayout::Inch:
        return "in";
    case QPageLayout::Pica:
        return "pc";
    case QPageLayout::Didot:
        return "dd";
    case QPageLayout::Cicero:
        return "cc";
    }
    return "pt";
}

// The match is exact, and *unit is left untouched when nothing matches. An empty name matches
// nothing, so a text without a units field is refused.
bool unitOf(const QString& name, QPageLayout::Unit* unit)
{
    for (auto u : {QPageLayout::Millimeter, QPageLayout::Point, QPageLayout::Inch,
                   QPageLayout::Pica, QPageLayout::Didot, QPageLayout::Cicero}) {
        if (name == QLatin1String(unitName(u))) {
            *unit = u;
            return true;
        }
    }
    return false;
}

// QString::number ignores the locale and writes a decimal point, so a number cannot bring in a
// comma that would split the margin list. Ten significant digits keep fractions, and 'g' drops
// trailing zeros: 72.0 becomes "72".
QString number(qreal value)
{
    return QString::number(value, 'g', 10);
}

} // namespace

QString pageSetupText(const QPageLayout& layout)
{
    const QPageSize size = layout.pageSize();
    QString sizeText;
    if (size.id() != QPageSize::Custom) {
        sizeText = size.key();
    } else {
        // A custom size is written in points whatever the layout's units are: 300 by 500 points
        // gives "custom:300x500".
        const QSizeF points = size.size(QPageSize::Point);
        sizeText = QStringLiteral("custom:") + number(points.width()) + QLatin1Char('x') +
                   number(points.height());
    }
    // These are in the layout's own units, so the numbers mean nothing without the units field
    // written beside them.
    const QMarginsF m = layout.margins();
    return QStringLiteral("pageSetup1;size=") + sizeText + QStringLiteral(";orientation=") +
           (layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                           : QStringLiteral("portrait")) +
           QStringLiteral(";units=") + QLatin1String(unitName(layout.units())) +
           QStringLiteral(";margins=") + number(m.left()) + QLatin1Char(',') + number(m.top()) +
           QLatin1Char(',') + number(m.right()) + QLatin1Char(',') + number(m.bottom());
}

bool pageLayoutFromText(const QString& text, QPageLayout* layout)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.value(0) != QLatin1String("pageSetup1"))
        return false;
    QString sizeText, orientationText, unitText, marginText;
    for (const QString& part : parts.mid(1)) {
        // Without an '=' the index is -1, and both left and mid then return the whole part, which
        // matters only if it equals a key. Unknown keys are skipped, and a repeated key keeps its
        // last value.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        const QString key = part.left(eq);
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("size"))
            sizeText = value;
        else if (key == QLatin1String("orientation"))
            orientationText = value;
        else if (key == QLatin1String("units"))
            unitText = value;
        else if (key == QLatin1String("margins"))
            marginText = value;
    }
    QPageSize size;
    if (sizeText.startsWith(QLatin1String("custom:"))) {
        const QStringList wh = sizeText.mid(7).split(QLatin1Char('x'));
        bool okW = false, okH = false;
        // value() gives an empty string for a missing half, which fails the conversion:
        // "custom:300" is refused at the height.
        const qreal w = wh.value(0).toDouble(&okW);
        const qreal h = wh.value(1).toDouble(&okH);
        if (!okW || !okH || w <= 0 || h <= 0)
            return false;
        size = QPageSize(QSizeF(w, h), QPageSize::Point);
    } else {
        // A name that matches no key leaves size default-constructed, which is not valid and is
        // refused below.
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            if (QPageSize::key(QPageSize::PageSizeId(id)) == sizeText) {
                size = QPageSize(QPageSize::PageSizeId(id));
                break;
            }
        }
    }
    QPageLayout::Unit unit = QPageLayout::Point;
    const QStringList margins = marginText.split(QLatin1Char(','));
    if (!size.isValid() || !unitOf(unitText, &unit) || margins.size() != 4)
        return false;
    qreal values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = margins.at(i).toDouble(&ok);
        if (!ok || values[i] < 0)
            return false;
    }
    // Anything but "landscape", a missing field included, reads as portrait. The caller's layout
    // is assigned only after this point, so an earlier refusal leaves it unchanged.
    const auto orientation = orientationText == QLatin1String("landscape") ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait;
    *layout =
        QPageLayout(size, orientation, QMarginsF(values[0], values[1], values[2], values[3]), unit);
    return true;
}

bool applyPageSetup(QPrinter& printer, const QString& text)
{
    QPageLayout layout;
    if (!pageLayoutFromText(text, &layout)) {
        // The printer's own default is A4 wherever the desktop is, which
        // printed a Letter country's checks and invoices on A4.
        printer.setPageSize(QPageSize(localePaper()));
        printer.setPageOrientation(QPageLayout::Portrait);
        return false;
    }
    // The parse alone decides on the fallback; once the text has read, the result is the printer's
    // own answer.
    return printer.setPageLayout(layout);
}

QPageSize::PageSizeId paperOfLocale(const QString& localeName)
{
    // Drops the encoding and the modifier: "en_US.UTF-8" becomes "en_US" and "de_DE@euro" becomes
    // "de_DE". "C.UTF-8" becomes "C" and is caught by the next test.
    QString name = localeName.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QPageSize::A4;
    // The country decides, not the language: fr_CA gives Letter and fr_FR gives A4.
    switch (QLocale(name).territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::CostaRica:
    case QLocale::DominicanRepublic:
    case QLocale::ElSalvador:
    case QLocale::Guatemala:
    case QLocale::Nicaragua:
    case QLocale::Panama:
    case QLocale::PuertoRico:
    case QLocale::Venezuela:
    case QLocale::Philippines:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

QPageSize::PageSizeId localePaper()
{
    // The locale whose paper counts, by the C library's precedence.
    QString name;
    // A variable that is set but empty counts as unset, and the search moves on to the next.
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    if (name.isEmpty())
        name = QLocale::system().name();
#if defined(__GLIBC__) && defined(_NL_PAPER_WIDTH)
    // Where that locale is installed, the C library knows its paper
    // (en_US gives 216 by 279 mm).
    if (const char* loaded = std::setlocale(LC_PAPER, nullptr);
        loaded && name == QLatin1String(loaded) && paperOfLocale(name) != QPageSize::Letter) {
        // glibc returns these two items as integers held in the pointer itself, so it is cast and
        // must not be dereferenced. The names were compared first because the figures describe the
        // loaded locale, which may differ from the one the environment names.
        const auto width =
            static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
        const auto height =
            static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
        // The C library can only turn the table's A4 into Letter; other measurements fall through
        // to the table.
        if (width == 216 && height == 279)
            return QPageSize::Letter;
    }
#endif
    return paperOfLocale(name);
}

} // namespace vostan
