#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its two SVG drawings into
# hicolor/, where they are kept under version control so that building needs
# no SVG renderer. Run it again after changing either drawing; it needs
# rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail

cd "$(dirname "$0")"

id=org.quorbel.Quorbel

for size in 16 22 24 32 48 64 128 256; do
    # Below 32 pixels the ticks of the full drawing blur into a grey ring.
    source_svg=$id.svg
    [ "$size" -lt 32 ] && source_svg=$id-small.svg
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" "$source_svg" \
        --output "hicolor/${size}x${size}/apps/$id.png"
done
