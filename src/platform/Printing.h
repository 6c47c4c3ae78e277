#pragma once
// Printing: every print path asks this seam to set up its printer.  The real
// one shows the print dialog; tests direct the output to a PDF file.
#include <QString>

class QPrinter;
class QWidget;

namespace vostan::platform {

class Printing {
public:
    virtual ~Printing() = default;
    // Prepares printer for a job (the print dialog); false when cancelled.
    virtual bool begin(QPrinter& printer, QWidget* parent) = 0;
    // Shows the page setup dialog for printer; false when cancelled.
    virtual bool pageSetup(QPrinter& printer, QWidget* parent) = 0;
    // Prepares printer for a job without a dialog (the later jobs of a run
    // that asked once); false when the printer cannot be opened.
    virtual bool beginWithoutDialog(QPrinter& printer);

    static Printing& instance();
    static void install(Printing* printing); // nullptr restores the real one
};

} // namespace vostan::platform
