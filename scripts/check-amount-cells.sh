#!/usr/bin/env bash
# An amount cell of the books (a journal row's debit, credit and taxable
# sales, an amount of a pay row, an account's budget) is read through the
# books' own reader, cellAmount (src/books/AmountCells.h), so that every
# report counts the figure the cell shows.  A file outside src/books and
# src/core that reads such a cell with a numeric reader of its own fails
# this check.
set -euo pipefail
cd "$(dirname "$0")/../src"
files=$(find . -name '*.cpp' -o -name '*.h' | grep -vE '^\./(books|core)/' | sort)
# A numeric reader applied to a journal row's amount cell (its debit, credit
# or taxable sales, by name or by number).
journal='(plainValue|localeValue|readAmount)\((cells?\[|[A-Za-z_.>-]*(cell|utf8Cell|Cell)\()(Col::)?(Debit|Credit|TaxableSales|4|5|9)\b'
# The plain or the locale reader applied to an amount of a pay row (every
# column but the dates, names, reference and codes) or to a budget.
records='(plainValue|localeValue)\(((row|entry|cells|payRow)\.value\(([4-9]|1[013-9]|2[134])\)|[A-Za-z_.>\[\]-]*\.budget\b)'
# shellcheck disable=SC2086
bad=$(grep -nE "$journal|$records" -- $files || true)
if [ -n "$bad" ]; then
    echo "check-amount-cells.sh: read amount cells of the books with cellAmount (books/AmountCells.h):" >&2
    echo "$bad" >&2
    exit 1
fi
echo "amount cells of the books are read through the books' reader"
