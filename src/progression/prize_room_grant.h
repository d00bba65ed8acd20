#pragma once
// Grants a Prize Room product of the garage: unlocks it in the garage catalogue and selects and
// equips it in its category, storing the selection and dressing the player's car. Used by the
// rewards that pay garage products (the offline reward's cards, the car event). Class-level only.

class PrizeRoomGrant {
public:
    static constexpr int kPrizeRoomGroup = 2;
    // category 0 body, 1 engine, 2 wheels; product: its index in the Prize Room group.
    static void UnlockAndEquip(int category, int product);
};
