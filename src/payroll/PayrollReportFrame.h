#pragma once
// What the two payroll report windows share: the heading band with the
// ledger-pad picture, the business name and the report caption; the report
// list; the Export and Print buttons in the foot band; the report's name
// for the export; and the File and Edit commands they answer while in
// front.  The payroll report window and the quarterly report window add
// their own list columns, printing, export and copy.
#include "app/Menu.h"

#include <QColor>
#include <QLabel>
#include <QMainWindow>
#include <QString>
#include <QStringList>

class QPushButton;

namespace vostan {
namespace platform {
class ControlLocks;
}

class ReportTable;

class PayrollReportFrame : public QMainWindow, public MenuHandlerHost {
    Q_OBJECT
public:
    ~PayrollReportFrame() override;

    // Properties.
    QString TheReport;
    QString Document; // the file last exported to

    // Controls.
    QLabel* Canvas1() const { return m_canvas; }
    QLabel* EntityField() const { return m_entityField; }
    QLabel* ReportName() const { return m_reportName; }
    QPushButton* ExportButton() const { return m_exportButton; }
    QPushButton* PrintButton() const { return m_printButton; }

    // The rows of the report list as they stand.
    QList<QStringList> rows() const;

    virtual void printReport() = 0;
    void exportReport(const QString& suggestedName);
    // The clipboard text Edit > Copy puts there.
    virtual QString copyText() const = 0;

    void EnableMenuItems() override;
    bool _FilePrint_Action();
    bool _FileExport_Action();
    bool _EditCopy_Action();
    bool _FilePageSetup_Action();
    bool _FileClose_Action();
    void PrintButton_Action() { printReport(); }
    void ExportButton_Action() { exportReport(TheReport); }

protected:
    // A window of the given size whose list has that many columns; the list
    // fills the space between the bands, the buttons keep to the bottom
    // right corner.
    PayrollReportFrame(const QString& objectName, const QString& title, int columns, QSize size,
                       QSize minimum, QColor lightHeading);

    ReportTable* list() const { return m_list; }
    QWidget* content() const { return m_content; }
    platform::ControlLocks* locks() const { return m_locks; }
    // The export file's lines.
    virtual QStringList exportFileLines() const = 0;
    // Asked before an export or a copy takes the lines out of the window;
    // false leaves everything as it was.
    virtual bool confirmSharing() { return true; }

    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_content = nullptr;
    platform::ControlLocks* m_locks = nullptr;
    QLabel* m_canvas = nullptr;
    QLabel* m_entityField = nullptr;
    QLabel* m_reportName = nullptr;
    ReportTable* m_list = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_printButton = nullptr;
};

} // namespace vostan
