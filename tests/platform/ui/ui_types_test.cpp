/*
 * Checks the two ways scene data reaches widgets by name: fields written through the type
 * registry, and click targets that name an object, a component and a method. Types must be
 * registered before anything is looked up, so the test starts with RegisterUiTypes.
 */
#include "platform/ui/ui_types.h"

#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui_fixture.h"

using UiTypesTest = UiFixture;

TEST_F(UiTypesTest, SceneFieldsReadByName) {
    RegisterUiTypes();
    for (const char* name : {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "RectMask2D", "Image", "Text",
                             "Button", "ScrollRect", "Animation"})
        EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;

    GameObject* go = Box("Bar", {0, 0}, {10, 10});
    Image* image = go->GetComponent<Image>();
    const TypeInfo* info = TypeRegistry::Find("Image");
    ReadContext ctx;
    std::string error;
    // The keys are registered names, which may differ from the member: "imageType" lands in
    // Image::type. Enums are given as words and the colour as hex text.
    const Json values = {{"imageType", "Filled"}, {"fillMethod", "Horizontal"}, {"fillAmount", 0.5}, {"color", "#FF0000"},
                         {"raycastTarget", false}};
    for (auto it = values.begin(); it != values.end(); ++it)
        ASSERT_TRUE(info->FindField(it.key())->read(FieldTarget(*info, image), it.value(), ctx, error)) << error;
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(image->color, Color::red);
    EXPECT_FALSE(image->raycastTarget);

    // A scene-configured click target calls a registered operation.
    Button* button = go->AddComponent<Button>();
    GameObject* other = Box("Other", {0, 0}, {10, 10});
    Button* target = other->AddComponent<Button>();
    int clicks = 0;
    target->AddListener([&] { ++clicks; });
    // The path starts at the root object, and Box puts "Other" directly under "Canvas".
    button->onClickTargets.push_back({"Canvas/Other", "Button", "Click"});
    button->Click();
    EXPECT_EQ(clicks, 1);
    // An unknown method must end in a logged error that names it.
    button->onClickTargets[0].method = "Nope";
    button->Click();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Nope"));
}
