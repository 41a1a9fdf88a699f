# Shared set-up of the play and test commands: installs what is missing, then builds.
# Sourced, not run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"  # JOBS=N to share the machine

# Debian 12 packages the game needs to build, run and be tested.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libstb-dev nlohmann-json3-dev libcurl4-openssl-dev zlib1g-dev
  libimgui-dev libgtest-dev libbenchmark-dev fonts-dejavu-core clang-format
  libgl1-mesa-dri libegl1 libgles2 xvfb xauth sox xdotool ca-certificates
  help2man desktop-file-utils appstream x11-utils
)

# The browser build's and its suite's: emscripten (with its node.js) and the browser; npm comes
# with node.js where that is not Debian's.
WEB_PACKAGES=(emscripten nodejs chromium libsdl2-dev libglm-dev libstb-dev nlohmann-json3-dev fonts-dejavu-core)

# install_missing [PACKAGE...]: the game's packages, or those named.
install_missing() {
  local missing=() wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "skidra: these Debian packages are missing: ${missing[*]}" >&2
    echo "skidra: run this command as root, or install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "skidra: installing ${missing[*]}"
  # A fresh machine's package lists may be empty.
  apt-get update -qq || { echo "skidra: apt-get update failed" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
    { echo "skidra: apt-get install ${missing[*]} failed" >&2; exit 1; }
}

# build TYPE DIR [cmake options...]: configures (once) and builds quietly; shows errors.
build() {
  configure_and_build "$1" "" "$@"
}

# build_web: the browser build into build/web/ (emscripten's cmake; configured once).
build_web() {
  # Debian's emscripten runs its tools on node.js with the system's modules.
  export NODE_PATH=/usr/share/nodejs
  configure_and_build browser emcmake Release "$ROOT/build/web"
}

# configure_and_build NAME WRAPPER TYPE DIR [cmake options...]: WRAPPER (or nothing) runs
# cmake's configure step; NAME is what the messages call the build.
configure_and_build() {
  local name="$1" wrapper="$2" type="$3" dir="$4"
  shift 4
  if [ ! -f "$dir/build.ninja" ]; then
    $wrapper cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >"$dir.configure.log" 2>&1 ||
      { cat "$dir.configure.log" >&2; echo "skidra: cmake configure ($name) failed" >&2; exit 1; }
  fi
  local out
  if ! out="$(ninja -C "$dir" -j "$JOBS" 2>&1)"; then
    echo "$out" | grep -v '^\[' >&2 || true
    echo "skidra: the $name build failed" >&2
    exit 1
  fi
}

# install_browser_driver: puppeteer-core for the browser suite, into build/node/ (it drives the
# system's Chromium and downloads no browser); npm's cache stays in build/ too.
install_browser_driver() {
  local dir="$ROOT/build/node"
  command -v npm >/dev/null || install_missing npm
  mkdir -p "$dir"
  if ! cmp -s "$ROOT/web/test/package-lock.json" "$dir/package-lock.json" || [ ! -d "$dir/node_modules" ]; then
    cp "$ROOT/web/test/package.json" "$ROOT/web/test/package-lock.json" "$dir/"
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm_config_cache="$ROOT/build/npm-cache" \
      npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
      { echo "skidra: npm ci (puppeteer-core) failed" >&2; exit 1; }
  fi
}
