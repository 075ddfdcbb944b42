# Sourced by the real-window timing scripts: a fresh copy of the program
# folder in $1 from the build $2, with the real 双色球 history of the source
# tree $3 as database/basedata0.rec, and no save/ folder (a first start).
fresh_app_dir() {
  local app=$1 build=$2 src=$3
  mkdir -p "$app/database"
  cp -r "$build/app/." "$app/"
  rm -rf "$app/save"
  python3 - "$src/tests/data/ssq-6of33-1of16.txt" "$app/database/basedata0.rec" <<'PY'
import struct, sys
out = bytearray()
for line in open(sys.argv[1], encoding="ascii", errors="ignore"):
    words = line.split()
    if not words or not words[0].isdigit():
        continue
    values = [int(w) for w in words][:51]
    out += struct.pack("<51i", *(values + [0] * (51 - len(values))))
open(sys.argv[2], "wb").write(out)
PY
}
