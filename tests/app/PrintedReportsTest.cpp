// Every report window and sales form of the program printed to a PDF file
// and read back from the page: no two printed texts overlap or run into one
// another, in any printout the walk reaches.
#include "support/EveryWindow.h"
#include "support/PdfPrinting.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QSet>

using namespace vostan;

namespace {

class PrintedReportsTest : public test::EveryWindowFixture {};

void addWords(QSet<QString>& words, const QString& text)
{
    for (const QString& line : text.split(u'\n'))
        for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
            words.insert(word.trimmed());
}

// The words of every text the window shows: its lists' cells and headings,
// its labels and its title.
QSet<QString> shownWords(QWidget* window)
{
    QSet<QString> words;
    addWords(words, window->windowTitle());
    for (QLabel* label : window->findChildren<QLabel*>())
        addWords(words, label->text());
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            continue;
        for (int column = 0; column < model->columnCount(); ++column)
            addWords(words, model->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                addWords(words, model->index(row, column).data().toString());
    }
    return words;
}

// Two shown words drawn so close that they read as one ("2026Acme").
bool gluedFromShownWords(const QString& word, const QSet<QString>& shown)
{
    for (qsizetype split = 1; split < word.size(); ++split) {
        if (shown.contains(word.left(split)) && shown.contains(word.mid(split)))
            return true;
    }
    return false;
}

} // namespace

// Mended fault: the query report printed "10 Jan 2026Acme Supply", its
// date running into the description.  Every report window's Print... and
// every posted form's Print give pages whose words neither overlap nor run
// together.
TEST_F(PrintedReportsTest, EveryReportAndFormPrintsItsColumnsApart)
{
    QStringList faults;
    QStringList printedWindows;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        if (window->findChildren<QAbstractItemView*>().isEmpty())
            return;
        QPushButton* print = nullptr;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            const QString caption = button->text().remove(u'&');
            if (button->window() == window && (caption == u"Print..." || caption == u"Print") &&
                button->isVisible() && button->isEnabled())
                print = button;
        }
        if (!print)
            return;
        test::PdfPrinting printing;
        const QSet<QString> shown = shownWords(window);
        print->click();
        if (printing.pdfFiles().isEmpty())
            return; // it printed nothing (a message said why)
        printedWindows << name;
        QList<test::PdfWord> words;
        for (const QString& pdf : printing.pdfFiles())
            words += test::pdfWords(pdf);
        for (const QString& fault : test::overlappingWords(words, shown)) {
            // A word of the page the window does not show (a page number,
            // a printed heading) is no fault unless it is two shown words
            // run together.
            if (fault.endsWith(QLatin1String("is no word printed"))) {
                const QString word = fault.section(u'"', 1, 1);
                if (!gluedFromShownWords(word, shown))
                    continue;
            }
            faults << name + QStringLiteral(": ") + fault;
        }
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_GE(printedWindows.size(), 20) << printedWindows.join(u'\n').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
