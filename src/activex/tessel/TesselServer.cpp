// The library's description and its four entry points.
#include "EntryPoints.h"
#include "zovProgressBarObject.h"

namespace {

const ServerDescription& tesselServer() {
    static const ServerDescription server = [] {
        ServerDescription description;
        description.libraryName = QStringLiteral("Tessel");
        description.typeLibrary = QUuid("{79B4E802-41D3-40DA-B024-4518EC90298C}");
        description.locale = 1033;
        ServerDescription::ControlClass bar;
        bar.name = QStringLiteral("zovProgressBar");
        bar.clsid = zovProgressBarObject::kClassId;
        bar.defaultInterfaceName = QStringLiteral("_zovProgressBar");
        bar.defaultInterface = zovProgressBarObject::kDefaultInterface;
        bar.eventInterfaceName = QStringLiteral("__zovProgressBar");
        bar.eventInterface = zovProgressBarObject::kEventInterface;
        bar.create = []() -> comlite::IUnknown* {
            return static_cast<comlite::IDispatch*>(new zovProgressBarObject);
        };
        description.classes.append(bar);
        description.enumerations = {
            {QStringLiteral("pbCaptionFormats"), QUuid("{114989EF-CA2A-4693-82C2-EC468FD15CD8}")},
            {QStringLiteral("pbOrientationConstants"), QUuid("{AFBD6F6A-6E01-4B0D-97C5-35EB37D71852}")},
        };
        return description;
    }();
    return server;
}

}  // namespace

COMLITE_ENTRY_POINTS(tesselServer())
