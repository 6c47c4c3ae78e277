#include "sales/PriceSummaryStats.h"

#include "books/JournalModel.h"
#include "core/Dates.h"
#include "core/ItemRowBytes.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vostan {

namespace {

constexpr char16_t kVolumeQuantityMask[] = u"#######0.0#";
constexpr char16_t kVolumeAmountMask[] = u"#######0.00";

// Texts equal ignoring case sort next to each other; among them the exact
// text decides, so the order is total.
bool textBefore(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

int whatMonth(const QString& period)
{
    static const char16_t* const kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                              u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    for (int i = 0; i < 12; ++i)
        if (sameText(period, QStringView(kMonths[i])))
            return i + 1;
    return 0;
}

ReportPeriod ReportPeriod::from(const QString& period, bool cumulative, int reportYear)
{
    ReportPeriod result;
    result.month = sameText(period, u"All") ? 0 : whatMonth(period);
    result.cumulative = cumulative;
    result.year = reportYear;
    return result;
}

bool ReportPeriod::counts(const QString& dateText) const
{
    const std::optional<QDate> date = parseDate(dateText);
    if (!date || !date->isValid())
        return false;
    if (month == 0)
        return true;
    if (cumulative) {
        const QDate first(year > 0 ? year : QDate::currentDate().year(), month, 1);
        return *date <= first.addDays(first.daysInMonth() - 1);
    }
    return date->month() == month;
}

QString whoseInvoice(const QString& reference, const JournalModel& sales,
                     const JournalModel& retail, const JournalModel& purchases,
                     const QString& invoiceAccts, const QString& purchaseAccts)
{
    const QString cashOnHand = field(invoiceAccts, 1, kTab);
    const QString receivables = field(invoiceAccts, 2, kTab);
    const QString payables = field(purchaseAccts, 2, kTab);
    const auto firstOf = [&](const JournalModel& journal, auto passes) {
        for (const JournalRow& row : journal.rows())
            if (sameText(row.cell(2), reference) && passes(row.cell(3)))
                return row.cell(1);
        return QString();
    };
    QString answer =
        firstOf(sales, [&](const QString& account) { return sameText(account, receivables); });
    if (answer.isEmpty())
        answer = firstOf(retail, [&](const QString& account) {
            return sameText(account, receivables) || sameText(account, cashOnHand);
        });
    if (answer.isEmpty())
        answer =
            firstOf(purchases, [&](const QString& account) { return sameText(account, payables); });
    return answer.isEmpty() ? QStringLiteral("empty?") : answer;
}

PartyLookup::PartyLookup(const JournalModel& sales, const JournalModel& retail,
                         const JournalModel& purchases, const QString& invoiceAccts,
                         const QString& purchaseAccts)
{
    const QString cashOnHand = field(invoiceAccts, 1, kTab);
    const QString receivables = field(invoiceAccts, 2, kTab);
    const QString payables = field(purchaseAccts, 2, kTab);
    // The accounts are compared on the cells' bytes; only the rows that
    // pass are read as text.
    const auto index = [](std::unordered_map<std::string, QString>& first,
                          const JournalModel& journal, auto passes) {
        std::array<QByteArrayView, 4> cells;
        std::string key;
        for (const JournalRow& row : journal.rows()) {
            row.utf8Cells(cells);
            if (!passes(cells[3]))
                continue;
            key.clear();
            appendFolded(key, cells[2]);
            const auto [place, made] = first.try_emplace(key);
            if (made)
                place->second = QString::fromUtf8(cells[1]);
        }
    };
    index(m_first[0], sales,
          [&](QByteArrayView account) { return sameTextUtf8(account, receivables); });
    index(m_first[1], retail, [&](QByteArrayView account) {
        return sameTextUtf8(account, receivables) || sameTextUtf8(account, cashOnHand);
    });
    index(m_first[2], purchases,
          [&](QByteArrayView account) { return sameTextUtf8(account, payables); });
}

QString PartyLookup::operator()(const QString& reference, Stage stage) const
{
    const std::string key = reference.toCaseFolded().toStdString();
    const auto answerIn = [&key](const std::unordered_map<std::string, QString>& first) {
        const auto found = first.find(key);
        return found == first.end() ? QString() : found->second;
    };
    if (stage != AnyStage) {
        const QString answer = answerIn(m_first[static_cast<size_t>(stage)]);
        return answer.isEmpty() ? QStringLiteral("empty?") : answer;
    }
    for (const auto& first : m_first) {
        const QString answer = answerIn(first);
        if (!answer.isEmpty())
            return answer;
    }
    return QStringLiteral("empty?");
}

namespace {

// The sums of a product group or of a party, kept as numbers and rounded
// only in the cells that show them.
struct VolumeTotals {
    double sold = 0, purchased = 0, income = 0, cost = 0;
    void add(double lineSold, double linePurchased, double lineIncome, double lineCost)
    {
        sold += lineSold;
        purchased += linePurchased;
        income += lineIncome;
        cost += lineCost;
    }
    // Many rows share their sums: each is written once per report.
    struct Written {
        MaskedTexts quantity{kVolumeQuantityMask};
        MaskedTexts amount{kVolumeAmountMask};
    };
    void writeTo(QStringList& row, Written& written) const
    {
        row[3] = written.quantity(sold);
        row[4] = written.quantity(purchased);
        row[5] = written.amount(income);
        row[6] = written.amount(cost);
    }
};

// Grouping of lines already in order: each product group keeps its last
// line with the group's sums, every party ends with its totals row.  The
// sums are kept as numbers and rounded only in the cells that show them.
// `same(i, j, n)` tells whether lines i and j share cell n (0 the party, 1
// the product), `figures(i)` gives a line's figures, `cells(i)` its row
// before the sums are written, `partyOf(i)` its party's name.
template <class Same, class Figures, class Cells, class PartyOf>
QList<QStringList> groupedVolumeRows(size_t count, Same same, Figures figures, Cells cells,
                                     PartyOf partyOf)
{
    QList<QStringList> rows;
    VolumeTotals::Written written;
    VolumeTotals partyTotals;
    VolumeTotals productTotals;
    for (size_t i = 0; i < count; ++i) {
        const bool newParty = i == 0 || !same(i, i - 1, 0);
        const bool newProduct = newParty || !same(i, i - 1, 1);
        if (newParty)
            partyTotals = VolumeTotals{};
        if (newProduct)
            productTotals = VolumeTotals{};
        const VolumeTotals line = figures(i);
        partyTotals.add(line.sold, line.purchased, line.income, line.cost);
        productTotals.add(line.sold, line.purchased, line.income, line.cost);
        const bool last = i + 1 == count;
        const bool partyEnds = last || !same(i + 1, i, 0);
        const bool productEnds = partyEnds || !same(i + 1, i, 1);
        if (productEnds) {
            QStringList row = cells(i);
            productTotals.writeTo(row, written);
            rows.append(row);
        }
        if (partyEnds) {
            QStringList totals(7);
            totals[1] = QStringLiteral("Totals for ") + partyOf(i);
            partyTotals.writeTo(totals, written);
            rows.append(totals);
            if (!last)
                rows.append(QStringList(7));
        }
    }
    return rows;
}

// The inventory volume from the lines' texts, for journals with any text.
QList<QStringList>
volumeRowsOfTexts(const JournalModel& sales, const JournalModel& retail,
                  const JournalModel& purchases, const ReportPeriod& period,
                  const std::function<QString(const QString&, PartyLookup::Stage)>& party)
{
    // Gathering: one line per class 4 or class 5 row of the period.  Each
    // line keeps its journal in an eighth cell, so that its party is looked
    // up in that journal's own entry.
    QList<QStringList> lines;
    const std::array<const JournalModel*, 3> journals{&sales, &retail, &purchases};
    // Each distinct date text is read once.
    auto counts = readingMemo<bool>([&period](const QString& date) { return period.counts(date); });
    for (size_t stage = 0; stage < journals.size(); ++stage) {
        for (const JournalRow& row : journals[stage]->rows()) {
            if (!counts(row.utf8Cell(Col::Date)))
                continue;
            const QString account = row.cell(3);
            const bool income = account.startsWith(u'4');
            const bool cost = account.startsWith(u'5');
            if (!income && !cost)
                continue;
            const ItemDescription item = ItemDescription::parse(row.cell(1));
            lines.append({row.cell(2), item.item, account, income ? item.quantity : QString(),
                          cost ? item.quantity : QString(), income ? row.cell(5) : QString(),
                          cost ? row.cell(4) : QString(), QString::number(stage)});
        }
    }
    // Ascending order of the whole line text, each line joined once.
    const auto sortLines = [](QList<QStringList>& toSort) {
        std::vector<std::pair<QString, qsizetype>> keys;
        keys.reserve(static_cast<size_t>(toSort.size()));
        for (qsizetype i = 0; i < toSort.size(); ++i)
            keys.emplace_back(toSort[i].mid(0, 7).join(kTab), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return textBefore(a.first, b.first); });
        QList<QStringList> sorted;
        sorted.reserve(toSort.size());
        for (const auto& key : keys)
            sorted.append(std::move(toSort[key.second]));
        toSort = std::move(sorted);
    };
    sortLines(lines);

    // Parties: one look-up per run of one reference of one journal.
    QString reference;
    QString journal;
    QString name;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0 || !sameText(lines[i][0], reference) || lines[i][7] != journal) {
            reference = lines[i][0];
            journal = lines[i][7];
            name = party(reference, static_cast<PartyLookup::Stage>(journal.toInt()));
        }
        lines[i][0] = name;
        lines[i].removeLast();
    }
    sortLines(lines);

    const auto at = [&lines](size_t i) -> const QStringList& {
        return lines[static_cast<qsizetype>(i)];
    };
    return groupedVolumeRows(
        static_cast<size_t>(lines.size()),
        [&at](size_t i, size_t j, qsizetype n) { return sameText(at(i)[n], at(j)[n]); },
        [&at](size_t i) {
            const QStringList& line = at(i);
            return VolumeTotals{plainValue(line[3]), plainValue(line[4]), readAmount(line[5]),
                                readAmount(line[6])};
        },
        at, [&at](size_t i) { return at(i)[0]; });
}

// The inventory volume of journals whose lines are plain ASCII, from the
// cells' bytes: the lines are put in order once, by their texts with their
// parties, each line's figures read once.  For any other journal it is
// made from the lines' texts.
std::optional<QList<QStringList>>
asciiVolumeRows(const JournalModel& sales, const JournalModel& retail,
                const JournalModel& purchases, const ReportPeriod& period,
                const std::function<QString(const QString&, PartyLookup::Stage)>& party)
{
    // Each line's key in `keys`: the line's text, its seven cells joined by
    // TAB, ASCII folded, a NUL, then as it stands; the folded text decides
    // the order and the text itself only between texts equal ignoring case.
    std::string keys;
    struct Line {
        size_t key = 0;               // where its key starts in `keys`
        uint32_t size = 0;            // of its text
        std::array<uint32_t, 3> ends; // of the party, the product, the account
        double sold = 0, purchased = 0, income = 0, cost = 0;
    };
    const auto keyOf = [&keys](const Line& line) {
        return std::string_view(keys).substr(line.key, size_t{line.size} * 2 + 1);
    };
    const auto cellOf = [&keys](const Line& line, size_t n) {
        const size_t start = n == 0 ? 0 : line.ends[n - 1] + 1;
        return std::string_view(keys).substr(line.key + line.size + 1 + start,
                                             line.ends[n] - start);
    };
    auto counts = readingMemo<bool>([&period](const QString& date) { return period.counts(date); });
    auto amount = readingMemo<double>([](const QString& cell) { return readAmount(cell); });
    BytesMap<std::string> parties;
    std::string partyKey;
    const std::string* partyName = nullptr;
    size_t previousStage = 0;
    std::string previousReference;
    std::vector<Line> lines;
    lines.reserve(static_cast<size_t>(sales.rowCount() + retail.rowCount() + purchases.rowCount()));
    std::string lineText;
    ItemBytes item;
    std::array<QByteArrayView, 6> cells;
    const std::array<const JournalModel*, 3> journals{&sales, &retail, &purchases};
    for (size_t stage = 0; stage < journals.size(); ++stage) {
        for (const JournalRow& row : journals[stage]->rows()) {
            row.utf8Cells(cells);
            const QByteArrayView account = cells[3];
            const bool income = account.startsWith('4');
            const bool cost = account.startsWith('5');
            if ((!income && !cost) || !counts(cells[0]))
                continue;
            const QByteArrayView reference = cells[2];
            // The rows of an entry stand together: its party is looked up
            // once for them.
            if (!partyName || previousStage != stage || bytesView(reference) != previousReference) {
                partyKey.assign(1, static_cast<char>('0' + stage));
                partyKey.append(bytesView(reference));
                auto found = parties.find(partyKey);
                if (found == parties.end())
                    found = parties
                                .emplace(partyKey, party(QString::fromUtf8(reference),
                                                         static_cast<PartyLookup::Stage>(stage))
                                                       .toStdString())
                                .first;
                partyName = &found->second;
                previousStage = stage;
                previousReference.assign(bytesView(reference));
            }
            item.read(cells[1]);
            const QByteArrayView money = income ? cells[5] : cells[4];
            Line line;
            std::string& text = lineText;
            text.assign(*partyName);
            line.ends[0] = static_cast<uint32_t>(text.size());
            text.push_back('\t');
            text.append(bytesView(item.item));
            line.ends[1] = static_cast<uint32_t>(text.size());
            text.push_back('\t');
            text.append(bytesView(account));
            line.ends[2] = static_cast<uint32_t>(text.size());
            text.append(income ? "\t" : "\t\t");
            text.append(bytesView(item.quantity));
            text.append(income ? "\t\t" : "\t\t\t");
            text.append(bytesView(money));
            if (income)
                text.push_back('\t');
            line.key = keys.size();
            line.size = static_cast<uint32_t>(text.size());
            keys.resize(keys.size() + text.size() * 2 + 1);
            char* folded = keys.data() + line.key;
            for (const char c : text) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte == 0 || byte >= 0x80) // a NUL, or beyond ASCII
                    return std::nullopt;
                *folded++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
            }
            *folded++ = '\0';
            std::copy(text.begin(), text.end(), folded);
            const double quantity = plainValue(item.quantity);
            (income ? line.sold : line.purchased) = quantity;
            (income ? line.income : line.cost) = money.isEmpty() ? 0.0 : amount(money);
            lines.push_back(std::move(line));
        }
    }
    const std::vector<size_t> order =
        orderOfTexts(lines.size(), [&](size_t i) { return keyOf(lines[i]); });
    const auto lineAt = [&](size_t i) -> const Line& { return lines[order[i]]; };

    // The texts are ASCII: cells equal ignoring case are equal folded.
    const auto same = [&keys](const Line& a, const Line& b, size_t n) {
        const auto folded = [&keys, n](const Line& line) {
            const size_t start = n == 0 ? 0 : line.ends[n - 1] + 1;
            return std::string_view(keys).substr(line.key + start, line.ends[n] - start);
        };
        return folded(a) == folded(b);
    };
    const auto qtext = [](std::string_view bytes) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    return groupedVolumeRows(
        lines.size(), [&](size_t i, size_t j, size_t n) { return same(lineAt(i), lineAt(j), n); },
        [&lineAt](size_t i) {
            const Line& line = lineAt(i);
            return VolumeTotals{line.sold, line.purchased, line.income, line.cost};
        },
        [&](size_t i) {
            QStringList row(7);
            for (size_t n = 0; n < 3; ++n)
                row[static_cast<qsizetype>(n)] = qtext(cellOf(lineAt(i), n));
            return row;
        },
        [&](size_t i) { return qtext(cellOf(lineAt(i), 0)); });
}

} // namespace

QList<QStringList>
inventoryVolumeRows(const JournalModel& sales, const JournalModel& retail,
                    const JournalModel& purchases, const ReportPeriod& period,
                    const std::function<QString(const QString&, PartyLookup::Stage)>& party)
{
    if (std::optional<QList<QStringList>> rows =
            asciiVolumeRows(sales, retail, purchases, period, party))
        return *std::move(rows);
    return volumeRowsOfTexts(sales, retail, purchases, period, party);
}

} // namespace vostan
