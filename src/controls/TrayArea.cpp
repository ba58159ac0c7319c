#include "TrayArea.h"

#include <QPointer>
#include <QRandomGenerator>

#include "PropertyBag.h"

namespace {
// The window message the area sends back for the icon: the mouse move, which carries the code of the
// mouse message that happened over the icon.
constexpr std::uint32_t kCallbackMessage = NotificationMouse::Move;

// Blanks (and only blanks) around the text go.
QString trimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}
}  // namespace

const QList<TrayArea::InterfaceMember>& TrayArea::InterfaceMembers() {
    static const QList<InterfaceMember> members{
        {"Icon", "property (object)", 0x68030002},
        {"ToolTip", "property", 0x68030001},
        {"Visible", "property", 0x68030000},
    };
    return members;
}

TrayArea::TrayArea(QObject* parent) : QObject(parent) {
    InitProperties();
}

TrayArea::~TrayArea() {
    NotificationArea::current().Delete(m_Record);
}

void TrayArea::InitProperties() {
    m_Icon = QIcon();
    m_ToolTip.clear();
    m_Visible = false;
}

void TrayArea::ReadProperties(const PropertyBag& bag) {
    m_Icon = bag.ReadProperty("Icon", QIcon()).value<QIcon>();
    m_ToolTip = bag.ReadProperty("ToolTip", QString()).toString();
    m_Visible = bag.ReadProperty("Visible", false).toBool();
}

void TrayArea::WriteProperties(PropertyBag& bag) const {
    // No picture is the default, and a bag keeps only what differs from it.
    if (m_Icon.isNull())
        bag.remove(QStringLiteral("Icon"));
    else
        bag.WriteProperty("Icon", m_Icon);
    bag.WriteProperty("ToolTip", m_ToolTip, QString());
    bag.WriteProperty("Visible", m_Visible, false);
}

void TrayArea::setIcon(const QIcon& picture) {
    m_Icon = picture;
    if (picture.isNull()) {
        setVisible(false);
    } else if (m_Visible) {
        m_Record.flags = NotificationRecord::IconValid;
        m_Record.icon = picture;
        NotificationArea::current().Modify(m_Record);
    }
    emit PropertyChanged(QStringLiteral("Icon"));
}

void TrayArea::setToolTip(const QString& text) {
    m_ToolTip = trimBlanks(text);
    m_Record.flags = NotificationRecord::TipValid;
    m_Record.setTip(m_ToolTip);
    // Sent also while no icon is shown; the area's answer changes nothing here.
    NotificationArea::current().Modify(m_Record);
    emit PropertyChanged(QStringLiteral("ToolTip"));
}

void TrayArea::setVisible(bool value) {
    if (value == m_Visible) return;
    m_Visible = value;
    NotificationArea& area = NotificationArea::current();
    if (!value) {
        area.Delete(m_Record);
        return;
    }
    if (!m_UserMode) return;
    m_Record.size = NotificationRecord::kRecordSize;
    m_Record.window = quintptr(this);
    m_Record.id = newIdentifier();
    m_Record.flags = NotificationRecord::MessageValid;
    if (!m_Icon.isNull()) {
        m_Record.flags |= NotificationRecord::IconValid;
        m_Record.icon = m_Icon;
    }
    if (!m_ToolTip.isEmpty()) {
        m_Record.flags |= NotificationRecord::TipValid;
        m_Record.setTip(m_ToolTip);
    }
    m_Record.callbackMessage = kCallbackMessage;
    QPointer<TrayArea> self(this);
    const bool added = area.Add(m_Record, [self](int code) {
        if (self) self->TrayMessage(code);
    });
    // Without an icon in the area the window that hides behind it could never be brought back: the
    // caller must see that nothing is shown.
    if (!added) m_Visible = false;
}

std::uint32_t TrayArea::newIdentifier() {
    // 1 to 65535, and never the identifier of the last showing, whose icon the area may still hold
    // when its removal failed.
    std::uint32_t id = 0;
    do {
        id = std::uint32_t(QRandomGenerator::global()->bounded(65535)) + 1;
    } while (id == m_Record.id);
    return id;
}

void TrayArea::TrayMessage(int code) {
    int Button = 0;
    switch (code) {
        case NotificationMouse::Move:
            emit TrayMouseMove();
            break;
        case NotificationMouse::LeftDown:
        case NotificationMouse::RightDown:
            Button = code == NotificationMouse::LeftDown ? 1 : 2;
            emit TrayMouseDown(Button);
            break;
        case NotificationMouse::LeftUp:
        case NotificationMouse::RightUp:
            Button = code == NotificationMouse::LeftUp ? 1 : 2;
            emit TrayMouseUp(Button);
            break;
        case NotificationMouse::LeftDoubleClick:
        case NotificationMouse::RightDoubleClick:
            emit TrayDblClick();
            break;
        default:
            break;
    }
}
