/*
 * Ties each listed component class to a text name in the type registry, here the same as the class
 * name. It has to run before these types are looked up by name, and a component missing from the
 * list is not registered by it.
 */
#include "platform/services/services_types.h"

#include "platform/scene/field_registry.h"
#include "platform/services/ad_billboard.h"
#include "platform/services/ad_overlay_view.h"
#include "platform/services/audio_ad_logo_view.h"
#include "platform/services/consent_dialog_view.h"
#include "platform/services/paint_brush.h"
#include "platform/services/rating_prompt_view.h"
#include "platform/services/paintable_texture.h"

void RegisterServicesTypes() {
    TypeRegistry::Register<PaintableTexture>("PaintableTexture");
    TypeRegistry::Register<PaintBrush>("PaintBrush");
    TypeRegistry::Register<AdOverlayView>("AdOverlayView");
    TypeRegistry::Register<AudioAdLogoView>("AudioAdLogoView");
    TypeRegistry::Register<RatingPromptView>("RatingPromptView");
    TypeRegistry::Register<AdBillboard>("AdBillboard");
    TypeRegistry::Register<ConsentDialogView>("ConsentDialogView");
}
