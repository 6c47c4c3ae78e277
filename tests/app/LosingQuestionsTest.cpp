// The questions whose yes throws work away (a posted entry deleted, an
// edited entry discarded) keep the work when the user answers with Return
// or closes the question by its close box: only the question's own button
// loses anything.
#include "dialogs/MessageFrame.h"
#include "support/DialogResponder.h"
#include "support/EveryWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

namespace vostan::test {
namespace {

class LosingQuestions : public EveryWindowFixture {
protected:
    // The window in front of the main window that has a button of that name.
    static QWidget* frontWith(const QString& button)
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != LedgerWindow::current() && w->isVisible() &&
                w->findChild<QAbstractButton*>(button))
                return w;
        }
        return nullptr;
    }

    int postedRows()
    {
        int rows = 0;
        for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::General,
                                 JournalKind::Purchases, JournalKind::Retail})
            rows += journal(kind).rowCount();
        return rows;
    }

    // How the user answers: Return, or the question's close box.  The
    // answer is recorded as the button the question took for it.
    static DialogResponder::Answer answerBy(bool closeBox, QString& taken)
    {
        DialogResponder::Answer answer = DialogResponder::returnKeyOrCloseBox(closeBox);
        answer.act = [leave = answer.act, &taken](QDialog& question) {
            const int result = leave(question);
            if (auto* frame = qobject_cast<ConfirmFrame*>(&question))
                taken = frame->ButtonPressed();
            return result;
        };
        return answer;
    }
};

} // namespace

// Mended fault: General Entry's "Do you wish to discard this entry?" had OK
// as its default, and every delete question Delete, so Return threw the
// work away; a question closed by its close box discarded the entry too.
TEST_F(LosingQuestions, ReturnAndTheCloseBoxKeepWhatTheQuestionWouldThrowAway)
{
    struct Case {
        const char* name;
        JournalKind kind;
        const char* reference;
        bool edit; // edited and closed, else deleted
        const char* question;
    };
    const Case cases[] = {
        {"a posted invoice", JournalKind::Sales, "1045", false, "Delete this invoice?"},
        {"a posted purchase", JournalKind::Purchases, "77", false, "Delete this purchase?"},
        {"a posted general entry", JournalKind::General, "G1", false, "Delete this entry?"},
        {"a posted check", JournalKind::Cash, "1001", false, "Delete this record?"},
        {"a posted cash sheet", JournalKind::Cash, "7", false, "Delete this entry?"},
        {"an edited general entry", JournalKind::General, "G1", true,
         "Discard the changes made to this entry?"},
        {"an edited invoice", JournalKind::Sales, "1045", true,
         "Discard the changes made to this entry?"},
    };
    for (const Case& c : cases) {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (closeBox ? ", close box" : ", Return"));
            const int rows = postedRows();
            postedRoute(QString(), c.kind, QString::fromLatin1(c.reference)).open();
            QPointer<QWidget> window = frontWith(QStringLiteral("DeleteButton"));
            ASSERT_NE(window, nullptr);
            if (c.edit) {
                if (auto* entry = qobject_cast<GenEntry*>(window.data()))
                    changeLine(*entry, 0, QStringLiteral("3001"), QString());
                else
                    window->findChild<QLineEdit*>(QStringLiteral("Reference"))
                        ->setText(QStringLiteral("1046"));
            }
            QString taken;
            {
                DialogResponder responder{answerBy(closeBox, taken)};
                if (c.edit) {
                    window->close();
                } else {
                    window->findChild<QAbstractButton*>(QStringLiteral("DeleteButton"))->click();
                }
                QCoreApplication::processEvents();
                ASSERT_FALSE(responder.requests().empty()) << "no question";
                EXPECT_TRUE(responder.last().labels.contains(QString::fromLatin1(c.question)))
                    << describe(responder.last()).toStdString();
            }
            EXPECT_NE(taken, QStringLiteral("OK"));
            EXPECT_NE(taken, QStringLiteral("Delete"));
            EXPECT_EQ(postedRows(), rows) << "the posted entry is gone";
            if (!window)
                continue; // the bank entry closes, its row kept
            ASSERT_TRUE(!c.edit || window->isVisible()) << "the edited window closed";
            // The question's own button lets an edited window go.
            DialogResponder discard;
            if (c.edit)
                discard.queue(DialogResponder::pressButton(QStringLiteral("OK")));
            window->close();
            QCoreApplication::processEvents();
            EXPECT_TRUE(!window || !window->isVisible());
        }
    }
}

} // namespace vostan::test
