// Every caption, value and date fits its control, in every window and
// dialog: the program's font measured against the places the layouts give.
#include "support/EveryWindow.h"

#include "core/Dates.h"
#include "dialogs/DialogFonts.h"
#include "ledger/ControlClasses.h"
#include "ledger/JnlBox.h"
#include "platform/ReadableIndicators.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

using namespace vostan;

namespace {

// The widest amount a value label must show, and a day whose short date
// has a two-digit day and month.
const QString kWidestAmount = QStringLiteral("$ (999,999,999.99)");
const QDate kWidestDay(2026, 12, 31);

struct SampleDate {
    QString locale;
    QString text;
};

// The short date of the widest day in the given locales.
QList<SampleDate> sampleDates(std::initializer_list<const char*> locales)
{
    QList<SampleDate> dates;
    const QLocale kept;
    for (const char* name : locales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        dates.append({QString::fromLatin1(name), shortDate(kWidestDay)});
    }
    QLocale::setDefault(kept);
    return dates;
}

// A caption as shown: mnemonic markers gone, "&&" one ampersand.
QString shownText(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

int widest(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

QString nameOf(const QWidget* control)
{
    QString name = control->objectName();
    if (name.isEmpty())
        name = control->accessibleName();
    return QString::fromLatin1(control->metaObject()->className()) +
           (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
}

bool isAmount(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral(R"(^\$?\s*\(?-?[\d,]+\.\d\d\)?$)"));
    return amount.match(text.trimmed()).hasMatch();
}

// A whole number or a decimal one ("12", "7.5", "-3"), as counts and
// quantities are written.
bool isCount(const QString& text)
{
    static const QRegularExpression count(QStringLiteral(R"(^-?[\d,]+(\.\d+)?%?$)"));
    return count.match(text.trimmed()).hasMatch();
}

bool looksLikeDate(const QString& text)
{
    static const QRegularExpression date(QStringLiteral(R"(^\d{1,2}/\d{1,2}/\d{2,4}$)"));
    return date.match(text.trimmed()).hasMatch();
}

// The widths a window's texts need and have.
class FitCheck {
public:
    FitCheck(QString window, QStringList& misfits, const QString& locale)
        : m_window(std::move(window)), m_misfits(misfits),
          m_dates(sampleDates({locale.toLatin1().constData()}))
    {
    }

    void check(QWidget* window)
    {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window) || control->width() <= 0)
                continue;
            // The parts of a combo box, spin box or list are checked as a whole.
            if (control->parentWidget() &&
                (qobject_cast<QComboBox*>(control->parentWidget()) ||
                 qobject_cast<QAbstractItemView*>(control->parentWidget()->parentWidget())))
                continue;
            if (auto* label = qobject_cast<QLabel*>(control))
                checkLabel(label);
            else if (auto* box = qobject_cast<QCheckBox*>(control))
                checkChoice(box, QStyle::SE_CheckBoxContents);
            else if (auto* radio = qobject_cast<QRadioButton*>(control))
                checkChoice(radio, QStyle::SE_RadioButtonContents);
            else if (auto* button = qobject_cast<QPushButton*>(control))
                checkButton(button);
            else if (auto* tool = qobject_cast<QToolButton*>(control))
                checkToolButton(tool);
            else if (auto* group = qobject_cast<QGroupBox*>(control))
                checkGroup(group);
            else if (auto* field = qobject_cast<QLineEdit*>(control))
                checkField(field);
            else if (auto* table = qobject_cast<QTableView*>(control)) {
                checkHeadings(table, table->horizontalHeader());
                checkDateColumns(table, table->horizontalHeader());
                checkCells(table);
            } else if (auto* tree = qobject_cast<QTreeView*>(control)) {
                checkHeadings(tree, tree->header());
                checkDateColumns(tree, tree->header());
                checkCells(tree);
            }
        }
    }

private:
    void misfit(const QWidget* control, const QString& what, const QString& text, int need,
                int have)
    {
        m_misfits.append(QStringLiteral("%1 - %2: %3 \"%4\" needs %5 px, has %6")
                             .arg(m_window, nameOf(control), what, text)
                             .arg(need)
                             .arg(have));
    }

    void checkLabel(QLabel* label)
    {
        const QString text = label->buddy() ? shownText(label->text()) : label->text();
        if (text.trimmed().isEmpty() || !label->pixmap().isNull())
            return;
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return;
        const QRect room = label->contentsRect().marginsRemoved(
            QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        if (label->wordWrap()) {
            const int need = label->heightForWidth(label->width());
            if (need > label->height() + 1)
                misfit(label, QStringLiteral("text (height)"), text, need, label->height());
            return;
        }
        const int need = widest(label->font(), text);
        // A label of the books' own texts (names, titles) may cut a long one
        // if it shows whole in its tip; captions and figures fit.
        const bool readInItsTip = qobject_cast<ValueLabel*>(label) && !isAmount(text) &&
                                  !isCount(text) && tipShows(label, room.center(), text);
        if (need > room.width() && !readInItsTip)
            misfit(label, QStringLiteral("text"), text, need, room.width());
        // An hourly rate is a figure of a few digits, not an amount of money.
        if (isAmount(text) && !label->objectName().contains(QLatin1String("Rate"))) {
            const QString amount =
                text.trimmed().startsWith(u'$') ? kWidestAmount : kWidestAmount.mid(2);
            const int needAmount = widest(label->font(), amount);
            if (needAmount > room.width())
                misfit(label, QStringLiteral("amount"), amount, needAmount, room.width());
        }
    }

    // A one-line caption in the room its control leaves for it.
    void checkCaption(const QWidget* control, const QString& what, const QString& caption, int have)
    {
        const QString text = shownText(caption);
        if (text.isEmpty())
            return;
        const int need = widest(control->font(), text);
        if (need > have)
            misfit(control, what, text, need, have);
    }

    void checkChoice(QAbstractButton* button, QStyle::SubElement contents)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        checkCaption(button, QStringLiteral("caption"), button->text(),
                     button->style()->subElementRect(contents, &option, button).width());
    }

    void checkButton(QPushButton* button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        int have = button->width() -
                   2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        if (!button->icon().isNull())
            have -= button->iconSize().width() + 4;
        checkCaption(button, QStringLiteral("caption"), button->text(), have);
    }

    void checkToolButton(QToolButton* button)
    {
        // A tool button with an icon shows its caption only as a tip.
        if (button->toolButtonStyle() == Qt::ToolButtonIconOnly ||
            (button->toolButtonStyle() != Qt::ToolButtonTextOnly && !button->icon().isNull()))
            return;
        checkCaption(button, QStringLiteral("caption"), button->text(), button->width() - 2 * 3);
    }

    void checkGroup(QGroupBox* group)
    {
        checkCaption(group, QStringLiteral("title"), group->title(), group->width() - 2 * 8);
    }

    // A field's date, and the word it shows while empty ("Search").
    void checkField(QLineEdit* field)
    {
        const bool named = field->objectName().contains(QLatin1String("Date"), Qt::CaseInsensitive);
        const bool placeholder = field->text().isEmpty() && !field->placeholderText().isEmpty();
        if (!named && !looksLikeDate(field->text()) && !placeholder)
            return;
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth =
            field->hasFrame()
                ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                : 0;
        const QRect contents =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        // The line edit keeps two pixels either side of its text.
        const int have = contents.marginsRemoved(field->textMargins()).width() - 2 * 2;
        if (placeholder) {
            const int need = widest(field->font(), field->placeholderText());
            if (need > have)
                misfit(field, QStringLiteral("word shown while empty"), field->placeholderText(),
                       need, have);
        }
        if (!named && !looksLikeDate(field->text()))
            return;
        for (const SampleDate& date : m_dates) {
            const int need = widest(field->font(), date.text);
            if (need > have) {
                misfit(field, QStringLiteral("date (") + date.locale + QLatin1Char(')'), date.text,
                       need, have);
                return;
            }
        }
    }

    // Each column's heading within its section, inside the margins the
    // style keeps either side and beside the sort mark of a sorted column.
    void checkHeadings(QAbstractItemView* view, QHeaderView* header)
    {
        const QAbstractItemModel* model = view->model();
        if (!model || !header || !header->isVisibleTo(view))
            return;
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int column = 0; column < model->columnCount(); ++column) {
            if (header->isSectionHidden(column) || header->sectionSize(column) <= 0)
                continue;
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            if (heading.trimmed().isEmpty())
                continue;
            int have = header->sectionSize(column) - 2 * margin;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
                have -= header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) +
                        margin;
            const int need = widest(header->font(), heading);
            if (need > have)
                misfit(view, QStringLiteral("heading"), heading, need, have);
        }
    }

    void checkDateColumns(QAbstractItemView* view, QHeaderView* header)
    {
        const QAbstractItemModel* model = view->model();
        if (!model || !header)
            return;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (header->isSectionHidden(column) || header->sectionSize(column) <= 0)
                continue;
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            bool dates = heading.contains(QLatin1String("Date"), Qt::CaseInsensitive);
            for (int row = 0; !dates && row < std::min(model->rowCount(), 5); ++row)
                dates = looksLikeDate(model->index(row, column).data().toString());
            if (!dates)
                continue;
            const int margin =
                view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
            const int have = header->sectionSize(column) - 2 * margin;
            for (const SampleDate& date : m_dates) {
                const int need = widest(view->font(), date.text);
                if (need > have) {
                    misfit(view,
                           QStringLiteral("date column \"%1\" (%2)").arg(heading, date.locale),
                           date.text, need, have);
                    break;
                }
            }
        }
    }

    // The cells in view: a figure shows whole; a text its column cuts shows
    // whole in its tip.
    void checkCells(QAbstractItemView* view)
    {
        const QAbstractItemModel* model = view->model();
        if (!model || !view->isVisible())
            return;
        const int margins =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const QRect seen = view->viewport()->rect();
        for (int row = 0; row < std::min(model->rowCount(), 60); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                const QRect cell = view->visualRect(index);
                if (cell.isEmpty() || !seen.intersects(cell))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty())
                    continue;
                // A column of figures the list's edge cuts through, past the
                // cell's margin: the window opened too narrow for its figures.
                if ((isAmount(text) || isCount(text)) &&
                    cell.right() - margins / 2 > seen.right()) {
                    misfit(view,
                           QStringLiteral("figure in \"%1\" past the list's edge")
                               .arg(model->headerData(column, Qt::Horizontal).toString()),
                           text, cell.right(), seen.right());
                    continue;
                }
                const QVariant font = index.data(Qt::FontRole);
                const int need =
                    widest(font.canConvert<QFont>() ? font.value<QFont>() : view->font(), text) +
                    margins;
                int have = cell.width();
                if (index.data(Qt::CheckStateRole).isValid())
                    have -= view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) +
                            margins;
                if (need <= have)
                    continue;
                const QString heading = model->headerData(column, Qt::Horizontal).toString();
                if (isAmount(text) || isCount(text)) {
                    misfit(view, QStringLiteral("figure in \"%1\"").arg(heading), text, need, have);
                    continue;
                }
                if (!tipShows(view, cell.center(), text))
                    misfit(view,
                           QStringLiteral("text in \"%1\" cut with no tip to read it").arg(heading),
                           text, need, have);
            }
        }
    }

    static bool tipShows(QAbstractItemView* view, QPoint at, const QString& text)
    {
        return tipShows(view->viewport(), at, text);
    }

    static bool tipShows(QWidget* widget, QPoint at, const QString& text)
    {
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QCoreApplication::sendEvent(widget, &help);
        const bool shown = QToolTip::isVisible() && QToolTip::text() == text;
        QToolTip::hideText();
        return shown;
    }

    QString m_window;
    QStringList& m_misfits;
    QList<SampleDate> m_dates;
};

class TextFitTest : public test::EveryWindowFixture {};

} // namespace

// The status strip showed "Cash Balance: 84,441,990.60)" for
// $ (184,441,990.60): the right-aligned label cut the front off the figure.
TEST_F(TextFitTest, AValueTooWideForItsLabelIsCutAtItsEnd)
{
    main().CashBalance()->setText(QStringLiteral("$ (184,441,990,000.60)"));
    auto* balance = qobject_cast<ValueLabel*>(main().CashBalance());
    ASSERT_NE(balance, nullptr);
    const QString shown = balance->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("$ (184,"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(balance->text(), QStringLiteral("$ (184,441,990,000.60)"));

    main().CashBalance()->setText(QStringLiteral("$ (184,441,990.60)"));
    EXPECT_EQ(balance->shownText(), QStringLiteral("$ (184,441,990.60)"));
}

// Under a desktop theme with a font of its own (qt6ct's 12 points), the menu
// bar and the journals took the theme's font at scale 1 ("Harbor Freight
// Lin…" cut in the Check Register), and every window opened after it
// measured its captions in it.
TEST_F(TextFitTest, TheDesktopThemesFontLeavesTheLayoutFontInPlace)
{
    // A walk on a desktop whose theme sets a larger font names the font, and
    // a dark one says so, so that the walk cannot pass on a desktop without
    // the theme or its settings.
    const QString themeFont = qEnvironmentVariable("VOSTAN_DESKTOP_FONT");
    if (!themeFont.isEmpty()) {
        const QFont offered = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        EXPECT_EQ(
            QStringLiteral("%1,%2").arg(offered.family()).arg(offered.pointSize()).toStdString(),
            themeFont.toStdString())
            << "the desktop theme QT_QPA_PLATFORMTHEME names did not load its settings";
        EXPECT_GT(QFontInfo(offered).pixelSize(), kSystemTextSize);
    }
    if (qEnvironmentVariableIsSet("VOSTAN_DESKTOP_DARK")) {
        EXPECT_TRUE(platform::isDarkPalette(QApplication::palette()));
    }
    // The theme sets its font once the events run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(layoutFontHolds());
    const QFontInfo bar(main().menuBar()->font());
    EXPECT_EQ(bar.family().toStdString(), "Liberation Sans");
    EXPECT_EQ(bar.pixelSize(), kSystemTextSize);
    const QList<JnlBox*> journals = main().findChildren<JnlBox*>();
    ASSERT_FALSE(journals.isEmpty());
    for (const JnlBox* journal : journals) {
        SCOPED_TRACE(journal->objectName().toStdString());
        EXPECT_EQ(QFontInfo(journal->font()).family().toStdString(), "Liberation Sans");
    }
}

TEST_F(TextFitTest, EveryCaptionValueAndDateFitsItsControl)
{
    QStringList misfits;
    const QLocale kept;
    // A session without a language (LANG=C) writes the month's name.
    for (const QString& locale :
         {QStringLiteral("en_US"), QStringLiteral("en_GB"), QStringLiteral("C")}) {
        QLocale::setDefault(QLocale(locale));
        // The main window's lists measure their dates as they are laid out,
        // as when the program starts in that locale.
        const QSize size = main().size();
        main().resize(size + QSize(1, 0));
        main().resize(size);
        const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
            FitCheck fit(name, misfits, locale);
            fit.check(window);
            // The pages a tab panel keeps behind its first are read too.
            for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
                const int kept = tabs->currentIndex();
                for (int page = 0; page < tabs->count(); ++page) {
                    if (page == kept)
                        continue;
                    tabs->setCurrentIndex(page);
                    fit.check(window);
                }
                tabs->setCurrentIndex(kept);
            }
        });
        EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u'\n').toStdString();
    }
    QLocale::setDefault(kept);
    misfits.removeDuplicates();
    EXPECT_TRUE(misfits.isEmpty()) << misfits.size() << " texts do not fit:\n"
                                   << misfits.join(u'\n').toStdString();
}
