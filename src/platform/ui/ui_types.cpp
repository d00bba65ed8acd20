/*
 * Fills the name tables that connect text in data to C++ types: first the enumerations' values,
 * then the component classes. The strings are the names data has to use, independent of the C++
 * identifiers, so changing one breaks data that still holds the old name, while renaming a class
 * alone does not.
 */
#include "platform/ui/ui_types.h"

#include "platform/scene/field_registry.h"
#include "platform/ui/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_keyboard_strip.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

void RegisterUiTypes() {
    // Each pair ties a spelling to one value; a value added to an enumeration needs its own pair
    // here to have a name.
    EnumNames<CanvasRenderMode>::Register(
        {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay}, {"WorldSpace", CanvasRenderMode::WorldSpace}});
    EnumNames<CanvasScaleMode>::Register({{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                          {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    EnumNames<ButtonKey>::Register(
        {{"None", ButtonKey::None}, {"Submit", ButtonKey::Submit}, {"Cancel", ButtonKey::Cancel}});
    EnumNames<ImageType>::Register(
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    EnumNames<FillMethod>::Register({{"Horizontal", FillMethod::Horizontal},
                                     {"Vertical", FillMethod::Vertical},
                                     {"Radial360", FillMethod::Radial360}});
    // The order of these pairs is free, but the order in the enumeration is not: TextLayout
    // derives column and row from the numeric value.
    EnumNames<TextAlignment>::Register({
        {"UpperLeft", TextAlignment::UpperLeft},       {"UpperCenter", TextAlignment::UpperCenter},
        {"UpperRight", TextAlignment::UpperRight},     {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
        {"LowerLeft", TextAlignment::LowerLeft},       {"LowerCenter", TextAlignment::LowerCenter},
        {"LowerRight", TextAlignment::LowerRight},
    });

    // A new interface component needs a line here before it can be found by name.
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<CanvasScaler>("CanvasScaler");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<RectMask2D>("RectMask2D");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<ScrollRect>("ScrollRect");
    TypeRegistry::Register<Animation>("Animation");
    TypeRegistry::Register<OnScreenKeyboardStrip>("OnScreenKeyboardStrip");
}
