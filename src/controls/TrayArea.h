#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <cstdint>

#include "NotificationArea.h"

class PropertyBag;

// One icon in the notification area of the task bar, with the mouse actions on it reported as events. The
// control has no face of its own in a running program. Each showing adds the icon under a fresh
// identifier; hiding removes the icon of the last showing.
class TrayArea : public QObject {
    Q_OBJECT
    Q_PROPERTY(QIcon Icon READ Icon WRITE setIcon)
    Q_PROPERTY(QString ToolTip READ ToolTip WRITE setToolTip)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)

public:
    struct InterfaceMember {
        const char* name;
        const char* kind;
        std::uint32_t dispid;
    };
    // The published members in their fixed order; late-bound callers reach them by these numbers.
    static const QList<InterfaceMember>& InterfaceMembers();

    explicit TrayArea(QObject* parent = nullptr);
    // Removes the icon of the last showing, whether or not it is still shown.
    ~TrayArea() override;

    // A null icon hides the control's icon (Visible becomes False).
    QIcon Icon() const { return m_Icon; }
    void setIcon(const QIcon& picture);
    // Kept without the blanks around it; a tip longer than the area takes is cut.
    QString ToolTip() const { return m_ToolTip; }
    void setToolTip(const QString& text);
    // True adds the icon to the notification area, False removes it. Where the desktop has no
    // notification area, or it refuses the icon, Visible stays False.
    bool Visible() const { return m_Visible; }
    void setVisible(bool value);

    // The record as it was last handed to the notification area.
    const NotificationRecord& record() const { return m_Record; }

    // ---- design settings ----
    void InitProperties();
    // The stored values go straight into the fields: a stored Visible of True adds no icon by itself.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    // The host's user mode: false while the window is being designed, when no icon is ever added.
    bool AmbientUserMode() const { return m_UserMode; }
    void setAmbientUserMode(bool userMode) { m_UserMode = userMode; }

    // A mouse message the notification area reported for the icon (512 move, 513..515 left button
    // down, up, double click, 516..518 the same for the right button); other codes raise nothing.
    void TrayMessage(int code);

signals:
    void TrayMouseMove();
    void TrayMouseDown(int& Button);
    void TrayMouseUp(int& Button);
    void TrayDblClick();
    // A property changed that the window keeps with its design settings.
    void PropertyChanged(const QString& PropertyName);

private:
    std::uint32_t newIdentifier();

    NotificationRecord m_Record;
    bool m_Visible = false;
    QString m_ToolTip;
    QIcon m_Icon;
    bool m_UserMode = true;
};
