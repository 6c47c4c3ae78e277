#pragma once
// The support request as mail: where it goes and what it says.
#include "platform/Mailer.h"

#include <QString>

namespace vostan {

// Where support requests go.  The program's values are built in; tests set
// their own (a server on the loopback interface and its certificate).
struct SupportSettings {
    QString host;    // the support mail host
    int port = 587;  // submission, with STARTTLS
    QString mailbox; // the support mailbox, the only recipient
    QString sender;  // the fixed sender of every request
    QString caFile;  // a certificate to trust besides the system's; tests only
};
const SupportSettings& supportSettings();
void setSupportSettings(const SupportSettings& settings);
void resetSupportSettings();

// The request from the form's three texts: from the fixed sender, to the
// support mailbox, answered to the user's address (line breaks removed so
// that it stays one header), subject "Vostan Support Request", the request
// then two carriage returns and the name as the body, and the X-Mailer
// header.
platform::MailMessage supportMessage(const QString& name, const QString& address,
                                     const QString& request);
platform::MailServer supportServer();

// Whether the text is one e-mail address the reply can go to: at most 254
// characters (the longest address mail carries), one "@" between a local
// part of at most 64 characters and a domain, no blanks, no list of
// addresses, no quoting or angle brackets.
bool isMailAddress(const QString& address);
// The refusal of an address isMailAddress does not take.
QString mailAddressRefusal();

// Whether Send may be pressed: all three texts hold something.
bool readyToSend(const QString& name, const QString& address, const QString& request);

} // namespace vostan
