#pragma once
// The player's place in a race as an ordinal with a raised suffix ("1st" .. "4th"), written into one
// rich text. Sits on a results or standings screen beside its text for as long as that screen lives;
// whoever knows the standings sets the place.

#include <array>
#include <string_view>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Text;

class PlayerPositionInRace : public Component {
public:
    Text* placeText = nullptr;

    // The text of places 0 .. 3 (first to fourth).
    static constexpr std::array<std::string_view, 4> kPlaceTexts = {
        "<size=100%>1<size=75%><size=10%> <size=75%><voffset=0.35em>st</voffset>",
        "<size=100%>2<size=75%><size=10%> <size=75%><voffset=0.35em>nd</voffset>",
        "<size=100%>3<size=75%><size=10%> <size=75%><voffset=0.35em>rd</voffset>",
        "<size=100%>4<size=75%><size=10%> <size=75%><voffset=0.35em>th</voffset>",
    };

    static void Describe(Fields<PlayerPositionInRace>& f);

    // Places outside 0 .. 3 keep the text as it is.
    void SetPlace(int number);
    void Clean();
};
