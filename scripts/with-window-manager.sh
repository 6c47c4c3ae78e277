#!/usr/bin/env bash
# Runs a command on an X server of its own with a window manager (Openbox)
# managing its windows, for the tests of what a window manager's frames
# change: where a window stands, its title bar on the screen.
#
#   scripts/with-window-manager.sh [--screen WIDTHxHEIGHT] [--desktop-font POINTS] \
#       [--noto-sans] [--openbox-theme NAME] [--title-font FAMILY,POINTS] \
#       command [arguments...]
#
# --screen sets the screen's size (1920x1080 unless told); --desktop-font
# runs the command under the qt6ct desktop theme with a general font of that
# many points, read from a settings home of the run's own.  --noto-sans runs
# the window manager and the command under a font set-up of the run's own in
# which Noto Sans is the default sans-serif font, as on a desktop with
# fonts-noto-core installed (scripts/fonts.sh fetches the fonts, without
# installing them).  --openbox-theme and --title-font give the window manager
# a theme and a font for its title bars of the run's own (the machine's
# Openbox settings unless told), and with them frames of other sizes.
# The command gets DISPLAY, QT_QPA_PLATFORM=xcb and VOSTAN_REAL_DESKTOP=1
# (the tests keep the real desktop); its exit status is the script's.  The
# server and the window manager are stopped however the command ends.
set -euo pipefail

screen=1920x1080
desktop_font=""
noto_sans=""
openbox_theme=""
title_font=""
while (($#)); do
  case "$1" in
    --screen) screen="$2"; shift 2 ;;
    --desktop-font) desktop_font="$2"; shift 2 ;;
    --noto-sans) noto_sans=1; shift ;;
    --openbox-theme) openbox_theme="$2"; shift 2 ;;
    --title-font) title_font="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if ((!$#)); then
  echo "usage: $0 [--screen WIDTHxHEIGHT] [--desktop-font POINTS] [--noto-sans]" \
    "[--openbox-theme NAME] [--title-font FAMILY,POINTS] command [arguments...]" >&2
  exit 2
fi
tools=(Xvfb openbox xprop xauth)
if [ -n "$noto_sans" ]; then tools+=(fc-match dpkg-deb); fi
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 2
  fi
done

run_dir=$(mktemp -d "${TMPDIR:-/tmp}/vostan-wm.XXXXXX")
server_pid=""
manager_pid=""
command_pid=""
stop() {
  local status=$?
  # The manager before the server, so that it does not complain of the
  # server's going.
  for pid in $command_pid $manager_pid $server_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $command_pid $manager_pid $server_pid; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$run_dir"
  exit "$status"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Only this run's clients may connect: a cookie of its own, which the
# server reads at its start whatever display the entry names; the clients'
# entry follows once the display is known.
export XAUTHORITY="$run_dir/Xauthority"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$XAUTHORITY"
xauth -q add :0 MIT-MAGIC-COOKIE-1 "$cookie"

# The server picks a display no other server holds and writes its number to
# the pipe: no guessing of free displays, no race with runs beside this one.
mkfifo "$run_dir/display"
# -noreset: the server keeps its state when its last client goes, rather
# than starting afresh while the next one connects.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset -auth "$XAUTHORITY" \
  3>"$run_dir/display" >"$run_dir/Xvfb.log" 2>&1 &
server_pid=$!
display=""
if ! read -r -t 20 display <"$run_dir/display" || [ -z "$display" ]; then
  echo "$0: Xvfb did not start" >&2
  cat "$run_dir/Xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"
xauth -q add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"

# Whether the check (a command) comes true within ten seconds while the
# process pid lives.
comes_true_while() {
  local pid=$1
  shift
  for _ in $(seq 200); do
    if "$@"; then
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      return 1
    fi
    sleep 0.05
  done
  return 1
}
server_answers() { xprop -root >/dev/null 2>&1; }
# A window manager announces itself on the root window once it manages
# windows (EWMH's _NET_SUPPORTING_WM_CHECK).
manager_manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# The number is written once the server listens; on a busy machine it may
# answer its first client only a little later.
if ! comes_true_while "$server_pid" server_answers; then
  echo "$0: Xvfb on $DISPLAY does not answer" >&2
  cat "$run_dir/Xvfb.log" >&2
  exit 1
fi

# A font set-up of the run's own, for the window manager's title bars and
# the command alike: the machine's, with the Noto fonts added and Noto Sans
# put first for every sans-serif request, whatever order the machine's
# set-up prefers.
if [ -n "$noto_sans" ]; then
  noto=$("$(dirname "$0")/fonts.sh")
  cat >"$run_dir/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$noto/fontconfig-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$noto/truetype</dir>
  <match target="pattern">
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="prepend_first" binding="strong"><string>Noto Sans</string></edit>
  </match>
</fontconfig>
EOF
  export FONTCONFIG_FILE="$run_dir/fonts.conf"
  if [ "$(fc-match -f '%{family[0]}' sans-serif)" != "Noto Sans" ]; then
    echo "$0: Noto Sans did not become the default sans-serif font" >&2
    exit 1
  fi
fi

# The window manager, without a session manager or autostart; it reads its
# settings from a home of the run's own, so that a user's do not change the
# frames the tests see.
mkdir -p "$run_dir/config"
if [ -n "$openbox_theme$title_font" ]; then
  mkdir -p "$run_dir/config/openbox"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<openbox_config xmlns="http://openbox.org/3.4/rc">'
    echo '  <theme>'
    echo "    <name>${openbox_theme:-Clearlooks}</name>"
    echo '    <titleLayout>NLIMC</titleLayout>'
    if [ -n "$title_font" ]; then
      for place in ActiveWindow InactiveWindow; do
        echo "    <font place=\"$place\"><name>${title_font%%,*}</name><size>${title_font#*,}</size><weight>bold</weight></font>"
      done
    fi
    echo '  </theme>'
    echo '</openbox_config>'
  } >"$run_dir/config/openbox/rc.xml"
fi
XDG_CONFIG_HOME="$run_dir/config" openbox --sm-disable >"$run_dir/openbox.log" 2>&1 &
manager_pid=$!
if ! comes_true_while "$manager_pid" manager_manages; then
  echo "$0: openbox did not come to manage the windows" >&2
  cat "$run_dir/openbox.log" "$run_dir/Xvfb.log" >&2
  exit 1
fi

if [ -n "$desktop_font" ]; then
  mkdir -p "$run_dir/theme/qt6ct"
  cat >"$run_dir/theme/qt6ct/qt6ct.conf" <<EOF
[Fonts]
general="DejaVu Sans,$desktop_font,-1,5,50,0,0,0,0,0"
fixed="DejaVu Sans Mono,$desktop_font,-1,5,50,0,0,0,0,0"
EOF
  export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$run_dir/theme"
fi

export QT_QPA_PLATFORM=xcb VOSTAN_REAL_DESKTOP=1
# In the background and waited for, so that a stop asked of this script
# (Ctrl+C, a time-out) reaches the command, the manager and the server at once.
"$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=""
if ((status > 128)); then
  echo "$0: $1 was ended by signal $((status - 128)) ($(kill -l "$((status - 128))" 2>/dev/null))" >&2
fi
exit "$status"
