#pragma once
// The one seam through which every modal dialog and file chooser runs, so
// that tests answer them instead of blocking in a modal loop.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

namespace vostan::platform {

class DialogSeam {
public:
    virtual ~DialogSeam() = default;

    // Runs a dialog modally and returns its result code.  Sheets are
    // window-modal to their parent; other dialogs application-modal.
    virtual int exec(QDialog& dialog) = 0;

    // A plain message box with a main text and a detail line.
    virtual void message(QWidget* parent, const QString& text, const QString& detail) = 0;

    // Standard file choosers; an empty result means cancelled.  filters are
    // name filters such as "Vostan Ledger (*.ldg *.sql)".
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QStringList& filters) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption,
                                 const QString& suggestedPath, const QStringList& filters) = 0;

    // Told of each folder a file chooser shows: the one it opens on and each
    // one the user goes into.  Whatever listens (the cleanup of what a save
    // cut short left in a folder) learns of it through here.
    using FolderListener = std::function<void(const QString& folder)>;
    static void setFolderListener(FolderListener listener);
    static void folderShown(const QString& folder);

    // The installed seam; the real one unless a test installed its own.
    static DialogSeam& instance();
    // Installs a replacement (nullptr restores the real one).  Not owned.
    static void install(DialogSeam* seam);
};

// The plain message box the real seam shows for message(): the
// application's name as title, its icon, the text over the detail line and
// one OK button.  Not yet shown.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text,
                                            const QString& detail);

// Shorthands through the installed seam.
inline int execDialog(QDialog& dialog)
{
    return DialogSeam::instance().exec(dialog);
}

} // namespace vostan::platform
