#pragma once
// Printing for tests: every job goes to a new PDF file in a temporary folder
// instead of a print dialog and a printer.  Installed while it lives.
#include "platform/Printing.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

namespace vostan::test {

class PdfPrinting final : public platform::Printing {
public:
    PdfPrinting();
    ~PdfPrinting() override;
    PdfPrinting(const PdfPrinting&) = delete;
    PdfPrinting& operator=(const PdfPrinting&) = delete;

    bool begin(QPrinter& printer, QWidget* parent) override;
    bool pageSetup(QPrinter& printer, QWidget* parent) override;
    // A job without a dialog goes to a new PDF file as well; it counts in
    // directJobs(), not in printDialogs().
    bool beginWithoutDialog(QPrinter& printer) override;
    int directJobs() const { return m_directJobs; }
    // Answer the jobs without a dialog whose number (counted from 1) is
    // listed as a printer that cannot be opened.
    void setFailingDirectJobs(QList<int> jobs) { m_failingDirectJobs = std::move(jobs); }

    // Answer the next print dialogs (or page setup dialogs) as cancelled.
    void setCancelled(bool cancelled) { m_cancelled = cancelled; }
    void setPageSetupCancelled(bool cancelled) { m_pageSetupCancelled = cancelled; }

    // The PDF files of the jobs begun, oldest first; lastPdf() is empty when
    // no job was begun.
    const QStringList& pdfFiles() const { return m_files; }
    QString lastPdf() const { return m_files.isEmpty() ? QString() : m_files.last(); }
    int printDialogs() const { return m_printDialogs; }
    int pageSetups() const { return m_pageSetups; }

private:
    QTemporaryDir m_folder;
    QStringList m_files;
    bool m_cancelled = false;
    bool m_pageSetupCancelled = false;
    int m_printDialogs = 0;
    int m_pageSetups = 0;
    int m_directJobs = 0;
    QList<int> m_failingDirectJobs;
    platform::Printing* m_previous = nullptr;
};

// The text of a PDF file laid out as on the page (pdftotext -layout); pages
// are separated by form feeds.  Fails the test when the file cannot be read.
QString pdfText(const QString& pdfPath);

// One word of a PDF page and the box it is drawn in, in points from the
// page's top left (pdftotext -bbox).
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};
QList<PdfWord> pdfWords(const QString& pdfPath);

// Where the words of a PDF run into one another: two boxes of one page that
// overlap, and words that are none of the words printed (two texts drawn
// so close that they read as one word, "2026Acme").  printedWords holds the
// words of every text the printout was given; a word cut short with "…"
// counts as the word it starts.
QStringList overlappingWords(const QList<PdfWord>& words, const QSet<QString>& printedWords);

} // namespace vostan::test
