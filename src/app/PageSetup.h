#pragma once
// The page setup kept as one line of text in the preferences file: our own
// serialisation of a page layout (paper, orientation, margins), with no line
// breaks.  Every print path starts from a fresh printer seeded with it.
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPrinter;

namespace vostan {

// "pageSetup1;size=Letter;orientation=portrait;units=pt;margins=72,72,72,72"
QString pageSetupText(const QPageLayout& layout);
// The layout of such a text; false (and layout unchanged) when the text is
// not one.
bool pageLayoutFromText(const QString& text, QPageLayout* layout);
// Gives the printer the layout of the text when it is one; else (no page
// setup stored yet, or one that does not read) the paper of the locale,
// portrait, with the printer's margins.  Returns whether the text was one.
bool applyPageSetup(QPrinter& printer, const QString& text);

// The paper people use where the locale named (as in LANG, "en_US.UTF-8")
// is at home: Letter in the Americas' Letter countries and the Philippines,
// A4 elsewhere.
QPageSize::PageSizeId paperOfLocale(const QString& localeName);
// The paper of the desktop's locale, the one LC_ALL, LC_PAPER or LANG names:
// the C library's where that locale is installed, else paperOfLocale.
QPageSize::PageSizeId localePaper();

} // namespace vostan
