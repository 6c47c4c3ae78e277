#pragma once
// A dialog seam for the window benchmarks: every modal dialog, message and
// save chooser is answered by the benchmark's own functions instead of
// waiting for a user.  Anything not answered counts as unexpected, so that a
// benchmark can tell a run that went astray.
#include "platform/DialogSeam.h"

#include <QDialog>
#include <functional>

namespace vostan::bench {

class AnsweringSeam : public platform::DialogSeam {
public:
    // Installed while it lives.
    AnsweringSeam() { install(this); }
    ~AnsweringSeam() override { install(nullptr); }
    AnsweringSeam(const AnsweringSeam&) = delete;
    AnsweringSeam& operator=(const AnsweringSeam&) = delete;

    std::function<int(QDialog&)> dialog;
    std::function<QString(const QString& suggested)> saveFile;
    std::function<QString()> openFile;
    int unexpected = 0;

    int exec(QDialog& shown) override
    {
        if (dialog)
            return dialog(shown);
        ++unexpected;
        return QDialog::Rejected;
    }
    void message(QWidget*, const QString&, const QString&) override { ++unexpected; }
    QString openFileName(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        if (openFile)
            return openFile();
        ++unexpected;
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString& suggested,
                         const QStringList&) override
    {
        if (saveFile)
            return saveFile(suggested);
        ++unexpected;
        return {};
    }
};

} // namespace vostan::bench
