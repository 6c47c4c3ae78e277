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
