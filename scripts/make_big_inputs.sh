#!/usr/bin/env bash
# Writes the big inputs the benchmarks under bench/ measure on, into one folder (default
# build-bench/big). Every file is made from fixed seeds, so two runs give the same bytes.
#
#   v10k/      a program folder: data/handling.cfg with 10,000 vehicles, Tunings/ with a
#              Standard file for every vehicle, 1,000 tunings for the first ten vehicles and
#              100,000 tunings for the eleventh; Packages/ with packages of 1,000, 10,000
#              and 100,000 tunings
#   v20k/      a program folder with 20,000 vehicles, each with a Standard file
#   v500k/     a program folder whose data/handling.cfg holds 500,000 vehicles (the most the
#              load accepts), without tunings
#
#   scripts/make_big_inputs.sh [folder]
set -euo pipefail
export LC_ALL=C
out=${1:-"$(dirname "$0")/../build-bench/big"}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# handling lines: name, then 35 values around a level per column with a spread of about
# 15 percent, a few vehicles far out on either side so the analysis has something to report
vehicles() { # count seed
    awk -v count="$1" -v seed="$2" 'BEGIN {
        srand(seed);
        # short texts: 500,000 lines stay below the 64 MB a handling file may have
        split("1500 4000 2.5 0.0 0.0 -0.2 75 0.8 0.9 0.5 5 180 10 10 R P 8 " \
              "0.5 0 30 1.5 0.1 0.3 0.3 -0.2 0.5 0.3 0.3 0.8 2500 0 0 " \
              "1 1 0", level, " ");
        for (v = 0; v < count; ++v) {
            line = sprintf("VX%07d", v);
            for (c = 1; c <= 35; ++c) {
                x = level[c];
                if (x ~ /^[A-Z]$/ || c == 11 || c >= 31) { line = line " " x; continue; }
                # the sum of three uniforms is near normal
                f = 1 + 0.15 * (rand() + rand() + rand() - 1.5) * 2;
                if (rand() < 0.01) f *= (rand() < 0.5 ? 0.3 : 2.5);
                if (x + 0 == 0) { x = 0.2; }
                if (x ~ /\./) {
                    d = length(x) - index(x, ".");
                    x = sprintf("%." d "f", x * f);
                } else {
                    x = sprintf("%d", x * f + 0.5);
                }
                line = line " " x;
            }
            printf "%s\r\n", line;
        }
    }'
}

header() {
    printf '; Messdatei: %s Fahrzeuge, erzeugt von scripts/make_big_inputs.sh\r\n' "$1"
}

# a settings file that loads data/handling.cfg at start, without the title animation
settings() { # folder
    printf '%s\r\n' 1 data/handling.cfg 0 1 1 0 1 0 0 0 1 0 Rel >"$1/optionen.ini"
}

# "Standard" first, then Tuning 01 ... with the vehicle's own values slightly changed
tunings() { # count vehicle-line
    awk -v count="$1" -v line="$2" 'BEGIN {
        srand(count);
        n = split(line, v, " ");
        for (t = 0; t < count; ++t) {
            name = t == 0 ? "Standard" : sprintf("Tuning %02d", t);
            out = name "|" (t == 0 ? "Werte der Handling-Datei" : "Ohne Beschreibung") \
                  "|01.12.2026|" v[1];
            for (c = 2; c <= n; ++c) {
                x = v[c];
                if (t > 0 && c == 2) x = sprintf("%.1f", x * (0.8 + 0.4 * rand()));
                out = out " " x;
            }
            printf "%s\r\n", out;
        }
    }'
}

package() { # count vehicle-line
    tunings "$1" "$2" | awk -v src="$(echo "$2" | awk '{print $1}')" \
        '{ printf "%s: %s\n", src, $0 }'
}

# a program folder with `count` vehicles, each with a tuning file holding its Standard line
folder() { # folder count seed
    rm -rf "$1"
    mkdir -p "$1/data" "$1/Tunings" "$1/Packages" "$1/Kopien" "$1/Sicherungskopien"
    { header "$2"; vehicles "$2" "$3"; } >"$1/data/handling.cfg"
    settings "$1"
    tr -d '\r' <"$1/data/handling.cfg" | awk -v dir="$1/Tunings" '
        /^[A-Z]/ { line = $0; gsub(/ +/, " ", line); file = dir "/" $1 ".vxk";
                   printf "Standard|Werte der Handling-Datei|01.12.2026|%s\r\n", line > file;
                   close(file) }'
}

echo "v10k: 10,000 vehicles with tuning files" >&2
p="$out/v10k"
folder "$p" 10000 10
for v in 0 1 2 3 4 5 6 7 8 9; do
    name=$(printf 'VX%07d' "$v")
    line=$(grep -m1 "^$name " "$p/data/handling.cfg" | tr -d '\r')
    tunings 1000 "$line" >"$p/Tunings/$name.vxk"
done
line=$(grep -m1 '^VX0000010 ' "$p/data/handling.cfg" | tr -d '\r')
tunings 100000 "$line" >"$p/Tunings/VX0000010.vxk"
line=$(grep -m1 '^VX0000011 ' "$p/data/handling.cfg" | tr -d '\r')
package 1000 "$line" >"$p/Packages/Package 1000.vxk"
package 10000 "$line" >"$p/Packages/Package 10000.vxk"
package 100000 "$line" >"$p/Packages/Package 100000.vxk"

echo "v20k: 20,000 vehicles with Standard files" >&2
folder "$out/v20k" 20000 20

echo "v500k: 500,000 vehicles" >&2
p="$out/v500k"
rm -rf "$p"
mkdir -p "$p/data" "$p/Tunings" "$p/Packages" "$p/Kopien" "$p/Sicherungskopien"
{ header 500000; vehicles 500000 500; } >"$p/data/handling.cfg"
settings "$p"
echo "$out" >&2
