// Code points of the Material Design Icons font (Debian's fonts-materialdesignicons-webfont, 1.6) that the
// game's screens use. Draw one with a Label whose face is FontFace::Icons and whose text is Icon(...).
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Font.h"

namespace engine::icons {

constexpr uint32_t kMusic = 0xF387;
constexpr uint32_t kMusicOff = 0xF38A;
constexpr uint32_t kVolume = 0xF57E;
constexpr uint32_t kVolumeOff = 0xF581;
constexpr uint32_t kVibrate = 0xF566;
constexpr uint32_t kVibrateOff = 0xF11C;  // the font has no struck-through vibrate: a still phone
constexpr uint32_t kSettings = 0xF493;
constexpr uint32_t kHome = 0xF2DC;
constexpr uint32_t kReplay = 0xF459;
constexpr uint32_t kClose = 0xF156;
constexpr uint32_t kCheck = 0xF12C;
constexpr uint32_t kStar = 0xF4CE;
constexpr uint32_t kLock = 0xF33E;
constexpr uint32_t kPalette = 0xF3D8;
constexpr uint32_t kBrush = 0xF0E3;
constexpr uint32_t kFill = 0xF266;
constexpr uint32_t kPlay = 0xF40A;
constexpr uint32_t kPause = 0xF3E4;
constexpr uint32_t kHeart = 0xF2D1;
constexpr uint32_t kGift = 0xF2A1;
constexpr uint32_t kBack = 0xF04D;
constexpr uint32_t kForward = 0xF054;
constexpr uint32_t kChevronLeft = 0xF141;
constexpr uint32_t kChevronRight = 0xF142;
constexpr uint32_t kInfo = 0xF2FC;
constexpr uint32_t kHelp = 0xF2D7;
constexpr uint32_t kTrophy = 0xF538;
constexpr uint32_t kCrown = 0xF1A5;
constexpr uint32_t kCart = 0xF110;
constexpr uint32_t kEye = 0xF208;
constexpr uint32_t kUndo = 0xF54C;
constexpr uint32_t kSearch = 0xF349;
constexpr uint32_t kPlus = 0xF415;
constexpr uint32_t kMinus = 0xF374;
constexpr uint32_t kShare = 0xF497;
constexpr uint32_t kThumbUp = 0xF513;
constexpr uint32_t kBell = 0xF09A;
constexpr uint32_t kHint = 0xF335;
constexpr uint32_t kCube = 0xF1A7;
constexpr uint32_t kWater = 0xF58C;
constexpr uint32_t kCoin = 0xF178;
constexpr uint32_t kVideo = 0xF567;
constexpr uint32_t kHandPointing = 0xF2C7;

inline std::string Icon(uint32_t codepoint) { return EncodeUtf8(codepoint); }

}  // namespace engine::icons
