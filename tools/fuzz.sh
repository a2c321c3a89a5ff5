#!/bin/bash
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with the "fuzz" preset and runs each for a
# short bounded time from a seed corpus made here; fails when a target finds a crash, leaving
# the input that crashed in build/fuzz/crashes/. FUZZ_SECONDS (default 60) is the whole budget.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=()
for source in fuzz/fuzz_*.cpp; do
    [ -e "$source" ] && targets+=("$(basename "$source" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || exit 0

jobs=$(nproc)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

build=build/fuzz
seconds=$(( ${FUZZ_SECONDS:-60} / ${#targets[@]} ))
[ "$seconds" -ge 1 ] || seconds=1
mkdir -p "$build/crashes"

# Seeds: small valid files for each target, and a dictionary of the names its parser knows.
seed_profile() {
    local corpus=$1
    local xml='<BVFile Version="1.0"><BVProfile>
<BVProperties BVFixtPath="LED/Par.vxp" BVFixtType="3" BVShapeType="1" BVPanCenter="127">
<BVBeams BVNbBeam="2"><BVBeam BVBeamPosX="29" BVBeamPosY="150"/><BVBeam BVBeamPosX="-5"/></BVBeams>
</BVProperties>
<BVModes BVNbMode="2"><BVMode BVNbChannel="5">
<BVChannel BVChannelType="1" BVChannelName="Pan" BVChannelMSB="1" BVChannel16BitsIndex="1"/>
<BVChannel BVChannelType="1" BVChannelLSB="1" BVChannel16BitsIndex="0"/>
<BVChannel BVChannelType="8" BVChannel2Presets="1" BVChannel2PresetsIndex="4">
<BVChannelDmxRanges><BVChannelDmxRange BVChannelRangeMin="0" BVChannelRangeMax="127"/></BVChannelDmxRanges>
<BVBeams><BVBeam BVBeamIndex="1"/></BVBeams>
<BVPresets><BVPreset BVPresetType="7" BVPresetDmxStart="0" BVPresetDmxEnd="9" BVPresetRotary="1" BVPresetSelfRotary="1" BVPresetIndex="1" BVPresetParamMin="3"/>
<BVPreset BVPresetType="3" BVPresetTarget="0" BVPresetDefaultPreset="1"/></BVPresets>
<BVPresets2><BVPreset BVPresetType="1" BVPresetColor="255"/></BVPresets2></BVChannel>
<BVChannel BVChannelType="7"><BVPresets><BVPreset BVPresetType="4" BVPresetDmxEnd="255"/></BVPresets></BVChannel>
<BVChannel BVChannelType="34"/>
</BVMode><BVMode><BVChannel BVChannelType="25"/><BVChannel BVChannelType="26"/>
<BVChannel BVChannelType="27"/><BVChannel BVChannelType="31" BVChannelColorMin="65280"/></BVMode>
</BVModes></BVProfile></BVFile>'
    printf '\x00%s' "$xml" >"$corpus/plain"
    printf '\x80%s' "$xml" >"$corpus/properties"
    printf '\x02' >"$corpus/hex"
    printf '%s' "$xml" | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } \
        | od -An -v -tx1 | tr -d ' \n' >>"$corpus/hex"
    printf '\x01' >"$corpus/shift"
    printf '%s' "$xml" | perl -pe 's/(.)/chr((ord($1) + 4) % 256)/gse' >>"$corpus/shift"
}

status=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    dictionary=$build/$target.dict
    grep -ohE '"BV[A-Za-z0-9]+"' profiles/*.cpp core/*.cpp 2>/dev/null | sort -u >"$dictionary"
    case $target in
        fuzz_profile) seed_profile "$corpus" ;;
    esac
    echo "Fuzzing $target for $seconds s"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -dict="$dictionary" -artifact_prefix="$build/crashes/$target-" \
            -print_final_stats=1 "$corpus" 2>"$build/$target.log"; then
        tail -n 60 "$build/$target.log"
        echo "$target found a crash; the input is in $build/crashes/" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" || true
    fi
done
exit $status
