#pragma once
// What the two report windows share around their lists: the painted bands,
// the appearance test, the closing step, the text-file chooser and writing
// an exported list.
#include <QString>
#include <QStringList>

class QWidget;

namespace vostan {

// Whether the system appearance is dark, asked while painting.
bool darkAppearance(const QWidget& window);
// The band along the top (down to y = 70) and along the bottom (25 points).
void paintReportBands(QWidget& window);
// On close: File > Save is enabled when the ledger has unsaved changes, and
// File > Save As in any case.
void enableSaveItemsAfterReport();
// Asks for the file of a text export (the plain-text document type);
// empty when cancelled.
QString chooseExportFile(QWidget* parent, const QString& prompt, const QString& proposedName);
// Writes the export lines; a failure is shown as a message and returns
// false.
bool writeExportFile(QWidget* parent, const QString& path, const QStringList& lines);

} // namespace vostan
