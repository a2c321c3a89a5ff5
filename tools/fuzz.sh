#!/bin/bash
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with the "fuzz" preset and runs each for a
# short bounded time from a seed corpus made here; fails when a target finds a crash, leaving
# the input that crashed in build/fuzz/crashes/. FUZZ_SECONDS (default 90) is the whole budget,
# shared evenly by the targets.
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
seconds=$(( ${FUZZ_SECONDS:-90} / ${#targets[@]} ))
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

# Bytes from hexadecimal digits (spaces ignored).
hex() {
    perl -e 'my $h = join("", @ARGV); $h =~ s/\s//g; print pack("H*", $h)' "$@"
}

# The settings file as the program writes it, and the shapes a damaged one takes.
seed_settings() {
    local corpus=$1
    local dates='28.03.2010;31.10.2010|27.03.2011;30.10.2011|25.03.2012;28.10.2012'
    printf '%s\n' 'ThemeColor=16773360' 'Language=3' 'WChanAuto=0' 'StayOnTop=1' 'SaTriggers=0' \
        'LastShow=1|/home/a/Projects/Show.vx1' 'LiveBoard=1|0|0|secret|x' 'LiveOptions=1|1|1|1' \
        'LiveStart=0|-1' 'ClrPresets=255|65280|16711680' 'PosPresets=1;2|65535;0' '2DView=0|2' \
        "SummerDates=$dates" >"$corpus/written"
    printf '%s\r\n' 'SummerDates=;|;|x;|01.04.2030;31.02.2030' 'PosPresets=;5|70000;-5|1;2;3' \
        '2DView=1|0' 'Language=12' '=1' 'Language' >"$corpus/damaged"
}

settings_words() {
    grep -ohE '\{ "[A-Za-z0-9]+"' base/settings.cpp | sed -E 's/\{ "([^"]+)"/"\1="/'
    printf '"%s"\n' '|' ';' '\x0d\x0a' '31.12.2025' '00.00.0000'
}

# Channel messages of each kind, a system message and ones cut short or garbled.
seed_midi() {
    local corpus=$1
    hex 03 90 3c 64 >"$corpus/note-on"
    hex 03 90 3c 00 >"$corpus/note-off"
    hex 03 bf 07 7f >"$corpus/control"
    hex 02 c5 05 >"$corpus/program"
    hex 03 e0 00 40 >"$corpus/pitch"
    hex 03 f8 00 00 >"$corpus/clock"
    hex 03 90 3c >"$corpus/short"
    hex 03 90 bc 40 >"$corpus/garbled"
}

# Files the matrix effects read: a GIF of three frames on a small screen, a GIF that is only
# its screen, a PNG of one pixel; each read as frames and as a picture on a few matrix sizes;
# and GIFs whose blocks a careless scan reads otherwise than the reader.
seed_media() {
    local corpus=$1
    local gif png
    gif="474946383961 0800 0800 800000 000000 ffffff"
    gif+=" 21f904000a000000 2c 0000 0000 0100 0100 00 020244 0100"
    gif+=" 21f904000a000000 2c 0100 0100 0100 0100 00 02024c 0100"
    gif+=" 21f904000a000000 2c 0700 0700 0100 0100 00 020244 0100 3b"
    png="89504e470d0a1a0a 0000000d4948445200000001000000010806000000 1f15c489"
    png+=" 0000000d49444154789c63f8cfc0f01f00050001ff 89993d1d 0000000049454e44ae426082"
    { hex 8b; hex "$gif"; } >"$corpus/gif-frames"
    { hex 1a; hex "$gif"; } >"$corpus/gif-picture"
    { hex 80; hex "474946383961 ff00 ff00 000000 3b"; } >"$corpus/gif-screen"
    { hex 00; hex "$png"; } >"$corpus/png-picture"
    { hex ff; hex "$png"; } >"$corpus/png-frames"
    # A graphic control extension whose first sub-block is empty, then a sub-block and its
    # terminator before the frame; and a frame whose data runs past its one pixel.
    { hex 8b; hex "474946383961 0800 0800 800000 000000 ffffff 21f90002aabb00"
      hex "2c 0000 0000 0100 0100 00 020244 0100 3b"; } >"$corpus/gif-empty-extension"
    { hex 8b; hex "474946383961 0800 0800 800000 000000 ffffff"
      hex "2c 0000 0000 0100 0100 00 02 08 8c 5f 02 fe ff ff ff ff 00 3b"; } >"$corpus/gif-long-data"
    # A 2 x 2 picture of 16 bits a channel, interlaced, with a compressed text and an
    # international one before its data and a text after it.
    png="89504e470d0a1a0a 0000000d4948445200000002000000021006000001 5521e1f1"
    png+=" 0000000f7a5458746b0000789c4b4ca40c0000148d1841 88899d5c"
    png+=" 00000012695458746b0001000000789c4b4aa20c00001cad1881 a4f62451"
    png+=" 0000001249444154789c636880020607286050400300b6230801 b9dee796"
    png+=" 00000007744558746b006166746572 7aa8813e 0000000049454e44ae426082"
    { hex 00; hex "$png"; } >"$corpus/png-texts"
}

# The names of the PNG chunks whose cost the media reader counts, and the ones around them.
media_words() {
    printf '"%s"\n' IHDR IDAT IEND PLTE tEXt zTXt iTXt iCCP
}

# Answers: the interface's own (mode 0), a well-formed reply of a few bytes (1), the same cut
# in two (2), and stray bytes on the wire (3).
seed_replies() {
    local corpus=$1
    hex 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 >"$corpus/own"
    hex 0000 0401 01020304 0000 0000 0000 0000 0000 0000 >"$corpus/framed"
    hex 0000 0402 41424344 0000 0000 0000 0000 0000 0000 >"$corpus/split"
    hex 0000 0303 010203 0000 0000 0000 0000 0000 0000 >"$corpus/stray"
}

# The sanitizer runtime's interception of __tls_get_addr makes bogus ranges of some heap blocks
# for the thread-local storage of Qt's plugins, through which a leak check then reads and dies;
# the test programs go without it too (tests/common/bvtest.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"

status=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    dictionary=$build/$target.dict
    : >"$dictionary"
    case $target in
        fuzz_profile | fuzz_project)
            { grep -ohE '"BV[A-Za-z0-9]+"' profiles/*.cpp base/*.cpp core/*.cpp 2>/dev/null \
                  | sort -u
              markup_words; } >"$dictionary"
            ;;
        fuzz_settings) settings_words >"$dictionary" ;;
        fuzz_media) media_words >"$dictionary" ;;
    esac
    case $target in
        fuzz_profile) seed_profile "$corpus" ;;
        fuzz_project) seed_project "$corpus" ;;
        fuzz_settings) seed_settings "$corpus" ;;
        fuzz_midi) seed_midi "$corpus" ;;
        fuzz_media) seed_media "$corpus" ;;
        fuzz_replies) seed_replies "$corpus" ;;
    esac
    case $target in
        fuzz_profile | fuzz_project) seed_hostile "$corpus" ;;
    esac
    echo "Fuzzing $target for $seconds s"
    # max_len lets an input grow well past the nesting limit and into large entity tables.
    dict=()
    [ -s "$dictionary" ] && dict=(-dict="$dictionary")
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -max_len=65536 \
            "${dict[@]}" -artifact_prefix="$build/crashes/$target-" \
            -print_final_stats=1 "$corpus" 2>"$build/$target.log"; then
        tail -n 60 "$build/$target.log"
        echo "$target found a crash; the input is in $build/crashes/" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" || true
    fi
done
exit $status
