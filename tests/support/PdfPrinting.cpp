/*
 * Stands in for the installed printing service by pointing each QPrinter at a numbered PDF file,
 * then reads such files back through the pdftotext program. The words and boxes pdfWords() takes
 * from a file are what overlappingWords() checks against the words the printout was given. A
 * failed read is reported as a test failure and gives an empty result.
 */
#include "support/PdfPrinting.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace vostan::test {

PdfPrinting::PdfPrinting() : m_previous(&platform::Printing::instance())
{
    platform::Printing::install(this);
}

PdfPrinting::~PdfPrinting()
{
    // The PDF files go with m_folder right after this body, so they must be read while the object
    // lives.
    platform::Printing::install(m_previous);
}

bool PdfPrinting::begin(QPrinter& printer, QWidget* /*parent*/)
{
    // Counted before the cancel check, so a cancelled dialog counts as shown.
    ++m_printDialogs;
    if (m_cancelled)
        return false;
    // The number comes from the files begun so far, shared with the jobs without a dialog. A
    // cancelled job adds no file and uses up no number: after two begun jobs and a cancelled one,
    // the next is print-3.pdf.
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
    // The count already includes this job and grows on failures too: with 2 listed, the second
    // call fails and the third goes through.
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
    // A program that does not start, runs past 60 seconds, crashes or exits with an error code
    // ends here.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdfPath.toStdString() << ": "
                      << process.readAllStandardError().toStdString()
                      << process.errorString().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<PdfWord> pdfWords(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox could not read " << pdfPath.toStdString();
        return {};
    }
    const QString page = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int pageNumber = 0;
    // Words carry no page of their own, so each takes the number of page tags seen so far; the
    // first page is 1.
    for (const QString& line : page.split(u'\n')) {
        if (line.contains(QLatin1String("<page ")))
            ++pageNumber;
        const QRegularExpressionMatch match = word.match(line);
        if (!match.hasMatch())
            continue;
        PdfWord w;
        w.page = pageNumber;
        w.box = QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                       QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        w.text = match.captured(5)
                     .replace(QLatin1String("&amp;"), QLatin1String("&"))
                     .replace(QLatin1String("&lt;"), QLatin1String("<"))
                     .replace(QLatin1String("&gt;"), QLatin1String(">"))
                     .replace(QLatin1String("&quot;"), QLatin1String("\""))
                     .replace(QLatin1String("&apos;"), QLatin1String("'"));
        words.append(w);
    }
    return words;
}

QStringList overlappingWords(const QList<PdfWord>& words, const QSet<QString>& printedWords)
{
    QStringList faults;
    const QChar cut(0x2026);
    for (const PdfWord& w : words) {
        if (printedWords.contains(w.text))
            continue;
        // A word cut short to keep its column ("Supp…") is the start of one.
        if (w.text.endsWith(cut) && w.text.size() > 1) {
            // "Supp…" leaves "Supp", which "Supplies" starts with. A lone "…" is kept out by the
            // size check, as its empty start would match every word.
            const QString start = w.text.chopped(1);
            if (std::any_of(printedWords.begin(), printedWords.end(),
                            [&](const QString& word) { return word.startsWith(start); }))
                continue;
        }
        faults << QStringLiteral("page %1: \"%2\" is no word printed").arg(w.page).arg(w.text);
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Starting after i compares each pair once and no word with itself.
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const PdfWord& a = words[i];
            const PdfWord& b = words[j];
            if (a.page != b.page)
                continue;
            // Boxes of one line touch at the glyphs' edges; a tenth of a
            // point is rounding, not an overlap.  A line's boxes reach into
            // the lines above and below by the font's ascent and descent:
            // only words that share most of their height stand on one line.
            const QRectF common = a.box.intersected(b.box);
            const double lower = std::min(a.box.height(), b.box.height());
            // For two boxes 10 points high, 3 points of shared height is less than the 5 needed
            // and passes as neighbouring lines; 8 points is a fault once they also share over 0.1
            // points of width. Boxes that do not meet have an empty intersection and pass.
            if (common.width() > 0.1 && common.height() > 0.5 * lower)
                faults << QStringLiteral("page %1: \"%2\" and \"%3\" overlap")
                              .arg(a.page)
                              .arg(a.text, b.text);
        }
    }
    return faults;
}

} // namespace vostan::test
