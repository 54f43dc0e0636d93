# Sourced by run.sh and screenshots.sh: builds a fresh demo home in
# build/demo-home and sets demo_env to the variables that point a run at it,
# so nothing of that run is written into the user's own home.
make_demo_home() {
  cmake --build build --parallel "$(nproc)" --target make-demo-home
  local home="$PWD/build/demo-home"
  build/tools/demo-home/make-demo-home "$home"
  demo_env=(
    HOME="$home"
    XDG_DATA_HOME="$home/.local/share"
    XDG_CONFIG_HOME="$home/.config"
    XDG_CACHE_HOME="$home/.cache"
    XDG_STATE_HOME="$home/.local/state"
  )
}
