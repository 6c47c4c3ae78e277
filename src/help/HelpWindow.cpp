#include "help/HelpWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "dialogs/DialogFonts.h"
#include "help/HelpTopics.h"
#include "platform/DialogSeam.h"
#include "platform/OpenOnDesktop.h"
#include "platform/WebPages.h"
#include "platform/WindowKeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

#include <thread>

namespace vostan {

namespace {

// Pictures of one page fetched at most, and the schemes of links that are
// handed to the desktop; any other link (a local file, a script, a share of
// the network) is not followed.
constexpr int kMostPicturesPerPage = 64;

bool goesToDesktop(const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    return scheme == u"https" || scheme == u"http" || scheme == u"mailto";
}

// The help view loads nothing by itself: a page's pictures come only from
// what the window fetched from the help site for it, never from a local
// path or any other address the page names.
class HelpView : public QTextBrowser {
public:
    explicit HelpView(QWidget* parent) : QTextBrowser(parent) {}

    void setPictures(const QHash<QUrl, QImage>& pictures) { m_pictures = pictures; }
    void clearPictures() { m_pictures.clear(); }
    // The address each picture of the shown page names, resolved against the
    // page's own address.
    QList<QUrl> pictureAddresses(const QUrl& page) const
    {
        QList<QUrl> addresses;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                const QUrl address = page.resolved(QUrl(format.toImageFormat().name()));
                if (!addresses.contains(address))
                    addresses.append(address);
            }
        }
        return addresses;
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::ImageResource) {
            const auto found = m_pictures.constFind(m_page.resolved(name));
            if (found != m_pictures.constEnd())
                return *found;
            // Never an empty answer, nor an empty picture: the document
            // would then read the name as a local file itself.
            QImage nothing(1, 1, QImage::Format_ARGB32);
            nothing.fill(Qt::transparent);
            return nothing;
        }
        return QStringLiteral("");
    }

    void setPage(const QUrl& page) { m_page = page; }

private:
    QUrl m_page;
    QHash<QUrl, QImage> m_pictures;
};

constexpr int kBandHeight = 71;
constexpr int kListWidth = 185;

bool darkAppearance(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Vostan Help"));
    resize(415, 475);
    setMinimumSize(400, 400);
    setMaximumSize(3000, 3000);

    m_pad = new QLabel(this);
    m_pad->setObjectName(QStringLiteral("Canvas1"));

    m_pad->setPixmap(
        Pictures::LedgerPad().scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_title = new QLabel(QStringLiteral("Vostan Help"), this);
    m_title->setObjectName(QStringLiteral("StaticText1"));

    // The band behind the title keeps its light or dark colour whatever the
    // palette: the title takes the colour that reads on it.
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, darkAppearance(*this) ? Qt::white : Qt::black);
    m_title->setPalette(titlePalette);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setAccessibleName(QStringLiteral("Help topics"));
    m_list->setColumnCount(1);
    m_list->setHeaderHidden(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setDragEnabled(false);

    m_instructions = new QTextBrowser(this);
    m_instructions->setObjectName(QStringLiteral("EditField1"));
    m_instructions->setAccessibleName(QStringLiteral("Help"));
    m_viewer = new HelpView(this);
    m_viewer->setObjectName(QStringLiteral("HTMLViewer1"));
    m_viewer->setAccessibleName(QStringLiteral("Help page"));
    // Links are followed here: pages of the help site load in the view,
    // anything else goes to the default browser.
    m_viewer->setOpenLinks(false);
    m_viewer->setOpenExternalLinks(false);
    connect(m_viewer, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        loadPage(m_address.isValid() ? m_address.resolved(link) : link);
    });
    // The Edit menu acts on the page: the view is read-only, so Cut, Paste
    // and Clear change nothing, as they would on any read-only page.
    addMenuHandler(QStringLiteral("EditCopy"), [this] {
        activeView()->copy();
        return true;
    });
    addMenuHandler(QStringLiteral("EditSelectAll"), [this] {
        activeView()->selectAll();
        return true;
    });
    // The menus of the application, as every document window has them, so
    // that the Edit menu reaches the page.
    m_bar = Menu::instance().createBar(this);

    m_waiting = new QLabel(QStringLiteral("Waiting for the help server..."), this);
    m_waiting->setObjectName(QStringLiteral("Label1"));
    m_waiting->setFont(smallSystemFont());
    m_waiting->hide();

    connect(m_list, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        ListBox1_ExpandRow(m_list->indexOfTopLevelItem(item));
    });
    connect(m_list, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        ListBox1_CollapseRow(m_list->indexOfTopLevelItem(item));
    });
    // The selection, not the current row: the list taking the focus makes
    // a row current without choosing it.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { ListBox1_Change(); });

    auto* closeKey = new QShortcut(QKeySequence::Close, this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    resize(415, 475 + barHeight());
    setMinimumSize(400, 400 + barHeight());
    Event_Open();
}

HelpWindow::~HelpWindow()
{
    platform::releaseInstance(this);
}

void HelpWindow::Event_Open()
{
    const App* app = App::running();
    if (app && !app->preferences().df.isEmpty()) {
        QFont listFont = m_list->font();
        listFont.setFamily(app->preferences().df);
        m_list->setFont(listFont);
    }
    QFont titleFont = m_title->font();
    if (app && !app->preferences().df.isEmpty())
        titleFont.setFamily(app->preferences().df);
    titleFont.setPixelSize(18);
    m_title->setFont(titleFont);
    for (const HelpTopic& topic : helpTopics()) {
        auto* item = new QTreeWidgetItem(m_list, {topic.name});
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    m_viewer->hide();
    showInstructions();
}

void HelpWindow::showInstructions()
{
    m_viewer->hide();
    m_address = QUrl();
    ++m_request; // a page still on its way is no longer wanted
    m_waiting->hide();
    QString text = helpInstructions();
    text.replace(QChar(u'\r'), QChar(u'\n'));
    m_instructions->setPlainText(text);
}

QStringList HelpWindow::rowTexts() const
{
    QStringList rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        rows << m_list->topLevelItem(i)->text(0);
    return rows;
}

QUrl HelpWindow::pageAddress() const
{
    return m_address;
}

void HelpWindow::ListBox1_ExpandRow(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const HelpTopic* topic = item ? findHelpTopic(item->text(0)) : nullptr;
    if (!topic)
        return;
    int at = row + 1;
    for (const QString& name : topic->subtopics) {
        auto* sub = new QTreeWidgetItem({subtopicRowText(name)});
        sub->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        m_list->insertTopLevelItem(at++, sub);
    }
}

void HelpWindow::ListBox1_CollapseRow(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (const HelpTopic* topic = item ? findHelpTopic(item->text(0)) : nullptr) {
        for (qsizetype i = 0; i < topic->subtopics.size(); ++i)
            delete m_list->takeTopLevelItem(row + 1);
    }
    showInstructions();
}

void HelpWindow::ListBox1_Change()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem* item = selected.first();
    loadPage(helpPageAddress(App::webSiteAddress(), helpPageName(item->text(0))));
}

void HelpWindow::loadPage(const QUrl& url)
{
    if (!isHelpSitePage(url, App::webSiteAddress())) {
        if (goesToDesktop(url))
            platform::openWebPage(url, this);
        else
            platform::DialogSeam::instance().message(
                this, QStringLiteral("The link was not opened."),
                QStringLiteral("The help window opens only web and mail links: ") +
                    url.toDisplayString());
        return;
    }
    m_address = url;
    m_viewer->show();
    m_viewer->raise();
    HTMLViewer1_DocumentBegin();
    const int request = ++m_request;
    QPointer<HelpWindow> self(this);
    // The page is fetched on a thread of its own; the window goes on
    // drawing and answering, and a page no longer wanted is dropped.
    std::thread([self, request, url] {
        QByteArray body;
        QString error;
        const bool ok = platform::WebPages::instance().fetch(url, &body, &error);
        QMetaObject::invokeMethod(
            qApp,
            [self, request, url, ok, body, error] {
                if (self)
                    self->pageArrived(request, url, ok, body, error);
            },
            Qt::QueuedConnection);
    }).detach();
}

void HelpWindow::pageArrived(int request, const QUrl& url, bool ok, const QByteArray& body,
                             const QString& error)
{
    if (request != m_request)
        return;
    auto* view = static_cast<HelpView*>(m_viewer);
    view->clearPictures();
    view->setPage(url);
    if (ok) {
        m_viewer->setSource(QUrl());
        m_html = QString::fromUtf8(body);
        m_viewer->setHtml(m_html);
        fetchPictures(request, url);
    } else {
        m_viewer->setHtml(QStringLiteral("<p>The help page could not be loaded.</p><p>%1</p>"
                                         "<p>%2</p>")
                              .arg(url.toDisplayString().toHtmlEscaped(), error.toHtmlEscaped()));
    }
    HTMLViewer1_DocumentComplete();
}

void HelpWindow::fetchPictures(int request, const QUrl& page)
{
    auto* view = static_cast<HelpView*>(m_viewer);
    QList<QUrl> wanted;
    for (const QUrl& address : view->pictureAddresses(page))
        if (isHelpSitePage(address, App::webSiteAddress()) && wanted.size() < kMostPicturesPerPage)
            wanted.append(address);
    if (wanted.isEmpty())
        return;
    QPointer<HelpWindow> self(this);
    // The pictures come the way the page came: over https from the help
    // site, each within the size limit of a page.
    std::thread([self, request, wanted] {
        QHash<QUrl, QImage> pictures;
        for (const QUrl& address : wanted) {
            QByteArray body;
            QString error;
            if (platform::WebPages::instance().fetch(address, &body, &error)) {
                const QImage picture = decodePicture(body);
                if (!picture.isNull())
                    pictures.insert(address, picture);
            }
        }
        QMetaObject::invokeMethod(
            qApp,
            [self, request, pictures] {
                if (self)
                    self->picturesArrived(request, pictures);
            },
            Qt::QueuedConnection);
    }).detach();
}

void HelpWindow::picturesArrived(int request, const QHash<QUrl, QImage>& pictures)
{
    if (request != m_request || pictures.isEmpty())
        return;
    auto* view = static_cast<HelpView*>(m_viewer);
    view->setPictures(pictures);
    // Laid out again, the page asks for its pictures once more and now gets
    // them; where it was read stays.
    const int scrolled = m_viewer->verticalScrollBar()->value();
    m_viewer->setHtml(m_html);
    m_viewer->verticalScrollBar()->setValue(scrolled);
}

void HelpWindow::EnableMenuItems()
{
    Menu& menu = Menu::instance();
    if (QAction* copy = menu.item(QStringLiteral("EditCopy")))
        copy->setEnabled(activeView()->textCursor().hasSelection());
    if (QAction* all = menu.item(QStringLiteral("EditSelectAll")))
        all->setEnabled(!activeView()->document()->isEmpty());
}

QTextBrowser* HelpWindow::activeView() const
{
    return m_viewer->isVisible() || !m_instructions->isVisible() ? m_viewer : m_instructions;
}

void HelpWindow::HTMLViewer1_DocumentBegin()
{
    m_waiting->show();
}

void HelpWindow::HTMLViewer1_DocumentComplete()
{
    m_waiting->hide();
}

void HelpWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, barHeight(), width(), kBandHeight),
                     darkAppearance(*this) ? QColor(95, 103, 103) : QColor(178, 196, 194));
}

int HelpWindow::barHeight() const
{
    return m_bar ? m_bar->sizeHint().height() : 0;
}

void HelpWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The window's own layout lies below the menu bar.
    const int top = barHeight();
    if (m_bar)
        m_bar->setGeometry(0, 0, width(), top);
    m_pad->setGeometry(13, top + 13, 46, 46);
    m_title->setGeometry(67, top + 22, 260, 28);
    const int band = top + kBandHeight;
    const int below = height() - band;
    m_list->setGeometry(0, band, kListWidth, below - 19);
    m_instructions->setGeometry(kListWidth + 1, band, width() - kListWidth - 1, below - 19);
    m_viewer->setGeometry(kListWidth + 1, band + 1, width() - kListWidth - 1, below - 21);
    m_waiting->setGeometry(20, height() - 20, 220, 20);
}

} // namespace vostan
