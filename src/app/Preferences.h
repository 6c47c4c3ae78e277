#pragma once
// The preferences file: application-wide settings that belong to the user,
// not to a ledger.  Four items, one a line:
//   1  "barsOn"/"barsOff", TAB "false", then TAB and each entry of the
//      row-colour list ("colorsOn"/"colorsOff", then the nine class colours)
//   2  the start-up ledger's path, or empty
//   3  reserved: "Deprecated"
//   4  the page setup text; every later line is joined to it
// The file is UTF-8 and is replaced whole on every write.
#include <QString>
#include <QStringList>

namespace vostan {

// The application's preferences in memory (the application object holds
// one).  The first five are the file's; the last two are display settings
// that are read with them but never stored.
struct PreferenceValues {
    bool progressFlag = false;                // progress bars during long work
    QStringList transactionColors{QString()}; // entry 0 always present
    QString defaultData;                      // the start-up ledger's path
    QString addressData;                      // the reserved line
    QString PageSetup;                        // the page setup as text
    QString currencySynbol;                   // spelled so; "$ " once the preferences are read
    QString df;                               // the control font's name; empty: the system font
};

// Reads the lines of a preferences file into values, which hold the
// values in memory before the read (the colour list is appended to, as the
// file's fields are read into it).
void readPreferenceLines(const QStringList& lines, PreferenceValues& values);

// The lines a write puts into the file (line 3 is always "Deprecated").
QStringList preferenceLines(const PreferenceValues& values);

// Where the file lives: application-data folder + "/Vostan/Preferences".
QString preferencesFolder();
QString preferencesPath();
// The older file: system preferences folder + "/Vostan Prefs".
QString olderPreferencesPath();

// Moves an older preferences file to the new place once; a file already at
// the new place is kept and the older file is left alone.  Returns whether
// a file was moved.
bool moveOlderPreferences(const QString& olderPath, const QString& path);

// Reads the file's lines; false when there is no file, it cannot be read, or
// it is no regular file of at most a megabyte.
bool readPreferencesFile(const QString& path, QStringList* lines);

// Writes the lines to a temporary file beside path and renames it into
// place, creating the folder when needed: a failed write leaves the old file
// as it was.  False with error set when the file was not written.
bool writePreferencesFile(const QString& path, const QStringList& lines, QString* error);

} // namespace vostan
