#include "platform/DialogSeam.h"
#include "core/FsPath.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace vostan::platform {
namespace {

// The save chooser of Qt's own dialog reads quotation marks in a typed name
// as a list of names ("a" "b"), so that `it's "copy".ldg` would save under
// another name, or under the folder's.  A typed name that holds one is taken
// as it stands, in the folder shown, asking before a file of that name is
// replaced as the dialog does.  Qt neither lists nor finds a name that is not
// UTF-8: a typed name that Qt does not find is looked up among the folders'
// true entries ("café" for a folder named in Latin-1).
class TypedNameDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    QString chosen() const
    {
        if (!m_typed.isEmpty())
            return m_typed;
        const QString selected = selectedFiles().value(0);
        return selected.isEmpty() ? selected : resolveChosenPath(selected);
    }

    void accept() override
    {
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text() : QString();
        if (!typed.isEmpty() && acceptResolved(typed))
            return;
        if (acceptMode() != AcceptSave || !typed.contains(u'"') || typed.contains(u'/')) {
            // A folder's name typed and accepted takes the dialog into it,
            // without the dialog's signal for a folder gone into.
            const QString before = directory().absolutePath();
            QFileDialog::accept();
            if (result() != Accepted && directory().absolutePath() != before)
                DialogSeam::folderShown(directory().absolutePath());
            return;
        }
        const QString path = directory().absoluteFilePath(typed);
        if (QFileInfo(path).isDir())
            return;
        if (QFileInfo::exists(path) && !replaceConfirmed(typed))
            return;
        m_typed = path;
        QDialog::accept();
    }

private:
    bool replaceConfirmed(const QString& name)
    {
        if (testOption(DontConfirmOverwrite))
            return true;
        return QMessageBox::warning(this, windowTitle(),
                                    tr("%1 already exists.\nDo you want to replace it?").arg(name),
                                    QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    }

    // A typed name that Qt cannot find but the folders' own entries name;
    // false when it is left to the dialog.
    bool acceptResolved(const QString& typed)
    {
        const QString path =
            typed.startsWith(u'/') ? typed : directory().absolutePath() + u'/' + typed;
        if (QFileInfo::exists(path))
            return false;
        const QString resolved = resolveChosenPath(path);
        if (resolved == fsAbsolute(path))
            return false;
        if (acceptMode() == AcceptOpen ? !fsIsFile(resolved)
                                       : fsIsFolder(resolved) || !fsIsFolder(fsFolder(resolved)))
            return false;
        if (acceptMode() == AcceptSave && fsExists(resolved) &&
            !replaceConfirmed(readablePath(fsFileName(resolved))))
            return true;
        m_typed = resolved;
        QDialog::accept();
        return true;
    }

    QString m_typed;
};

// Qt reads and writes file names as UTF-8 only: it cannot show a folder
// whose name is not (a Latin-1 "café"), and a chooser given one starts in
// the folder above it.  The save chooser starts instead in the deepest
// folder of the suggested path that Qt can show, with the rest of the path
// in its name field as a person reads it ("café/Books.ldg"), which the
// chooser takes back to the folders' true names when it is accepted.
struct ChooserStart {
    QString directory; // the folder shown, or the whole suggested path
    QString typedName; // empty: the suggested path shows as it is
};

ChooserStart chooserStart(const QString& suggestedPath)
{
    if (!suggestedPath.startsWith(u'/'))
        return {suggestedPath, {}};
    const QStringList names = suggestedPath.split(u'/');
    // names[0] is the empty name before the first slash; the last name is
    // the file's.
    QString shown;
    for (qsizetype i = 1; i + 1 < names.size(); ++i) {
        if (QFile::encodeName(names[i]) != toFsBytes(names[i]))
            return {shown.isEmpty() ? QStringLiteral("/") : shown,
                    readablePath(names.mid(i).join(u'/'))};
        shown += u'/' + names[i];
    }
    return {suggestedPath, {}};
}

void reportFolders(QFileDialog& dialog)
{
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [](const QString& folder) { DialogSeam::folderShown(folder); });
    DialogSeam::folderShown(dialog.directory().absolutePath());
}

class RealDialogSeam final : public DialogSeam {
public:
    int exec(QDialog& dialog) override
    {
        if (QWidget* owner = ownerInFront(dialog.parentWidget()); owner != dialog.parentWidget()) {
            // It stands for a window that is not its own: everything waits.
            dialog.setParent(owner, dialog.windowFlags());
            dialog.setWindowModality(Qt::ApplicationModal);
        }
        // A sheet is window-modal to its parent; without a parent there is no
        // window to attach it to, so it blocks the application instead.
        if (dialog.windowModality() == Qt::WindowModal && dialog.parentWidget() == nullptr)
            dialog.setWindowModality(Qt::ApplicationModal);
        return dialog.exec();
    }

    void message(QWidget* parent, const QString& text, const QString& detail) override
    {
        makeMessageBox(parent, text, detail)->exec();
    }

    // A chooser opens over the window it is for, or over the one in front
    // as a modal dialog does (exec), not behind it over the main window.
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QStringList& filters) override
    {
        TypedNameDialog dialog(ownerInFront(parent), caption, folder, filters.join(u";;"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        reportFolders(dialog);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.chosen();
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QStringList& filters) override
    {
        const ChooserStart start = chooserStart(suggestedPath);
        TypedNameDialog dialog(ownerInFront(parent), caption, start.directory, filters.join(u";;"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!start.typedName.isEmpty())
            dialog.selectFile(start.typedName);
        reportFolders(dialog);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.chosen();
    }
};

DialogSeam* g_installed = nullptr;

DialogSeam::FolderListener& folderListener()
{
    static DialogSeam::FolderListener listener;
    return listener;
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text,
                                            const QString& detail)
{
    auto box = std::make_unique<QMessageBox>(ownerInFront(parent));
    box->setWindowTitle(QApplication::applicationDisplayName());
    box->setIcon(QMessageBox::NoIcon);
    box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box->setText(text);
    box->setInformativeText(detail);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    // The one button is the way out: Escape presses it as Return does.
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

DialogSeam& DialogSeam::instance()
{
    static RealDialogSeam real;
    return g_installed ? *g_installed : real;
}

void DialogSeam::setFolderListener(FolderListener listener)
{
    folderListener() = std::move(listener);
}

void DialogSeam::folderShown(const QString& folder)
{
    if (folderListener() && !folder.isEmpty())
        folderListener()(folder);
}

void DialogSeam::install(DialogSeam* seam)
{
    g_installed = seam;
}

} // namespace vostan::platform
