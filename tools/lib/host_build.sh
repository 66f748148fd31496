# The Linux build the web's, Windows' and arm64's builds take from it what a build machine makes
# (the demo data, the icons, the programs the tests compare with): build/ where it has them, else
# a Linux build of their own in OUT/linux. Sourced from the project's folder; sets host.
#   use_host_build OUT NAME [tests]    tests: with its tests (arm64 draws its golden pictures)
use_host_build() {
  local out=$1 name=$2 tests=OFF
  if [ "${3:-}" = tests ]; then
    tests=ON
  fi
  host="$PWD/build"
  if [ ! -d "$host/dat/img" ] || [ ! -x "$host/pakuso-headless" ] ||
    [ ! -f "$host/icons/256x256/apps/pakuso.png" ] ||
    { [ $tests = ON ] && [ ! -x "$host/tests/pakuso_e2e_tests" ]; }; then
    echo "$name: making the demo data (Linux build in $out/linux)" >&2
    tools/build.sh "$out/linux" -DCMAKE_BUILD_TYPE=Release -DPAKUSO_TESTS=$tests
    host="$PWD/$out/linux"
  fi
}
