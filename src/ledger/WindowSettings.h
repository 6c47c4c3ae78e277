#pragma once
// The window-settings record that travels with each ledger: the main
// window's size, the journal lists' column widths, the journal text size,
// the sidebar width and the journal list width, joined by TAB.  Other windows
// follow its fourth field, the text size.
#include <QString>
#include <QStringView>
#include <optional>

namespace vostan {

// What the record is built from: the main window as it stands.
struct WindowSettingsSource {
    int width = 0;        // content width of the main window
    int height = 0;       // content height of the main window
    QString columnWidths; // column-widths text of the bank journal list
    int textSize = 0;     // text size of the visible journal list, 0 when none
    int sidebarWidth = 0;
    int listWidth = 0; // width of the bank journal list
};

// The seven fields joined by TAB; field 5 is the height once more when it
// is greater than 64, else "400".
QString buildWindowSettings(const WindowSettingsSource& source);

// What a record asks of the main window when a ledger opens.  Every number
// is read with the plain numeric conversion and its fraction dropped.
struct WindowSettingsToApply {
    int width = 0;
    int height = 0;
    QString columnWidths; // field 3 without enclosing double quotes
    int textSize = 0;
    std::optional<int> sidebarWidth; // absent when field 6 is empty
    std::optional<int> listWidth;    // absent when field 7 is empty
};
WindowSettingsToApply readWindowSettings(QStringView record);

// The record with an empty field 5 completed with "400".
QString completeWindowSettings(const QString& record);

// The largest text size a record gives a window's lists (the text-size
// arrows stop well below it, at kLargestTextSize).
inline constexpr int kLargestStoredTextSize = 1000;
// Field 4, the journal text size, as the other windows read it, at most
// kLargestStoredTextSize.
int windowSettingsTextSize(QStringView record);

// Row height of a list for a text size: the main window's and the report
// windows' lists add half the size rounded half away from zero (11 gives
// 17); the entry, price and chart windows' lists drop the fraction of the
// sum (11 gives 16).
int listRowHeight(int textSize);
int formListRowHeight(int textSize);

// The search field's width and left edge for the text-size arrows' left
// edge: half of what lies between x 531 and the arrows, ending 20 before
// them, and never narrower than narrowest (what its "Search" needs: a new
// ledger's window of 720 left it 54 wide, which showed "Sear…").
struct SearchFieldPlace {
    int left = 0;
    int width = 0;
};
SearchFieldPlace searchFieldPlace(int arrowsLeft, int narrowest = 0);

} // namespace vostan
