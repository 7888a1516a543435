# Sourced by the other tools: makes sure the Debian packages a step needs are installed.
# As root they are installed with apt-get; otherwise the missing ones are named.

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# What building the games needs.
GAME_PACKAGES=(g++ cmake make pkg-config libasound2-dev libncurses-dev)
# What building and running the tests needs on top.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev clang libclang-rt-14-dev tmux screen
  locales dpkg-dev lintian man-db bsdextrautils cups cups-bsd cups-client printer-driver-cups-pdf
  emscripten node-acorn console-data chromium nats-server openssl qrencode zbar-tools)

# What building the browser's site needs (tools/play --web): the compiler, the code page 437
# font the page draws with, and the JavaScript parser that serves the party's packages
# compacted (emscripten's tools use it too); with ensure_npm, npm for those packages
# (web/package-lock.json).
WEB_PACKAGES=(cmake make python3 emscripten console-data node-acorn)

# The npm command: a node that brings its own (Node's own builds for Debian) conflicts with
# Debian's npm package, so the package is installed only where the command is missing.
ensure_npm() { command -v npm >/dev/null || ensure_packages npm; }
# Playing with phones (tools/play --web --room): the broker, and the join address's QR code
# printed on the terminal.
ROOM_PACKAGES=(nats-server qrencode)

# JOBS limits parallel build and test jobs (default: every core).
jobs() { echo "${JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
