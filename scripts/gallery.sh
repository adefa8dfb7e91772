#!/usr/bin/env bash
# Takes a picture of every screen and alert of the game, in a window under Xvfb, in English and
# Japanese, phone-shaped (1080x1920) and on a wide monitor (1920x1080), into docs/screenshots/gallery
# as LANGUAGE-SIZE-SCREEN.png; then checks that every picture is there, has its size and is not blank.
#
#   scripts/gallery.sh [--build DIR] [--out DIR] [--jobs N] [--languages en,ja]
#                      [--sizes 1080x1920,1920x1080] [--screens menu,shop,...] [--quality MIN-MAX]
#
# Each picture is reduced to a palette of its own with pngquant at --quality (default 60-80, 0 keeps
# the full-colour picture), about a quarter of the size; without pngquant it stays full-colour.
# Screens are reached the way a player reaches them: scripts tap interface elements by their object
# path, so a restyled interface keeps working. Progress a screen needs (consent given, the daily gift
# taken, elixir from videos) is made beforehand by playing headless into a data folder of its own.
# Most screens are played headless and recorded, and the recording played back in the window, so a
# slow or busy machine draws the same frames; each picture is checked against the run's trace.
# Exit status: 0 all good, 1 a picture missing or wrong, 2 bad use, 77 no xvfb-run (nothing done).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/default"
out="$root/docs/screenshots/gallery"
jobs=3
languages="en,ja"
sizes="1080x1920,1920x1080"
screens=""
quality="60-80"

while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --languages) languages="$2"; shift 2 ;;
        --sizes) sizes="$2"; shift 2 ;;
        --screens) screens="$2"; shift 2 ;;
        --quality) quality="$2"; shift 2 ;;
        -h | --help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "gallery: unknown argument '$1' (see --help)" >&2; exit 2 ;;
    esac
done
[[ "$jobs" =~ ^([1-9]|1[0-6])$ ]] || { echo "gallery: --jobs needs a number from 1 to 16" >&2; exit 2; }
[[ "$quality" == 0 || "$quality" =~ ^[0-9]{1,3}-[0-9]{1,3}$ ]] ||
    { echo "gallery: --quality needs MIN-MAX (as 60-80) or 0" >&2; exit 2; }
if [[ "$quality" != 0 ]] && ! command -v pngquant > /dev/null 2>&1; then
    echo "gallery: pngquant is not installed (scripts/setup.sh installs it): the pictures stay full-colour" >&2
    quality=0
fi

if ! command -v xvfb-run > /dev/null 2>&1; then
    echo "gallery: skipped, xvfb-run is not installed (scripts/setup.sh installs it)" >&2
    exit 77
fi
game="$build/bin/rillrunner"
check="$build/bin/rrshotcheck"
for tool in "$game" "$check"; do
    [[ -x "$tool" ]] || { echo "gallery: $tool is missing; build first (scripts/build.sh)" >&2; exit 2; }
done

# ---- the screens ---------------------------------------------------------------------------------
# NAME|DATA|OPTIONS|SHOT AT|EXPECTED|SCRIPT (lines split by ';').
# DATA is the prepared folder the run starts from (a copy of it): fresh (nothing stored), first (consent
# given at the very first start), home (and today's gift taken: the menu as a player comes back to
# it), rich (and 50 elixir from videos, enough for the second character).
# EXPECTED is what the run's trace must have said before the picture was taken, as SAID or SAID!UNSAID
# (UNSAID not after SAID): a picture taken too early or too late, on a machine that ran slowly, is
# taken again. SHOT AT is in seconds; +S is S seconds after a headless run of the same script first
# said SAID, for a screen that comes when the play brings it (a headless run plays the same, and
# its real time is the game's own).
# The menu opens about 1.1 s after the start at 60 frames a second; runs with --scene Game too.
# Seconds from tenths, for the scripts' timed lines.
tenths() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }
# repeated FROM STEP COUNT LINE: the script line COUNT times, at FROM tenths and every STEP after.
repeated() {
    local i out=""
    for ((i = 0; i < $3; i++)); do
        out+="$(tenths $(($1 + $2 * i))) $4;"
    done
    printf '%s' "$out"
}
menu='"name":"MainMenu"'
carousel="Canvas/Characters/Carousel/Content"
carousel_to_tutorial="2.5 click $carousel/Panel1/CharacterButton"
for i in $(seq 2 12); do
    carousel_to_tutorial+=";$(tenths $((21 + 4 * i))) click $carousel/Panel$i/CharacterButton"
done
carousel_to_tutorial+=";7.3 click $carousel/TutorialPanel/TutorialButton"
# Kept in the left lane from 14 s on, the run meets a stone once it has scored enough for a revive;
# a video is ready, so the offer shows both ways to take it.
steer_into_stone="0.1 ad ready;$(repeated 140 1 61 'key left')"
# Five games that end as soon as the stream's stones come: the fifth game-over asks for a rating,
# and its prompt, covering the retry button, stays.
retry_five_times=$(repeated 110 5 171 'click Canvas/RetryButton')
# The share button is pressed until the sheet covers it.
share=$(repeated 120 5 17 'click Canvas/ShareButton')
# The shop is opened, and its video started, by presses repeated until what they open covers them,
# so a window that came up slowly still gets there.
video_offer="$(repeated 25 5 5 'click Canvas/ElixirPanel')$(repeated 52 5 4 'click Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton')"
readonly all_screens=(
    "splash|fresh||1.2|\"name\":\"AdConsentPanel\",\"active\":true|"
    "menu|home|replay|4.5|$menu|"
    "carousel-locked|home|replay|4.5|$menu|2.5 click $carousel/Panel1/CharacterButton"
    "carousel-tutorial-entry|home|replay|9.5|$menu|$carousel_to_tutorial"
    "options|home|replay|4.5|\"text\":\"Settings\"|2.5 click Canvas/OptionsButton"
    "language-list|home|replay|5.5|\"text\":\"Settings\"|2.5 click Canvas/OptionsButton;3.7 click Canvas/OptionsPanel/LanguageRow/Current"
    "credits|home|replay|5.5|\"text\":\"Settings\"|2.5 click Canvas/OptionsButton;3.7 click Canvas/OptionsPanel/CreditsButton"
    "shop|home|replay|4.5|\"ev\":\"shop\",\"event\":\"opened\"|2.5 click Canvas/ElixirPanel"
    "rewarded-video|home||8.0|\"ev\":\"ad\",\"event\":\"opened\"!\"ev\":\"ad\",\"event\":\"closed\"|$video_offer"
    "daily-bonus|first|replay|7.0|\"cause\":\"daily_bonus\"|5.0 click Canvas/DailyBonusShell"
    "not-enough-elixir|home|replay|5.5|$menu|2.5 click $carousel/Panel2/CharacterButton;3.8 click $carousel/Panel2/CharacterButton"
    "unlock-alert|rich|replay|5.5|$menu|2.5 click $carousel/Panel1/CharacterButton;3.8 click $carousel/Panel1/CharacterButton"
    "unlock-ceremony|rich|replay|6.0|\"cause\":\"purchase\"|2.5 click $carousel/Panel1/CharacterButton;3.8 click $carousel/Panel1/CharacterButton;5.0 click Canvas/CharacterUnlockAlert/Card/YesButton"
    "quit-alert|home|replay|4.5|\"name\":\"QuitAlert\",\"active\":true|3.0 key back"
    "tutorial-prompt|home|replay|7.5|\"name\":\"Tutorial\"|2.5 click $carousel/Panel0/CharacterButton"
    "run|home|replay --scene Game --autoplay|8.0|\"name\":\"Game\"!\"death\"|"
    "pause|home|replay --scene Game|6.8|\"name\":\"ResumePanel\",\"active\":true|6.0 click Canvas/PauseButton"
    "countdown|home|replay --scene Game|7.7|\"name\":\"CountdownPanel\",\"active\":true!\"name\":\"CountdownPanel\",\"active\":false|6.0 click Canvas/PauseButton;7.2 click Canvas/ResumePanel/Card/ResumeButton"
    "continue-offer|home|replay --scene Game --autoplay|+2.5|\"name\":\"ContinuePanel\",\"active\":true!\"name\":\"ContinuePanel\",\"active\":false|$steer_into_stone"
    "game-over|home|replay --scene Game|13.0|\"name\":\"GameOver\"|"
    "share-sheet|home|--scene Game|21.0|\"ev\":\"share\"|$share"
    "rating-prompt|home|replay --scene Game|+3|\"ev\":\"rate_prompt\"|$retry_five_times"
    "achievements|home|replay|4.5|\"name\":\"AchievementsPanel\",\"active\":true|2.5 click Canvas/AchievementsButton"
    "leaderboard|home|replay|4.5|\"name\":\"LeaderboardPanel\",\"active\":true|2.5 click Canvas/LeaderboardButton"
    # Two days on, the daily reminder scheduled when the prepared session closed has been missed.
    "missed-reminder|home|--clock-offset 172800|3.5|\"where\":\"game\"|"
)

IFS=',' read -r -a want_languages <<< "$languages"
IFS=',' read -r -a want_sizes <<< "$sizes"
selected=()
for entry in "${all_screens[@]}"; do
    name="${entry%%|*}"
    if [[ -z "$screens" || ",$screens," == *",$name,"* ]]; then
        selected+=("$entry")
    fi
done
if [[ -n "$screens" ]]; then
    for wanted in ${screens//,/ }; do
        printf '%s\n' "${selected[@]}" | grep -q "^$wanted|" ||
            { echo "gallery: no screen called '$wanted'" >&2; exit 2; }
    done
fi
for size in "${want_sizes[@]}"; do
    [[ "$size" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "gallery: bad size '$size'" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/rr-gallery.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# ---- the prepared data folders (headless, one language at a time) ---------------------------------
headless() {  # DATA LANGUAGE SCRIPT-TEXT [OPTIONS...]
    local data="$1" language="$2" text="$3"
    shift 3
    local script="$work/prepare-$RANDOM$RANDOM.txt"
    tr ';' '\n' <<< "$text" > "$script"
    "$game" --headless --seed 1 --language "$language" --data-dir "$data" --script "$script" \
        --trace "$script.jsonl" "$@" > "$script.log" 2>&1 ||
        { echo "gallery: preparing $data failed:" >&2; cat "$script.log" >&2; exit 1; }
    echo "$script.jsonl"
}
expect_event() {  # TRACE TEXT WHAT
    grep -q -- "$2" "$1" || { echo "gallery: preparing the data: $3 did not happen" >&2; exit 1; }
}
video="click Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton"
video_ok="click Canvas/ShopSlider/ShopPanel/ElixirBoughtMessage/Card/OkButton"
prepare() {  # LANGUAGE
    local base="$work/data-$1" trace
    mkdir -p "$base"
    mkdir -p "$base/fresh"
    trace="$(headless "$base/first" "$1" \
        "0.3 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box;0.6 click Canvas/AdConsentPanel/Card/OkButton" \
        --frames 300)"
    expect_event "$trace" '"key":"AdConsent","value":1' "the consent"
    cp -r "$base/first" "$base/home"
    trace="$(headless "$base/home" "$1" \
        "4.0 click Canvas/DailyBonusShell;5.5 click Canvas/DailyBonusPanel/Card/OkButton" --frames 400)"
    expect_event "$trace" '"cause":"daily_bonus"' "the daily gift"
    # Two videos in a row, then two more after the shop's wait: 10 + 4 x 10 elixir.
    cp -r "$base/home" "$base/rich"
    local shop="0.1 ad ready;1.5 click Canvas/ElixirPanel;2.5 $video;4.0 $video_ok;4.5 $video;6.0 $video_ok"
    trace="$(headless "$base/rich" "$1" "$shop" --frames 420)"
    expect_event "$trace" '"value":30,"cause":"video"' "the first two videos"
    trace="$(headless "$base/rich" "$1" "$shop" --frames 420 --clock-offset 2400)"
    expect_event "$trace" '"value":50,"cause":"video"' "the two later videos"
}

for language in "${want_languages[@]}"; do
    prepare "$language"
done

# ---- the pictures ----------------------------------------------------------------------------------
# Whether the trace says SAID, and not UNSAID after it, before the picture was written.
trace_shows() {  # TRACE EXPECTED
    local said="${2%%!*}" unsaid=""
    [[ "$2" == *"!"* ]] && unsaid="${2#*!}"
    awk -v said="$said" -v unsaid="$unsaid" '
        /Screenshot written/ { shot = 1; exit }
        index($0, said) { ok = 1 }
        unsaid != "" && index($0, unsaid) { ok = 0 }
        END { exit !(shot && ok) }' "$1"
}

# The same for a headless trace, which has no picture: what it said up to AT seconds.
trace_shows_after() {  # TRACE EXPECTED AT
    local said="${2%%!*}" unsaid=""
    [[ "$2" == *"!"* ]] && unsaid="${2#*!}"
    awk -v said="$said" -v unsaid="$unsaid" -v at="$3" '
        match($0, /"t":[0-9.]+/) && substr($0, RSTART + 4, RLENGTH - 4) + 0 > at + 0 { exit }
        index($0, said) { ok = 1 }
        unsaid != "" && index($0, unsaid) { ok = 0 }
        END { exit !ok }' "$1"
}

# Plays the entry's script headless, from a copy of its data folder, into `$run`; more options follow.
play_headless() {  # RUN LANGUAGE SIZE DATA SCRIPT-TEXT QUIT-AT OPTIONS...
    local run="$1" language="$2" size="$3" data="$4" text="$5" quit_at="$6"
    shift 6
    rm -rf "$run/data"
    cp -r "$work/data-$language/$data" "$run/data"
    { tr ';' '\n' <<< "$text"; [[ -z "$quit_at" ]] || echo "$quit_at quit"; } > "$run/script.txt"
    "$game" --headless --seed 1 --size "$size" --language "$language" --data-dir "$run/data" \
        --script "$run/script.txt" --trace "$run/trace.jsonl" "$@" > "$run/out.txt" 2>&1
}

# One picture. OPTIONS starting with the word `replay` make a screen that play brings (a run, its
# panels, the game-over): the session is played headless and recorded, and the recording played
# back in the window, which draws the very same frames however fast the machine is. The others are
# played in the window itself (the local video, the share sheet's capture and a stored reminder need
# it), and taken again when the trace says the picture missed the screen. The game-services screens
# are replayed too: a window signs in only once its connection check finds the network, a headless
# session at once.
# A palette of the picture's own colours, lightly dithered: the interface's flat colours and the
# art's soft shades read the same at a fraction of the size. A picture pngquant cannot keep within
# the quality stays full-colour (its exit status 99).
quantize() {  # FILE
    [[ "$quality" != 0 ]] || return 0
    local status=0
    pngquant --quality="$quality" --speed 1 --floyd=0.5 --strip --force --output "$1" -- "$1" || status=$?
    [[ $status -eq 0 || $status -eq 99 ]] || echo "gallery: pngquant could not reduce $1 (status $status)" >&2
}

shoot() {  # INDEX DISPLAY LANGUAGE SIZE ENTRY
    local index="$1" display="$2" language="$3" size="$4"
    local name data options at expected text
    IFS='|' read -r name data options at expected text <<< "$5"
    local file="$out/$language-$size-$name.png"
    local run="$work/run-$index" attempt replay=""
    rm -rf "$run" "$file"
    mkdir -p "$run"
    if [[ "$options" == replay* ]]; then
        replay="$run/session.rrreplay"
        options="${options#replay}"
    fi
    if [[ "$at" == +* ]]; then
        # shellcheck disable=SC2086  # the options are words
        play_headless "$run" "$language" "$size" "$data" "$text" "" --frames 7200 $options || true
        local said
        said="$(grep -F -m1 -- "${expected%%!*}" "$run/trace.jsonl" | sed -n 's/.*"t":\([0-9.]*\),.*/\1/p')"
        if [[ -z "$said" ]]; then
            echo "gallery: $name ($language, $size): a headless run never came to the screen" >&2
            rm -rf "$run"
            return 0
        fi
        at="$(awk -v said="$said" -v plus="${at#+}" 'BEGIN { printf "%.1f", said + plus }')"
    fi
    # The game quits a second after its picture; the frame count only stops a run that hangs.
    local quit_at frames
    quit_at="$(awk -v at="$at" 'BEGIN { printf "%.1f", at + 1 }')"
    frames="$(awk -v at="$at" 'BEGIN { printf "%d", (at + 30) * 60 }')"
    if [[ -n "$replay" ]]; then
        # shellcheck disable=SC2086  # the options are words
        if ! play_headless "$run" "$language" "$size" "$data" "$text" "$quit_at" --frames "$frames" \
            --record "$replay" $options || ! trace_shows_after "$run/trace.jsonl" "$expected" "$at"; then
            echo "gallery: $name ($language, $size): the recorded session did not come to the screen" >&2
            rm -rf "$run"
            return 0
        fi
    fi
    for attempt in 1 2 3; do
        rm -f "$file" "$run/window.jsonl"
        local command=(--size "$size" --screenshot-at "$at" "$file" --trace "$run/window.jsonl")
        if [[ -n "$replay" ]]; then
            command+=(--replay "$replay")
        else
            rm -rf "$run/data"
            cp -r "$work/data-$language/$data" "$run/data"
            { tr ';' '\n' <<< "$text"; echo "$quit_at quit"; } > "$run/script.txt"
            # shellcheck disable=SC2206  # the options are words
            command+=(--seed 1 --language "$language" --data-dir "$run/data" --script "$run/script.txt"
                --frames "$frames" $options)
        fi
        if SDL_AUDIODRIVER=dummy xvfb-run -n "$display" -s '-screen 0 1920x1920x24' \
            "$game" "${command[@]}" > "$run/window.txt" 2>&1 && trace_shows "$run/window.jsonl" "$expected"; then
            quantize "$file"
            rm -rf "$run"
            return 0
        fi
        echo "gallery: $name ($language, $size), try $attempt: the screen was not there when the picture was taken" >&2
        tail -3 "$run/window.txt" >&2
    done
    rm -f "$file"  # a picture of the wrong screen is no picture of this one
    rm -rf "$run"
}

# Each job at a time has a slot, and each slot an X display of its own; the displays of two gallery
# runs at once differ by their process ids.
display_base=$((1000 + $$ % 3000 * 16))
slots=()
index=0
files=()
started="$(date +%s)"
for language in "${want_languages[@]}"; do
    for size in "${want_sizes[@]}"; do
        for entry in "${selected[@]}"; do
            slot=""
            while [[ -z "$slot" ]]; do
                for free in $(seq 0 $((jobs - 1))); do
                    if [[ -z "${slots[$free]:-}" ]] || ! kill -0 "${slots[$free]}" 2> /dev/null; then
                        slot="$free"
                        break
                    fi
                done
                [[ -n "$slot" ]] || wait -n || true
            done
            shoot "$index" "$((display_base + slot))" "$language" "$size" "$entry" &
            slots[slot]=$!
            files+=("$language-$size-${entry%%|*}.png")
            index=$((index + 1))
        done
    done
done
wait
echo "gallery: ${#files[@]} pictures in $(($(date +%s) - started)) s into $out"

# ---- the check -------------------------------------------------------------------------------------
status=0
for size in "${want_sizes[@]}"; do
    of_size=()
    for file in "${files[@]}"; do
        [[ "$file" == *"-$size-"* ]] && of_size+=("$out/$file")
    done
    [[ ${#of_size[@]} -eq 0 ]] || "$check" "$size" "${of_size[@]}" || status=1
done
[[ $status -eq 0 ]] && echo "gallery: every picture is there, of its size, and not blank"
exit $status
