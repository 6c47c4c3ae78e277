// The help window: topics and subtopics, the page addresses, pages fetched
// only from the help site, and links elsewhere handed to the browser.
#include "help/HelpWindow.h"
#include "app/App.h"
#include "help/HelpTopics.h"
#include "platform/WebPages.h"
#include "support/DialogResponder.h"
#include "support/RecordingDesktop.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include <sys/stat.h>

namespace vostan {
namespace {

// A help site that answers every page with a small text naming it.
class FakeHelpSite final : public platform::WebPages {
public:
    // The page source in use is remembered in the initialiser, before the body replaces it, so the
    // destructor can put the same one back. Fakes that overlap must therefore be destroyed in
    // reverse order.
    FakeHelpSite() : m_previous(&platform::WebPages::instance())
    {
        platform::WebPages::install(this);
    }
    ~FakeHelpSite() override { platform::WebPages::install(m_previous); }
    // Answers in a fixed order: the address is recorded, then failure is checked, then pages given
    // to serve(), then the made-up page. A failed request thus still shows up in fetched(), and
    // fail() wins over a served path.
    bool fetch(const QUrl& url, QByteArray* body, QString* error) override
    {
        // The lock covers both the list and the served pages, so a fetch may run on another thread
        // while the test reads them.
        QMutexLocker lock(&m_mutex);
        m_fetched.append(url);
        if (m_fail) {
            *error = QStringLiteral("Could not resolve host");
            return false;
        }
        // Pages are found by path alone, so host and query play no part in the match.
        if (m_files.contains(url.path())) {
            *body = m_files.value(url.path());
            return true;
        }
        *body = "<html><body><p>Page " + url.fileName().toUtf8() +
                "</p><a href=\"Checks.html\">Checks</a> <a href=\"https://elsewhere.example/x\">"
                "out</a></body></html>";
        return true;
    }
    // Returns a copy made under the lock, so a caller can walk the list while later fetches add to
    // it.
    QList<QUrl> fetched()
    {
        QMutexLocker lock(&m_mutex);
        return m_fetched;
    }
    void fail() { m_fail = true; }
    // What the site answers for one path.
    void serve(const QString& path, const QByteArray& body)
    {
        QMutexLocker lock(&m_mutex);
        m_files.insert(path, body);
    }

private:
    QMutex m_mutex;
    QHash<QString, QByteArray> m_files;
    QList<QUrl> m_fetched;
    bool m_fail = false;
    platform::WebPages* m_previous;
};

QString site()
{
    return App::webSiteAddress();
}

// Each row text is turned into a page name and then an address. A row that starts with a blank
// loses its first two characters, as " xChecks" shows by giving Checks. Other Income and Other
// Expenses share the page Other Items, so the mapping is not one to one.
TEST(HelpTopics, PageNamesAndAddresses)
{
    struct Case {
        const char* row;
        const char* address;
    };
    const Case cases[] = {
        {"  Sales Tax", "VostanHelp/Sales%20Tax.html"},
        {"Invoices & Receivables", "VostanHelp/Invoices%20%26%20Receivables.html"},
        {"  Other Income", "VostanHelp/Other%20Items.html"},
        {"  Other Expenses", "VostanHelp/Other%20Items.html"},
        {"  Payroll Reports", "VostanHelp/Payroll%20Reports.html"},
        {" xChecks", "VostanHelp/Checks.html"},
    };
    for (const Case& c : cases) {
        const QUrl address = helpPageAddress(QStringLiteral("https://help.example"),
                                             helpPageName(QString::fromUtf8(c.row)));
        // Full encoding keeps %20 and %26 in the text; the default form of toString() would show
        // the blanks decoded and the comparison would fail.
        EXPECT_EQ(address.toString(QUrl::FullyEncoded),
                  QStringLiteral("https://help.example/") + QLatin1String(c.address))
            << c.row;
    }
    // Subtopics per topic, in list order. The row tests below lean on these: the first topic has 2
    // and Creating Accounts, the second, has 11.
    const int counts[] = {2, 11, 9, 3, 6, 5, 2, 6, 3, 9};
    ASSERT_EQ(helpTopics().size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(helpTopics().at(i).subtopics.size(), counts[i]) << i;
    EXPECT_TRUE(
        isHelpSitePage(QUrl("https://help.example/VostanHelp/A.html"), "https://help.example"));
    // The scheme has to match as well as the host: the right host over http is refused, just like
    // another host over https.
    EXPECT_FALSE(isHelpSitePage(QUrl("http://help.example/A.html"), "https://help.example"));
    EXPECT_FALSE(isHelpSitePage(QUrl("https://evil.example/A.html"), "https://help.example"));
}

class HelpWindowTest : public ::testing::Test {
protected:
    // The window is shared between tests, so it is closed here and its pending deletion carried
    // out at once, as no event loop runs between tests to do it. This happens while siteServer
    // still exists, since members are destroyed only after TearDown.
    void TearDown() override
    {
        if (HelpWindow* help = HelpWindow::current())
            help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    HelpWindow& help() { return HelpWindow::instance(); }
    // Finds the topic by its text each time, because rows move: once Personalizing Vostan is open,
    // Creating Accounts goes from index 1 to 3. The index in rowTexts() also serves for
    // topLevelItem(), since subtopics are rows of the same level and not children.
    void expand(const QString& topic)
    {
        const int row = help().rowTexts().indexOf(topic);
        ASSERT_GE(row, 0) << topic.toStdString();
        help().ListBox1()->expandItem(help().ListBox1()->topLevelItem(row));
    }
    void collapse(const QString& topic)
    {
        const int row = help().rowTexts().indexOf(topic);
        ASSERT_GE(row, 0);
        help().ListBox1()->collapseItem(help().ListBox1()->topLevelItem(row));
    }
    // The text must be the whole row, including the two leading blanks of a subtopic, and the
    // subtopic's topic must have been expanded first or the row is not found.
    void select(const QString& row)
    {
        const int index = help().rowTexts().indexOf(row);
        ASSERT_GE(index, 0) << row.toStdString();
        help().ListBox1()->setCurrentItem(help().ListBox1()->topLevelItem(index));
        // Being the current row and being selected are separate states in a tree widget, so the
        // second is checked too.
        EXPECT_TRUE(help().ListBox1()->topLevelItem(index)->isSelected());
    }
    // Label1 is visible while a page is loading, and its hiding marks the end, whether the page
    // came or failed. Call this only after a page was asked for in a shown window; otherwise the
    // label is hidden already and the wait ends at once.
    void waitForPage() { QTRY_VERIFY_WITH_TIMEOUT(!help().Label1()->isVisible(), 5000); }
    FakeHelpSite siteServer;
};

TEST_F(HelpWindowTest, OpensWithTheTenTopicsAndTheInstructions)
{
    help().show();
    QStringList topics;
    for (const HelpTopic& topic : helpTopics())
        topics << topic.name;
    EXPECT_EQ(help().rowTexts(), topics);
    EXPECT_TRUE(help().ListBox1()->selectedItems().isEmpty());
    // The list taking the focus chooses no topic: nothing is fetched.
    help().ListBox1()->setFocus();
    // Lets queued events run first, so that a fetch set off by the focus change would be seen by
    // the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(siteServer.fetched().isEmpty());
    EXPECT_FALSE(help().HTMLViewer1()->isVisible());
    EXPECT_TRUE(help().EditField1()->toPlainText().startsWith("*  Click triangles"));
    EXPECT_FALSE(help().Label1()->isVisible());
}

TEST_F(HelpWindowTest, ExpandingAndCollapsingInsertAndRemoveTheSubtopicRows)
{
    help().show();
    expand("Personalizing Vostan");
    expand("Creating Accounts");
    QStringList rows = help().rowTexts();
    // With both topics open, Creating Accounts is at 3: its subtopics fill 4 to 14 and the next
    // topic follows at 15.
    const int at = rows.indexOf("Creating Accounts");
    EXPECT_EQ(rows.at(at + 1), "  Account Chart");
    EXPECT_EQ(rows.at(at + 11), "  Other Expenses");
    EXPECT_EQ(rows.at(at + 12), "Entering Transactions");
    EXPECT_EQ(rows.at(1), "  Identification");
    collapse("Creating Accounts");
    rows = help().rowTexts();
    // Ten topics plus the two subtopics of Personalizing Vostan make 12; the eleven rows of
    // Creating Accounts are gone.
    EXPECT_EQ(rows.size(), 12) << "the other topic keeps its rows";
    EXPECT_EQ(rows.at(1), "  Identification");
}

TEST_F(HelpWindowTest, ChoosingARowLoadsItsPageFromTheSite)
{
    help().show();
    expand("Invoices & Receivables");
    select("  Sales Tax");
    EXPECT_TRUE(help().HTMLViewer1()->isVisible());
    waitForPage();
    ASSERT_FALSE(siteServer.fetched().isEmpty());
    // The expected name has no leading blanks, so this also checks that the row's indent does not
    // reach the address.
    EXPECT_EQ(siteServer.fetched().last(), helpPageAddress(site(), QStringLiteral("Sales Tax")));
    EXPECT_TRUE(help().HTMLViewer1()->toPlainText().contains("Page Sales%20Tax.html") ||
                help().HTMLViewer1()->toPlainText().contains("Page Sales Tax.html"));

    // Expanding leaves the page; collapsing any topic brings back the
    // instructions.
    expand("Sorting and Finding");
    EXPECT_TRUE(help().HTMLViewer1()->isVisible());
    collapse("Sorting and Finding");
    EXPECT_FALSE(help().HTMLViewer1()->isVisible());
}

TEST_F(HelpWindowTest, LinksToTheSiteLoadHereAndOthersGoToTheBrowser)
{
    test::RecordingDesktop desktop;
    help().show();
    select("Bank Reconcilement");
    waitForPage();
    // The signal is emitted directly in place of a click. The relative link has to be resolved
    // against the page on show, which puts it under /VostanHelp/.
    emit help().HTMLViewer1()->anchorClicked(QUrl("Checks.html"));
    waitForPage();
    EXPECT_EQ(siteServer.fetched().last(),
              QUrl(site() + QStringLiteral("/VostanHelp/Checks.html")));
    // Counted after the page has finished loading, so any later growth can only come from the
    // links below.
    const qsizetype fetches = siteServer.fetched().size();
    emit help().HTMLViewer1()->anchorClicked(QUrl("https://elsewhere.example/x"));
    emit help().HTMLViewer1()->anchorClicked(QUrl("http://www.vostan.example/plain"));
    EXPECT_EQ(siteServer.fetched().size(), fetches) << "nothing fetched from elsewhere";
    EXPECT_EQ(desktop.urls().size(), 2);

    // With no browser to take it, the user is told so.
    desktop.setResult(false);
    // Created only now, so its request count covers this one link and not the two that the desktop
    // accepted.
    test::DialogResponder responder{test::DialogResponder::acknowledge()};
    emit help().HTMLViewer1()->anchorClicked(QUrl("https://elsewhere.example/x"));
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().text, "The page could not be opened.");
    EXPECT_TRUE(responder.last().detail.endsWith("https://elsewhere.example/x"));
}

TEST_F(HelpWindowTest, APageThatCannotBeLoadedSaysSo)
{
    // Has to come before the choice of a row, since choosing is what starts the fetch.
    siteServer.fail();
    help().show();
    select("Sorting and Finding");
    waitForPage();
    EXPECT_TRUE(help().HTMLViewer1()->toPlainText().contains("could not be loaded"));
}

// Makes a plain red picture of the given size as PNG bytes in memory. The tests recognise a
// picture by its size, so each source is given a different one.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Mended: the help view read the pictures a page named from local paths (a
// FIFO blocked the program, /dev/zero filled its memory) and fetched none
// from the help site.
TEST_F(HelpWindowTest, PicturesComeOnlyFromTheHelpSiteAndNeverFromLocalFiles)
{
    test::TempFolder folder;
    const QString fifo = folder.path("fifo.png");
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing here
    // does; a view that read this path would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    test::TempFolder pictures;
    QFile local(pictures.path("local.png"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    // A valid picture 4 pixels wide, so that reading it would give a width above the 1 allowed
    // below.
    local.write(pngBytes(4, 4));
    // Closing writes the buffered bytes to disk; without it the file could look empty and the
    // check would pass for the wrong reason.
    local.close();
    siteServer.serve("/VostanHelp/pics/chart.png", pngBytes(30, 20));
    siteServer.serve("/VostanHelp/pics/drawing.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    // One page names the local files in several ways, because each may take a different route
    // through the view: pictures, a linked style sheet, an import inside a style block and a table
    // background. Passing both paths to one arg() call fills %1 and %2 in a single pass, so a
    // percent sign in the first path is not taken for a placeholder.
    siteServer.serve("/VostanHelp/Checks.html",
                     QStringLiteral("<html><body><p>Checks</p><img src=\"pics/chart.png\">"
                                    "<img src=\"%1\"><img src=\"file:///dev/zero\"><img src=\"%2\">"
                                    "<img src=\"https://elsewhere.example/x.png\">"
                                    "<img src=\"pics/drawing.svg\">"
                                    "<link rel=\"stylesheet\" href=\"%1\">"
                                    "<style>@import url(file:///dev/zero);</style>"
                                    "<table background=\"%1\"><tr><td>x</td></tr></table>"
                                    "</body></html>")
                         .arg(fifo, pictures.path("local.png"))
                         .toUtf8());
    help().show();
    expand("Entering Transactions");
    select("  Checks");
    waitForPage();
    const QUrl chart(site() + QStringLiteral("/VostanHelp/pics/chart.png"));
    // Pictures may arrive after the page's own text, so the end of waitForPage() is not enough.
    QTRY_VERIFY_WITH_TIMEOUT(siteServer.fetched().contains(chart), 5000);
    QTextDocument* page = help().HTMLViewer1()->document();
    // Asks the document for the resource by the name used in the page. If what comes back is no
    // picture, the cast gives a null QImage with width 0.
    auto picture = [page](const QString& name) {
        return qvariant_cast<QImage>(page->resource(QTextDocument::ImageResource, QUrl(name)));
    };
    // A second wait is needed because the site records an address before the bytes have been
    // returned and placed in the document.
    QTRY_COMPARE_WITH_TIMEOUT(picture("pics/chart.png").size(), QSize(30, 20), 5000);
    // Nothing local is read (the page shows an empty placeholder of one
    // pixel instead), nothing is fetched from elsewhere, and no drawing that
    // could name other files is decoded.
    for (const QString& name : {fifo, QStringLiteral("file:///dev/zero"),
                                pictures.path("local.png"), QStringLiteral("pics/drawing.svg")}) {
        SCOPED_TRACE(name.toStdString());
        // Width 0 (nothing) and 1 (the placeholder) both pass; the local picture would give 4 and
        // the drawing 10.
        EXPECT_LE(picture(name).width(), 1);
    }
    // Nor is a style sheet read from a local file.
    for (const QString& name : {fifo, QStringLiteral("file:///dev/zero")})
        EXPECT_TRUE(
            page->resource(QTextDocument::StyleSheetResource, QUrl(name)).toString().isEmpty());
    for (const QUrl& fetched : siteServer.fetched())
        EXPECT_TRUE(fetched.host() != QStringLiteral("elsewhere.example"))
            << fetched.toString().toStdString();
}

// Mended: javascript:, file: and smb: links of a help page reached the
// desktop's opener.
TEST_F(HelpWindowTest, OnlyWebAndMailLinksLeaveTheHelpWindow)
{
    test::RecordingDesktop desktop;
    help().show();
    select("Bank Reconcilement");
    waitForPage();
    const qsizetype fetches = siteServer.fetched().size();
    // Two schemes appear in capitals as well, so the refusal must not depend on letter case. The
    // ftp link shows that only listed schemes pass, not whatever names a remote host.
    for (const char* link :
         {"javascript:alert(1)", "JavaScript:alert(1)", "file:///etc/passwd", "FILE:///etc/passwd",
          "file:///usr/share/applications/x.desktop", "smb://server/share", "data:text/html,hi",
          "ftp://elsewhere.example/x"}) {
        SCOPED_TRACE(link);
        // A fresh responder for each link starts with no requests, so a count of one means exactly
        // one message for that link.
        test::DialogResponder responder{test::DialogResponder::acknowledge()};
        emit help().HTMLViewer1()->anchorClicked(QUrl(QString::fromLatin1(link)));
        EXPECT_TRUE(desktop.urls().isEmpty());
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_EQ(responder.last().text, "The link was not opened.");
    }
    for (const char* link :
         {"https://elsewhere.example/x", "http://elsewhere.example/y", "mailto:help@example.org"})
        emit help().HTMLViewer1()->anchorClicked(QUrl(QString::fromLatin1(link)));
    // The recorder is shared with the refused links above; since they left nothing in it, 3 is
    // exactly the accepted links.
    EXPECT_EQ(desktop.urls().size(), 3);
    EXPECT_EQ(siteServer.fetched().size(), fetches);
}

// Mended: the Edit menu's Copy and Select All did nothing in the help view.
TEST_F(HelpWindowTest, EditMenuSelectsAndCopiesThePage)
{
    help().show();
    select("Sorting and Finding");
    waitForPage();
    ASSERT_TRUE(help().hasMenuHandler("EditSelectAll"));
    ASSERT_TRUE(help().hasMenuHandler("EditCopy"));
    // Emptied first so that the text found later must come from this Copy.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(help().runMenuHandler("EditSelectAll"));
    EXPECT_TRUE(help().HTMLViewer1()->textCursor().hasSelection());
    EXPECT_TRUE(help().runMenuHandler("EditCopy"));
    // Only the start of the name is compared, as the blanks after it may appear encoded in the
    // page's text.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Page Sorting"))
        << QGuiApplication::clipboard()->text().toStdString();

    // With the instructions shown, they are what is selected and copied.
    expand("Sorting and Finding");
    // The topic is expanded first because collapsing one that is already closed changes nothing
    // and would leave the page on show.
    collapse("Sorting and Finding");
    EXPECT_TRUE(help().runMenuHandler("EditSelectAll"));
    EXPECT_TRUE(help().runMenuHandler("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), help().EditField1()->toPlainText());
}

} // namespace
} // namespace vostan
