/*
 * Publishes a list box widget to automation callers as a table of named, numbered methods and
 * properties. The constructor builds the widget and fills the table once. After that a call
 * arrives as a list of QVariants, its handler converts them to the types the list box takes, calls
 * it, and wraps the result again. The state stays in the list box, and errors it raises pass
 * through, because no handler catches them.
 */
#include "TheListBoxObject.h"

#include "TheListBox.h"
#include "VariantCoercion.h"

using namespace VariantCoercion;

// Programs find the control and its interfaces by these ids, so changing one cuts off those
// already built against it.
const QUuid TheListBoxObject::kClassId{"{DDBA6417-C8FF-48FB-9168-124145453943}"};
const QUuid TheListBoxObject::kDefaultInterface{"{96E82C5E-1F1D-4699-8E85-EBBB37D6B0D9}"};
const QUuid TheListBoxObject::kEventInterface{"{738BA55A-921B-485E-8FEB-E9844221F275}"};

namespace {
// Keeps the 16-bit type in the variant. Given the bare short, QVariant would promote it to int and
// the caller would see a 32-bit number.
QVariant integer(std::int16_t value) {
    return QVariant::fromValue<qint16>(value);
}
}  // namespace

// The base is complete before list_ is initialised, so the list box can be given *this as its
// services while this constructor is still running.
TheListBoxObject::TheListBoxObject()
    : ControlBase(QStringLiteral("TheListBox"), kDefaultInterface, kEventInterface),
      list_(new TheListBox(*this)) {
    setWidget(list_);
    // Must come after list_ is set, since the handlers copy that pointer.
    publishMembers();
}

TheListBoxObject::~TheListBoxObject() = default;

// This and the next two functions forward to the list box, which holds the settings, so there is
// no second copy here to keep in step.
void TheListBoxObject::initProperties() {
    list_->InitProperties();
}

void TheListBoxObject::readProperties(const PropertyBagAccess& bag) {
    list_->ReadProperties(bag);
}

void TheListBoxObject::writeProperties(PropertyBagAccess& bag) {
    list_->WriteProperties(bag);
}

// Each handler captures l by value, so it stays bound to this one list box and must not run after
// that widget is gone. Callers may have stored the numeric ids, so a member has to keep its number
// even if its place in this list changes.
void TheListBoxObject::publishMembers() {
    TheListBox* l = list_;
    DispatchTable& m = members();
    using Args = QVariantList;

    m.addMethod(QStringLiteral("ShowList"), 0x6003001D, 0, 0, [l](Args&) {
        l->ShowList();
        return QVariant();
    });
    // The two counts after the id are the required and the optional arguments. With 1 and 1, a[0]
    // can be read directly but a[1] needs a size check.
    m.addMethod(QStringLiteral("Find"), 0x6003001E, 1, 1, [l](Args& a) {
        std::int32_t position = 0;
        const std::int16_t found = l->Find(toText(a[0]), &position);
        // Writing into the argument list hands the insert position back through the caller's
        // second argument, while the result is the found index or -1.
        if (a.size() > 1) a[1] = position;
        return integer(found);
    });
    // The list box's Refresh does nothing; publishing it lets a caller's Refresh succeed.
    m.addMethod(QStringLiteral("Refresh"), 0x60030026, 0, 0, [l](Args&) {
        l->Refresh();
        return QVariant();
    });
    m.addMethod(QStringLiteral("AddItem"), 0x60030027, 1, 1, [l](Args& a) {
        const QString text = toText(a[0]);
        // An argument left out may be absent or present but invalid; both mean append. That takes
        // a separate call without an index, because 0 is a real position, the front of the list.
        if (a.size() > 1 && a[1].isValid()) {
            const std::int32_t index = toLong(a[1]);
            l->AddItem(text, &index);
        } else {
            l->AddItem(text);
        }
        return QVariant();
    });
    m.addMethod(QStringLiteral("Clear"), 0x60030028, 0, 0, [l](Args&) {
        l->Clear();
        return QVariant();
    });
    m.addMethod(QStringLiteral("RemoveItem"), 0x60030029, 1, 0, [l](Args& a) {
        l->RemoveItem(toLong(a[0]));
        return QVariant();
    });

    // Plain properties: a getter and a putter taking the value.
    auto property = [&m](const char* name, comlite::DispId id, DispatchTable::Handler get,
                         DispatchTable::Handler put) {
        m.addProperty(QString::fromLatin1(name), id, 0, get, put);
    };
    // Registers a property with one index: get finds it in a[0], put finds the index in a[0] and
    // the value in a[1]. Setting List(3) to "x" arrives as 3, "x".
    auto item = [&m](const char* name, comlite::DispId id, DispatchTable::Handler get,
                     DispatchTable::Handler put) {
        m.addProperty(QString::fromLatin1(name), id, 1, get, put);
    };

    // The setters return void, so the comma expression runs the setter and then yields the empty
    // QVariant a handler must return.
    property(
        "MultiSelect", 0x68030000, [l](Args&) { return integer(l->MultiSelect()); },
        [l](Args& a) { return l->setMultiSelect(toInteger(a[0])), QVariant(); });
    property(
        "NewIndex", 0x68030001, [l](Args&) { return QVariant(l->NewIndex()); },
        [l](Args& a) { return l->setNewIndex(toLong(a[0])), QVariant(); });
    property(
        "ListTop", 0x68030002, [l](Args&) { return QVariant(l->ListTop()); },
        [l](Args& a) { return l->setListTop(toLong(a[0])), QVariant(); });
    property(
        "ListIndex", 0x68030003, [l](Args&) { return QVariant(l->ListIndex()); },
        [l](Args& a) { return l->setListIndex(toLong(a[0])), QVariant(); });
    property(
        "ListCount", 0x68030004, [l](Args&) { return QVariant(l->ListCount()); },
        [l](Args& a) { return l->setListCount(toLong(a[0])), QVariant(); });
    // Reads the list box's own flag, not QWidget::isEnabled(), which also turns false when a
    // parent is disabled.
    property(
        "Enabled", 0x68030005, [l](Args&) { return QVariant(l->Enabled()); },
        [l](Args& a) { return l->setEnabledFlag(toBoolean(a[0])), QVariant(); });
    // The variant holds its own QImage value, so a caller who alters the picture must assign it
    // back to change the icon.
    property(
        "IconChecked", 0x68030006, [l](Args&) { return QVariant(l->IconChecked()); },
        [l](Args& a) { return l->setIconChecked(toPicture(a[0])), QVariant(); });
    property(
        "IconUnchecked", 0x68030007, [l](Args&) { return QVariant(l->IconUnchecked()); },
        [l](Args& a) { return l->setIconUnchecked(toPicture(a[0])), QVariant(); });
    property(
        "ImageType", 0x68030008, [l](Args&) { return integer(l->ImageType()); },
        [l](Args& a) { return l->setImageType(toInteger(a[0])), QVariant(); });
    property(
        "Alignment", 0x68030009, [l](Args&) { return QVariant(l->Alignment()); },
        [l](Args& a) { return l->setAlignment(toLong(a[0])), QVariant(); });
    property(
        "Editchecks", 0x6803000A, [l](Args&) { return QVariant(l->Editchecks()); },
        [l](Args& a) { return l->setEditchecks(toBoolean(a[0])), QVariant(); });
    // The setters of FontName, FontItalic and FontBold only store the value; the call itself does
    // not touch rows already shown.
    property(
        "FontName", 0x6803000B, [l](Args&) { return QVariant(l->FontName()); },
        [l](Args& a) { return l->setFontName(toText(a[0])), QVariant(); });
    property(
        "FontItalic", 0x6803000C, [l](Args&) { return QVariant(l->FontItalic()); },
        [l](Args& a) { return l->setFontItalic(toBoolean(a[0])), QVariant(); });
    property(
        "FontBold", 0x6803000D, [l](Args&) { return QVariant(l->FontBold()); },
        [l](Args& a) { return l->setFontBold(toBoolean(a[0])), QVariant(); });
    // Both arguments are converted before the setter runs, so a failed conversion leaves the item
    // as it was. C++ does not fix which of the two is converted first.
    item(
        "ItemFontName", 0x6803000E, [l](Args& a) { return QVariant(l->ItemFontName(toLong(a[0]))); },
        [l](Args& a) { return l->setItemFontName(toLong(a[0]), toText(a[1])), QVariant(); });
    item(
        "ItemFontItalic", 0x6803000F, [l](Args& a) { return QVariant(l->ItemFontItalic(toLong(a[0]))); },
        [l](Args& a) { return l->setItemFontItalic(toLong(a[0]), toBoolean(a[1])), QVariant(); });
    item(
        "ItemFontBold", 0x68030010, [l](Args& a) { return QVariant(l->ItemFontBold(toLong(a[0]))); },
        [l](Args& a) { return l->setItemFontBold(toLong(a[0]), toBoolean(a[1])), QVariant(); });
    // Colours travel as unsigned 32-bit values. The default 0x80000008 is 2147483656, above the
    // signed limit of 2147483647.
    property(
        "ForeColor", 0x68030011, [l](Args&) { return QVariant(l->ForeColor()); },
        [l](Args& a) { return l->setForeColor(toColour(a[0])), QVariant(); });
    property(
        "BackColor", 0x68030012, [l](Args&) { return QVariant(l->BackColor()); },
        [l](Args& a) { return l->setBackColor(toColour(a[0])), QVariant(); });
    item(
        "ItemFColor", 0x68030013, [l](Args& a) { return QVariant(l->ItemFColor(toLong(a[0]))); },
        [l](Args& a) { return l->setItemFColor(toLong(a[0]), toColour(a[1])), QVariant(); });
    item(
        "ItemBColor", 0x68030014, [l](Args& a) { return QVariant(l->ItemBColor(toLong(a[0]))); },
        [l](Args& a) { return l->setItemBColor(toLong(a[0]), toColour(a[1])), QVariant(); });
    item(
        "Checked", 0x68030015, [l](Args& a) { return QVariant(l->Checked(toLong(a[0]))); },
        [l](Args& a) { return l->setChecked(toLong(a[0]), toBoolean(a[1])), QVariant(); });
    property(
        "Text", 0x68030016, [l](Args&) { return QVariant(l->Text()); },
        [l](Args& a) { return l->setText(toText(a[0])), QVariant(); });
    item(
        "List", 0x68030017, [l](Args& a) { return QVariant(l->List(toLong(a[0]))); },
        [l](Args& a) { return l->setList(toLong(a[0]), toText(a[1])), QVariant(); });
    // The setter stores the flag and does not reorder items already present. Binary search relies
    // on their order, so set it while the list is empty.
    property(
        "Sorted", 0x68030018, [l](Args&) { return QVariant(l->Sorted()); },
        [l](Args& a) { return l->setSorted(toBoolean(a[0])), QVariant(); });
    item(
        "ItemData", 0x68030019, [l](Args& a) { return QVariant(l->ItemData(toLong(a[0]))); },
        [l](Args& a) { return l->setItemData(toLong(a[0]), toLong(a[1])), QVariant(); });
    item(
        "Selected", 0x6803001A, [l](Args& a) { return QVariant(l->Selected(toLong(a[0]))); },
        [l](Args& a) { return l->setSelected(toLong(a[0]), toBoolean(a[1])), QVariant(); });
    property(
        "BorderStyle", 0x6803001B, [l](Args&) { return integer(l->BorderStyle()); },
        [l](Args& a) { return l->setBorderStyle(toInteger(a[0])), QVariant(); });
    property(
        "BackStyle", 0x6803001C, [l](Args&) { return integer(l->BackStyle()); },
        [l](Args& a) { return l->setBackStyle(toInteger(a[0])), QVariant(); });
    // Uses the standard font id instead of one from the control's own series, so a host that knows
    // only the standard id can find it. Font is stored apart from FontName, FontBold and
    // FontItalic; setting it leaves those three unchanged.
    property(
        "Font", comlite::DISPID_FONT, [l](Args&) { return QVariant(l->Font()); },
        [l](Args& a) { return l->setFont(toFont(a[0])), QVariant(); });
}
