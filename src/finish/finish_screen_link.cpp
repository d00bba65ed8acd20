/*
 * Reaches the finish screen through the type registry by string names, so this code needs no
 * include of the screen's class. Each call looks the type up afresh and therefore works as soon as
 * the screen is registered. Failures are logged and returned as false or an empty optional.
 */
#include "finish/finish_screen_link.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"

namespace {

void ScreenMissing() { Log::Error(std::string("Component '") + FinishScreenLink::ScreenType + "' is null"); }

// Null covers an unregistered type, a missing field and a field that is not static, which could
// not be reached without an object.
const FieldInfo* CoinRewardField() {
    const TypeInfo* type = TypeRegistry::Find(FinishScreenLink::ScreenType);
    const FieldInfo* field = type ? type->FindField("coinReward") : nullptr;
    return field && field->isStatic ? field : nullptr;
}

}  // namespace

bool FinishScreenLink::ShowFinalWindow(bool returnCamera, bool isBonusLevel, bool showBox) {
    const TypeInfo* type = TypeRegistry::Find(ScreenType);
    const MethodInfo* method = type ? type->FindMethod("ShowFinalWindow") : nullptr;
    if (!method || !method->isStatic) {
        ScreenMissing();
        return false;
    }
    std::string error;
    // The null object is right because the method was just checked to be static; the arguments
    // keep the order of its signature.
    if (RegisteredCall::Call(nullptr, ScreenType, "ShowFinalWindow", Json::array({returnCamera, isBonusLevel, showBox}),
                             error))
        return true;
    Log::Error(std::string("FinishScreenLink-ShowFinalWindow-") + error);
    return false;
}

std::optional<int32_t> FinishScreenLink::CoinReward() {
    const FieldInfo* field = CoinRewardField();
    if (!field) {
        ScreenMissing();
        return std::nullopt;
    }
    // The directions are seen from the JSON side: write produces JSON from the field, and read,
    // used in SetCoinReward, fills the field from JSON.
    Json value = field->write(nullptr);
    if (!value.is_number_integer()) {
        Log::Error("FinishScreenLink-CoinReward-coinReward is not a whole number");
        return std::nullopt;
    }
    return value.get<int32_t>();
}

bool FinishScreenLink::SetCoinReward(int32_t reward) {
    const FieldInfo* field = CoinRewardField();
    if (!field) {
        ScreenMissing();
        return false;
    }
    ReadContext ctx;
    std::string error;
    if (field->read(nullptr, Json(reward), ctx, error)) return true;
    Log::Error("FinishScreenLink-SetCoinReward-" + error);
    return false;
}
