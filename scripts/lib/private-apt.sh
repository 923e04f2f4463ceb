# Sourced: apt with a sources list and lists directory of its own, in a
# temporary folder removed on exit, so the machine's own apt set-up is left
# as it was.
#   private_apt LINE...   writes LINE... as the sources list, then sets
#                         private_apt_options for apt-get and apt-cache and
#                         private_apt_dir, the folder

# The Debian archive this machine already uses, whatever mirror that is: from
# deb822 .sources files or one-line .list files, whichever it has.
debian_mirror() {
    local file
    {
        for file in /etc/apt/sources.list.d/*.sources; do
            [[ -f $file ]] && sed -n 's/^URIs: *//p' "$file"
        done
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [[ -f $file ]] && awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; break } }' "$file"
        done
    } | grep -v -- '-security' | head -1 || true
}

private_apt() {
    private_apt_dir=$(mktemp -d)
    # shellcheck disable=SC2064 # the folder is known now, and must go even if the variable changes
    trap "rm -rf '$private_apt_dir'" EXIT
    mkdir -p "$private_apt_dir/lists/partial" "$private_apt_dir/parts" "$private_apt_dir/cache/archives/partial"
    printf '%s\n' "$@" >"$private_apt_dir/sources.list"
    # Root's downloads otherwise go through the _apt user, who cannot write
    # here; and no installed package may hide what the archive lacks.
    private_apt_options=(-o "Dir::Etc::SourceList=$private_apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=$private_apt_dir/parts" -o "Dir::State::Lists=$private_apt_dir/lists"
        -o "Dir::Cache=$private_apt_dir/cache" -o Dir::State::Status=/dev/null -o APT::Sandbox::User=root)
}
