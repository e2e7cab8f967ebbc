#!/bin/sh
# Without any display kaz says so, names xvfb-run, and ends with status 2 instead of aborting.
# usage: no_display_test.sh PATH/TO/kaz
kaz=$1
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kaz" 2>&1)
status=$?
if [ "$status" -ne 2 ]; then echo "FAIL: status $status: $out"; exit 1; fi
case $out in
*"no display"*"xvfb-run -a kaz"*) ;;
*) echo "FAIL: message: $out"; exit 1 ;;
esac
echo "1 passed, 0 failed"
