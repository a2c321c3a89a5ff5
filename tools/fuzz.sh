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

seed_project() {
    local corpus=$1
    local profile='<BVProfile><BVProperties BVFixtPath="LED/Bar.vxp">
<BVBeams BVNbBeam="2"><BVBeam BVBeamPosX="0"/><BVBeam BVBeamPosX="100"/></BVBeams></BVProperties>
<BVModes BVNbMode="1"><BVMode><BVChannel BVChannelType="1" BVChannelMSB="1" BVChannel16BitsIndex="1"/>
<BVChannel BVChannelType="1" BVChannelLSB="1" BVChannel16BitsIndex="0"/>
<BVChannel BVChannelType="25"/><BVChannel BVChannelType="7"><BVPresets>
<BVPreset BVPresetType="0" BVPresetDmxEnd="255"/></BVPresets></BVChannel></BVMode></BVModes></BVProfile>'
    local xml='<BVFile Version="1.0">
<BVParams BVSceneRectX="800" BVSceneRectY="600" BVSceneColorBack="255" BVSceneImageBack="a.png"
 BVSceneDrawImageBack="1" BVDefaultStartScene="1" BVDmxConfig="2;1;0;1;0;-1|2;2;1;2;-1;-1"/>
<BVPatch BVNumber="3"><BVFixtures><BVLibrary BVName="LED/Bar.vxp" BVMatrixId="-1">'"$profile"'</BVLibrary>
<BVFixture BVName="A" BVId="1" BVUniverse="0" BVAddress="0" BVInvPan="1"/></BVFixtures>
<BVFixtures><BVLibrary BVName="LED/Bar.vxp" BVMatrixId="0">'"$profile"'
<BVMatrix BVMatrixSizeX="2" BVMatrixSizeY="1" BVMatrixPosX="10" BVMatrixPosY="5" BVDrawPicture="1"/></BVLibrary>
<BVFixture BVName="B" BVId="2" BVUniverse="1" BVAddress="0"/>
<BVFixture BVName="C" BVId="3" BVUniverse="1" BVAddress="4" BVPosX="40"/></BVFixtures></BVPatch>
<BVOldPatch BVNumber="1"><BVFixtures><BVLibrary BVMatrixId="-1">'"$profile"'</BVLibrary>
<BVFixture BVName="D" BVId="-2" BVUniverse="2" BVAddress="8"/></BVFixtures></BVOldPatch>
<BVScenes BVNumber="2"><BVScene BVName="One" BVFade="100" BVLoop="2" BVLive="1" BVMemory="0"
 BVShortCut="F1" BVMidiTrigger="1|0|60|0|127" BVJump="1" BVAutoJump="0">
<BVTrigger BVTButton="1" BVTContact="0" BVTRemote="2" BVTInChan="3" BVTInLevel="4" BVTSunday="1">
<BVTRepeat BVTHour="1" BVTMin="0"/><BVTStartTime BVTHour="8" BVTMin="0"/>
<BVTStartDate BVTYear="2027" BVTMonth="1" BVTDay="1"/><BVTEndTime BVTHour="9" BVTMin="0"/>
<BVTEndDate BVTYear="2027" BVTMonth="2" BVTDay="1"/></BVTrigger>
<BVSteps BVNumber="2"><BVStep BVFade="0" BVWait="1000"><BVStepFixts BVNumber="3">
<BVStepFixt BVId="1" BVDmxBuffer="001002003004"/><BVStepFixt BVId="-2" BVDmxBuffer="255255255255"/>
<BVStepFixt BVId="-1" BVUniverse="3" BVAddress="7" BVDmxBuffer="100"/></BVStepFixts></BVStep>
<BVStep BVFade="500" BVWait="0"><BVStepFixts><BVStepFixt BVId="2" BVDmxBuffer="009"/></BVStepFixts></BVStep>
</BVSteps></BVScene><BVScene BVName="Two" BVMidiTrigger="2|5|10|0|127" BVJump="-1" BVAutoJump="1"/></BVScenes>
<BVPrograms BVNumber="1"><BVScene BVName="P" BVMidiTrigger="3|1|2|0|127"><BVActivUniverses BVNumber="10">
<BVActivUniverse BVUniverse="0" BVActivBuffer="1111"/><BVActivUniverse BVUniverse="6" BVActivBuffer="01"/>
</BVActivUniverses><BVSteps><BVStep><BVStepFixts><BVStepFixt BVId="1" BVDmxBuffer="010020030040"/>
</BVStepFixts></BVStep></BVSteps></BVScene></BVPrograms></BVFile>'
    printf '\x00%s' "$xml" >"$corpus/plain"
    printf '\x02' >"$corpus/hex"
    printf '%s' "$xml" | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } \
        | od -An -v -tx1 | tr -d ' \n' >>"$corpus/hex"
    printf '\x01' >"$corpus/shift"
    printf '%s' "$xml" | perl -pe 's/(.)/chr((ord($1) + 4) % 256)/gse' >>"$corpus/shift"
}

# Markup the files we write never hold, which a reader must refuse without spending its time or
# memory on it: document type declarations with entities, declared encodings, deep nesting.
markup_words() {
    cat <<'WORDS'
"<!DOCTYPE"
"<!DOCTYPE BVFile ["
"]>"
"<!ENTITY"
"<!ENTITY e \""
"<!ENTITY % p \""
"SYSTEM"
"PUBLIC"
"&e;"
"%p;"
"&lt;"
"&#60;"
"&#x3c;"
"<![CDATA["
"]]>"
"<!--"
"-->"
"<?xml version=\"1.0\" encoding=\"UTF-7\"?>"
"<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
"encoding="
"+ADw-"
"+AD4-"
"<a>"
"</a>"
"<a/>"
"\xff\xfe"
"\xef\xbb\xbf"
"fffe"
WORDS
}

# Seeds that reach the refusals: one per coding (first byte) for each hostile shape.
seed_hostile() {
    local corpus=$1
    local nest ends
    nest=$(printf '<a>%.0s' $(seq 1 1100))
    ends=$(printf '</a>%.0s' $(seq 1 1100))
    local doctype='<!DOCTYPE BVFile [<!ENTITY e "'"$ends"'">]><BVFile Version="1.0">'"$nest"'&e;</BVFile>'
    local entities='<!DOCTYPE BVFile [<!ENTITY e "xxxxxxxxxxxxxxxx"><!ENTITY f "&e;&e;&e;&e;">]><BVFile Version="1.0"><BVParams BVSceneImageBack="&f;&f;&f;&f;"/></BVFile>'
    local utf7='<?xml version="1.0" encoding="UTF-7"?>+ADw-BVFile+AD4-'"$(printf '+ADw-a+AD4-%.0s' $(seq 1 1100))"
    local deep='<BVFile Version="1.0"><BVParams/>'"$nest$ends"'</BVFile>'
    local name xml
    for name in doctype entities utf7 deep; do
        xml=${!name}
        printf '\x00%s' "$xml" >"$corpus/$name-plain"
        printf '\x01' >"$corpus/$name-shift"
        printf '%s' "$xml" | perl -pe 's/(.)/chr((ord($1) + 4) % 256)/gse' >>"$corpus/$name-shift"
        printf '\x02' >"$corpus/$name-hex"
        printf '%s' "$xml" | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } \
            | od -An -v -tx1 | tr -d ' \n' >>"$corpus/$name-hex"
    done
}

status=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    dictionary=$build/$target.dict
    { grep -ohE '"BV[A-Za-z0-9]+"' profiles/*.cpp base/*.cpp core/*.cpp 2>/dev/null | sort -u
      markup_words; } >"$dictionary"
    case $target in
        fuzz_profile) seed_profile "$corpus" ;;
        fuzz_project) seed_project "$corpus" ;;
    esac
    seed_hostile "$corpus"
    echo "Fuzzing $target for $seconds s"
    # max_len lets an input grow well past the nesting limit and into large entity tables.
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -max_len=65536 \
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
