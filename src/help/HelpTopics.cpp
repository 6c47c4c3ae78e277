/*
 * Holds the fixed table of help topics and turns the text of a chosen list row into the address of
 * its page. HelpWindow passes a row's text through helpPageName and helpPageAddress, then asks
 * isHelpSitePage whether the result may load in its view. The table is the only data kept between
 * calls.
 */
#include "help/HelpTopics.h"

#include "core/Text.h"

namespace vostan {

const QList<HelpTopic>& helpTopics()
{
    // Built on the first call and kept until the program ends, so pointers from findHelpTopic stay
    // valid.
    static const QList<HelpTopic> topics{
        {"Personalizing Vostan", {"Identification", "Preferences"}},
        {"Creating Accounts",
         {"Account Chart", "Account Types", "Asset Accounts", "Liability Accounts",
          "Capital Accounts", "Income Accounts", "Purchasing Accounts", "Operating Expenses",
          "Payroll Accounts", "Other Income", "Other Expenses"}},
        {"Entering Transactions",
         {"Deposits", "Checks", "Cash and Receipts", "Invoice Entry", "Purchase Entry",
          "General Entry", "Payroll Entry", "Editing Transactions", "Importing Files"}},
        {"Bank Reconcilement", {"Bank Balance", "Clearing Transactions", "Reconcilement Report"}},
        {"Invoices & Receivables",
         {"Invoice Accounts", "Entering Addresses", "Invoice Entry", "Price List", "Sales Tax",
          "Receivables Reports"}},
        {"Purchases & Payables",
         {"Purchase Accounts", "Entering Addresses", "Purchase Entry", "Price List",
          "Payables Reports"}},
        {"General Form Entry", {"Beginning Balances", "Adjusting Entries"}},
        {"Payroll Accounting",
         {"Payroll Preferences", "Payroll Accounts", "Employee Data", "Payroll Entry",
          "Payroll Reports", "Monthly Entries"}},
        {"Sorting and Finding", {"Sorting", "Finding", "Querying"}},
        {"Reports and Printing",
         {"Monthly Detail", "Receivables Reports", "Payables Reports", "Payroll Reports",
          "Trial Balance", "Balance Sheet", "Income Statement", "Monthly Budget",
          "Dynamic Budget"}},
    };
    return topics;
}

const HelpTopic* findHelpTopic(const QString& name)
{
    for (const HelpTopic& topic : helpTopics())
        if (sameText(topic.name, name))
            return &topic;
    return nullptr;
}

QString subtopicRowText(const QString& name)
{
    return QStringLiteral("  ") + name;
}

QString helpInstructions()
{
    // The carriage returns become line feeds in HelpWindow::showInstructions before the text is
    // shown.
    return QStringLiteral("*  Click triangles to view subtopics.\r\r"
                          "*  Click subtopics to learn more about them.\r\r"
                          "*  Double-click blue underlined words to access linked information.");
}

QString helpPageName(const QString& rowText)
{
    QString name = rowText;
    // Undoes subtopicRowText, so the count must match its two blanks: "  Deposits" gives
    // "Deposits", while a topic row passes whole.
    if (name.startsWith(u' '))
        name = name.mid(2);
    if (sameText(name, u"Other Income") || sameText(name, u"Other Expenses"))
        name = QStringLiteral("Other Items");
    return name;
}

QUrl helpPageAddress(const QString& site, const QString& pageName)
{
    QString base = site;
    if (!base.endsWith(u'/'))
        base += u'/';
    // Encoding keeps blanks and "&" inside the path: "Invoices & Receivables" becomes
    // "Invoices%20%26%20Receivables". The result is plain ASCII, so fromLatin1 loses nothing.
    const QByteArray encoded = QUrl::toPercentEncoding(pageName);
    return QUrl(base + QStringLiteral("VostanHelp/") + QString::fromLatin1(encoded) +
                    QStringLiteral(".html"),
                QUrl::StrictMode);
}

bool isHelpSitePage(const QUrl& url, const QString& site)
{
    const QUrl home(site);
    // A missing port counts as 443 on both sides, so an address with ":443" matches a site without
    // it. The path is not compared.
    return url.isValid() && url.scheme() == QLatin1String("https") &&
           url.host().compare(home.host(), Qt::CaseInsensitive) == 0 &&
           url.port(443) == home.port(443);
}

} // namespace vostan
