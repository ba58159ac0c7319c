// The library's description and its four entry points.
#include "EntryPoints.h"
#include "TheListBoxObject.h"

namespace {

// Builds the description on the first call and hands out the same object afterwards. The returned
// reference stays valid while the library is loaded, and callers can only read it.
const ServerDescription& quilletServer() {
    static const ServerDescription server = [] {
        ServerDescription description;
        description.libraryName = QStringLiteral("Quillet");
        description.typeLibrary = QUuid("{CD17F679-3E3A-43D7-9A68-4F94C02BE263}");
        ServerDescription::ControlClass listBox;
        listBox.name = QStringLiteral("TheListBox");
        listBox.clsid = TheListBoxObject::kClassId;
        listBox.defaultInterfaceName = QStringLiteral("_TheListBox");
        listBox.defaultInterface = TheListBoxObject::kDefaultInterface;
        listBox.eventInterfaceName = QStringLiteral("__TheListBox");
        listBox.eventInterface = TheListBoxObject::kEventInterface;
        // Each call makes a new list box object and gives its raw pointer to the caller. The cast
        // settles which base the IUnknown pointer is taken from: the one beneath IDispatch.
        listBox.create = []() -> comlite::IUnknown* {
            return static_cast<comlite::IDispatch*>(new TheListBoxObject);
        };
        description.classes.append(listBox);
        // The enumerations have no identifiers of their own; hosts know them by name.
        description.enumerations = {
            {QStringLiteral("MultiSelectType"),
             QUuid(),
             {{QStringLiteral("None"), 0}, {QStringLiteral("Simple"), 1}, {QStringLiteral("extended"), 2}}},
            {QStringLiteral("AlignType"),
             QUuid(),
             {{QStringLiteral("LeftJustify"), 0},
              {QStringLiteral("RightJustify"), 1},
              {QStringLiteral("Center"), 2}}},
            {QStringLiteral("ImageStyle"),
             QUuid(),
             {{QStringLiteral("None"), 0}, {QStringLiteral("CheckBox"), 1}, {QStringLiteral("Icon"), 2}}},
        };
        return description;
    }();
    return server;
}

}  // namespace

// The macro receives the call and not a stored object, so the description is reached through
// quilletServer() wherever the macro uses it.
COMLITE_ENTRY_POINTS(quilletServer())
