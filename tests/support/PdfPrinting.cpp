#include "support/PdfPrinting.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

namespace vostan::test {

PdfPrinting::PdfPrinting() : m_previous(&platform::Printing::instance())
{
    platform::Printing::install(this);
}

PdfPrinting::~PdfPrinting()
{
    platform::Printing::install(m_previous);
}

bool PdfPrinting::begin(QPrinter& printer, QWidget* /*parent*/)
{
    ++m_printDialogs;
    if (m_cancelled)
        return false;
    const QString path =
        QDir(m_folder.path()).filePath(QStringLiteral("print-%1.pdf").arg(m_files.size() + 1));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    m_files << path;
    return true;
}

bool PdfPrinting::beginWithoutDialog(QPrinter& printer)
{
    ++m_directJobs;
    if (m_failingDirectJobs.contains(m_directJobs))
        return false;
    const QString path =
        QDir(m_folder.path()).filePath(QStringLiteral("print-%1.pdf").arg(m_files.size() + 1));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    m_files << path;
    return true;
}

bool PdfPrinting::pageSetup(QPrinter& /*printer*/, QWidget* /*parent*/)
{
    ++m_pageSetups;
    return !m_pageSetupCancelled;
}

QString pdfText(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdfPath.toStdString() << ": "
                      << process.readAllStandardError().toStdString()
                      << process.errorString().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace vostan::test
