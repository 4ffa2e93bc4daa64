# Sourced by the analysis scripts. `analysis_dirs` are the folders of the project's own sources:
# the library, the window and the command-line tool. Tests and benchmarks are left out: they
# copy, alias and reseed on purpose, and gtest's macros defeat cppcheck's parser.
# `analysis_build_dir [BUILD_DIR]` picks the configured build whose compile_commands.json says
# how each file compiles (the release preset's by default, configured when missing), and
# `analysis_sources BUILD_DIR` lists the sources of those folders in it.
analysis_dirs=(include platform engine bigint rational series run app cli)

analysis_build_dir() {
  if [ $# -gt 0 ]; then
    build=$1
    if [ ! -f "$build/compile_commands.json" ]; then
      echo "$build/compile_commands.json is missing: configure that build first" >&2
      return 1
    fi
  else
    build=build/release
    if [ ! -f "$build/compile_commands.json" ]; then
      cmake --preset release >/dev/null
    fi
  fi
  build=$(cd "$build" && pwd)
}

analysis_sources() {
  local root dirs
  root=$(pwd)
  dirs=$(IFS='|'; echo "${analysis_dirs[*]}")
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$1/compile_commands.json" |
    awk -v root="$root/" -v dirs="^($dirs)/" \
      'index($0, root) == 1 && substr($0, length(root) + 1) ~ dirs' | sort -u
}
