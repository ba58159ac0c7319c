// The library's description and its four entry points.
#include "EntryPoints.h"
#include "zovProgressBar.h"
#include "zovProgressBarObject.h"

namespace {

// The description is built by a lambda the first time this function is called and then kept in a
// function-local static. Later calls return a reference to the same object, and C++ guarantees
// that the initialisation runs only once even if threads race to it.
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
        // The cast names IDispatch as the route to IUnknown. A class that reaches IUnknown through
        // several interfaces has no single implicit conversion to it, so the route has to be
        // spelled out. The new object leaves as a raw pointer and nothing here deletes it.
        bar.create = []() -> comlite::IUnknown* {
            return static_cast<comlite::IDispatch*>(new zovProgressBarObject);
        };
        // Kept in the language they were first written in.
        bar.helpStrings = {
            {QStringLiteral("Enabled"),
             QStringLiteral("Devuelve o establece un valor que determina si un objeto puede responder a "
                            "eventos generados por el usuario.")},
            {QStringLiteral("MousePointer"),
             QStringLiteral("Devuelve o establece el tipo de puntero del mouse mostrado al pasar por encima "
                            "de un objeto.")},
            {QStringLiteral("MouseIcon"), QStringLiteral("Establece un icono personalizado para el mouse.")},
        };
        // The class entry must be complete by now, because append stores a copy and later changes
        // to the local would not reach it.
        description.classes.append(bar);
        // The numbers come from the control's own enums, so the published constants cannot drift
        // from the values its switch statements test. Published names such as "f0%" are not valid
        // C++ identifiers, which is why they differ from the enumerators.
        description.enumerations = {
            {QStringLiteral("pbCaptionFormats"),
             QUuid("{114989EF-CA2A-4693-82C2-EC468FD15CD8}"),
             {{QStringLiteral("fNothing"), zovProgressBar::fNothing},
              {QStringLiteral("fValue"), zovProgressBar::fValue},
              {QStringLiteral("f0%"), zovProgressBar::fPercent0},
              {QStringLiteral("f0.0%"), zovProgressBar::fPercent1},
              {QStringLiteral("f0.00%"), zovProgressBar::fPercent2},
              {QStringLiteral("fAbs0%"), zovProgressBar::fAbsPercent0},
              {QStringLiteral("fAbs0.0%"), zovProgressBar::fAbsPercent1},
              {QStringLiteral("fAbs0.00%"), zovProgressBar::fAbsPercent2},
              {QStringLiteral("fCustom"), zovProgressBar::fCustom}}},
            {QStringLiteral("pbOrientationConstants"),
             QUuid("{AFBD6F6A-6E01-4B0D-97C5-35EB37D71852}"),
             {{QStringLiteral("Horizontal"), zovProgressBar::Horizontal},
              {QStringLiteral("Vertical"), zovProgressBar::Vertical}}},
        };
        return description;
    }();
    return server;
}

}  // namespace

COMLITE_ENTRY_POINTS(tesselServer())
