# Sourced first, with the test's arguments, by a test that needs a session
# bus and a home of its own (input methods keep their settings there):
#   source "$(dirname "$0")/private_session.sh" "$@"
# Runs the test again inside dbus-run-session with a fresh home, once.
if [[ -z ${CHORELY_IN_SESSION:-} ]]; then
    private_home=$(mktemp -d)
    exec env CHORELY_IN_SESSION=1 HOME="$private_home" XDG_CONFIG_HOME="$private_home/config" \
        XDG_CACHE_HOME="$private_home/cache" XDG_DATA_HOME="$private_home/data" dbus-run-session -- "$0" "$@"
fi
