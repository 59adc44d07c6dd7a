#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ on a private X server: the main
# menu, the guess screen after two guesses, the memory trainer while it shows
# the code, and the message box of an invalid digit count. The README and the
# software-centre metainfo show them. A second run takes the same pictures
# on a dark desktop palette, as dark-*.png.
#
# Usage: scripts/screenshots.sh [-s SCALE] [-o DIR] [-d DESKTOP] [PATH-TO-QUORBEL]
#   -s SCALE    run at QT_SCALE_FACTOR=SCALE (a whole number; default 1)
#   -o DIR      write the PNGs there (default docs/screenshots)
#   -d DESKTOP  the dark desktop the dark run is taken on:
#               gnome  GNOME with the Adwaita:dark GTK theme, through Qt's
#                      GTK platform theme (the default)
#               kde    KDE with the Breeze Dark colours in kdeglobals
#               qt6ct  qt6ct with its "darker" colour scheme
# The program defaults to the dev preset's build. Needs the packages that
# bash scripts/bootstrap.sh test installs; the dark run installs its
# desktop's Qt platform theme when it is missing.
set -euo pipefail

cd "$(dirname "$0")/.."
# shellcheck source=tests/e2e/xsession.sh
source tests/e2e/xsession.sh

scale=1
out=docs/screenshots
desktop=gnome
while getopts s:o:d: option; do
    case $option in
    s) scale=$OPTARG ;;
    o) out=$OPTARG ;;
    d) desktop=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=${1:-build/dev/app/quorbel}

die() {
    echo "screenshots: $*" >&2
    exit 1
}

[ -x "$program" ] || die "no program at $program; build it first (cmake --build --preset dev)"
case $desktop in
gnome) theme_package=qt6-gtk-platformtheme ;;
kde) theme_package= ;; # Qt reads kdeglobals by itself
qt6ct) theme_package=qt6ct ;;
*) die "unknown desktop $desktop (gnome, kde or qt6ct)" ;;
esac
if tool=$(xsession_missing_tool); then
    die "$tool is not installed"
fi
if [ -n "$theme_package" ]; then
    # shellcheck source=scripts/install-missing.sh
    source scripts/install-missing.sh
    install_missing "$theme_package"
fi
mkdir -p "$out"
# The light pictures show Qt's own palette, whatever desktop they are taken
# from; each run gets a configuration directory of its own.
unset XDG_CURRENT_DESKTOP KDE_SESSION_VERSION GTK_THEME QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
config=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-config.XXXXXX")
trap 'xsession_stop; rm -rf "$config"' EXIT
xsession_start 1280x1024 || die "$XSESSION_ERROR"

s() { echo $(($1 * scale)); }
click() { click_at "$1" "$(s "$2")" "$(s "$3")"; }
window() { wait_window "$1" || die "no window titled $1"; }

# Saves window $1 with its frame to $out/$prefix$2.png. The pointer is
# parked on the desktop first so that no button shows its hover look.
shoot() {
    xdotool mousemove 0 0
    # Let the window repaint the hover away before the picture is taken.
    sleep 0.2
    import -frame -window "$1" "$out/$prefix$2.png"
    echo "screenshots: $out/$prefix$2.png"
}

# Prints the environment (NAME=VALUE lines) that gives a Qt program the dark
# palette of desktop $1, writing the configuration files it needs into $2.
dark_environment() {
    case $1 in
    gnome)
        # Qt picks its GTK platform theme by itself on this desktop.
        echo XDG_CURRENT_DESKTOP=GNOME
        echo GTK_THEME=Adwaita:dark
        ;;
    kde)
        # The colour groups of the Breeze Dark scheme that Qt reads from
        # kdeglobals.
        local group
        {
            for group in Window View Button Selection Tooltip; do
                echo "[Colors:$group]"
                case $group in
                Window) echo BackgroundNormal=42,46,50 && echo BackgroundAlternate=49,54,59 ;;
                View) echo BackgroundNormal=27,30,32 && echo BackgroundAlternate=35,38,41 ;;
                Button | Tooltip) echo BackgroundNormal=49,54,59 && echo BackgroundAlternate=42,46,50 ;;
                Selection) echo BackgroundNormal=61,174,233 && echo BackgroundAlternate=30,87,116 ;;
                esac
                echo ForegroundNormal=252,252,252
                echo ForegroundInactive=161,169,177
                echo ForegroundLink=29,153,243
                echo ForegroundVisited=155,89,182
                echo
            done
            echo "[General]"
            echo ColorScheme=BreezeDark
        } >"$2/kdeglobals"
        echo XDG_CURRENT_DESKTOP=KDE
        echo KDE_SESSION_VERSION=5
        echo "XDG_CONFIG_HOME=$2"
        ;;
    qt6ct)
        mkdir -p "$2/qt6ct"
        printf '%s\n' '[Appearance]' custom_palette=true style=Fusion \
            color_scheme_path=/usr/share/qt6ct/colors/darker.conf >"$2/qt6ct/qt6ct.conf"
        echo QT_QPA_PLATFORMTHEME=qt6ct
        echo "XDG_CONFIG_HOME=$2"
        ;;
    esac
}

# Takes the four pictures, named with the prefix $prefix, with the program
# started with the environment assignments given as arguments.
take_pictures() {
    quorbel_start "$program" QT_SCALE_FACTOR="$scale" "$@"
    local menu guess message remember counter row4
    menu=$(window '^Train Your Quorbel$')
    wait_active "$menu" || die "the main menu never got the focus"
    shoot "$menu" mainform

    click "$menu" 148 153 # Guess a Number
    guess=$(window '^To Guess a Number$')
    wait_active "$guess" || die "the guess screen never got the focus"
    for number in 0123 4567; do
        xdotool type --delay 30 "$number"
        xdotool key Return
    done
    # Waits for the second history line by the attempt counter reaching 3.
    counter=$(region_digest "$guess" "$(s 6)" "$(s 28)" "$(s 18)" "$(s 23)")
    wait_region_change "$guess" "$(s 6)" "$(s 28)" "$(s 18)" "$(s 23)" "$counter" >/dev/null || true
    sleep 0.3
    shoot "$guess" guessform

    click "$guess" 84 147 # Change The Digits Of Number
    window '^The Author Say：$' >/dev/null
    xdotool type 7
    xdotool key Return
    message=$(window '^The Author Say:$')
    shoot "$message" messagebox
    xdotool key Return
    wait_no_window '^The Author Say:$' || die "the message box stays open"

    click "$guess" 84 241 # Back
    menu=$(window '^Train Your Quorbel$')
    click "$menu" 148 104 # Train To Memorize
    remember=$(window '^Training\.\.\.\(Secret Code To Open A Safe Box\)$')
    wait_active "$remember" || die "the trainer never got the focus"
    # Delay 1: shot once the fifth step (row 4) is on screen.
    row4=$(region_digest "$remember" "$(s 48)" "$(s 144)" "$(s 66)" "$(s 20)")
    click "$remember" 116 340
    xdotool key ctrl+a
    xdotool type 1
    click "$remember" 285 341 # Start!
    wait_region_change "$remember" "$(s 48)" "$(s 144)" "$(s 66)" "$(s 20)" "$row4" >/dev/null ||
        die "the code never reached its fifth step"
    shoot "$remember" remember

    close_window "$remember"
    quorbel_wait_exit || die "the program did not end"
}

prefix=
mkdir "$config/light"
take_pictures "XDG_CONFIG_HOME=$config/light"

prefix=dark-
mkdir "$config/dark"
mapfile -t dark < <(dark_environment "$desktop" "$config/dark")
take_pictures "${dark[@]}"
