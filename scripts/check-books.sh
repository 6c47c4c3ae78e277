#!/usr/bin/env bash
# The books (src/books) are built on core/ alone: a file there that
# includes any other part of the program fails this check.
set -euo pipefail
cd "$(dirname "$0")/../src/books"
bad=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- *.h *.cpp |
    grep -vE '#[[:space:]]*include[[:space:]]*"(core|books)/[^"]+"' || true)
if [ -n "$bad" ]; then
    echo "check-books.sh: src/books may include only core/ and books/:" >&2
    echo "$bad" >&2
    exit 1
fi
echo "src/books includes only core/ and books/"
# The books' rows are written only with their key, which src/ makes in
# LedgerTransaction, the books and the loaders BooksKey names; the tests'
# door to it lives in tests/support and nothing in src/ opens it.
door=$(grep -rnE 'BooksTestDoor|support/BooksDoor\.h' --include='*.h' --include='*.cpp' -- .. |
    grep -v '^\.\./books/BooksKey\.h:' || true)
if [ -n "$door" ]; then
    echo "check-books.sh: the tests' door to the books is used in src/:" >&2
    echo "$door" >&2
    exit 1
fi
echo "src/ writes the books through their key alone"
# The ledger's other records (its lists, layouts, tax rates, the payroll
# store, the report year) change through a LedgerTransaction as well, with
# its undo and its notice: outside src/books nothing stores them by a door
# of its own, and nothing writes them in place through the open books but
# the loaders (the load, the save, a new ledger, the open, a year end's
# copies).
records=$(grep -rnE '\b(setRecord|changeRecords)[[:space:]]*\(' --include='*.h' --include='*.cpp' -- .. |
    grep -v '^\.\./books/' || true)
fields='accountChart|accountArraySize|entityData|LogoFile|InvoiceAccts|descriptionArray|PurchaseAccts|JobList|PayAccruals|PayExpAccts|unpaidbills|selectedYear|queryArray|checkLayout|checkList|paycheckList|paycheckLayout|keystring|password|keychainPending|SalesTaxRates|Personnel(\.[A-Za-z]+)*'
writes='[[:space:]]*(=[^=]|\+=|-=|\[[^]]*\][[:space:]]*=[^=]|\.(append|removeAt|removeOne|removeAll|insert|replace|clear|prepend|removeFirst|removeLast|swap|resize)[[:space:]]*\()'
inplace=$(grep -rnE "(\b(books|data|m_data|target)|openBooks\(\)|books\(\)|ledgerData\(\))(\.|->)($fields)$writes" \
    --include='*.h' --include='*.cpp' -- .. |
    grep -vE '^\.\./(books/|file/LedgerLoad\.cpp:|file/LedgerSave\.cpp:|file/OpenFile\.cpp:|ledger/YearEnd\.cpp:)' || true)
if [ -n "$records$inplace" ]; then
    echo "check-books.sh: the ledger's records are changed outside a LedgerTransaction:" >&2
    [ -z "$records" ] || echo "$records" >&2
    [ -z "$inplace" ] || echo "$inplace" >&2
    exit 1
fi
echo "src/ changes the ledger's records through LedgerTransaction alone"
