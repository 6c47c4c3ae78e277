#pragma once
// What the two report windows share around their lists: the list's opening
// font and text size, the painted bands, the appearance test, the closing
// step, the text-file chooser and writing an exported list.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace vostan {

class ReportTable;

// The list's font and text size when its window opens: the application's
// list font when one is named, and the size of the main window's settings
// record, or defaultSize without one.
void openReportList(ReportTable& list, int defaultSize);

// Whether the system appearance is dark, asked while painting.
bool darkAppearance(const QWidget& window);
// The band along the top (down to y = 70) and along the bottom (25 points).
void paintReportBands(QWidget& window);
// Enables a menu item of the menu bar by its name.
void enableMenuItem(const QString& name);
// On close: File > Save is enabled when the ledger has unsaved changes, and
// File > Save As in any case.
void enableSaveItemsAfterReport();
// While a report window is in front: File > Close, Export, Page Setup,
// Print and Edit > Copy.
void enableReportMenuItems();

// The area of a report window under its menu bar: it paints the two bands;
// its controls follow its size through their lock flags.
class ReportContent : public QWidget {
    Q_OBJECT
public:
    explicit ReportContent(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
// Asks for the file of a text export (the plain-text document type), and
// for a protected ledger whether it may be written in the clear; empty when
// cancelled or declined.
QString chooseExportFile(QWidget* parent, const QString& prompt, const QString& proposedName);
// Writes the export lines (for the owner alone when the ledger is
// protected); a failure is shown as a message and returns false.
bool writeExportFile(QWidget* parent, const QString& path, const QStringList& lines);

} // namespace vostan
