// The support request: the message it makes, the form, and a real send to
// an SMTP server on the loopback interface that requires STARTTLS.
#include "help/SupportRequest.h"
#include "help/SupportMessage.h"
#include "support/DialogResponder.h"
#include "support/RecordingMailer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;

// Settings for tests that must not reach a real mail server: the host is the loopback address and
// the domains end in .test, which is reserved for testing. Port and caFile keep their defaults;
// the tests with a live server fill them in.
SupportSettings testSettings()
{
    SupportSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.mailbox = QStringLiteral("support@vostan.test");
    settings.sender = QStringLiteral("forms@vostan.test");
    return settings;
}

TEST(SupportRequest, GoesFromTheProgramsAddressAndIsAnsweredToTheUsers)
{
    // The settings are shared by the whole program, so they are put back as soon as the message is
    // made, before any check can end the test early.
    setSupportSettings(testSettings());
    const platform::MailMessage message = supportMessage(
        QStringLiteral(" Pat Doe"), QStringLiteral("pat@example.com\r\nBcc: all@example.com"),
        QStringLiteral("The bank journal will not sort."));
    resetSupportSettings();
    EXPECT_EQ(message.from, QStringLiteral("forms@vostan.test"));
    // Mended: the user's address was the sender and could carry headers of
    // its own; it is only where answers go, on one line.
    EXPECT_EQ(message.replyTo, QStringLiteral("pat@example.comBcc: all@example.com"));
    EXPECT_EQ(message.to, QStringList{"support@vostan.test"});
    EXPECT_EQ(message.subject, QStringLiteral("Vostan Support Request"));
    // The body is the request, two carriage returns and the name, whose leading blank is kept. The
    // server test below shows these returns arriving as ordinary CRLF line ends.
    EXPECT_EQ(message.body, QStringLiteral("The bank journal will not sort.\r\r Pat Doe"));
    ASSERT_EQ(message.headers.size(), 1);
    EXPECT_EQ(message.headers.first(),
              (QPair<QString, QString>{"X-Mailer", "Vostan Accounting Email"}));
    const QString mime = platform::mimeText(message);
    // The line breaks on both sides pin this down as one whole header line; the next check makes
    // sure no line starts with Bcc.
    EXPECT_TRUE(
        mime.contains(QStringLiteral("\r\nReply-To: pat@example.comBcc: all@example.com\r\n")));
    EXPECT_FALSE(mime.contains(QStringLiteral("\r\nBcc:")));
}

// Only emptiness counts: a single blank is enough for a name, and "not an address" passes too.
// Whether the address is well formed is decided later, when Send is clicked.
TEST(SupportRequest, SendNeedsAllThreeTextsAndOnlyThat)
{
    struct Case {
        const char* name;
        const char* address;
        const char* request;
        bool ready;
    };
    const Case cases[] = {
        {"", "a", "b", false},
        {"x", "", "b", false},
        {"x", "a", "", false},
        {" ", "a", "b", true},
        {"Pat", "not an address", "?", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readyToSend(c.name, c.address, c.request), c.ready)
            << c.name << "|" << c.address << "|" << c.request;
}

class SupportFormTest : public ::testing::Test {
protected:
    void SetUp() override { setSupportSettings(testSettings()); }
    // isOpen() is asked first because instance() opens a form when there is none. The form's
    // deletion is carried out here, before the settings go back, so the next test starts with a
    // new form and default settings.
    void TearDown() override
    {
        if (SupportMessage::isOpen())
            SupportMessage::instance().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetSupportSettings();
    }
    SupportMessage& form() { return SupportMessage::instance(); }
    // Typed as key strokes, so the fields change just as they do for a user and Send becomes
    // enabled along the way. The address is valid, so the form goes on to the mailer.
    void fill()
    {
        QTest::keyClicks(form().nameFld(), "Pat Doe");
        QTest::keyClicks(form().fromAddressFld(), "pat@example.com");
        QTest::keyClicks(form().bodyFld(), "It will not sort.");
    }
    DialogResponder responder;
};

TEST_F(SupportFormTest, SendFollowsTheTextsAndReturnDoesNotSend)
{
    test::RecordingMailer mailer;
    EXPECT_FALSE(form().OKBtn()->isEnabled());
    QTest::keyClicks(form().nameFld(), "P");
    QTest::keyClicks(form().bodyFld(), "x");
    // Two of the three texts are filled, which is not enough yet.
    EXPECT_FALSE(form().OKBtn()->isEnabled());
    form().fromAddressFld()->setText(QStringLiteral("a"));
    EXPECT_TRUE(form().OKBtn()->isEnabled());
    // All three texts are present and Send is enabled, so if Return triggered the button a message
    // would be recorded here.
    QTest::keyClick(form().fromAddressFld(), Qt::Key_Return);
    EXPECT_TRUE(mailer.messages().empty());
    form().bodyFld()->clear();
    EXPECT_FALSE(form().OKBtn()->isEnabled());
    QTest::keyClick(&form(), Qt::Key_Escape);
    // Escape only schedules the deletion; it has to be delivered before isOpen() can tell that the
    // form is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(SupportMessage::isOpen());
    EXPECT_TRUE(mailer.messages().empty());
}

// Mended: a request that failed was shown as sent and lost with the form.
TEST_F(SupportFormTest, AFailedSendIsReportedAndTheRequestStays)
{
    test::RecordingMailer mailer;
    mailer.failWith(QStringLiteral("Connection refused"));
    fill();
    responder.queue(DialogResponder::acknowledge());
    form().OKBtn()->click();
    // The recorder keeps the message even though it reports failure, so this shows that one
    // attempt was made and not repeated.
    ASSERT_EQ(mailer.messages().size(), 1u);
    EXPECT_EQ(responder.last().text, QStringLiteral("The support request could not be sent."));
    EXPECT_EQ(responder.last().detail, QStringLiteral("Connection refused"));
    ASSERT_TRUE(SupportMessage::isOpen());
    EXPECT_EQ(form().bodyFld()->toPlainText(), QStringLiteral("It will not sort."));
    EXPECT_TRUE(form().OKBtn()->isEnabled());
}

// Mended: a 2,000-character address went out as a Reply-To line longer
// than mail allows.
TEST(SupportRequest, TheReplyAddressIsOneAddressOfAtMost254Characters)
{
    const QString local64(64, u'a');
    // Four labels of 63 and three dots make 255 characters. With "p@" in front, left(252) gives an
    // address of 254, the longest accepted, and left(253) gives 255, one too many. The part before
    // the @ has its own limit: 64 characters pass and 65 do not, though that address is far below
    // 254.
    const QString domain = QString(63, u'b') + "." + QString(63, u'c') + "." + QString(63, u'd') +
                           "." + QString(63, u'e');
    struct Case {
        QString address;
        bool taken;
    };
    // After the length limits come the shapes that are refused: a missing part, a second @, lists
    // with a comma or semicolon, a display name, a blank, a line break, and a domain with an empty
    // label.
    const Case cases[] = {
        {"pat@example.com", true},
        {"pat.doe+books@mail.example.co.uk", true},
        {local64 + "@example.com", true},
        {local64 + "a@example.com", false},
        {"p@" + domain.left(252), true},
        {"p@" + domain.left(253), false},
        {"p@" + QString(2000, u'x') + ".com", false},
        {"", false},
        {"pat", false},
        {"@example.com", false},
        {"pat@", false},
        {"pat@@example.com", false},
        {"pat@example.com, eve@example.com", false},
        {"pat@example.com;eve@example.com", false},
        {"Pat <pat@example.com>", false},
        {"pat doe@example.com", false},
        {"pat@example.com\r\nBcc: eve@example.com", false},
        {"pat@.example.com", false},
        {"pat@example..com", false},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters so that a failure with the 2,000-character address stays readable.
        SCOPED_TRACE(c.address.left(80).toStdString());
        EXPECT_EQ(isMailAddress(c.address), c.taken);
    }
}

TEST_F(SupportFormTest, AnAddressThatIsNotOneAddressIsRefusedAndNothingIsSent)
{
    test::RecordingMailer mailer;
    QTest::keyClicks(form().nameFld(), "Pat Doe");
    QTest::keyClicks(form().bodyFld(), "It will not sort.");
    // The field is not empty, so Send is enabled and the refusal has to come from the address
    // check on the click.
    form().fromAddressFld()->setText(QString(2000, u'x') + QStringLiteral("@example.com"));
    responder.queue(DialogResponder::acknowledge());
    form().OKBtn()->click();
    EXPECT_TRUE(mailer.messages().empty());
    EXPECT_EQ(responder.last().text, mailAddressRefusal());
    EXPECT_TRUE(SupportMessage::isOpen());

    // Only the address is replaced: name and request must have survived the refusal for this
    // second click to send.
    form().fromAddressFld()->setText(QStringLiteral("pat@example.com"));
    responder.queue(DialogResponder::acknowledge());
    form().OKBtn()->click();
    ASSERT_EQ(mailer.messages().size(), 1u);
    EXPECT_EQ(mailer.messages().front().message.replyTo, QStringLiteral("pat@example.com"));
}

// An SMTP server on 127.0.0.1 that requires STARTTLS, with a certificate
// made for the test; it writes what it received into the folder.
class LoopbackSmtpServer {
public:
    // Writes the script, starts it and waits for its READY line. If any step fails the port stays
    // 0, so a test must check port() before using the server.
    explicit LoopbackSmtpServer(const QString& folder) : m_folder(folder)
    {
        const QString script = folder + QStringLiteral("/smtp_server.py");
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(R"PY(
import os, socket, ssl, subprocess, sys
from aiosmtpd.controller import Controller
folder = sys.argv[1]
cert = os.path.join(folder, 'cert.pem')
key = os.path.join(folder, 'key.pem')
subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', key,
                '-out', cert, '-days', '1', '-subj', '/CN=127.0.0.1',
                '-addext', 'subjectAltName=IP:127.0.0.1'], check=True, capture_output=True)
context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
class Handler:
    async def handle_DATA(self, server, session, envelope):
        with open(os.path.join(folder, 'envelope.txt'), 'w') as f:
            f.write(envelope.mail_from + '\n' + '\n'.join(envelope.rcpt_tos) + '\n')
            f.write('tls' if session.ssl else 'plain')
        with open(os.path.join(folder, 'received.eml'), 'wb') as f:
            f.write(envelope.original_content or envelope.content)
        return '250 OK'
probe = socket.socket()
probe.bind(('127.0.0.1', 0))
port = probe.getsockname()[1]
probe.close()
controller = Controller(Handler(), hostname='127.0.0.1', port=port,
                        tls_context=context, require_starttls=True)
controller.start()
print('READY', port, flush=True)
sys.stdin.read()
controller.stop()
)PY");
        // The script must be completely on disk before Python opens it.
        file.close();
        m_process.start(QStringLiteral("/usr/bin/python3"), {script, folder});
        if (!m_process.waitForStarted(10000))
            return;
        QByteArray out;
        // Output can arrive in pieces, so it is gathered up to the first line end. The loop also
        // ends when nothing comes for 30 seconds or the process exits.
        while (!out.contains('\n') && m_process.waitForReadyRead(30000))
            out += m_process.readAllStandardOutput();
        const QList<QByteArray> words = out.trimmed().split(' ');
        // "READY 40123" splits into two words and gives port 40123; anything else is kept as the
        // error, together with what Python wrote to standard error.
        if (words.size() == 2 && words.at(0) == "READY")
            m_port = words.at(1).toInt();
        else
            m_error = QString::fromUtf8(out + m_process.readAllStandardError());
    }
    ~LoopbackSmtpServer()
    {
        // Closing the input ends the script's read, which lets it stop the server in order; it is
        // killed only if that takes over 10 seconds.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    int port() const { return m_port; }
    QString error() const { return m_error; }
    QString certificate() const { return m_folder + QStringLiteral("/cert.pem"); }
    // A file that cannot be opened gives an empty result, so a test can read "never written" from
    // isEmpty().
    QByteArray file(const char* name) const
    {
        QFile f(m_folder + QLatin1Char('/') + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

TEST_F(SupportFormTest, TheRequestReachesTheServerOverStartTls)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "Debian's python3 with python3-aiosmtpd is needed (scripts/setup.sh)";
    test::TempFolder folder;
    LoopbackSmtpServer server(folder.root());
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    SupportSettings settings = testSettings();
    settings.port = server.port();
    // The certificate is self-signed, so the client can accept it only when it is named here as an
    // authority. The next test differs in leaving this out.
    settings.caFile = server.certificate();
    setSupportSettings(settings);

    fill();
    responder.queue(DialogResponder::acknowledge());
    form().OKBtn()->click();
    EXPECT_EQ(responder.last().text, QStringLiteral("Messsage has been sent."))
        << responder.last().detail.toStdString();
    // A successful send closes the form by itself; this carries out the deletion so that isOpen()
    // can show it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(SupportMessage::isOpen());

    // The envelope is separate from the headers: it must name the program's sender and the support
    // mailbox, never the user. The last word shows the mail came over an encrypted session.
    EXPECT_EQ(server.file("envelope.txt"),
              QByteArray("forms@vostan.test\nsupport@vostan.test\ntls"));
    const QString mail = QString::fromUtf8(server.file("received.eml"));
    EXPECT_TRUE(mail.contains(QStringLiteral("From: forms@vostan.test\r\n")));
    EXPECT_TRUE(mail.contains(QStringLiteral("Reply-To: pat@example.com\r\n")));
    EXPECT_TRUE(mail.contains(QStringLiteral("Subject: Vostan Support Request\r\n")));
    EXPECT_TRUE(mail.contains(QStringLiteral("X-Mailer: Vostan Accounting Email\r\n")));
    // The two bare carriage returns of the body have become two CRLF line ends, leaving an empty
    // line between request and name.
    EXPECT_TRUE(mail.contains(QStringLiteral("It will not sort.\r\n\r\nPat Doe")));
}

TEST_F(SupportFormTest, AServerWhoseCertificateIsNotTrustedIsRefused)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "Debian's python3 with python3-aiosmtpd is needed (scripts/setup.sh)";
    test::TempFolder folder;
    LoopbackSmtpServer server(folder.root());
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    SupportSettings settings = testSettings();
    settings.port = server.port();
    setSupportSettings(settings); // the test's certificate is not trusted

    fill();
    responder.queue(DialogResponder::acknowledge());
    form().OKBtn()->click();
    EXPECT_EQ(responder.last().text, QStringLiteral("The support request could not be sent."));
    // The mail file is written only once message data arrives, so its absence shows that the
    // client gave up before handing over the text.
    EXPECT_TRUE(server.file("received.eml").isEmpty());
    EXPECT_TRUE(SupportMessage::isOpen());
}

} // namespace
} // namespace vostan
