/*
 * Builds the level map as one vertical stack of world blocks and separators, then scrolls it by
 * moving a single number, the first block's y. Initialization lays the stack out once from the top
 * down, works out the scroll limits and records how far the other items lie from the first block.
 * OnBeginDrag marks where a drag starts; Update follows the finger, runs the glide after release
 * or applies the wheel, and hands the new position to MoveTo. Heights count from the content's
 * centre line with up as positive, so raising the first block reveals later worlds.
 */
#include "progression/all_level_content.h"

#include <algorithm>
#include <cmath>

#include "core/global_variables.h"
#include "core/maps_loader.h"
#include "localization/system_localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/all_level_world_content.h"

namespace {

// Drag scale: content units per screen height, the layout's reference height.
constexpr int kDotHeight = 2688;
constexpr float kDeltaLimit = 50;

RectTransform* RectOf(GameObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

float PositionOf(GameObject* object) {
    RectTransform* rect = RectOf(object);
    return rect ? rect->anchoredPosition.y : 0;
}

void Place(GameObject* object, float y) {
    if (RectTransform* rect = RectOf(object)) rect->anchoredPosition.y = y;
}

}  // namespace

void AllLevelContent::Describe(Fields<AllLevelContent>& f) {
    f("accessControl", &AllLevelContent::accessControl);
    f("mapsLoader", &AllLevelContent::mapsLoader);
    f("title", &AllLevelContent::title);
    f("progressBarCounter", &AllLevelContent::progressBarCounter);
    f("progressBarImage", &AllLevelContent::progressBarImage);
    f("worldContentTemplate", &AllLevelContent::worldContentTemplate);
    f("splitterTemplate", &AllLevelContent::splitterTemplate);
    f("worldContents", &AllLevelContent::worldContents);
    f("splitContents", &AllLevelContent::splitContents);
    f("startOffsetContent", &AllLevelContent::startOffsetContent);
    f("dotHeight", &AllLevelContent::dotHeight);
    f("startSwipe", &AllLevelContent::startSwipe);
    f("afterSwipe", &AllLevelContent::afterSwipe);
    f("startFingerPosition", &AllLevelContent::startFingerPosition);
    f("currentFingerPosition", &AllLevelContent::currentFingerPosition);
    f("distance", &AllLevelContent::distance);
    f("previousDistance", &AllLevelContent::previousDistance);
    f("deltaDistance", &AllLevelContent::deltaDistance);
    f("maxPositionFirstObject", &AllLevelContent::maxPositionFirstObject);
    f("maxOffsetPositionFirstObject", &AllLevelContent::maxOffsetPositionFirstObject);
    f("minPositionFirstObject", &AllLevelContent::minPositionFirstObject);
    f("minOffsetPositionFirstObject", &AllLevelContent::minOffsetPositionFirstObject);
    f("distanceWorldObject", &AllLevelContent::distanceWorldObject);
    f("distanceSplitObject", &AllLevelContent::distanceSplitObject);
    f("timerScrollMultiply", &AllLevelContent::timerScrollMultiply);
    f("deltaTimeScroll", &AllLevelContent::deltaTimeScroll);
    f("startedPositionFirstObject", &AllLevelContent::startedPositionFirstObject);
    f("currentPositionFirstObject", &AllLevelContent::currentPositionFirstObject);
    f("activeWorldObject", &AllLevelContent::activeWorldObject);
    f.Method("UpdateContent", &AllLevelContent::UpdateContent);
    f.Method("WindowsIsOpening", &AllLevelContent::WindowsIsOpening);
    f.Method("WindowsIsClosed", &AllLevelContent::WindowsIsClosed);
    f.Method("SetTitle", &AllLevelContent::SetTitle);
}

void AllLevelContent::Start() { Initialization(); }

// levelsStars is one flat list over all worlds: with 20 levels before this world, its third level
// reads index 22. Levels past the end of the list count as 0 stars, so the result is still as long
// as the world's level count, which SetTitle uses as its total.
std::vector<int> AllLevelContent::StarsOfWorld(int world) const {
    std::vector<int> stars;
    if (!mapsLoader) return stars;
    const int first = mapsLoader->LevelsBeforeWorld(world);
    const int count = mapsLoader->LevelsInWorld(world);
    for (int i = 0; i < count; ++i) {
        const size_t index = static_cast<size_t>(first + i);
        stars.push_back(index < GlobalVariables::levelsStars.size() ? GlobalVariables::levelsStars[index] : 0);
    }
    return stars;
}

void AllLevelContent::Initialization() {
    if (built_) return;
    // Set before the loader is checked, so a call that fails there is not retried; building twice
    // would add a second set of blocks.
    built_ = true;
    if (!mapsLoader) {
        Log::Error("AllLevelContent-Initialization-MapsLoader is null");
        return;
    }
    const int worlds = mapsLoader->WorldsCount();
    worldContents.assign(worlds, nullptr);
    splitContents.assign(std::max(worlds - 1, 0), nullptr);
    RectTransform* own = GetComponent<RectTransform>();
    // Blocks are anchored at the centre and hang from their top edge, so half the height puts the
    // first one at the top. From here startOffsetContent is a running cursor that falls as items
    // are placed.
    startOffsetContent = own ? own->sizeDelta.y / 2 : 0;
    // In use, the max pair is the lowest y the first block may take (start of the list in view)
    // and the min pair the highest (end in view).
    maxPositionFirstObject = startOffsetContent;
    maxOffsetPositionFirstObject = startOffsetContent - kOverDrag;

    std::vector<float> starts;
    for (int world = 0; world < worlds; ++world) {
        GameObject* block = Templates::Instantiate(worldContentTemplate, transform());
        AllLevelWorldContent* content = block ? block->GetComponent<AllLevelWorldContent>() : nullptr;
        worldContents[world] = block;
        starts.push_back(startOffsetContent);
        if (!content) {
            Log::Error("AllLevelContent-Initialization-template '" + worldContentTemplate +
                       "' has no AllLevelWorldContent");
            continue;
        }
        block->name = "World(" + std::to_string(world + 1) + ")";
        // The block returns its bottom edge: placed at 1000 with a height of 875 it gives 125, so
        // the separator lands at 25 and the next block starts at -75.
        startOffsetContent =
            content->Initialization(GlobalVariables::levelOfGame, mapsLoader->LevelsInWorld(world),
                                    mapsLoader->LevelsBeforeWorld(world) + 1, StarsOfWorld(world), startOffsetContent);
        // No separator follows the last world, so the cursor ends on the last block's bottom edge,
        // which the limits below depend on.
        if (world + 1 == worlds) break;
        GameObject* splitter = Templates::Instantiate(splitterTemplate, transform());
        splitContents[world] = splitter;
        startOffsetContent -= kSplitGap;
        if (RectTransform* rect = RectOf(splitter)) {
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            rect->anchoredPosition = {0, startOffsetContent};
        }
        startOffsetContent -= kSplitGap;
    }
    // The cursor is now half the view height minus the list's length, so its opposite is the
    // position that brings the list's end to the bottom of the view. A view of 2000 and a list of
    // 5000 end at -4000: the first block may rise to 4000, or 4250 while dragged.
    minPositionFirstObject = std::abs(startOffsetContent);
    minOffsetPositionFirstObject = std::abs(startOffsetContent - kOverDrag);
    // A map shorter than its view has nowhere to scroll to: the top stays put.
    minPositionFirstObject = std::max(minPositionFirstObject, maxPositionFirstObject);
    minOffsetPositionFirstObject = std::max(minOffsetPositionFirstObject, minPositionFirstObject + kOverDrag);

    const float first = starts.empty() ? 0 : starts.front();
    distanceWorldObject.clear();
    // Entry i - 1 belongs to world i, because the first block is itself the reference; MoveTo uses
    // the same shift.
    for (size_t i = 1; i < worldContents.size(); ++i) distanceWorldObject.push_back(PositionOf(worldContents[i]) - first);
    distanceSplitObject.clear();
    for (GameObject* splitter : splitContents) distanceSplitObject.push_back(PositionOf(splitter) - first);

    dotHeight = kDotHeight;
    SetTitle(0);
}

// Refreshes stars and locks in place without rebuilding or moving the blocks, so the scroll
// position is kept.
void AllLevelContent::UpdateContent() {
    if (!mapsLoader) return;
    for (int world = 0; world < static_cast<int>(worldContents.size()); ++world) {
        GameObject* block = worldContents[world];
        if (auto* content = block ? block->GetComponent<AllLevelWorldContent>() : nullptr)
            content->UpdateContent(GlobalVariables::levelOfGame, StarsOfWorld(world));
    }
    SetTitle(activeWorldObject);
}

void AllLevelContent::WindowsIsOpening() { accessControl = true; }

void AllLevelContent::WindowsIsClosed() {
    accessControl = false;
    startSwipe = false;
}

void AllLevelContent::SetTitle(int world) {
    if (!mapsLoader || world < 0 || world >= mapsLoader->WorldsCount()) return;
    const std::vector<int> stars = StarsOfWorld(world);
    const int levels = static_cast<int>(stars.size());
    const int starred = static_cast<int>(std::count_if(stars.begin(), stars.end(), [](int s) { return s > 0; }));
    if (title) {
        // Without the text table (a map built alone) the title is the world's number by itself.
        const SystemLocalization* texts = SystemLocalization::Instance;
        title->SetText(texts ? texts->GetKeyWorldTitle(world + 1) : std::to_string(world + 1));
    }
    if (progressBarCounter) progressBarCounter->SetText(std::to_string(starred) + " / " + std::to_string(levels));
    if (progressBarImage) progressBarImage->SetFillAmount(levels > 0 ? static_cast<float>(starred) / levels : 0);
}

float AllLevelContent::FirstPosition() const { return worldContents.empty() ? 0 : PositionOf(worldContents.front()); }

// Does not clamp; callers pick the hard or the over-drag limits. Items are placed from fixed
// distances rather than shifted step by step, so rounding cannot drift them apart.
void AllLevelContent::MoveTo(float firstPosition) {
    if (worldContents.empty()) return;
    Place(worldContents.front(), firstPosition);
    for (size_t i = 1; i < worldContents.size() && i - 1 < distanceWorldObject.size(); ++i)
        Place(worldContents[i], firstPosition + distanceWorldObject[i - 1]);
    for (size_t i = 0; i < splitContents.size() && i < distanceSplitObject.size(); ++i)
        Place(splitContents[i], firstPosition + distanceSplitObject[i]);
}

void AllLevelContent::OnBeginDrag(const PointerEventData& data) {
    if (!accessControl) return;
    startSwipe = true;
    afterSwipe = false;
    // Kept as a fraction of the screen height, so the same gesture moves the list equally far at
    // any resolution.
    startFingerPosition = Screen::height > 0 ? data.pressPosition.y / static_cast<float>(Screen::height) : 0;
    startedPositionFirstObject = FirstPosition();
    previousDistance = 0;
    deltaDistance = 0;
}

void AllLevelContent::Update() {
    if (!accessControl || worldContents.empty()) return;
    // Release is found by polling, and before the branches below, so the glide takes its first
    // step in the same frame.
    if (startSwipe && !Input::GetMouseButton(0)) {
        startSwipe = false;
        afterSwipe = true;
        deltaTimeScroll = 1;
        currentPositionFirstObject = FirstPosition();
    }
    if (startSwipe) {
        currentFingerPosition = Screen::height > 0 ? Input::mousePosition().y / static_cast<float>(Screen::height) : 0;
        distance = currentFingerPosition - startFingerPosition;
        // A move up by a quarter of the screen gives 0.25 * 2688 = 672 units.
        const float offset = distance * static_cast<float>(dotHeight);
        // The sign is opposite to the movement: going from 100 to 130 gives -30, which the glide
        // subtracts to carry on upwards.
        deltaDistance = Mathf::Clamp(previousDistance - offset, -kDeltaLimit, kDeltaLimit);
        previousDistance = offset;
        MoveTo(Mathf::Clamp(startedPositionFirstObject + offset, maxOffsetPositionFirstObject,
                            minOffsetPositionFirstObject));
    } else if (afterSwipe) {
        // Stopping at exactly 0 makes t reach exactly 1, so a list pulled too far lands on its
        // limit before the glide ends.
        deltaTimeScroll = std::max(deltaTimeScroll - Time::deltaTime * timerScrollMultiply, 0.0f);
        const float t = 1 - deltaTimeScroll;
        const float position = FirstPosition();
        if (position < maxPositionFirstObject) {
            // Interpolates from the release position, not the current one, so the return follows
            // the timer alone.
            MoveTo(Mathf::Lerp(currentPositionFirstObject, maxPositionFirstObject, t));
        } else if (position > minPositionFirstObject) {
            MoveTo(Mathf::Lerp(currentPositionFirstObject, minPositionFirstObject, t));
        } else {
            // Within the limits the last drag step fades out: with a delta of -30, the frame at t
            // = 0.5 moves the list up by 15.
            MoveTo(Mathf::Clamp(position - (1 - t) * deltaDistance, maxPositionFirstObject, minPositionFirstObject));
        }
        if (deltaTimeScroll <= 0) afterSwipe = false;
    } else if (float wheel = Input::mouseScrollDelta().y; wheel != 0) {
        // Turning the wheel away from the player shows the levels before, as a page scrolls.
        MoveTo(Mathf::Clamp(FirstPosition() - wheel * kWheelStep, maxPositionFirstObject, minPositionFirstObject));
    }
    TrackTitle();
}

// A world takes the title when its top edge rises above the centre line and gives it back when
// that edge sinks below. One step is taken per call, so a jump over several worlds catches up over
// the following frames.
void AllLevelContent::TrackTitle() {
    const int worlds = static_cast<int>(worldContents.size());
    if (activeWorldObject + 1 < worlds && PositionOf(worldContents[activeWorldObject + 1]) > 0) {
        ++activeWorldObject;
        SetTitle(activeWorldObject);
    } else if (activeWorldObject > 0 && PositionOf(worldContents[activeWorldObject]) < 0) {
        --activeWorldObject;
        SetTitle(activeWorldObject);
    }
}
