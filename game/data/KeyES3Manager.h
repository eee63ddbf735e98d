// The names of the shared save keys, and two resets that wipe saved settings or the progress record.
#pragma once
#include "engine/core/Component.h"

namespace game {

class KeyES3Manager : public engine::Component {
public:
    static constexpr const char* KeyDataAllModel = "DataAllModel";
    static constexpr const char* KeyCoin = "Coin";
    static constexpr const char* KeyDate = "Date";
    static constexpr const char* KeyYear = "Year";
    static constexpr const char* KeyTut = "KeyTut";
    static constexpr const char* KeyColorR = "ColorR";
    static constexpr const char* KeyColorG = "ColorG";
    static constexpr const char* KeyColorB = "ColorB";
    static constexpr const char* KeyColorA = "ColorA";
    // Preference-store key of the rating state.
    static constexpr const char* KeyIsShowRate = "IS_SHOW_RATE";

    // Forgets the background colour, the daily-reward day, the music switch and the tutorial, and resets
    // the rating state.
    void DeleteData();
    // Forgets every model's progress.
    void DeleteDataProcess();
};

}  // namespace game
