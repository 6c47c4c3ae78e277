#pragma once
// "Vostan Help": ten help topics in a list on the left, the page of the
// chosen topic or subtopic on the right, fetched from the help site.
#include "app/Menu.h"
#include "platform/OneInstance.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QLabel;
class QMenuBar;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace vostan {

class HelpWindow : public QWidget, public MenuHandlerHost, public OneInstance<HelpWindow> {
    Q_OBJECT
public:
    ~HelpWindow() override;

    QTreeWidget* ListBox1() const { return m_list; }
    QTextBrowser* EditField1() const { return m_instructions; }
    QTextBrowser* HTMLViewer1() const { return m_viewer; }
    QLabel* Label1() const { return m_waiting; }
    QLabel* StaticText1() const { return m_title; }

    // The rows of the list, top to bottom, as they read.
    QStringList rowTexts() const;
    // The address of the page shown or loading; empty with the instructions.
    QUrl pageAddress() const;

    void Event_Open();
    void ListBox1_ExpandRow(int row);
    void ListBox1_CollapseRow(int row);
    void ListBox1_Change();
    void HTMLViewer1_DocumentBegin();
    void HTMLViewer1_DocumentComplete();

    // Loads a page of the help site into the view, with its pictures from
    // the same site; a web or mail link anywhere else opens on the desktop,
    // and no other link is followed.
    void loadPage(const QUrl& url);

    void EnableMenuItems() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class OneInstance<HelpWindow>;
    HelpWindow();
    void showInstructions();
    void pageArrived(int request, const QUrl& url, bool ok, const QByteArray& body,
                     const QString& error);
    void fetchPictures(int request, const QUrl& page);
    void picturesArrived(int request, const QHash<QUrl, QImage>& pictures);
    // The view the Edit menu acts on: the page, or the instructions.
    QTextBrowser* activeView() const;
    int barHeight() const;

    QMenuBar* m_bar = nullptr;
    QLabel* m_pad;
    QLabel* m_title;
    QTreeWidget* m_list;
    QTextBrowser* m_instructions;
    QTextBrowser* m_viewer;
    QLabel* m_waiting;
    int m_request = 0;
    QUrl m_address;
    QString m_html;
};

} // namespace vostan
