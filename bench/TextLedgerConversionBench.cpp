// Converting a large ledger in the older text format: journal lines with
// item rows over a price list of a few thousand products, then the sections.
#include "file/TextLedgerConversion.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// Every value is derived from the line index, so a given count yields the same bytes on each run.
QByteArray olderLedger(int lines)
{
    static const char* const words[] = {"Cash", "Sales", "Purchases", "Receipts", "General"};
    QByteArray text;
    // The longest line at the sizes run here is about 70 bytes, so 80 a line spares the buffer
    // from growing.
    text.reserve(lines * 80);
    for (int i = 0; i < lines; ++i) {
        const int month = 1 + i % 12;
        // Stopping at 28 keeps the day valid in every month, February included.
        const int day = 1 + i % 28;
        const char* word = words[i % 5];
        const QByteArray description = (i % 5 == 0 || i % 5 == 4)
                                           ? QByteArray("Rent payment")
                                           : "Item " + QByteArray::number(i % 3000) + "-2-" +
                                                 QByteArray::number(5 + i % 7) + ".50";
        text += QByteArray::number(month) + '/' + QByteArray::number(day) + "/24\t" + description +
                '\t' + QByteArray::number(1000 + i) + "\t401\t12.50\t\tfalse\t" + word +
                "\tSales\t\t\n";
    }
    text += "ENTITY\nAcme\nENTITYLOGO\nnil\nCHART\n101\tBank\tfalse\t0\nWINDOWSET\nw\n"
            "JOBLIST\nDESCRIPTIONARY\nQUERIES\nUNPAIDS\n";
    return text;
}

void BM_ConvertOlderLedger(benchmark::State& state)
{
    // Built once, outside the timed loop.
    const QByteArray text = olderLedger(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        const QString path = folder.filePath("Books");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        // Closing flushes the buffered text, so the conversion, which is given only the path,
        // finds the whole file.
        file.close();
        state.ResumeTiming();
        const ConversionResult result = convertTextLedger(path);
        if (!result.ok())
            state.SkipWithError(result.message.toUtf8().constData());
    }
    // Counts journal lines, so the rates of both sizes compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConvertOlderLedger)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
