#pragma once
// The page setup kept as one line of text in the preferences file: our own
// serialisation of a page layout (paper, orientation, margins), with no line
// breaks.  Every print path starts from a fresh printer seeded with it.
#include <QPageLayout>
#include <QString>

class QPrinter;

namespace vostan {

// "pageSetup1;size=Letter;orientation=portrait;units=pt;margins=72,72,72,72"
QString pageSetupText(const QPageLayout& layout);
// The layout of such a text; false (and layout unchanged) when the text is
// not one.
bool pageLayoutFromText(const QString& text, QPageLayout* layout);
// Gives the printer the layout of the text when it is one.
bool applyPageSetup(QPrinter& printer, const QString& text);

} // namespace vostan
