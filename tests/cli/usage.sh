#!/usr/bin/env bash
# Command-line parsing: exit statuses, usage text, --help and --version. A refused command
# line must not touch any file.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
make_pdf a.pdf 612x792

# expected status | arguments (split on spaces)
cases=(
    "2|"
    "2|frobnicate a.pdf"
    "2|flatten"
    "2|flatten --quality ultra a.pdf"
    "2|flatten --quality High a.pdf"
    "2|flatten --quality= a.pdf"
    "2|flatten a.pdf --quality"
    "2|flatten --bogus a.pdf"
    "2|flatten -q high a.pdf"
    "2|inspect --quality high a.pdf"
    "2|estimate --suffix -x a.pdf"
    "2|inspect --"
    "2|flatten --jobs 0 a.pdf"
    "2|flatten --jobs two a.pdf"
    "2|flatten --jobs=3x a.pdf"
    "2|inspect --jobs 2 a.pdf"
    "2|flatten --pages 0 a.pdf"
    "2|flatten --pages 3-1 a.pdf"
    "2|flatten --pages 1,,2 a.pdf"
    "2|flatten --pages 1, a.pdf"
    "2|flatten --pages= a.pdf"
    "2|flatten --pages -3 a.pdf"
    "2|flatten --pages 1-2-3 a.pdf"
    "2|flatten --pages 100001 a.pdf"
    "2|flatten --pages 1x a.pdf"
    "2|flatten --dpi 71 a.pdf"
    "2|flatten --dpi 601 a.pdf"
    "2|flatten --dpi 300dpi a.pdf"
    "2|flatten --jpeg-quality 0 a.pdf"
    "2|flatten --jpeg-quality 101 a.pdf"
    "2|flatten --jpeg-quality 0.9 a.pdf"
    "2|flatten --colour gray a.pdf"
    "2|flatten --colour BW a.pdf"
    "2|inspect --colour bw a.pdf"
    "2|inspect --pages 1 a.pdf"
    "2|inspect --dpi 300 a.pdf"
    "2|inspect --ocr a.pdf"
    "2|flatten --ocr xx_none a.pdf"
    "2|flatten --ocr=eng+ a.pdf"
    "2|estimate --ocr=../eng a.pdf"
    "0|inspect a.pdf"
    "0|inspect -- a.pdf"
    "0|estimate --quality compact a.pdf"
    "0|estimate --jobs=3 a.pdf"
    "0|estimate --pages 1 --dpi 72 --jpeg-quality 1 --colour grey a.pdf"
    "0|estimate --pages=1-,1 --dpi=500 --jpeg-quality=100 --colour=bw a.pdf"
    "0|estimate --ocr a.pdf"
    "0|estimate a.pdf --ocr eng,ita"
)
for case in "${cases[@]}"; do
    expected=${case%%|*}
    read -ra arguments <<<"${case#*|}"
    "$cli" "${arguments[@]}" >out 2>err
    status=$?
    expect_equal "status of '${case#*|}'" "$expected" "$status"
    if [ "$expected" -eq 2 ]; then
        expect_contains "usage text of '${case#*|}'" "usage: pagrex-cli flatten" err
        [ -s out ] && fail "'${case#*|}' wrote to stdout: $(cat out)"
    fi
    expect_equal "files after '${case#*|}'" "a.pdf err out" "$(ls -A | paste -sd' ')"
done

# Options after the files and in --name=value form take effect.
"$cli" flatten a.pdf --quality=compact --suffix=-small >out 2>err
expect_equal "status with trailing options" 0 $?
expect_equal "output named by --suffix=" a-small.pdf "$(cut -f1 out)"
expect_equal "pixel width at --quality=compact" 1275 "$(pdfimages -list a-small.pdf | awk 'NR == 3 { print $4 }')"

for arguments in "--help" "-h" "flatten --help" "inspect a.pdf --help"; do
    # shellcheck disable=SC2086
    "$cli" $arguments >out 2>err
    expect_equal "status of $arguments" 0 $?
    expect_contains "help of $arguments" "usage: pagrex-cli flatten" out
    expect_contains "help of $arguments lists presets" "compact (150 dpi, JPEG quality 65)" out
    expect_contains "help of $arguments names the colour modes" "--colour MODE" out
    expect_contains "help of $arguments names page ranges" "--pages RANGES" out
done

"$cli" --version >out 2>err
expect_equal "status of --version" 0 $?
expect_equal "--version" "pagrex-cli $version" "$(cat out)"

finish
