/*
 * Holds the ad provider's start-up state: the camera, whether a well-formed key was given, and
 * whether it has started. Each setter works alone, and Init requires neither the camera nor the
 * key.
 */
#include "platform/services/in_game_ad_provider.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/weak.h"
#include "platform/render/camera.h"

namespace {

Weak<Camera> mainCamera;
bool hasKey = false;
bool initialized = false;

const bool kStaticsRegistered = Statics::Register(&InGameAdProvider::Reset);

bool IsBase64OfLength(const std::string& text, size_t length) {
    // Tests length and character set only; nothing is decoded, and `=` is accepted at any
    // position.
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
           });
}

}  // namespace

void InGameAdProvider::SetMainCamera(Camera* camera) {
    (void)kStaticsRegistered;
    mainCamera = camera;
}

Camera* InGameAdProvider::MainCamera() { return mainCamera.get(); }

void InGameAdProvider::SetApiKey(const std::string& key) {
    // The latest call decides: a malformed key also cancels an earlier good one.
    hasKey = IsBase64OfLength(key, 88);
    if (!hasKey) Log::Warning("InGameAdProvider-SetApiKey-the API key is not of the expected form");
}

bool InGameAdProvider::HasApiKey() { return hasKey; }

void InGameAdProvider::Init(const InGameAdUserData&) {
    if (initialized) return;
    initialized = true;
    // The camera affects only this line, so set it before Init for the log to show it.
    Log::Info(mainCamera ? "InGameAdProvider: started" : "InGameAdProvider: started without a camera");
}

bool InGameAdProvider::IsInitialized() { return initialized; }

void InGameAdProvider::Reset() {
    mainCamera = nullptr;
    hasKey = false;
    initialized = false;
}
