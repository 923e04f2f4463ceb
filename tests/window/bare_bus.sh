# Sourced first, with the test's arguments, by a test that starts whatever
# desktop services it needs itself (a stand-in settings portal):
#   [bare_bus_services=(org.a11y.Bus ...)] source "$(dirname "$0")/bare_bus.sh" "$@"
# Runs the test again, once, on a private session bus that can start only
# the services named (none unless given), so that no real portal answers in
# a stand-in's place, and with a fresh home: no settings file of the
# caller's, GTK's or another's, comes into it.
if [[ -z ${CHORELY_PRIVATE_BUS:-} ]]; then
    bare_bus_dir=$(mktemp -d)
    trap 'rm -rf "$bare_bus_dir"' EXIT
    mkdir "$bare_bus_dir/services" "$bare_bus_dir/home"
    for bare_bus_service in "${bare_bus_services[@]}"; do
        ln -s "/usr/share/dbus-1/services/$bare_bus_service.service" "$bare_bus_dir/services/"
    done
    cat >"$bare_bus_dir/bus.conf" <<XML
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$bare_bus_dir/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
XML
    # GTK's own knobs would change its sizes behind the settings' back.
    env -u GTK_THEME -u GDK_SCALE -u GDK_DPI_SCALE -u GDK_BACKEND CHORELY_PRIVATE_BUS=1 HOME="$bare_bus_dir/home" \
        XDG_CONFIG_HOME="$bare_bus_dir/home/config" XDG_CACHE_HOME="$bare_bus_dir/home/cache" \
        XDG_DATA_HOME="$bare_bus_dir/home/data" \
        dbus-run-session --config-file="$bare_bus_dir/bus.conf" -- "$0" "$@"
    exit
fi
