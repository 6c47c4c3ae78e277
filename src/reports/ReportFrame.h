#pragma once
// The frame that the budget and month-to-month report windows share: the
// painted bands, the logo canvas, two caption labels, the report list, the
// Export and Print buttons (and, where the window has them, the text-size
// arrows), all placed for the laid-out size and following the window's
// edges by their locks; the File menu commands the windows answer; the
// export's file chooser; and the closing step that gives File > Save and
// Save As back to the main window.  Each window names its controls, lays
// them out and says what its print and export write.
#include "app/Menu.h"

#include <QLabel>
#include <QMainWindow>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QPushButton;

namespace vostan {
namespace platform {
class ControlLocks;
}

class ReportCanvas;
class ReportContent;
class ReportTable;
class UpDownArrows;

struct ReportFrameLayout {
    QString objectName;
    QString title;
    QSize size;    // laid out, without the menu bar
    QSize minimum; // the window's minimum size
    int columns = 5;
    QString headings; // TAB-joined
    QString widths;   // "12%,28%,..."
    QRect canvas{13, 13, 46, 46};
    QRect entity; // the first caption label
    QString entityName;
    QString entityAccessible;
    QRect caption; // the second caption label
    QString captionName;
    QString captionAccessible;
    QRect list;
    QRect exportButton;
    QString exportName;
    QRect printButton;
    QString printName;
    std::optional<QRect> arrows; // the text-size arrows, right-locked
    int textSize = 11;           // the list's size without window settings
};

class ReportFrame : public QMainWindow, public MenuHandlerHost {
    Q_OBJECT
public:
    ~ReportFrame() override;

    // The file last exported to.
    QString Document;

    ReportTable* list() const { return m_list; }
    ReportCanvas* canvas() const { return m_canvas; }
    QLabel* entityLabel() const { return m_entity; }
    QLabel* captionLabel() const { return m_caption; }
    QPushButton* exportButton() const { return m_exportButton; }
    QPushButton* printButton() const { return m_printButton; }
    UpDownArrows* arrows() const { return m_arrows; }

    virtual void printReport() = 0;
    virtual void exportReport(const QString& suggestedName) = 0;
    // The name the Export button and File > Export propose.
    virtual QString exportName() const = 0;

    // While the window is in front: File > Close, Export, Page Setup and
    // Print (and whatever the window adds).
    void EnableMenuItems() override;

    // Shows the window in front.
    void showInFront();

protected:
    explicit ReportFrame(const ReportFrameLayout& layout);

    // The export's file: the save dialog proposing the name, the query
    // dialog closed whatever the answer; on a choice the window takes the
    // file's name as its title and remembers it in Document.  Empty when
    // cancelled (nothing changes then).
    QString chooseExportPath(const QString& suggestedName);
    // Writes the export's lines; a failure is shown as a message.
    bool writeExport(const QString& path, const QStringList& lines);

    // The arrows: the list's text size up or down by two points, kept
    // between 6 and 48 so that the list stays readable.
    void changeTextSize(int step);

    // File menu commands every report window answers; windows add theirs.
    void registerFileCommands();

    void closeEvent(QCloseEvent* event) override;

private:
    ReportContent* m_content = nullptr;
    platform::ControlLocks* m_locks = nullptr;
    ReportTable* m_list = nullptr;
    ReportCanvas* m_canvas = nullptr;
    QLabel* m_entity = nullptr;
    QLabel* m_caption = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_printButton = nullptr;
    UpDownArrows* m_arrows = nullptr;
};

// The text size arrows may set: at least 6 and at most 48 points.
int boundedTextSize(int size);

} // namespace vostan
