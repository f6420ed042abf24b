# The command line of the project's scripts, sourced by each of them. A script's
# opening comment is its usage: every script answers -h and --help with it, and an
# argument it does not take with it too (on standard error, exit 2), before it does
# anything else.

# The opening comment, from its second line to the first line of code, without '# '.
usage() { sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; }

# usage_error MESSAGE...: the message and the usage on standard error; exit 2.
usage_error() {
  echo "${0##*/}: $*" >&2
  usage >&2
  exit 2
}

# help_or_refuse ARG: for an argument the script does not take: -h and --help print
# the usage (exit 0); anything else is refused with it.
help_or_refuse() {
  case "$1" in
    -h | --help) usage; exit 0 ;;
    -*) usage_error "unknown option $1" ;;
    *) usage_error "unexpected argument $1" ;;
  esac
}
