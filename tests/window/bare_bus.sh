# Sourced first, with the test's arguments, by a test that starts whatever
# desktop services it needs itself (a stand-in settings portal):
#   source "$(dirname "$0")/bare_bus.sh" "$@"
# Runs the test again, once, on a private session bus that starts no
# services of its own, so that no real portal answers in the stand-in's place.
if [[ -z ${CHORELY_PRIVATE_BUS:-} ]]; then
    bare_bus_config=$(mktemp)
    trap 'rm -f "$bare_bus_config"' EXIT
    cat >"$bare_bus_config" <<'XML'
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
XML
    CHORELY_PRIVATE_BUS=1 dbus-run-session --config-file="$bare_bus_config" -- "$0" "$@"
    exit
fi
