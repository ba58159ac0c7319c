#pragma once

#include <QIcon>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// What a control hands to the notification area of the task bar for one icon. The area knows an icon by
// its window and identifier together; the flags say which of the icon, the tip and the callback message
// are meant in an add or a modify.
struct NotificationRecord {
    static constexpr std::uint32_t kRecordSize = 88;
    static constexpr int kTipSize = 64;  // the tip's zero end included
    enum Flag : std::uint32_t { MessageValid = 1, IconValid = 2, TipValid = 4 };

    std::uint32_t size = 0;
    quintptr window = 0;
    std::uint32_t id = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    QIcon icon;
    std::array<char, kTipSize> tip{};

    // Stores the text as Latin-1 followed by a zero character, cut to fit and filled up with zeros.
    void setTip(const QString& text);
    // The tip up to its first zero character.
    QString tipText() const;
};

// The mouse messages the area reports for an icon, with the codes the controls map to their events.
namespace NotificationMouse {
constexpr int Move = 512;
constexpr int LeftDown = 513;
constexpr int LeftUp = 514;
constexpr int LeftDoubleClick = 515;
constexpr int RightDown = 516;
constexpr int RightUp = 517;
constexpr int RightDoubleClick = 518;
constexpr int MiddleDown = 519;
constexpr int MiddleUp = 520;
}  // namespace NotificationMouse

// The notification area ("tray") of the desktop. Each call answers whether the area took it; an add fails
// where the desktop has no notification area, so the caller can keep its window reachable another way.
class NotificationArea {
public:
    // Receives the mouse message codes above for the icon it was added with.
    using MessageHandler = std::function<void(int mouseMessage)>;

    virtual ~NotificationArea() = default;

    virtual bool Add(const NotificationRecord& record, MessageHandler handler) = 0;
    virtual bool Modify(const NotificationRecord& record) = 0;
    virtual bool Delete(const NotificationRecord& record) = 0;

    static NotificationArea& current();
    // nullptr puts the desktop's own area back.
    static void setCurrent(NotificationArea* area);
};
