/*
 * Checks outgoing mail in two stages: mimeText, which turns a MailMessage into the text to be
 * sent, and Mailer::instance().send, which is tried with spoiled messages, unusable servers and
 * loopback sockets. The text is cut at its first blank line by headerLines and bodyOf so that each
 * half can be compared alone. PlainSmtpServer answers one client on its own thread, and finish()
 * must join that thread before the recorded commands are read. In the last test a RecordingMailer
 * takes the instance's place.
 */
#include "platform/Mailer.h"
#include "support/QtPrinters.h"
#include "support/RecordingMailer.h"

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using vostan::platform::Mailer;
using vostan::platform::MailMessage;
using vostan::platform::MailServer;
using vostan::platform::mimeText;

namespace {

// A complete message that the tests spoil or extend one field at a time, so a refusal can be put
// down to that field. Its body uses bare carriage returns as line breaks.
MailMessage supportRequest()
{
    MailMessage message;
    message.from = "pat@example.com";
    message.to = {"support@example.com"};
    message.subject = "Vostan Support Request";
    message.body = "The bank journal will not sort.\r\rPat Doe";
    message.headers = {{"X-Mailer", "Vostan Accounting Email"}};
    return message;
}

// Takes everything before the first blank line. A header folded over two lines would give two
// entries.
QStringList headerLines(const QString& mime)
{
    return mime.left(mime.indexOf("\r\n\r\n")).split("\r\n");
}

// Skips the four characters of the separator. It must be present: without it indexOf gives -1 and
// the text from position 3 would come back.
QString bodyOf(const QString& mime)
{
    return mime.mid(mime.indexOf("\r\n\r\n") + 4);
}

// A socket on 127.0.0.1 with a port of its own; listening only when asked.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname below reads back which, so that
        // tests running side by side do not collide.
        address.sin_port = 0;
        socklen_t size = sizeof address;
        // The steps depend on each other and stop at the first that fails. A failure is only
        // noted, as a constructor cannot return one, and the test goes on to its own checks.
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            (listening && ::listen(m_fd, 1) != 0) ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "cannot open a loopback socket";
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackSocket() { ::close(m_fd); }
    int fd() const { return m_fd; }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// An SMTP server on the loopback interface that offers no STARTTLS and
// accepts whatever it is sent, so that a client that went on without
// encryption would succeed.  It records the commands it received.
class PlainSmtpServer {
public:
    PlainSmtpServer() : m_socket(true), m_thread([this] { serve(); }) {}
    ~PlainSmtpServer() { finish(); }
    int port() const { return m_socket.port(); }

    // Waits until serve() returns, which happens when the client quits, hangs up or stays silent
    // for 20 seconds. The join also makes m_commands readable without a lock. A second call, such
    // as the destructor's, finds nothing to join and just returns the list.
    QStringList finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_commands;
    }

private:
    static bool readable(int fd) { return pollFor(fd, POLLIN); }
    static bool pollFor(int fd, short events)
    {
        // Waits up to 20 seconds. A timeout (0) and an error (-1) both count as not readable, so a
        // stuck client cannot hang the test run. A client that hangs up does count as readable;
        // the read that follows then returns 0 and ends the loop.
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, 20000) == 1;
    }

    void serve()
    {
        // Polling before accept keeps the thread from blocking for good when no client ever
        // connects, which would hang the join in finish().
        if (!readable(m_socket.fd()))
            return;
        const int client = ::accept(m_socket.fd(), nullptr, nullptr);
        if (client < 0)
            return;
        const auto reply = [client](const char* text) {
            (void)!::write(client, text, std::strlen(text));
        };
        // In SMTP the server speaks first; the client waits for this greeting before it sends a
        // command.
        reply("220 fake.invalid ESMTP\r\n");
        // Holds bytes not yet used. A read can end in the middle of a line or bring several, so
        // only whole lines are taken: "EHLO a\r\nMA" yields one line and leaves "MA" for the next
        // read.
        QByteArray pending;
        bool inData = false;
        while (readable(client)) {
            char buffer[4096];
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0)
                break;
            pending.append(buffer, n);
            qsizetype end;
            while ((end = pending.indexOf("\r\n")) >= 0) {
                const QString line = QString::fromUtf8(pending.left(end));
                // Drops the line and its CRLF: for "QUIT\r\n" end is 4 and six bytes go.
                pending.remove(0, end + 2);
                // Lines of the message are swallowed up to the lone dot and not recorded, or a
                // body line starting with "MAIL" would pass for a command.
                if (inData) {
                    if (line == ".") {
                        inData = false;
                        reply("250 queued\r\n");
                    }
                    continue;
                }
                m_commands << line;
                // Upper-cased only for the choice below; the list keeps the line as it was sent,
                // so tests looking for a command must ignore case.
                const QString verb = line.section(' ', 0, 0).toUpper();
                // The dash after 250 marks a reply that goes on, the space its last line. Login is
                // on offer, which gives a careless client every chance to send its password
                // unencrypted.
                if (verb == "EHLO")
                    reply("250-fake.invalid\r\n250-AUTH PLAIN LOGIN\r\n250 SIZE 100000\r\n");
                else if (verb == "DATA") {
                    inData = true;
                    reply("354 go ahead\r\n");
                } else if (verb == "QUIT") {
                    reply("221 bye\r\n");
                    ::close(client);
                    // Leaves both loops at once, where a break would end only the inner one; the
                    // socket is closed just before because the close at the end is not reached.
                    return;
                } else if (verb == "AUTH")
                    reply("235 accepted\r\n");
                else
                    reply("250 OK\r\n");
            }
        }
        ::close(client);
    }

    LoopbackSocket m_socket;
    QStringList m_commands;
    // Declared last so that the listening socket and the command list exist before the thread
    // starts to use them.
    std::thread m_thread;
};

TEST(MailerTest, MimeTextCarriesTheStandardHeadersAndTheExtraOnesAfterThem)
{
    MailMessage message = supportRequest();
    message.to << "copy@example.com";
    const QString mime = mimeText(message);
    const QStringList headers = headerLines(mime);

    EXPECT_TRUE(headers.contains("From: pat@example.com"));
    EXPECT_TRUE(headers.contains("To: support@example.com, copy@example.com"));
    EXPECT_TRUE(headers.contains("Subject: Vostan Support Request"));
    EXPECT_TRUE(headers.contains("MIME-Version: 1.0"));
    EXPECT_TRUE(headers.contains("Content-Type: text/plain; charset=UTF-8"));
    EXPECT_TRUE(headers.contains("Content-Transfer-Encoding: quoted-printable"));
    EXPECT_EQ(headers.last(), "X-Mailer: Vostan Accounting Email");
    const QStringList dates = headers.filter(QRegularExpression("^Date: "));
    // One date is required before dates[0] is read below.
    ASSERT_EQ(dates.size(), 1);
    // Six characters, "Date: ", are cut off before parsing.
    EXPECT_TRUE(QDateTime::fromString(dates[0].mid(6), Qt::RFC2822Date).isValid()) << dates[0];
    EXPECT_EQ(headers.filter(QRegularExpression("^Message-ID: <.+@example\\.com>$")).size(), 1);
    // Every line of the text handed to the server ends in CRLF.
    EXPECT_FALSE(mime.contains(QRegularExpression("\r(?!\n)|(?<!\r)\n")));
}

TEST(MailerTest, MimeTextEncodesTheBodyAsQuotedPrintable)
{
    struct Case {
        const char* name;
        QString body;
        QString encoded;
    };
    // Thirty times five characters less the trimmed last space make 149, well past the 76 allowed
    // in a line, so it has to be broken.
    const QString longLine = QString("word ").repeated(30).trimmed();
    const Case cases[] = {
        {"carriage returns are line breaks", "The bank journal will not sort.\r\rPat Doe",
         "The bank journal will not sort.\r\n\r\nPat Doe\r\n"},
        {"other line ends", "a\nb\r\nc", "a\r\nb\r\nc\r\n"},
        {"non-ASCII and the equals sign", "Caf\u00e9 = 5 \u20ac", "Caf=C3=A9 =3D 5 =E2=82=AC\r\n"},
        {"trailing space kept", "total \nend\t", "total=20\r\nend=09\r\n"},
        {"a lone dot cannot end the data", ".\n.x", "=2E\r\n=2Ex\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailMessage message = supportRequest();
        message.body = c.body;
        EXPECT_EQ(bodyOf(mimeText(message)), c.encoded);
    }

    MailMessage message = supportRequest();
    message.body = longLine;
    const QString body = bodyOf(mimeText(message));
    for (const QString& line : body.split("\r\n"))
        EXPECT_LE(line.size(), 76) << line.toStdString();
    QString joined = body;
    // An equals sign at the end of a line is a soft break that the reader removes. Taking them all
    // out must give back the long line with its one real line end.
    joined.remove("=\r\n");
    EXPECT_EQ(joined, longLine + "\r\n");
}

TEST(MailerTest, MimeTextEncodesANonAsciiSubject)
{
    MailMessage message = supportRequest();
    message.subject =
        "R\u00e9sum\u00e9 of the ledger \u2013 \u00e9\u00e8\u00ea\u00eb and more text";
    const QString mime = mimeText(message);
    const QString headers = mime.left(mime.indexOf("\r\n\r\n"));
    const QRegularExpression word("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]+)\\?=");
    QByteArray decoded;
    for (const auto& match : word.globalMatch(headers)) {
        // 75 characters is the longest an encoded word may be, so a long subject must be split
        // over several.
        EXPECT_LE(match.capturedLength(), 75);
        // The bytes of all the words are joined first and read as UTF-8 only at the end, so this
        // test does not notice a character split between two words.
        decoded += QByteArray::fromBase64(match.captured(1).toLatin1());
    }
    EXPECT_EQ(QString::fromUtf8(decoded), message.subject);
    // 126 is the last printable ASCII character, so nothing unencoded may remain in any header.
    for (const QChar c : headers)
        ASSERT_LE(c.unicode(), 126);
}

TEST(MailerTest, LineBreaksInHeaderFieldsAddNoHeaderAndAreRefusedBySend)
{
    struct Case {
        const char* name;
        void (*spoil)(MailMessage&);
    };
    const Case cases[] = {
        {"subject", [](MailMessage& m) { m.subject = "Hi\r\nBcc: evil@example.net"; }},
        {"sender", [](MailMessage& m) { m.from = "pat@example.com\nBcc: evil@example.net"; }},
        {"recipient",
         [](MailMessage& m) { m.to = {"support@example.com\rBcc: evil@example.net"}; }},
        {"extra header",
         [](MailMessage& m) {
             m.headers = {{"X-Mailer", "V\r\nBcc: evil@example.net"}};
         }},
        {"extra header name",
         [](MailMessage& m) {
             m.headers = {{"X-A\r\nBcc", "evil@example.net"}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailMessage message = supportRequest();
        c.spoil(message);
        const QStringList headers = headerLines(mimeText(message));
        // The injected text may survive within another header's line, but no line may begin with
        // it, as that would make it a header of its own.
        EXPECT_TRUE(
            headers.filter(QRegularExpression("^Bcc:", QRegularExpression::CaseInsensitiveOption))
                .isEmpty())
            << headers.join(" | ").toStdString();

        QString error;
        EXPECT_FALSE(Mailer::instance().send({"127.0.0.1", 1, {}, {}, {}}, message, &error));
        EXPECT_FALSE(error.isEmpty());
        // The reason must name the bad field's trouble; a mere connection error would mean that
        // send had gone as far as trying the server.
        EXPECT_TRUE(error.contains("line break") || error.contains("header name"))
            << error.toStdString();
    }
}

TEST(MailerTest, SendRefusesAnIncompleteMessageOrServerBeforeConnecting)
{
    struct Case {
        const char* name;
        MailServer server;
        void (*spoil)(MailMessage&);
    };
    // Leaves the message complete, so that in the server cases only the server can be the reason
    // for the refusal.
    const auto keep = [](MailMessage&) {};
    // 70000 lies above 65535, the highest port there is, and a recipient of one space has to count
    // as empty.
    const Case cases[] = {
        {"no host", {"", 587, {}, {}, {}}, keep},
        {"port out of range", {"127.0.0.1", 70000, {}, {}, {}}, keep},
        {"host with a path", {"mail.example.com/x?", 587, {}, {}, {}}, keep},
        {"no sender", {"127.0.0.1", 587, {}, {}, {}}, [](MailMessage& m) { m.from.clear(); }},
        {"no recipient", {"127.0.0.1", 587, {}, {}, {}}, [](MailMessage& m) { m.to.clear(); }},
        {"empty recipient", {"127.0.0.1", 587, {}, {}, {}}, [](MailMessage& m) { m.to = {" "}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailMessage message = supportRequest();
        c.spoil(message);
        QString error;
        EXPECT_FALSE(Mailer::instance().send(c.server, message, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(MailerTest, SendFailsWhenNoServerListens)
{
    const LoopbackSocket closed(false); // bound, so no one else takes the port, but not listening
    QString error;
    EXPECT_FALSE(Mailer::instance().send({"127.0.0.1", closed.port(), {}, {}, {}}, supportRequest(),
                                         &error));
    EXPECT_TRUE(error.contains("connect", Qt::CaseInsensitive)) << error;
}

TEST(MailerTest, SendFailsWithoutStartTlsAndSendsNothingInTheClear)
{
    PlainSmtpServer server;
    QString error;
    // A name and password are given so that the client has something it could leak.
    const bool sent = Mailer::instance().send({"127.0.0.1", server.port(), "pat", "secret", {}},
                                              supportRequest(), &error);
    // Read only after send has returned, since finish() waits for the client to be done.
    const QStringList commands = server.finish();

    EXPECT_FALSE(sent);
    EXPECT_TRUE(error.contains("STARTTLS") || error.contains("SSL")) << error;
    // Also guards first() below: an empty list would mean that send failed before talking to the
    // server, and the checks for leaked commands would prove nothing.
    ASSERT_FALSE(commands.isEmpty()) << "the client never spoke to the server";
    EXPECT_TRUE(commands.first().startsWith("EHLO"));
    for (const QString& command : commands) {
        EXPECT_FALSE(command.startsWith("AUTH", Qt::CaseInsensitive)) << command.toStdString();
        EXPECT_FALSE(command.startsWith("MAIL", Qt::CaseInsensitive)) << command.toStdString();
        EXPECT_FALSE(command.startsWith("DATA", Qt::CaseInsensitive)) << command.toStdString();
    }
}

TEST(MailerTest, RecordingMailerKeepsEveryMessageAndFailsWhenTold)
{
    vostan::test::RecordingMailer mailer;
    // Confirms that the recorder is installed, or the sends below would go out through the real
    // mailer.
    ASSERT_EQ(&Mailer::instance(), &mailer);
    QString error;
    EXPECT_TRUE(
        Mailer::instance().send({"mail.example.com", 587, {}, {}, {}}, supportRequest(), &error));
    mailer.failWith("Couldn't connect to server");
    EXPECT_FALSE(
        Mailer::instance().send({"mail.example.com", 587, {}, {}, {}}, supportRequest(), &error));
    EXPECT_EQ(error, "Couldn't connect to server");
    // Two, since the send that was told to fail is recorded as well.
    ASSERT_EQ(mailer.messages().size(), 2u);
    EXPECT_EQ(mailer.messages()[0].server.host, "mail.example.com");
    EXPECT_EQ(mailer.messages()[0].message.body, supportRequest().body);
}

} // namespace
