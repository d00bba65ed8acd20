#include "platform/services/services_types.h"

#include "platform/scene/field_registry.h"
#include "platform/services/paint_brush.h"
#include "platform/services/paintable_texture.h"

void RegisterServicesTypes() {
    TypeRegistry::Register<PaintableTexture>("PaintableTexture");
    TypeRegistry::Register<PaintBrush>("PaintBrush");
}
