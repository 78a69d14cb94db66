# Sourced by the e2e scripts that open windows: without a display, the script
# runs again under an X server of its own (Xvfb, with Mesa's OpenGL), large
# enough for the game's 1350x900 window.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi
