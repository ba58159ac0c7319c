/*
 * Connects the progress bar widget to automation hosts. The constructor creates the bar with this
 * object as its services, hands it to the base class and fills the dispatch table. A host's
 * property call then finds a handler by name or number, which converts the argument and calls the
 * bar's setter, or wraps the getter's result in a QVariant. Design settings are passed straight to
 * the bar.
 */
#include "zovProgressBarObject.h"

#include "VariantCoercion.h"
#include "zovProgressBar.h"

using namespace VariantCoercion;

// These identifiers are a contract with hosts, which find the class and its interfaces by them;
// the server description publishes the same constants. Changing one cuts off hosts built against
// it.
const QUuid zovProgressBarObject::kClassId{"{01B0FF78-11BD-4487-8AF8-FBC352F408B5}"};
const QUuid zovProgressBarObject::kDefaultInterface{"{837D8189-8D59-494A-AD5B-321D62190978}"};
const QUuid zovProgressBarObject::kEventInterface{"{62578653-A6AA-40EC-A4F0-58A961470984}"};

zovProgressBarObject::zovProgressBarObject()
    : ControlBase(QStringLiteral("zovProgressBar"), kDefaultInterface, kEventInterface),
      bar_(new zovProgressBar(*this)) {
    setWidget(bar_);
    // Has to follow the creation of the bar, because the handlers capture its pointer.
    publishMembers();
}

zovProgressBarObject::~zovProgressBarObject() = default;

void zovProgressBarObject::initProperties() {
    bar_->InitProperties();
}

void zovProgressBarObject::readProperties(const PropertyBagAccess& bag) {
    bar_->ReadProperties(bag);
}

void zovProgressBarObject::writeProperties(PropertyBagAccess& bag) {
    bar_->WriteProperties(bag);
}

// A change of ambient settings does not restyle the bar. It asks for the ambient font only when
// constructed, initialised, loaded or saved.
void zovProgressBarObject::ambientPropertyChanged(comlite::DispId) {}

void zovProgressBarObject::publishMembers() {
    // The handlers copy this raw pointer, so the bar must stay alive as long as the table can be
    // called.
    zovProgressBar* b = bar_;
    DispatchTable& m = members();
    using Args = QVariantList;
    auto property = [&m](const char* name, comlite::DispId id, DispatchTable::Handler get,
                         DispatchTable::Handler put) {
        m.addProperty(QString::fromLatin1(name), id, 0, get, put);
    };

    m.addMethod(QStringLiteral("Refresh"), 0x60030010, 0, 0, [b](Args&) {
        b->Refresh();
        return QVariant();
    });
    // In the put handlers the comma operator runs the setter first and then yields an empty
    // QVariant, since a handler must return one. They read a[0] directly and so depend on being
    // given an argument. A ControlError from a setter leaves through the handler.
    property(
        "CaptionCustom", 0x6803000B, [b](Args&) { return QVariant(b->CaptionCustom()); },
        [b](Args& a) { return b->setCaptionCustom(toText(a[0])), QVariant(); });
    property(
        "CaptionFormat", 0x6803000A, [b](Args&) { return QVariant(b->CaptionFormat()); },
        [b](Args& a) { return b->setCaptionFormat(toLong(a[0])), QVariant(); });
    property(
        "BarPicture", 0x68030009, [b](Args&) { return QVariant(b->BarPicture()); },
        [b](Args& a) { return b->setBarPicture(toPicture(a[0])), QVariant(); });
    property(
        "BarPictureBack", 0x68030008, [b](Args&) { return QVariant(b->BarPictureBack()); },
        [b](Args& a) { return b->setBarPictureBack(toPicture(a[0])), QVariant(); });
    property(
        "Enabled", 0x68030007, [b](Args&) { return QVariant(b->Enabled()); },
        [b](Args& a) { return b->setEnabledState(toBoolean(a[0])), QVariant(); });
    property(
        "Font", 0x68030006, [b](Args&) { return QVariant(b->Font()); },
        [b](Args& a) { return b->setSurfaceFont(toFont(a[0])), QVariant(); });
    property(
        "FontColor", 0x68030005, [b](Args&) { return QVariant(b->FontColor()); },
        [b](Args& a) { return b->setFontColor(toColour(a[0])), QVariant(); });
    property(
        "Max", 0x68030004, [b](Args&) { return QVariant(b->Max()); },
        [b](Args& a) { return b->setMax(toLong(a[0])), QVariant(); });
    property(
        "Min", 0x68030003, [b](Args&) { return QVariant(b->Min()); },
        [b](Args& a) { return b->setMin(toLong(a[0])), QVariant(); });
    property(
        "Orientation", 0x68030002, [b](Args&) { return QVariant(b->Orientation()); },
        [b](Args& a) { return b->setOrientation(toLong(a[0])), QVariant(); });
    // DISPID_VALUE marks the default member in automation, so a host that names only the object
    // reads or writes Value.
    property(
        "Value", comlite::DISPID_VALUE, [b](Args&) { return QVariant(b->Value()); },
        [b](Args& a) { return b->setValue(toLong(a[0])), QVariant(); });
    // fromValue with qint16 keeps the result a 16-bit integer; passing the number to the plain
    // constructor would widen it to int.
    property(
        "MousePointer", 0x68030001, [b](Args&) { return QVariant::fromValue<qint16>(b->MousePointer()); },
        [b](Args& a) { return b->setMousePointer(toInteger(a[0])), QVariant(); });
    property(
        "MouseIcon", 0x68030000, [b](Args&) { return QVariant(b->MouseIcon()); },
        [b](Args& a) { return b->setMouseIcon(toPicture(a[0])), QVariant(); });
}
