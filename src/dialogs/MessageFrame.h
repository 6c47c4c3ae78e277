#pragma once
// The frame of the message and confirmation dialogs: the application icon at
// the top left, a headline beside it, a smaller detail line below, and the
// buttons along the bottom right.  The controls never move: long texts wrap
// inside their labels.
//
// A message is told by filling the labels of the class's instance and
// showing it, modally or without waiting; its button closes it:
//
//     auto& message = FindMessage::instance();
//     message.StaticText1()->setText(QStringLiteral("No matching transaction was found."));
//     message.showWithoutWaiting(this);
#include "dialogs/DialogBase.h"

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

namespace vostan {

// Where a dialog puts its two text lines and what they say at creation.
struct MessageLayout {
    int headlineTop;
    int headlineHeight;
    int detailTop;
    int detailHeight;
    QString headline = {};
    QString detail = {};
};

class MessageFrame : public DialogBase {
    Q_OBJECT
public:
    QLabel* Canvas1() const { return m_canvas; }
    QLabel* StaticText1() const { return m_headline; }
    QLabel* StaticText2() const { return m_detail; }

    // The window's open event: the detail line takes the control font at
    // 10 points, smaller than the headline.
    void Event_Open();

    static constexpr int kWidth = 452;
    static constexpr int kHeight = 133;
    static constexpr QRect kDefaultButtonPlace{351, 91, 78, 20};
    static constexpr QRect kCancelButtonPlace{253, 91, 78, 20};

protected:
    MessageFrame(const MessageLayout& layout, QWidget* parent);

private:
    QLabel* m_canvas;
    QLabel* m_headline;
    QLabel* m_detail;
};

// A message with one button, OK, the default: it closes the window, and
// Return and Escape both press it.  The
// menus work out which items are enabled each time they open, so nothing
// else needs refreshing when it goes.
class OkMessage : public MessageFrame {
    Q_OBJECT
public:
    QPushButton* OKButton() const { return m_okButton; }

public slots:
    void OKButton_Action();

protected:
    // modalKind: application-modal for a movable modal window, window-modal
    // for a sheet.
    OkMessage(const MessageLayout& layout, Qt::WindowModality modalKind, QWidget* parent);

private:
    QPushButton* m_okButton;
};

// A confirmation dialog: each button records its own name in ButtonPressed
// and hides the window, which ends the caller's modal wait.  The caller reads
// the answer and closes the dialog:
//
//     auto& question = PayMessage::instance();
//     question.StaticText1()->setText(QStringLiteral("This entry already exists."));
//     question.StaticText2()->setText(QStringLiteral("Do you wish to replace it with this one?"));
//     question.showModal();
//     const bool replace = question.ButtonPressed() == u"OK";
//     question.close();
//
// A dialog that is only hidden stays the class's instance with its texts,
// captions, hidden buttons and last answer; closing it returns the class to
// its layout.
class ConfirmFrame : public MessageFrame {
    Q_OBJECT
public:
    // The name of the last button pressed; empty until one is pressed.  The
    // dialog itself never clears it.
    QString ButtonPressed() const { return m_buttonPressed; }

protected:
    using MessageFrame::MessageFrame;

    void answer(const QString& buttonName);

private:
    QString m_buttonPressed;
};

// An OK/Cancel question: Cancel on the left answers "Cancel" and Escape,
// OK on the right answers "OK" and Return.  A sheet on its parent.
class OkCancelQuestion : public ConfirmFrame {
    Q_OBJECT
public:
    QPushButton* CancelButton() const { return m_cancelButton; }
    QPushButton* OKButton() const { return m_okButton; }

    // For a question whose OK throws work away: Cancel becomes the default
    // button and takes the focus, so that Return keeps the work.  Until the
    // window is closed.
    void keepByDefault();

public slots:
    void OKButton_Action();
    void CancelButton_Action();

protected:
    explicit OkCancelQuestion(QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_cancelButton;
    QPushButton* m_okButton;
};

} // namespace vostan
