#include "books/OpenBooks.h"

#include "books/LedgerData.h"

namespace vostan {

namespace {
LedgerData* g_books = nullptr;
}

LedgerData* openBooks()
{
    return g_books;
}

const LedgerData& openBooksOrNone()
{
    if (g_books)
        return *g_books;
    // Lives for the program: windows open without a ledger read it.
    static const LedgerData* const none = new LedgerData;
    return *none;
}

void setOpenBooks(LedgerData* books)
{
    g_books = books;
}

} // namespace vostan
