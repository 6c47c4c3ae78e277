#pragma once
// The help window's topics and the addresses of their pages.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vostan {

struct HelpTopic {
    QString name;
    QStringList subtopics;
};

// The ten topics in list order, each with its subtopics.
const QList<HelpTopic>& helpTopics();
// The topic named so (ignoring case); nullptr for none.
const HelpTopic* findHelpTopic(const QString& name);

// The text of a subtopic row: two blanks before the name.
QString subtopicRowText(const QString& name);

// The instructions shown while no page is.
QString helpInstructions();

// The page name of a row: a row beginning with a blank loses its first two
// characters; "Other Income" and "Other Expenses" share "Other Items".
QString helpPageName(const QString& rowText);
// The page's address: the site, "VostanHelp/", the name percent-encoded as
// a path component, ".html".
QUrl helpPageAddress(const QString& site, const QString& pageName);
// Whether a link leads to a page of the help site (https on the site's
// host); any other link opens in the default browser.
bool isHelpSitePage(const QUrl& url, const QString& site);

} // namespace vostan
