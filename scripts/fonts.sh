#!/usr/bin/env bash
# Makes the Noto fonts ready for the window-manager runs that use a font
# set-up of their own, and prints the folder that holds them (truetype/ and
# fontconfig's cache for it).
#
# Many Debian desktops have fonts-noto-core installed, and with it Noto Sans
# becomes the default sans-serif font: the window manager's title bars and
# the toolkit's own texts take its sizes.  The runs under
# scripts/with-window-manager.sh --noto-sans show that the program and its
# tests do not depend on which of the common fonts is the default.  The
# package is fetched with apt-get from the archive this machine's apt is
# configured with and unpacked into a cache of its own, once per machine;
# it is not installed, so that the machine's own fonts (and the default font
# of its desktop) stay as they are.  Set VOSTAN_FONT_CACHE to put the cache
# elsewhere.
set -euo pipefail

package=fonts-noto-core
cache_root="${VOSTAN_FONT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vostan}"
folder="$cache_root/$package"

if [ -f "$folder/ready" ]; then
  echo "$folder"
  exit 0
fi

mkdir -p "$cache_root"
exec 9>"$cache_root/.fonts.lock"
# Another run may be fetching the same fonts right now.
flock 9
if [ -f "$folder/ready" ]; then
  echo "$folder"
  exit 0
fi

work="$(mktemp -d "$cache_root/fonts.XXXXXX")"
trap 'rm -rf "$work"' EXIT
options=(-qq)
# apt's download sandbox user cannot write into a cache owned by root.
if [ "$(id -u)" -eq 0 ]; then options+=(-o APT::Sandbox::User=root); fi
if ! (cd "$work" && apt-get "${options[@]}" download "$package" >"$work/apt.log" 2>&1); then
  cat "$work/apt.log" >&2
  echo "fonts.sh: apt-get could not fetch $package (scripts/setup.sh updates apt's lists first)" >&2
  exit 1
fi
dpkg-deb -x "$work"/"$package"_*.deb "$work/unpacked"
mkdir -p "$work/out"
mv "$work/unpacked/usr/share/fonts/truetype/noto" "$work/out/truetype"
mkdir -p "$work/out/fontconfig-cache"
dpkg-deb -f "$work"/"$package"_*.deb Version >"$work/out/version"
touch "$work/out/ready"
rm -rf "$folder"
mv "$work/out" "$folder"
echo "$folder"
