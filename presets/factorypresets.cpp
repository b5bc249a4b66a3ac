// The factory bank: the 61 presets every instance starts with, one readable table.
#include "presets/factorypresets.h"

using namespace qrv;

namespace {

// Step centres (i + 0.5) / n as the store writes them, named by what they select (only the
// steps the factory rows below use).
constexpr float kOff = 0.25f, kOn = 0.75f;                         // switches and inversions
constexpr float kTime = 0.25f, kNote = 0.75f;                      // delay mode
constexpr float kFree = 0.25f, kSync = 0.75f;                      // LFO mode
constexpr float kLP = 0.166667f, kBP = 0.5f, kHP = 0.833334f;      // filter type
constexpr float kIn = 0.166667f, kFb = 0.5f, kFx = 0.833334f;      // filter placement
constexpr float kR100 = 0.166667f, kR1k = 0.5f, kR5k = 0.833334f;  // delay range
constexpr float kSine = 0.1f, kSqr = 0.3f, kTri = 0.5f, kSaw = 0.7f, kRnd = 0.9f;  // LFO waves
constexpr float kN1 = 0.1f, kN3 = 0.3f, kN5 = 0.5f, kN7 = 0.7f;  // delay numerators 1, 3, 5, 7
constexpr float kL1 = 0.1f, kL2 = 0.3f, kL4 = 0.7f;              // LFO numerators 1, 2, 4
// Note denominators 1, 2, 3, 4, 6, 8, 12, 16, 24.
constexpr float kD1 = 0.0384615f, kD2 = 0.115385f, kD3 = 0.192308f, kD4 = 0.269231f,
                kD6 = 0.346154f, kD8 = 0.423077f, kD12 = 0.5f, kD16 = 0.576923f, kD24 = 0.653846f;
constexpr float kSpr = 0.25f, kPlt = 0.75f;     // reverb type
constexpr float kRvFx = 0.25f, kRvOut = 0.75f;  // reverb input: wet only, or the whole mix

// clang-format off
constexpr const char* kNames[kNumPresets] = {
    "Default", "1 4 Feedback", "1 4 Feedback LP", "1 4 Feedback->C", "1 4 Single",
    "1 4 Single LP", "1 4-1 8 Feedback->R", "1 6-1 12 Feedback", "1 4-1 8 X-talk", "1 8 Feedback",
    "1 8 Feedback BP", "1 8 Single", "3 16 Feedback ", "3 16 Feedback HP", "3 16 Single",
    "3 16-1 8 X-talk", "1 8-1 12 Feedback", "1 12 Feedback", "1 4 Bounce", "1 8 Bounce",
    "Synesthesia", "Doubler Rough", "Doubler Stereo", "Doubler Verb", "Mental Illness",
    "Flanger Light", "Spitsbergen", "Splasher", "Takeawalk", "Satori",
    "Gasherbrum Four", "Nadir", "Hollow", "Sarawak", "South Pole",
    "Deja Vu", "Panner", "Shimoni Caves", "Hissteria", "Nanobot",
    "Dub Hit", "Claustrophoby", "Warm Slapback", "Wow Tape", "Loose And Lazy",
    "Dropper", "Transmitter", "Inertia", "Dylatation", "Rain Forest",
    "Helium", "Angry Birds", "Drum Filter", "Drunken Tape", "Haunted Playground",
    "Overload", "Psyched", "Pink Is Dotty", "Varnish Carousel", "Into The Sunset",
    "Piano Case",
};

// Columns follow the parameter order:
//  In     Out    Mix    FbL    FbR    PanL   PanR   InvL   InvR   Wave   Rate   Offs
//  Src    FltMd  FType  Cut    Res    VcoMn  VcoMd  DInvL  DInvR  Drive  EnvSp  FMode
//  ModeL  ModeR  NumL   NumR   DenL   DenR   RngL   RngR   LfoMd  LfoNm  LfoDn  TimeL
//  TimeR  RvMod  RvTyp  Damp   RvAmt  Byp    FltOn  DrvOn  ModOn  VcoOn  RvbOn  Sens
constexpr FactoryRow kDefaultRow = {
    0.5,   0.5,   0.5,   0,     0,     0,     1,     0.25,  0.25,  0.1,   0.5,   0.5,
    1,     0.5,   0.166667, 1,  0,     0.5,   0.5,   0.25,  0.25,  0,     0,     0.166667,
    0.25,  0.25,  0.1,   0.1,   0,     0,     0.833334, 0.833334, 0.25, 0.1, 0,   0.4,
    0.4,   0,     0,     0,     0.5,   0,     0,     0,     0,     1,     0,     0.5};

constexpr FactoryRow kQuarterFeedbackRow = {
    0.50625, 0.5, 0.31625, 0.24, 0.24,  0,     1,     0.25,  0.25,  0.1,   0.5,   0.5,
    1,     0.5,   0.166667, 1,  0,     0.5,   0.5,   0.25,  0.25,  0.5,   0,     0.166667,
    0.75,  0.75,  0.1,   0.1,   0.269231, 0.269231, 0.5, 0.5, 0.25,  0.1,   0,     0.5,
    0.5,   0,     0,     0.1,   0.5,   0,     0,     0,     0,     0,     0,     0.5};

constexpr FactoryRow kPianoCaseRow = {
    0.5,   0.5,   1,     0.796267, 0.796267, 0, 1,     0.25,  0.25,  0.3,   0.701839, 0.037499,
    0.968405, 0.948014, 0.833334, 0.23001, 0.333333, 0.744583, 1, 0.25, 0.25, 0.120264, 0.644444, 0.166667,
    0.25,  0.25,  0.1,   0.1,   0.961538, 0.961538, 0.166667, 0.166667, 0.75, 0.3, 0.653846, 0.2,
    0.2,   0.5,   0.5,   0.34217, 0.166667, 0,   0.5,   0.5,   0.5,   0.5,   0.5,   0.120264};

// Rows 2 to 59, columns as above.
constexpr FactoryRow kDesignedRows[58] = {
    // 2 "1 4 Feedback LP": quarter-note echoes darkening each pass (1.5 kHz low-pass in the loop)
    {0.5,    0.5,    0.32,   0.4,    0.4,    0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.5705, 0.2,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN1,    kN1,    kD4,    kD4,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.5,
     0.5,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOff,   kOff,   kOff,   0.5},
    // 3 "1 4 Feedback->C": quarter-note echoes whose repeats gather in the centre (pans half-way)
    {0.5,    0.5,    0.32,   0.35,   0.35,   0.5,    0.5,    kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD4,    kD4,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.5,
     0.5,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 4 "1 4 Single": one quarter-note repeat
    {0.5,    0.5,    0.35,   0,      0,      0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD4,    kD4,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.5,
     0.5,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 5 "1 4 Single LP": one dark quarter-note repeat (1.2 kHz low-pass on the echo only)
    {0.5,    0.5,    0.38,   0,      0,      0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.5307, 0.1,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFx,
     kNote,  kNote,  kN1,    kN1,    kD4,    kD4,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.5,
     0.5,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOff,   kOff,   kOff,   0.5},
    // 6 "1 4-1 8 Feedback->R": quarter left, eighth right, all feedback sent into the right line
    {0.5,    0.5,    0.32,   0.4,    0.4,    1,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD4,    kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.5,
     0.25,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 7 "1 6-1 12 Feedback": triplet quarter left, triplet eighth right, each line feeding itself
    {0.5,    0.5,    0.3,    0.35,   0.35,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD6,    kD12,   kR1k,   kR1k,   kFree,  kL1,    kD1,    0.3333,
     0.1667, kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 8 "1 4-1 8 X-talk": quarter left, eighth right, a third of each line's feedback crossing over
    {0.5,    0.5,    0.32,   0.45,   0.45,   0.35,   0.65,   kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD4,    kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.5,
     0.25,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 9 "1 8 Feedback": eighth-note echoes
    {0.5,    0.5,    0.3,    0.35,   0.35,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD8,    kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.25,
     0.25,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 10 "1 8 Feedback BP": eighth-note echoes narrowing round 1.2 kHz (band-pass in the loop)
    {0.5,    0.5,    0.35,   0.45,   0.45,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kBP,    0.5307, 0.2,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN1,    kN1,    kD8,    kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.25,
     0.25,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOff,   kOff,   kOff,   0.5},
    // 11 "1 8 Single": one eighth-note repeat
    {0.5,    0.5,    0.35,   0,      0,      0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD8,    kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.25,
     0.25,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 12 "3 16 Feedback ": dotted-eighth echoes
    {0.5,    0.5,    0.3,    0.38,   0.38,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN3,    kN3,    kD16,   kD16,   kR1k,   kR1k,   kFree,  kL1,    kD1,    0.375,
     0.375,  kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 13 "3 16 Feedback HP": dotted-eighth echoes thinning each pass (600 Hz high-pass in the loop)
    {0.5,    0.5,    0.33,   0.45,   0.45,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kHP,    0.4078, 0.15,   0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN3,    kN3,    kD16,   kD16,   kR1k,   kR1k,   kFree,  kL1,    kD1,    0.375,
     0.375,  kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOff,   kOff,   kOff,   0.5},
    // 14 "3 16 Single": one dotted-eighth repeat
    {0.5,    0.5,    0.35,   0,      0,      0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN3,    kN3,    kD16,   kD16,   kR1k,   kR1k,   kFree,  kL1,    kD1,    0.375,
     0.375,  kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 15 "3 16-1 8 X-talk": dotted eighth left, eighth right, feedback partly crossing over
    {0.5,    0.5,    0.32,   0.45,   0.45,   0.3,    0.7,    kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN3,    kN1,    kD16,   kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.375,
     0.25,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 16 "1 8-1 12 Feedback": eighth left, triplet eighth right, each line feeding itself
    {0.5,    0.5,    0.3,    0.35,   0.35,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD8,    kD12,   kR1k,   kR1k,   kFree,  kL1,    kD1,    0.25,
     0.1667, kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 17 "1 12 Feedback": triplet-eighth echoes
    {0.5,    0.5,    0.3,    0.35,   0.35,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD12,   kD12,   kR1k,   kR1k,   kFree,  kL1,    kD1,    0.1667,
     0.1667, kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 18 "1 4 Bounce": quarter-note ping-pong: every repeat jumps to the other side
    {0.5,    0.5,    0.32,   0.45,   0.45,   1,      0,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD4,    kD4,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.5,
     0.5,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 19 "1 8 Bounce": eighth-note ping-pong
    {0.5,    0.5,    0.3,    0.45,   0.45,   1,      0,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD8,    kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.25,
     0.25,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 20 "Synesthesia": crossing 3/16 and 1/4 echoes through a band-pass swept over two bars, plate
    {0.5,    0.5,    0.38,   0.5,    0.5,    0.3,    0.7,    kOff,   kOff,   kTri,   0.5,    0.5,
     0,      0.75,   kBP,    0.5705, 0.5,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN3,    kN1,    kD16,   kD4,    kR1k,   kR1k,   kSync,  kL2,    kD1,    0.375,
     0.5,    kRvFx,  kPlt,   0.1,    0.3,    kOff,   kOn,    kOff,   kOn,    kOff,   kOn,    0.5},
    // 21 "Doubler Rough": two short voices (18/27 ms), driven, on a jittery random clock
    {0.5,    0.5,    0.45,   0.05,   0.05,   0,      1,      kOff,   kOff,   kRnd,   0.5,    0.8,
     0,      0.5,    kLP,    1,      0,      0.5,    0.52,   kOff,   kOff,   0.45,   0,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR100,  kFree,  kL1,    kD1,    0.18,
     0.27,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOn,    kOn,    kOn,    kOff,   0.5},
    // 22 "Doubler Stereo": a voice 12 ms left and 21 ms right, drifting gently in antiphase
    {0.5,    0.5,    0.5,    0,      0,      0,      1,      kOff,   kOff,   kSine,  0.1695, 1,
     0,      0.5,    kLP,    1,      0,      0.5,    0.54,   kOff,   kOff,   0.5,    0,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR100,  kFree,  kL1,    kD1,    0.12,
     0.21,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOn,    kOn,    kOff,   0.5},
    // 23 "Doubler Verb": a short double on each side (15/26 ms) into a short plate
    {0.5,    0.5,    0.45,   0.08,   0.08,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR100,  kFree,  kL1,    kD1,    0.15,
     0.26,   kRvFx,  kPlt,   0.35,   0.3,    kOff,   kOff,   kOff,   kOff,   kOff,   kOn,    0.5},
    // 24 "Mental Illness": odd note values, random clock and filter jumps, inverted cross-feedback
    {0.5,    0.5,    0.4,    0.6,    0.6,    0.6,    0.4,    kOff,   kOn,    kRnd,   0.5805, 0.9,
     0.3,    0.8,    kBP,    0.4795, 0.5,    0.5,    0.58,   kOff,   kOff,   0.6,    0,      kFb,
     kNote,  kNote,  kN5,    kN7,    kD16,   kD24,   kR1k,   kR1k,   kFree,  kL1,    kD1,    0.625,
     0.5833, kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOn,    kOn,    kOn,    kOff,   0.5},
    // 25 "Flanger Light": gentle flanging: a 2.5 ms line swept slowly by the delay clock
    {0.5,    0.5,    0.5,    0.35,   0.35,   0,      1,      kOff,   kOff,   kSine,  0.0504, 0.55,
     0,      0.5,    kLP,    1,      0,      0.5,    0.8,    kOff,   kOff,   0.5,    0,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR100,  kFree,  kL1,    kD1,    0.025,
     0.025,  kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOn,    kOn,    kOff,   0.5},
    // 26 "Spitsbergen": icy: high-passed crossing echoes with a slow shimmer of the filter, plate
    {0.5,    0.5,    0.38,   0.5,    0.5,    0.3,    0.7,    kOff,   kOff,   kSine,  0.0344, 0.5,
     0,      0.6,    kHP,    0.4795, 0.3,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.45,
     0.6,    kRvFx,  kPlt,   0.1,    0.35,   kOff,   kOn,    kOff,   kOn,    kOff,   kOn,    0.5},
    // 27 "Splasher": short driven ping-pong slaps splashing into a long spring fed with the mix
    {0.5,    0.65,   0.4,    0.3,    0.3,    1,      0,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.4,    0,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR1k,   kFree,  kL1,    kD1,    0.85,
     0.12,   kRvOut, kSpr,   0,      0.6,    kOff,   kOff,   kOn,    kOff,   kOff,   kOn,    0.5},
    // 28 "Takeawalk": a strolling shuffle (triplet quarter and half), soft, light spring
    {0.5,    0.5,    0.32,   0.35,   0.35,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.7464, 0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN1,    kN1,    kD6,    kD3,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.3333,
     0.6667, kRvFx,  kSpr,   0.3,    0.2,    kOff,   kOn,    kOff,   kOff,   kOff,   kOn,    0.5},
    // 29 "Satori": calm and wide: long crossing echoes, a filter breathing over 4 bars, plate
    {0.5,    0.5,    0.4,    0.6,    0.6,    0.3,    0.7,    kOff,   kOff,   kSine,  0.5,    0.5,
     0,      0.65,   kLP,    0.6947, 0.1,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN3,    kN1,    kD8,    kD2,    kR1k,   kR1k,   kSync,  kL4,    kD1,    0.75,
     1,      kRvFx,  kPlt,   0.05,   0.4,    kOff,   kOn,    kOff,   kOn,    kOff,   kOn,    0.5},
    // 30 "Gasherbrum Four": mountain echoes over a second away, some four heard, each duller
    {0.5,    0.5,    0.35,   0.5,    0.5,    0.3,    0.7,    kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.662,  0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR5k,   kR5k,   kFree,  kL1,    kD1,    0.22,
     0.28,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOff,   kOff,   kOff,   0.5},
    // 31 "Nadir": deep dark echoes through a 300 Hz low-pass on a slowed delay clock
    {0.5,    0.55,   0.4,    0.6,    0.6,    0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.2868, 0.2,    0.3,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.7,
     0.7,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOff,   kOn,    kOff,   0.5},
    // 32 "Hollow": a hollow tube: very short echoes (7/9 ms) with inverted feedback
    {0.5,    0.5,    0.5,    0.7,    0.7,    0,      1,      kOn,    kOn,    kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR100,  kFree,  kL1,    kD1,    0.07,
     0.09,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOff,   kOff,   kOff,   0.5},
    // 33 "Sarawak": jungle: a resonant band-pass wobbling on the beat over crossing 3/16-1/4 echoes
    {0.5,    0.5,    0.38,   0.4,    0.4,    0.3,    0.7,    kOff,   kOff,   kTri,   0.5,    0.5,
     0,      0.7,    kBP,    0.6031, 0.4,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN3,    kN1,    kD16,   kD4,    kR1k,   kR1k,   kSync,  kL1,    kD4,    0.375,
     0.5,    kRvFx,  kSpr,   0.2,    0.25,   kOff,   kOn,    kOff,   kOn,    kOff,   kOn,    0.5},
    // 34 "South Pole": vast and empty: dark echoes of about two seconds drifting into a plate
    {0.5,    0.65,   0.4,    0.65,   0.65,   0.2,    0.8,    kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.5307, 0.1,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR5k,   kR5k,   kFree,  kL1,    kD1,    0.36,
     0.48,   kRvOut, kPlt,   0,      0.45,   kOff,   kOn,    kOff,   kOff,   kOff,   kOn,    0.5},
    // 35 "Deja Vu": a whole note later it comes back, again and again, nearly unchanged
    {0.5,    0.5,    0.25,   0.55,   0.55,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.7865, 0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN1,    kN1,    kD1,    kD1,    kR5k,   kR5k,   kFree,  kL1,    kD1,    0.4,
     0.4,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOff,   kOff,   kOff,   0.5},
    // 36 "Panner": wet only: two short delays swing in opposite directions, the image moves across
    {0.5,    0.5,    1,      0,      0,      0,      1,      kOff,   kOff,   kSine,  0.0805, 1,
     0,      0.5,    kLP,    1,      0,      0.5,    0.75,   kOff,   kOff,   0.5,    0,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR100,  kFree,  kL1,    kD1,    0.1,
     0.1,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOn,    kOn,    kOff,   0.5},
    // 37 "Shimoni Caves": a cave: crossing echoes of randomly shifting tone in a long dark plate
    {0.5,    0.5,    0.4,    0.55,   0.55,   0.4,    0.6,    kOff,   kOff,   kRnd,   0.25,   0.5,
     0,      0.6,    kLP,    0.662,  0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.29,
     0.41,   kRvFx,  kPlt,   0.02,   0.45,   kOff,   kOn,    kOff,   kOn,    kOff,   kOn,    0.5},
    // 38 "Hissteria": sizzling: high-passed, driven echoes whose cutoff jumps at random
    {0.5,    0.5,    0.4,    0.55,   0.55,   0,      1,      kOff,   kOff,   kRnd,   0.7018, 0.9,
     0,      0.7,    kHP,    0.7464, 0.35,   0.5,    0.5,    kOff,   kOff,   0.6,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.13,
     0.17,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOn,    kOn,    kOff,   kOff,   0.5},
    // 39 "Nanobot": robot voice: a 6 ms ringing comb whose pitch hops with a fast square wave
    {0.5,    0.5,    0.5,    0.8,    0.8,    0,      1,      kOff,   kOff,   kSqr,   0.75,   0.5,
     0,      0.5,    kLP,    1,      0,      0.5,    0.6,    kOff,   kOff,   0.5,    0,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR100,  kFree,  kL1,    kD1,    0.06,
     0.06,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOn,    kOn,    kOff,   0.5},
    // 40 "Dub Hit": dub: driven, dark dotted-eighth echoes leaning across the sides, into a spring
    {0.55,   0.5,    0.4,    0.6,    0.6,    0.3,    0.7,    kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.5307, 0.15,   0.5,    0.5,    kOff,   kOff,   0.55,   0,      kFb,
     kNote,  kNote,  kN3,    kN3,    kD16,   kD16,   kR1k,   kR1k,   kFree,  kL1,    kD1,    0.375,
     0.375,  kRvFx,  kSpr,   0.15,   0.35,   kOff,   kOn,    kOn,    kOff,   kOff,   kOn,    0.5},
    // 41 "Claustrophoby": a cramped box: tiny echoes (4/6.5 ms) met in the centre, boxy band-pass
    {0.5,    0.5,    0.45,   0.55,   0.55,   0.5,    0.5,    kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kBP,    0.4982, 0.2,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFx,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR100,  kFree,  kL1,    kD1,    0.04,
     0.065,  kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOff,   kOff,   kOff,   0.5},
    // 42 "Warm Slapback": a single warm slap at 110 ms, lightly driven and rounded
    {0.5,    0.5,    0.35,   0.12,   0.12,   0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.6947, 0,      0.5,    0.5,    kOff,   kOff,   0.25,   0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.11,
     0.11,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOn,    kOff,   kOn,    kOff,   0.5},
    // 43 "Wow Tape": tape echo at 320 ms with a slow wow of the clock, saturated and darkened
    {0.5,    0.5,    0.35,   0.45,   0.45,   0,      1,      kOff,   kOff,   kSine,  0.1695, 0.5,
     0,      0.5,    kLP,    0.6947, 0.1,    0.5,    0.51,   kOff,   kOff,   0.3,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.32,
     0.32,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOn,    kOn,    kOn,    kOff,   0.5},
    // 44 "Loose And Lazy": a little behind the beat: 270/295 ms echoes, soft and slightly wavering
    {0.5,    0.5,    0.3,    0.3,    0.3,    0,      1,      kOff,   kOff,   kSine,  0.0658, 0.75,
     0,      0.5,    kLP,    0.662,  0,      0.5,    0.505,  kOff,   kOff,   0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.27,
     0.295,  kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOn,    kOn,    kOff,   0.5},
    // 45 "Dropper": each repeat lower than the last: a slow saw slows the clock while echoes pass
    {0.5,    0.5,    0.38,   0.5,    0.5,    0,      1,      kOff,   kOff,   kSaw,   0.1462, 0.5,
     0,      0.5,    kLP,    1,      0,      0.5,    0,      kOff,   kOff,   0.5,    0,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.3,
     0.3,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOn,    kOn,    kOff,   0.5},
    // 46 "Transmitter": radio: band-limited, driven sound with a flickering cutoff, eighth echoes
    {0.5,    0.6,    0.4,    0.5,    0.5,    0,      1,      kOff,   kOff,   kRnd,   0.6462, 0.5,
     0,      0.6,    kBP,    0.6031, 0.45,   0.5,    0.5,    kOff,   kOff,   0.5,    0,      kIn,
     kNote,  kNote,  kN1,    kN1,    kD8,    kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.25,
     0.25,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOn,    kOn,    kOff,   kOff,   0.5},
    // 47 "Inertia": slow to follow: the level, tracked over a second, bends the clock and the pitch
    {0.5,    0.5,    0.35,   0.5,    0.5,    0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    1,      0,      0.5,    1,      kOff,   kOff,   0.5,    1,      kIn,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR5k,   kR5k,   kFree,  kL1,    kD1,    0.24,
     0.24,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOff,   kOff,   kOn,    kOn,    kOff,   0.6},
    // 48 "Dylatation": time stretches: a slowed clock drifting faster and slower, pulling pitch
    {0.5,    0.5,    0.38,   0.55,   0.55,   0,      1,      kOff,   kOff,   kTri,   0.0311, 0.5,
     0,      0.5,    kLP,    0.7464, 0,      0.2,    0.7,    kOff,   kOff,   0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.4,
     0.4,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOn,    kOn,    kOff,   0.5},
    // 49 "Rain Forest": dripping: short crossing echoes, resonant band-pass jumping at random
    {0.5,    0.5,    0.4,    0.5,    0.5,    0.45,   0.55,   kOff,   kOff,   kRnd,   0.7018, 0.9,
     0,      0.62,   kBP,    0.6391, 0.5,    0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR1k,   kFree,  kL1,    kD1,    0.9,
     0.13,   kRvFx,  kSpr,   0.2,    0.3,    kOff,   kOn,    kOff,   kOn,    kOff,   kOn,    0.5},
    // 50 "Helium": squeaky: a saw speeds the clock up so each thin repeat climbs higher
    {0.5,    0.5,    0.4,    0.4,    0.4,    0,      1,      kOff,   kOff,   kSaw,   0.2676, 0.5,
     0,      0.5,    kHP,    0.4078, 0,      0.5,    1,      kOff,   kOff,   0.5,    0,      kFx,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.15,
     0.15,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOn,    kOn,    kOff,   0.5},
    // 51 "Angry Birds": chirping: a square wave jolts the clock and a resonant band-pass
    {0.5,    0.5,    0.4,    0.4,    0.4,    0.4,    0.6,    kOff,   kOff,   kSqr,   0.5425, 0.75,
     0,      0.7,    kBP,    0.662,  0.6,    0.5,    0.65,   kOff,   kOff,   0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR100,  kR100,  kFree,  kL1,    kD1,    0.7,
     0.9,    kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOn,    kOn,    kOff,   0.5},
    // 52 "Drum Filter": hits open a resonant low-pass on the echoes, which closes as they fade
    {0.5,    0.5,    0.45,   0.3,    0.3,    0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.8,    kLP,    0.4586, 0.55,   0.5,    0.5,    kOff,   kOff,   0.5,    0.05,   kFx,
     kNote,  kNote,  kN1,    kN3,    kD8,    kD16,   kR1k,   kR1k,   kFree,  kL1,    kD1,    0.25,
     0.375,  kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOn,    kOff,   kOff,   0.6},
    // 53 "Drunken Tape": a worn tape that cannot walk straight: wide pitch drift, saturated, dull
    {0.5,    0.5,    0.38,   0.5,    0.5,    0,      1,      kOff,   kOff,   kTri,   0.1082, 0.8,
     0,      0.5,    kLP,    0.662,  0.1,    0.5,    0.53,   kOff,   kOff,   0.35,   0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.4,
     0.43,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOn,    kOn,    kOn,    kOff,   0.5},
    // 54 "Haunted Playground": ghostly: thin detuned echoes wavering against each other, long plate
    {0.5,    0.5,    0.42,   0.55,   0.55,   0,      1,      kOff,   kOff,   kSine,  0.0946, 1,
     0,      0.5,    kHP,    0.3367, 0,      0.5,    0.515,  kOff,   kOn,    0.5,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.6,
     0.64,   kRvFx,  kPlt,   0.05,   0.45,   kOff,   kOn,    kOff,   kOn,    kOn,    kOn,    0.5},
    // 55 "Overload": hot: the input pushed into heavy drive, echoes squashed and distorted
    {0.65,   0.45,   0.5,    0.6,    0.6,    0,      1,      kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.7865, 0,      0.5,    0.5,    kOff,   kOff,   0.9,    0,      kFb,
     kTime,  kTime,  kN1,    kN1,    kD1,    kD1,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.18,
     0.24,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOn,    kOff,   kOff,   kOff,   0.5},
    // 56 "Psyched": ping-pong 1/8-3/16 through a band-pass swept once a bar, slight clock wobble
    {0.5,    0.5,    0.4,    0.5,    0.5,    1,      0,      kOff,   kOff,   kTri,   0.5,    0.75,
     0,      0.8,    kBP,    0.5307, 0.6,    0.5,    0.52,   kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN1,    kN3,    kD8,    kD16,   kR1k,   kR1k,   kSync,  kL1,    kD1,    0.25,
     0.375,  kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOn,    kOn,    kOff,   0.5},
    // 57 "Pink Is Dotty": dotted eighth and dotted quarter, crossing, softened by a low-pass
    {0.5,    0.5,    0.33,   0.4,    0.4,    0.3,    0.7,    kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.622,  0,      0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN3,    kN3,    kD16,   kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    0.375,
     0.75,   kRvFx,  kSpr,   0.1,    0.5,    kOff,   kOn,    kOff,   kOff,   kOff,   kOff,   0.5},
    // 58 "Varnish Carousel": spinning: triplet ping-pong, a calliope vibrato of the clock, plate
    {0.5,    0.5,    0.38,   0.5,    0.5,    1,      0,      kOff,   kOff,   kSine,  0.5,    0.5,
     0,      0.5,    kHP,    0.3757, 0,      0.5,    0.505,  kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN1,    kN1,    kD12,   kD12,   kR1k,   kR1k,   kSync,  kL1,    kD4,    0.1667,
     0.1667, kRvFx,  kPlt,   0.2,    0.3,    kOff,   kOn,    kOff,   kOn,    kOn,    kOn,    0.5},
    // 59 "Into The Sunset": long warm echoes (1/2, 3/8) fading darker into a plate fed with the mix
    {0.5,    0.65,   0.42,   0.6,    0.6,    0.3,    0.7,    kOff,   kOff,   kSine,  0.5,    0.5,
     1,      0.5,    kLP,    0.5705, 0.15,   0.5,    0.5,    kOff,   kOff,   0.5,    0,      kFb,
     kNote,  kNote,  kN1,    kN3,    kD2,    kD8,    kR1k,   kR1k,   kFree,  kL1,    kD1,    1,
     0.75,   kRvOut, kPlt,   0.05,   0.5,    kOff,   kOn,    kOff,   kOff,   kOff,   kOn,    0.5},
};
// clang-format on

constexpr FactoryBank makeBank() {
  FactoryBank bank{};
  bank[0] = kDefaultRow;
  for (std::size_t p = 2; p < 60; ++p) bank[p] = kDesignedRows[p - 2];
  bank[1] = kQuarterFeedbackRow;
  bank[60] = kPianoCaseRow;
  return bank;
}

constexpr FactoryBank kBank = makeBank();

}  // namespace

const char* qrv::factoryPresetName(int preset) { return kNames[preset]; }
const FactoryRow& qrv::factoryPresetRow(int preset) {
  return kBank[static_cast<std::size_t>(preset)];
}
