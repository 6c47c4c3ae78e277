#pragma once
// Runs one print job of a report window: a fresh printer seeded with the
// stored page setup, the print dialog (or none, for the later statements of
// a run), the pages computed from the page's metrics, drawn as they stand.
#include "reports/ReportPages.h"

#include <QImage>
#include <QString>
#include <functional>

class QFont;
class QPagedPaintDevice;
class QPainter;

namespace vostan {

enum class PrintStart { Dialog, WithoutDialog };

// How a print job ended: printed, its dialog cancelled by the user, or the
// printer could not be opened or drawn on (nothing printed in either case).
enum class PrintOutcome { Printed, Cancelled, Failed };

// printerName, when given, names the printer of the job (in: used for a job
// without a dialog when not empty; out: the printer the dialog chose).
// fontSize is the size the page's metrics are taken in.
PrintOutcome runPrintJob(PrintStart start, const QString& fontName,
                         const std::function<PrintDocument(const PageMetrics&)>& layout,
                         QString* printerName = nullptr, int fontSize = 10);
// The same job; false when nothing was printed, whether the dialog was
// cancelled or no printer could be opened.
bool printReportJob(PrintStart start, const QString& fontName,
                    const std::function<PrintDocument(const PageMetrics&)>& layout,
                    QString* printerName = nullptr, int fontSize = 10);

// The font of a printout: "Times" is the serif family, "Helvetica Neue" the
// sans family found on the system.
QFont printFont(const QString& name, int size);

// Draws a computed document: one device page per page.
void renderDocument(QPainter& painter, QPagedPaintDevice& device, const PrintDocument& document);

} // namespace vostan
