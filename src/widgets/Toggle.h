#pragma once

#include "OwnerDrawnWidget.h"

#include <QImage>
#include <QString>
#include <cstdint>

// An on/off control in one of three looks: Look 0 a lever switch, 1 a rocker switch, 2 a round
// indicator lamp in a chrome bezel (lit in OnColor when on). The switches flip on a click or Space and
// then raise Click; a lamp only shows its value and ignores clicks. Setting Value in code raises nothing.
// The caption is printed under the switch or lamp.
class Toggle : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(int Look READ Look WRITE setLook)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 OnColor READ OnColor WRITE setOnColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    static constexpr int kLever = 0;
    static constexpr int kRocker = 1;
    static constexpr int kLamp = 2;

    explicit Toggle(QWidget* parent = nullptr);

    bool Value() const { return value_; }
    void setValue(bool on);
    // 0, 1 or 2; other values are error 380.
    int Look() const { return look_; }
    void setLook(int look);
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    std::uint32_t OnColor() const { return onColor_; }
    void setOnColor(std::uint32_t colour);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t colour);
    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t colour);

    // The rectangle of the switch or lamp itself (the caption is below it).
    QRect faceRect() const;

public slots:
    // Acts as the user's click (switch looks only, when enabled).
    void click();

signals:
    void Click();

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    QString assistiveName() const override;
    QString assistiveValue() const override;
    void addAssistiveState(QAccessible::State& state) const override;
    QString assistiveAction() const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void draw(QImage& buffer) const;

    // Everything a lamp's look depends on besides its value.
    struct LampKey {
        QSize size;
        QString caption;
        std::uint32_t onColor = 0, backColor = 0, foreColor = 0;
        QString font;
        bool enabled = false;
        qint64 palette = 0;
        bool operator==(const LampKey&) const = default;
    };
    LampKey lampKey() const;

    // A blinking lamp switches between two looks twice a second: each is drawn once and then copied.
    LampKey lampKey_;
    QImage lampLooks_[2];

    bool value_ = false;
    int look_ = kLever;
    QString caption_;
    std::uint32_t onColor_ = 0x00FF00;
    std::uint32_t backColor_ = 0x8000000Fu;
    std::uint32_t foreColor_ = 0x80000012u;
};
