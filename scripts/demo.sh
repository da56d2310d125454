#!/usr/bin/env bash
# The demo: the stand-in's demo agency on loopback and the console against it.
# Says so and stops when a console of this user runs already. Installs what is
# missing, builds both programs in a build folder of its own, makes the demo
# companies' login images, starts tarsel_standin --demo on free ports, writes
# the settings of both programs and starts the console; when the console ends,
# the stand-in is stopped. Every start begins from the same demo data.
#
#   TARSEL_BUILD_DIR   build folder (build-demo)
#   TARSEL_DEMO_DIR    demo folder: settings, cipher key, the console's data (<build>/demo)
#   TARSEL_DEMO_PUSH_SECONDS  seconds between the demo's rounds of pushes, the riders' pace (5)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: the console needs a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
  exit 1
fi

# One console per user (its lock in the user's runtime folder): a running one
# is named, with how to end it, before anything is built or started.
runtime=${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}/runtime-$(id -un)}
lock="$runtime/tarsel_manage.lock"
if [ -e "$lock" ] && ! flock -n "$lock" true 2>/dev/null; then
  holder=$(head -c 32 "$lock" 2>/dev/null | tr -dc '0-9')
  echo "demo: a console of this user is already running (process id ${holder:-unknown}); a second one would end at once." >&2
  echo "demo: close its window, or end it with: kill ${holder:-<its process id>}; then run bash scripts/demo.sh again." >&2
  exit 1
fi

bash scripts/install.sh

# The demo's own build folder: the test command's build (build, sanitized) is
# left to it. The developer tree's flags (CMakePresets.json) and the same
# compiler cache keys, so what a plain build compiled is reused here.
# Configured once; the build itself reruns CMake when a CMakeLists.txt changed.
build=${TARSEL_BUILD_DIR:-build-demo}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
flags="-O1 -g1 -DNDEBUG"
if [ ! -f "$build/build.ninja" ] ||
  ! grep -qxF "CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=$flags" "$build/CMakeCache.txt" 2>/dev/null; then
  echo "demo: configuring $build"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" >/dev/null
fi
if [ ! -x "$build/app/tarsel_manage" ]; then
  echo "demo: first run: building the console and the stand-in in $build: measured 6 minutes" \
    "with an empty compiler cache on 3 busy cores, 49 s once bash scripts/test.sh has filled it" \
    "(README.md); later starts build only what changed"
fi
built=$SECONDS
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target tarsel_manage tarsel_standin tarsel_demo_images
echo "demo: build $((SECONDS - built)) s"

# The companies' login images (logo, banner, icon), made from the demo data
# into the console's program folder, where the login window looks for them.
"$build/tools/standin/tarsel_demo_images" "$build/app/images" >/dev/null

demo=${TARSEL_DEMO_DIR:-$build/demo}
umask 077
mkdir -p "$demo/data"
demo=$(cd "$demo" && pwd)

# The demo's own field-cipher key, made once and kept, so that what the
# console enciphered (the remembered login) deciphers on the next run.
key_file="$demo/field_cipher.key"
if [ ! -s "$key_file" ]; then
  openssl rand -hex 16 >"$key_file"
fi
key=$(tr -d '[:space:]' <"$key_file")

# The outside services' keys are demo values of this run: the stand-in
# answers only with the keys it was started with.
settings="$demo/tarsel_manage.ini"
{
  printf 'field_cipher_key=%s\n' "$key"
  printf 'naver_key_id=demo-%s\n' "$(openssl rand -hex 4)"
  printf 'naver_key=demo-%s\n' "$(openssl rand -hex 8)"
  printf 'kakao_rest_key=demo-%s\n' "$(openssl rand -hex 8)"
  printf 'public_data_service_key=demo-%s\n' "$(openssl rand -hex 8)"
} >"$settings"

log="$demo/standin.log"
: >"$log"
"$build/tools/standin/tarsel_standin" --demo --settings "$settings" \
  --demo-push-seconds "${TARSEL_DEMO_PUSH_SECONDS:-5}" >"$log" 2>&1 &
standin=$!
# Its process id, for `kill -USR1` (one push at once).
echo "$standin" >"$demo/standin.pid"

stop_standin() {
  if kill -0 "$standin" 2>/dev/null; then
    kill -TERM "$standin" 2>/dev/null || true
    wait "$standin" 2>/dev/null || true
  fi
  rm -f "$demo/standin.pid"
}
trap stop_standin EXIT
trap 'exit 130' INT TERM

# Its "name value" lines, up to "ready".
for _ in $(seq 1 300); do
  grep -qx ready "$log" && break
  if ! kill -0 "$standin" 2>/dev/null; then
    echo "demo: the stand-in ended at start:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -qx ready "$log"; then
  echo "demo: the stand-in was not ready within 30 s" >&2
  exit 1
fi
value() { sed -n "s/^$1 //p" "$log" | head -n 1; }
port() { value "$1" | sed 's/.*://'; }

cat >>"$settings" <<EOF
api_http_url=http://127.0.0.1
rest_http_port=$(port rest-http)
api_https_url=https://127.0.0.1
rest_https_port=$(port rest-https)
api_host=127.0.0.1
tcp_port=$(port tcp)
web_http_url=http://127.0.0.1
web_http_port=$(port web)
web_https_url=https://127.0.0.1
web_https_port=$(port web-https)
partner_api_url=$(value partner)
naver_geocode_url=127.0.0.1:$(port web-https)
naver_route_url=127.0.0.1:$(port web-https)
naver_mobile_route_url=127.0.0.1:$(port web-https)
kakao_api_url=127.0.0.1:$(port web-https)
public_data_url=127.0.0.1:$(port web-https)
web_site_url=http://127.0.0.1:$(port web)
nts_query_url=127.0.0.1:$(port web-https)
ca_file=$(value ca-file)
data_folder=$demo/data
EOF

grep '^demo-login ' "$log" | sed 's/^demo-login /demo login: /'
echo "demo password: $(sed -n 's/.*"id": "demo_b", "password": "\([^"]*\)".*/\1/p' tools/standin/demo/login.json)"
echo "demo SMS code: $(sed -n 's/.*"smsCode": "\([0-9]*\)".*/\1/p' tools/standin/demo/verification.json) (any six-digit OTP number)"
echo "demo folder: $demo (stand-in log: $log)"
echo "stand-in process id: $standin (in $demo/standin.pid; kill -USR1 $standin runs a round of pushes at once)"

status=0
TARSEL_MANAGE_SETTINGS="$settings" "$build/app/tarsel_manage" || status=$?
exit "$status"
