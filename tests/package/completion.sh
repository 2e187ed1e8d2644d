#!/usr/bin/env bash
# The bash completion of pagrex and pagrex-cli: commands, options per command, presets, and
# colour modes, folders and PDF files (any letter case) for file arguments, installed languages
# after --ocr.
#   completion.sh COMPLETION_FILE
source "$(dirname "$0")/lib.sh"
# shellcheck disable=SC1090
source "$1"
touch a.pdf B.PDF notes.txt "with space.pdf" -- -dash.pdf
mkdir folder folder/tessdata
# Language data as Tesseract installs it, whatever this machine has.
touch folder/tessdata/{eng,ita,osd}.traineddata folder/tessdata/pdf.ttf
export TESSDATA_PREFIX=$PWD/folder/tessdata

# complete FUNCTION WORD... : the sorted candidates for the last word.
complete_words()
{
    local function=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    "$function"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
}

while IFS='|' read -r expected words; do
    # shellcheck disable=SC2086  # the words of the command line, "" standing for an empty one
    eval "set -- $words"
    expect_equal "completion of [$words]" "$expected" "$(complete_words _pagrex_cli "$@")"
done <<'CASES'
--help --version estimate flatten inspect|pagrex-cli ""
flatten|pagrex-cli fl
--quality|pagrex-cli flatten --q
-- --colour --dpi --help --jobs --jpeg-quality --ocr --pages --quality --suffix|pagrex-cli flatten -
-- --colour --dpi --help --jobs --jpeg-quality --ocr --pages --quality|pagrex-cli estimate a.pdf -
-- --help|pagrex-cli inspect -
balanced compact high|pagrex-cli flatten --quality ""
balanced|pagrex-cli estimate --quality = b
--quality=compact|pagrex-cli flatten --quality=c
|pagrex-cli inspect --quality ""
|pagrex-cli flatten --jobs ""
|pagrex-cli flatten --suffix ""
bw colour grey|pagrex-cli flatten --colour ""
--colour=grey|pagrex-cli estimate --colour=g
|pagrex-cli inspect --colour ""
|pagrex-cli flatten --pages ""
|pagrex-cli estimate --dpi ""
eng|pagrex-cli flatten --ocr e
--ocr=eng --ocr=ita|pagrex-cli estimate --ocr=""
-dash.pdf B.PDF a.pdf eng folder ita with space.pdf|pagrex-cli flatten --ocr ""
a.pdf|pagrex-cli flatten --ocr a
|pagrex-cli inspect --ocr ""
-dash.pdf B.PDF a.pdf folder with space.pdf|pagrex-cli flatten ""
a.pdf|pagrex-cli flatten --quality high a
-dash.pdf|pagrex-cli flatten -- -d
|pagrex-cli unknown ""
CASES

expect_equal "pagrex files" "-dash.pdf B.PDF a.pdf folder with space.pdf" "$(complete_words _pagrex pagrex "")"
expect_equal "pagrex options" "--help --version" "$(complete_words _pagrex pagrex --)"
complete -p pagrex-cli >/dev/null 2>&1 || fail "pagrex-cli has no completion"
complete -p pagrex >/dev/null 2>&1 || fail "pagrex has no completion"
finish
