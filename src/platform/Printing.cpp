#include "platform/Printing.h"

#include "platform/DialogSeam.h"

#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace vostan::platform {
namespace {

// Both dialogs run through the dialog seam, so that a test can answer them
// like any other dialog.
class RealPrinting final : public Printing {
public:
    bool begin(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        return execDialog(dialog) == QDialog::Accepted;
    }

    bool pageSetup(QPrinter& printer, QWidget* parent) override
    {
        QPageSetupDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PageSetupDialog"));
        // Qt's margin units box has no caption of its own.
        if (auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"));
            units && units->accessibleName().isEmpty())
            units->setAccessibleName(QStringLiteral("Margin units"));
        return execDialog(dialog) == QDialog::Accepted;
    }
};

Printing* g_installed = nullptr;

} // namespace

bool Printing::beginWithoutDialog(QPrinter& printer)
{
    return printer.isValid();
}

Printing& Printing::instance()
{
    static RealPrinting real;
    return g_installed ? *g_installed : real;
}

void Printing::install(Printing* printing)
{
    g_installed = printing;
}

} // namespace vostan::platform
