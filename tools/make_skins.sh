#!/usr/bin/env bash
# Draws Qorvalin's own skin images with ImageMagick and writes them where the
# build takes them: panel/skins/ (the layout encoder reads them) and the kit's
# default background picture. Every output is stripped of metadata (no dates,
# no names), so a second run writes the same bytes; commit the outputs.
#   bash tools/make_skins.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
skins=$root/panel/skins
resources=$root/platform/kit/resources
mkdir -p "$skins" "$resources"

plain=(-strip -define png:exclude-chunks=date,time)

# A PNG's bit depth and colour type, as IHDR holds them.
png_kind() { od -An -j24 -N2 -tu1 "$1" | tr -s ' ' | sed 's/^ //'; }
expect_png() {  # file width height "depth type"
  local size kind
  size=$(identify -format '%wx%h' "$1")
  kind=$(png_kind "$1")
  if [ "$size" != "$2x$3" ] || [ "$kind" != "$4" ]; then
    echo "make_skins: $1 is $size with IHDR depth/type $kind, want $2x$3 and $4" >&2
    exit 1
  fi
}

# Buttons, 109 by 34, 8-bit RGBA: a light vertical gradient in a shape with
# 4-pixel rounded corners (they fit the 5-pixel nine-grid margins), a soft
# highlight over the upper half and a 1-pixel darker border.
button() {  # out top bottom border highlight
  convert -size 109x34 "gradient:$2-$3" \
    \( -size 109x34 xc:none -fill white -draw "roundrectangle 0,0 108,33 4,4" \) \
    -alpha off -compose CopyOpacity -composite -compose Over \
    -fill "$5" -stroke none -draw "roundrectangle 2,2 106,15 3,3" \
    -fill none -stroke "$4" -strokewidth 1 -draw "roundrectangle 0.5,0.5 108.5,33.5 4,4" \
    "${plain[@]}" "PNG32:$1"
  expect_png "$1" 109 34 "8 6"
}
button "$skins/button_normal.png" '#ffffff' '#e1e6ed' '#8d9aac' 'rgba(255,255,255,0.55)'
button "$skins/button_hover.png" '#f7fbff' '#d3e5f8' '#5b8fcf' 'rgba(255,255,255,0.6)'
button "$skins/button_pressed.png" '#cfd6df' '#eef1f5' '#6b7a8e' 'rgba(255,255,255,0.15)'

# Shadow border, 42 by 42 with a palette: a soft shadow around a white inner
# part with a grey edge, all within the 8-pixel nine-grid margins. ImageMagick's
# PNG8 keeps only one transparent colour, which would cut the shadow hard, so
# the colours are reduced instead and the writer picks a palette with a full
# transparency table; the check below makes sure it did.
convert -size 42x42 xc:none \
  -fill 'rgba(0,0,0,0.55)' -draw "roundrectangle 3,4 38,39 7,7" -channel A -blur 0x2.2 +channel \
  -fill '#9aa5b3' -draw "roundrectangle 6,6 35,35 6,6" \
  -fill white -draw "roundrectangle 7,7 34,34 5,5" \
  -depth 8 +dither -colors 64 "${plain[@]}" "png:$skins/border_shadow.png"
expect_png "$skins/border_shadow.png" 42 42 "8 3"

# Minimize and close buttons, 27 by 22, 8-bit RGBA, in the state order
# normal, under the mouse, pressed, disabled.
control_button() {  # out background glyph-colour glyph-drawing
  local background=()
  [ "$2" = none ] || background=(-fill "$2" -stroke none -draw "roundrectangle 1,1 25,20 3,3")
  convert -size 27x22 xc:none "${background[@]}" \
    -fill none -stroke "$3" -strokewidth 1.6 -draw "$4" \
    "${plain[@]}" "PNG32:$1"
  expect_png "$1" 27 22 "8 6"
}
bar="line 9,14 17,14"
cross="line 9,7 17,15 line 17,7 9,15"
control_button "$skins/minimize_normal.png" none '#404b5a' "$bar"
control_button "$skins/minimize_hover.png" 'rgba(255,255,255,0.7)' '#1c2838' "$bar"
control_button "$skins/minimize_pressed.png" 'rgba(40,60,90,0.25)' '#101820' "$bar"
control_button "$skins/minimize_disabled.png" none 'rgba(120,128,140,0.5)' "$bar"
control_button "$skins/close_normal.png" none '#404b5a' "$cross"
control_button "$skins/close_hover.png" '#e0483e' '#ffffff' "$cross"
control_button "$skins/close_pressed.png" '#a8281f' '#f2f2f2' "$cross"
control_button "$skins/close_disabled.png" none 'rgba(120,128,140,0.5)' "$cross"

# Icon, 100 by 100, baseline JPEG: a blue tile with a white ring and tail.
convert -size 100x100 radial-gradient:'#5fa8ec-#1d5ea8' \
  -fill none -stroke white -strokewidth 9 -draw "circle 48,46 48,20" \
  -strokewidth 10 -draw "line 60,60 80,82" \
  -interlace none -quality 90 "${plain[@]}" "jpeg:$skins/icon.jpg"

# The kit's default background, 380 by 300: a pale blue gradient with a few
# soft light discs.
convert -size 380x300 gradient:'#d9e6f4-#f7faff' -size 380x300 xc:white \
  \( -size 380x300 xc:black -fill white \
     -draw "circle 300,60 300,150" -draw "circle 60,240 60,300" -draw "circle 190,150 190,185" \
     -blur 0x18 -evaluate multiply 0.45 \) -composite \
  -interlace none -quality 88 "${plain[@]}" "jpeg:$resources/default_background.jpg"

ls -l "$skins" "$resources/default_background.jpg" | awk 'NF > 5 {print $5, $NF}'
