#pragma once
// One secret card of the offline reward's 3 x 3 grid: a closed face, an open face with either a coin
// amount or an item picture, and a highlight frame the roulette moves over the cards. Nine sit in
// the offline reward window, which numbers them by grid position; they live with the window.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Image;
class Text;

class DailySecret : public Component {
public:
    int32_t ID = 0;  // grid position 0 to 8, row by row
    GameObject* locked = nullptr;
    GameObject* unlocked = nullptr;
    GameObject* rewardCoin = nullptr;
    GameObject* rewardItem = nullptr;
    GameObject* change = nullptr;
    Text* rewardCount = nullptr;
    Image* itemPrize = nullptr;

    static void Describe(Fields<DailySecret>& f);

    // Open face with the item content showing `picture` (a sprite name).
    void OpenSecret(const std::string& picture);
    // Open face with the coin content and the amount as a decimal integer.
    void OpenSecret(int coins);
    void ClosedSecret();
    void ShowChange();
    void HideChange();
    void Init(int id);

    bool IsOpen() const;
};
