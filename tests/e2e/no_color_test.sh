#!/usr/bin/env bash
# NO_COLOR, set to any value (empty too), gives the monochrome look: no colour at all on the
# terminal, the menu's selection in reverse video. Without it the terminal shows colours.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

# The SGR colour parameters (30-37, 40-47, 90-97, 100-107, 38;..., 48;...) of the pane.
colour_codes() { tmux_ capture-pane -p -e -t e2e | grep -aoE $'\e\\[[0-9;]*m' | grep -cE '[[;](3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]' || true; }

start_program
[ "$(colour_codes)" -gt 0 ] || fail "no colours without NO_COLOR"
quit_program

for setting in "NO_COLOR=1" "NO_COLOR="; do
  start_program "$setting"
  [ "$(colour_codes)" = 0 ] || fail "$setting: the screen has colours"
  tmux_ capture-pane -p -e -t e2e | sed -n 1p | grep -qF $'\e[7m' || fail "$setting: the menu bar is not in reverse video"
  quit_program
done
echo "no color e2e: ok"
