#!/usr/bin/env bash
# Makes the ledger engine ready and prints the folder that holds it
# (include/sqlcipher/sqlite3.h and lib/libsqlcipher.a).
#
# The engine is SQLCipher 4.6.1 (SQLite 3.46.1), built from Debian's own
# source package of it (sqlcipher 4.6.1-2) as a static library: Debian 12
# ships only SQLCipher 3.4.1, whose SQLite core dates from 2016, and the
# program reads ledgers that others send.  It is built once per machine into
# a cache keyed by the source's checksum, outside every build tree, so that
# each build tree (build/, build-fuzz/, a sanitizer build) links the same
# one; CMake runs this script to find it (cmake/LedgerEngine.cmake).  Set
# VOSTAN_ENGINE_CACHE to put the cache elsewhere.
set -euo pipefail

version=4.6.1
revision=2
# The Debian release whose archive carries that source package.
release=trixie
orig=sqlcipher_${version}.orig.tar.gz
orig_sha256=d8f9afcbc2f4b55e316ca4ada4425daf3d0b4aab25f45e11a802ae422b9f53a3
# The packaging is only checked against its checksum: its patches concern
# Debian's shared library, not the amalgamation built here.
debian=sqlcipher_${version}-${revision}.debian.tar.xz
debian_sha256=1b779e7bf317d2a9091e1121c2978e6610c91e74dd2370cb1729d38a13257c82
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# Compile-time settings of the engine.  Files from others are read with as
# little of the engine reachable as possible: no loadable extensions, no
# full-text or R-tree modules, schema functions only when marked harmless.
cflags=(-O2 -fPIC -fno-strict-aliasing -DNDEBUG
    -DSQLITE_HAS_CODEC -DSQLCIPHER_CRYPTO_OPENSSL -DSQLITE_TEMP_STORE=2
    -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_TRUSTED_SCHEMA=0
    -DSQLITE_SECURE_DELETE -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -DHAVE_USLEEP=1)

cache_root="${VOSTAN_ENGINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vostan}"
key="sqlcipher-${version}-${revision}-$(printf '%s %s' "$orig_sha256" "${cflags[*]}" | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"

if [ -f "$prefix/ready" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_root/downloads"
exec 9>"$cache_root/.lock"
# Another build tree may be making the same engine right now.
flock 9
if [ -f "$prefix/ready" ]; then
    echo "$prefix"
    exit 0
fi

have() { # name sha256
    [ -f "$cache_root/downloads/$1" ] && echo "$2  $cache_root/downloads/$1" | sha256sum -c --status
}

# The source package comes through the package manager, from the Debian
# archives this machine's apt is configured with (its mirror, its proxy),
# signed by the archive's key; the machine's own apt state is left alone:
# the source list, the indexes and the download cache are private to the
# engine cache.
fetch_source() {
    local apt="$cache_root/apt"
    rm -rf "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/source"
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    # The machine's Debian archive is the one that serves its own release.
    apt-get -o Dir::State::Lists="$apt/lists" indextargets --no-release-info \
        --format '$(REPO_URI) $(RELEASE)' 2>/dev/null |
        awk -v codename="$codename" '$2 == codename || $2 == "stable" { print $1 }' | sort -u |
        while read -r uri; do
            echo "deb-src [signed-by=$keyring] $uri $release main"
        done >"$apt/sources.list"
    if [ ! -s "$apt/sources.list" ]; then
        echo "engine.sh: no Debian archive is configured for apt on this machine" >&2
        return 1
    fi
    local options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1
        -o APT::Get::Only-Source=true -qq)
    # apt's download sandbox user cannot write into a cache owned by root.
    if [ "$(id -u)" -eq 0 ]; then options+=(-o APT::Sandbox::User=root); fi
    apt-get "${options[@]}" update >&2 &&
        (cd "$apt/source" && apt-get "${options[@]}" source --download-only "sqlcipher=$version-$revision" >&2) ||
        return 1
    local name
    for name in "$orig" "$debian"; do
        [ -f "$apt/source/$name" ] && mv "$apt/source/$name" "$cache_root/downloads/$name"
    done
    rm -rf "$apt"
}

echo "engine.sh: building SQLCipher $version into $prefix (once per machine)" >&2
if ! have "$orig" "$orig_sha256" || ! have "$debian" "$debian_sha256"; then
    fetch_source || echo "engine.sh: apt-get could not fetch the source package sqlcipher $version-$revision" >&2
fi
# Nothing is built without the source: the program is never linked with
# another engine instead.  A copy fetched elsewhere may be put in place.
missing=0
for file in "$orig:$orig_sha256" "$debian:$debian_sha256"; do
    if ! have "${file%%:*}" "${file#*:}"; then
        echo "engine.sh: without a network, put ${file%%:*} (SHA-256 ${file#*:}) into $cache_root/downloads and run again" >&2
        missing=1
    fi
done
[ "$missing" -eq 0 ] || exit 1

work="$(mktemp -d "$cache_root/build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
tar -xzf "$cache_root/downloads/$orig" -C "$work"
src="$work/sqlcipher-$version"
# The amalgamation (one sqlite3.c) is generated by the source's own build
# (it needs tclsh), then compiled here with the settings above.
(cd "$src" && ./configure --enable-tempstore=yes --disable-tcl --disable-shared \
    CFLAGS="-DSQLITE_HAS_CODEC" LDFLAGS="-lcrypto" >"$work/configure.log" 2>&1 &&
    make sqlite3.c >"$work/make.log" 2>&1) || {
    tail -20 "$work/configure.log" "$work/make.log" >&2 || true
    exit 1
}
mkdir -p "$work/out/include/sqlcipher" "$work/out/lib"
cc "${cflags[@]}" -c "$src/sqlite3.c" -o "$work/sqlite3.o"
ar rcs "$work/out/lib/libsqlcipher.a" "$work/sqlite3.o"
cp "$src/sqlite3.h" "$work/out/include/sqlcipher/sqlite3.h"
echo "SQLCipher $version-$revision (SQLite $(sed -n 's/^#define SQLITE_VERSION  *"\(.*\)"/\1/p' "$src/sqlite3.h"))" \
    >"$work/out/version"
touch "$work/out/ready"
rm -rf "$prefix"
mv "$work/out" "$prefix"
echo "$prefix"
