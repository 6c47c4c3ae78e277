#pragma once
// The ledger's and the application's settings as the settings windows edit
// them: the company record with its six fields, and the row colours of the
// nine account classes as the colours sheet starts and saves them.
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

namespace vostan {

// --- Company record ------------------------------------------------------------

constexpr int kEntityFieldCount = 6;

// Fields 1 to 6 of the company record (name, street address, city and
// state, telephone, e-mail, web site); missing fields are empty, fields
// after the sixth are not read.
QStringList entityFields(const QString& record);
// The record of six fields joined by TAB.  A TAB, CR or LF inside a field
// (pasted in) would split the record when it is read back, so each becomes
// one blank.
QString entityRecord(const QStringList& fields);

// --- Account-class colours -----------------------------------------------------

constexpr int kClassColourCount = 9;
using ClassColourSet = std::array<QColor, kClassColourCount>;

// The default colour of account class n (1 to 9).
QColor defaultClassColour(int n);
// Whether the list has colouring on for the colours sheet: three entries or
// more and entry 0 "colorsOn" ignoring case.
bool classColouringOn(const QStringList& transactionColors);
// The colour swatch n (1 to 9) starts with: entry n read as a colour text
// while colouring is on, the class's default otherwise.
QColor startingClassColour(const QStringList& transactionColors, int n);
ClassColourSet startingClassColours(const QStringList& transactionColors);
// "r,g,b" of a colour.
QString colourText(const QColor& colour);
// The save rule: with colouring on the list gets eleven entries, entry 0
// "colorsOn" and entries 1 to 9 the colour texts; with it off only entry 0
// becomes "colorsOff".
void saveClassColours(QStringList& transactionColors, bool on, const ClassColourSet& colours);

// Where a swatch of the given size draws its grey outline and its fill.
struct SwatchGeometry {
    QRect outline;
    QRect fill;
};
SwatchGeometry swatchGeometry(int width, int height);

} // namespace vostan
