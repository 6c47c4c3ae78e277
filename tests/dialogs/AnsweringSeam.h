#pragma once
// Answers the dialogs these tests show modally: installed for the life of the
// object, it shows each dialog handed to the seam and lets the test press its
// keys and buttons in place of a user.
#include "platform/DialogSeam.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include <functional>

namespace vostan::test {

class AnsweringSeam final : public platform::DialogSeam {
public:
    explicit AnsweringSeam(std::function<void(QDialog&)> answer = {}) : m_answer(std::move(answer))
    {
        install(this);
    }
    ~AnsweringSeam() override { install(nullptr); }

    void answerWith(std::function<void(QDialog&)> answer) { m_answer = std::move(answer); }

    int exec(QDialog& dialog) override
    {
        ++execCount;
        modality = dialog.windowModality();
        QPointer<QDialog> guard(&dialog);
        dialog.show();
        if (m_answer)
            m_answer(dialog);
        // The real modal loop ends when the dialog is hidden; one the answer
        // left on screen would never have returned.
        if (guard)
            stillVisibleAfterAnswer = guard->isVisible();
        return guard ? guard->result() : 0;
    }
    void message(QWidget*, const QString&, const QString&) override { ++messageCount; }
    QString openFileName(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        return {};
    }

    int execCount = 0;
    int messageCount = 0;
    bool stillVisibleAfterAnswer = false;
    Qt::WindowModality modality = Qt::NonModal;

private:
    std::function<void(QDialog&)> m_answer;
};

// Deletes the windows that closing ended.
inline void flushClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vostan::test
