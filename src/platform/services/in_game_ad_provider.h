#pragma once

// The first in-game ad provider as the game sees it: the camera its placements are seen through, its
// API key and its start with the player's (unspecified) age segment and gender. Once started, this
// stand-in lets the first provider's AdBillboards show their campaigns. Static, process-wide.

#include <string>

class Camera;

enum class InGameAdAgeSegment { Unspecified, Under18, From18To24, From25To34, From35To44, Over45 };
enum class InGameAdGender { Unspecified, Male, Female };

struct InGameAdUserData {
    InGameAdAgeSegment ageSegment = InGameAdAgeSegment::Unspecified;
    InGameAdGender gender = InGameAdGender::Unspecified;
};

class InGameAdProvider {
public:
    static void SetMainCamera(Camera* camera);
    static Camera* MainCamera();
    // Checked for its form (88 characters of Base64) only, never written anywhere.
    static void SetApiKey(const std::string& key);
    static bool HasApiKey();
    static void Init(const InGameAdUserData& userData);
    static bool IsInitialized();
    static void Reset();
};
